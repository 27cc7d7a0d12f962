#include "ui/tuneup/frmCarSetup.h"

#include "data/CarSetup.h"
#include "data/RunGrid.h"
#include "data/ToolbarLists.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/CarSetupCaller.h"
#include "ui/common/Controls.h"
#include "ui/common/DataGrid.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/Help.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

QPointer<frmCarSetup> gCarSetup;

const QString kSetupDesignCarId = u"txtCarId"_s;

// Sizes are given in twips, 1440 to the inch.
int Twips(const QWidget* widget, int twips)
{
    return qRound(twips * widget->logicalDpiY() / 1440.0);
}

// The key in column 0 of the grid's highlighted row; none when no row is
// highlighted.
std::optional<qint64> HighlightedKey(const DataGrid& grid)
{
    const QList<int> rows = grid.selectedRowList();
    if (rows.size() != 1)
        return std::nullopt;
    return ReadKey(grid.value(rows.front(), 0));
}

// Makes the first row current and highlighted.
void HighlightFirstRow(DataGrid& grid)
{
    if (grid.rowCount() == 0)
        return;
    grid.setCurrentRow(0);
    grid.addSelectedRow(0);
}

// A panel of the splitter: a grid of single rows under its caption.
QWidget* GridPanel(const QString& name, QLabel* caption, DataGrid* grid)
{
    auto* panel = NewControl<QFrame>(name);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    caption->setTextFormat(Qt::PlainText);
    caption->setAlignment(Qt::AlignCenter);
    caption->setFrameShape(QFrame::StyledPanel);
    QFont font = caption->font();
    font.setBold(true);
    caption->setFont(font);
    // One run at a time: an add or a remove takes exactly the highlighted one.
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab goes on to the next control, leaving the highlighted run where it is.
    grid->setTabKeyNavigation(false);
    column->addWidget(caption);
    column->addWidget(grid);
    return panel;
}

} // namespace

frmCarSetup* frmCarSetup::Instance()
{
    if (!gCarSetup)
        gCarSetup = new frmCarSetup;
    return gCarSetup;
}

frmCarSetup::frmCarSetup(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(u"frmCarSetup"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"Car Setup"_s);
    // The car setups' own help, not that of the window that opened it.
    HelpContextSet(this, 620);

    MAKE_CONTROL(txtCarId, kSetupDesignCarId, this)->hide();
    MAKE_CONTROL(txtSetupType, kSetupCategoryDA, this)->hide();

    MAKE_CONTROL(splSetup, Qt::Vertical, this);
    splSetup->setChildrenCollapsible(false);
    MAKE_CONTROL(lblSetupRunsCaption, u"List of Setup Runs"_s, this);
    MAKE_CONTROL(ssdbgMain, this);
    MAKE_CONTROL(lblAvailableRunsCaption, u"Other Runs not on List of Setup Runs"_s, this);
    MAKE_CONTROL(ssdbgAvailableRuns, this);
    splSetup->addWidget(GridPanel(u"pnlSetupRuns"_s, lblSetupRunsCaption, ssdbgMain));
    splSetup->addWidget(
        GridPanel(u"pnlAvailableRuns"_s, lblAvailableRunsCaption, ssdbgAvailableRuns));
    splSetup->setStretchFactor(0, 1);
    splSetup->setStretchFactor(1, 3);
    splSetup->setSizes({Twips(this, 1500), Twips(this, 4500)});

    auto* pnlCommands = NewControl<QFrame>(u"pnlCommands"_s, this);
    auto* commands = new QVBoxLayout(pnlCommands);
    commands->setContentsMargins(4, 0, 0, 0);
    MAKE_CONTROL(sscmdSaveSetup, u"Add Highlighted Run To List of Setup Runs"_s, pnlCommands);
    MAKE_CONTROL(sscmdDelete, u"Remove Highlighted Run from List of Setup Runs"_s, pnlCommands);
    sscmdDelete->setEnabled(false);

    auto* fraDistance = NewControl<QGroupBox>(u"fraDistance"_s, pnlCommands);
    auto* distance = new QVBoxLayout(fraDistance);
    MAKE_CONTROL(rdo14MileSetup, u"1/4th Mile Setup"_s, fraDistance);
    MAKE_CONTROL(rdo18MileSetup, u"1/8th Mile Setup"_s, fraDistance);
    auto* options = new QButtonGroup(fraDistance);
    // An option takes a click on its circle or its words, as wide as they are.
    for (QRadioButton* option : {rdo14MileSetup, rdo18MileSetup}) {
        option->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        options->addButton(option);
        distance->addWidget(option);
    }
    (m_quarterMile ? rdo14MileSetup : rdo18MileSetup)->setChecked(true);

    MAKE_CONTROL(sscmdClose, u"Close Setup Window"_s, pnlCommands);

    commands->addWidget(sscmdSaveSetup);
    commands->addWidget(sscmdDelete);
    commands->addSpacing(Twips(this, 120));
    commands->addWidget(fraDistance);
    commands->addStretch(1);
    commands->addWidget(sscmdClose);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splSetup, 1);
    layout->addWidget(pnlCommands, 0);
    resize(Twips(this, 16800), Twips(this, 6600));

    connect(ssdbgAvailableRuns, &QAbstractItemView::doubleClicked, this,
            [this] { ReportUnexpected([&] { ssdbgAvailableRuns_DblClick(); }); });
    connect(sscmdSaveSetup, &QPushButton::clicked, this,
            [this] { ReportUnexpected([&] { sscmdSaveSetup_Click(); }); });
    connect(sscmdDelete, &QPushButton::clicked, this,
            [this] { ReportUnexpected([&] { sscmdDelete_Click(); }); });
    connect(sscmdClose, &QPushButton::clicked, this, &QWidget::close);
    // A click on the option already selected changes nothing.
    connect(rdo14MileSetup, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ReportUnexpected([&] { distanceSelected(true); });
    });
    connect(rdo18MileSetup, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ReportUnexpected([&] { distanceSelected(false); });
    });

    Form_Load();
}

frmCarSetup::~frmCarSetup() = default;

void frmCarSetup::Form_Load()
{
    // Until a caller says otherwise, the car is the one the main window shows.
    if (txtCarId->text() != kSetupDesignCarId)
        return;
    ReportUnexpected([&] {
        const ToolbarList cars = CarListRead(gDb);
        if (cars.selected >= 0)
            txtCarId->setText(QString::number(cars.entries[cars.selected].key));
    });
}

qint64 frmCarSetup::carId() const
{
    return ReadKey(txtCarId->text()).value_or(0);
}

QString frmCarSetup::setupType() const
{
    return txtSetupType->text();
}

void frmCarSetup::PreShow(bool quarterMile, bool notify, QWidget* caller)
{
    // The new caller replaces the earlier one before anything else happens:
    // an earlier caller hears nothing of this opening.
    m_notifyCaller = notify;
    m_callerWindow = caller;
    if (caller && parentWidget() != caller) {
        // Owned by the caller: it stays above it and goes with it.
        setParent(caller, windowFlags());
    }
    setWindowTitle(setupType() == kSetupCategoryTS ? u"Throttle Stop Setup"_s
                                                   : u"Density Altitude Setup"_s);
    // The caller asked for this distance: nobody needs telling.
    m_quarterMile = quarterMile;
    {
        const QSignalBlocker block14(rdo14MileSetup);
        const QSignalBlocker block18(rdo18MileSetup);
        (quarterMile ? rdo14MileSetup : rdo18MileSetup)->setChecked(true);
    }
    loadGrids();
}

void frmCarSetup::loadGrids()
{
    std::optional<DataError> failure;
    QStringList lookupProblems;
    QStringList missingFields;
    {
        const BusyCursor busy;
        try {
            SetupGrids grids = SetupGridsRead(gDb, carId(), setupType(), !m_quarterMile);
            LoadSetupGrid(grids);
            LoadAvailableRunsGrid(grids);
            for (const QString& line : grids.lookupProblems)
                if (!m_reported.contains(line))
                    lookupProblems << line;
            for (const QString& field : grids.missingFields)
                if (!m_reported.contains(field))
                    missingFields << field;
            m_reported << lookupProblems << missingFields;
        } catch (const DataError& e) {
            failure = e;
        }
    }
    if (failure) {
        // Nothing can be added or removed on what could not be read.
        ssdbgMain->clearGrid();
        ssdbgAvailableRuns->clearGrid();
        m_setupRunIdList.clear();
        sscmdSaveSetup->setEnabled(false);
        sscmdDelete->setEnabled(false);
        ErrorMessage(*failure, u"LoadSetupGrid()"_s);
        return;
    }
    CatalogueProblemsReport(lookupProblems, missingFields, u"LoadSetupGrid()"_s);
}

void frmCarSetup::LoadSetupGrid(SetupGrids& grids)
{
    const int count = grids.setupRuns.rowCount();
    ssdbgMain->setContent(grids.columns, std::move(grids.setupRuns));
    QStringList ids;
    for (const qint64 id : grids.setupRunIds)
        ids << QString::number(id);
    m_setupRunIdList = ids.join(u',');
    sscmdSaveSetup->setEnabled(count < SetupRunLimit(setupType()));
    sscmdDelete->setEnabled(ssdbgMain->rowCount() > 0);
    HighlightFirstRow(*ssdbgMain);
}

void frmCarSetup::LoadAvailableRunsGrid(SetupGrids& grids)
{
    ssdbgAvailableRuns->setContent(grids.columns, std::move(grids.availableRuns));
    HighlightFirstRow(*ssdbgAvailableRuns);
    // After every fill the next run to add is at hand.
    ssdbgAvailableRuns->setFocus();
}

void frmCarSetup::ssdbgAvailableRuns_DblClick()
{
    // A full list takes no more runs, whichever way the user asks.
    if (!sscmdSaveSetup->isEnabled() || ssdbgAvailableRuns->rowCount() == 0)
        return;
    const auto runId = HighlightedKey(*ssdbgAvailableRuns);
    if (!runId)
        return;
    try {
        SetupRunAdd(gDb, *runId, setupType(), !m_quarterMile);
    } catch (const DataError& e) {
        SaveFailedReport(e);
        return;
    }
    loadGrids();
}

void frmCarSetup::sscmdSaveSetup_Click()
{
    if (sscmdSaveSetup->isEnabled())
        ssdbgAvailableRuns_DblClick();
}

void frmCarSetup::sscmdDelete_Click()
{
    const auto runId = HighlightedKey(*ssdbgMain);
    if (!runId)
        return;
    try {
        SetupRunRemove(gDb, carId(), *runId, setupType(), !m_quarterMile);
    } catch (const DataError& e) {
        SaveFailedReport(e, WriteAction::Delete);
        return;
    }
    loadGrids();
}

void frmCarSetup::distanceSelected(bool quarterMile)
{
    if (quarterMile == m_quarterMile)
        return;
    m_quarterMile = quarterMile;
    loadGrids();
    if (!m_notifyCaller)
        return;
    // A caller that has closed hears nothing.
    QWidget* caller = m_callerWindow.data();
    if (!caller || !caller->isVisible())
        return;
    if (auto* follower = qobject_cast<CarSetupCaller*>(caller))
        follower->SetupDistanceChanged(quarterMile);
}
