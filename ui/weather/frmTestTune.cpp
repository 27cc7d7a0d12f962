#include "ui/weather/frmTestTune.h"

#include "calc/NumberText.h"
#include "calc/prediction/TestTune.h"
#include "data/CarSetup.h"
#include "data/Message.h"
#include "data/RecordRead.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/Controls.h"
#include "ui/common/DataGrid.h"
#include "ui/common/EntryHelpers.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/Help.h"
#include "ui/common/MainWindowLink.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace {

// The help page of the window.
constexpr int kHelpContextTestTune = 330;

const QString kMsgNoRun = u"You must enter run information for this car before continuing"_s;

// The blank of a box: nothing but blanks in it.
bool Blank(const QLineEdit* box)
{
    return box->text().trimmed().isEmpty();
}

// A value as the boxes show it: its text and one blank.
QString BoxText(const Record& record, const QString& column)
{
    return StoredValueOf(record.value(column)).text + u' ';
}

// The key of the main grid's current run; none without a current row.
std::optional<qint64> GridRunId()
{
    const MainWindowLink* main = MainWindow();
    const DataGrid* grid = main ? main->MainGrid() : nullptr;
    if (!grid)
        return std::nullopt;
    const int row = grid->currentRow();
    const int column = grid->columnIndex(u"lRun_id"_s);
    if (row < 0 || column < 0)
        return std::nullopt;
    return ReadKey(grid->value(row, column));
}

void InputBox(QLineEdit* box)
{
    SelectAllOnFocusInstall(box);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(u"00000.0000"_s) + 12);
}

// Results are the calculator's: read-only, light yellow, bold.
void ResultBox(QLineEdit* box)
{
    box->setReadOnly(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, QColor(255, 255, 192));
    box->setPalette(palette);
    QFont font = box->font();
    font.setBold(true);
    box->setFont(font);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(u"00000.0000"_s) + 12);
}

// A frame of two options, one above the other. An option takes a click on
// its circle or its words, as wide as they are.
void OptionsLay(QGroupBox* frame, QRadioButton* first, QRadioButton* second)
{
    auto* column = new QVBoxLayout(frame);
    for (QRadioButton* option : {first, second}) {
        option->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        column->addWidget(option);
    }
}

} // namespace

std::optional<TestTuneFill> TestTuneFillRead(Database& db, qint64 carId, qint64 runId)
{
    const std::optional<Record> car = CarRead(db, carId);
    if (!car)
        return std::nullopt;
    const std::optional<Record> run = RunRead(db, runId);
    if (!run)
        return std::nullopt;
    TestTuneFill fill;
    fill.corrFactor = BoxText(*run, u"iCorrFactor_val"_s);
    fill.et60 = BoxText(*run, u"i60Foot_et"_s);
    fill.et330 = BoxText(*run, u"i330Foot_et"_s);
    fill.et18 = BoxText(*run, u"i18Mile_et"_s);
    fill.et1000 = BoxText(*run, u"i1000Foot_et"_s);
    fill.et14 = BoxText(*run, u"i14Mile_et"_s);
    fill.mph14 = BoxText(*run, u"i14Mile_mph"_s);
    fill.weight = BoxText(*car, u"iCarWeight_val"_s);
    fill.methanol = car->text(u"sCarFuel_typ"_s) == u"METHANOL";
    return fill;
}

frmTestTune::frmTestTune(QWidget* owner)
    : QWidget(owner, Qt::Window)
{
    setObjectName(u"frmTestTune"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"Test & Tune Programs - Velmark"_s);
    HelpContextSet(this, kHelpContextTestTune);

    MAKE_CONTROL(sspnlMain, this);
    sspnlMain->setFrameShape(QFrame::StyledPanel);
    MAKE_CONTROL(cmdStdDay, u"Std. Day"_s, sspnlMain);
    MAKE_CONTROL(cmdIntTime, u"Int.Time"_s, sspnlMain);
    MAKE_CONTROL(cmdEstHP, u"Est. HP"_s, sspnlMain);
    MAKE_CONTROL(cmdEstET, u"Est. E.T."_s, sspnlMain);
    for (int i = 0; i < static_cast<int>(cmdCalc.size()); ++i)
        cmdCalc[static_cast<size_t>(i)] =
            NewControl<QPushButton>(ControlName(u"cmdCalc"_s, i), u"Calculate"_s);

    BuildStdDay();
    BuildIntTime();
    BuildEstHP();
    BuildEstET();

    auto* choices = new QHBoxLayout;
    for (QPushButton* choice : {cmdStdDay, cmdIntTime, cmdEstHP, cmdEstET})
        choices->addWidget(choice);
    // The four panels lie in one place; the one shown is centred there.
    auto* panels = new QGridLayout;
    QSize largest;
    for (QGroupBox* frame : {ssfraStdDay, ssfraIntTimeAnalysis, ssfraEstHP, ssfraEstET}) {
        panels->addWidget(frame, 0, 0, Qt::AlignCenter);
        largest = largest.expandedTo(frame->sizeHint());
    }
    panels->setRowMinimumHeight(0, largest.height());
    panels->setColumnMinimumWidth(0, largest.width());
    auto* column = new QVBoxLayout(sspnlMain);
    column->addLayout(choices);
    column->addLayout(panels, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sspnlMain);

    connect(cmdStdDay, &QPushButton::clicked, this, [this] { PanelShow(StdDay); });
    connect(cmdIntTime, &QPushButton::clicked, this, [this] { PanelShow(IntTime); });
    connect(cmdEstHP, &QPushButton::clicked, this, [this] { PanelShow(EstHP); });
    connect(cmdEstET, &QPushButton::clicked, this, [this] { PanelShow(EstET); });
    for (int i = 0; i < static_cast<int>(cmdCalc.size()); ++i)
        connect(cmdCalc[static_cast<size_t>(i)], &QPushButton::clicked, this,
                [this, i] { cmdCalc_click(i); });

    PanelsMake();

    // Either frame's choice is the fuel of both panels.
    for (QRadioButton* option : {optGas, optGas2, optMethanol, optMethanol2}) {
        const bool methanol = option == optMethanol || option == optMethanol2;
        connect(option, &QRadioButton::toggled, this, [this, methanol](bool on) {
            if (on)
                FuelSet(methanol);
        });
    }

    PanelShow(StdDay);
    Form_Load();

    for (QRadioButton* option : {opt14Mile, opt18Mile})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                DistanceChanged();
        });
}

frmTestTune::~frmTestTune() = default;

void frmTestTune::LabelledBox(QGridLayout* grid, int row, int column, int label,
                              const QString& caption, QLineEdit* box)
{
    QLabel*& made = lbLabel[static_cast<size_t>(label)];
    made = NewControl<QLabel>(ControlName(u"lbLabel"_s, label), caption, box->parentWidget());
    made->setBuddy(box);
    grid->addWidget(made, row, column, Qt::AlignRight);
    grid->addWidget(box, row, column + 1);
}

void frmTestTune::BuildStdDay()
{
    MAKE_CONTROL(ssfraStdDay, u"Standard Day Correction Program"_s, sspnlMain);
    MAKE_CONTROL(txtStdCorr, ssfraStdDay);
    MAKE_CONTROL(txtStdET, ssfraStdDay);
    MAKE_CONTROL(txtStdMPH, ssfraStdDay);
    MAKE_CONTROL(txtStdStdET, ssfraStdDay);
    MAKE_CONTROL(txtStdStdMPH, ssfraStdDay);
    MAKE_CONTROL(ssfraFuel2, u"Fuel Type"_s, ssfraStdDay);
    MAKE_CONTROL(optGas2, u"Gas"_s, ssfraFuel2);
    MAKE_CONTROL(optMethanol2, u"Methanol"_s, ssfraFuel2);
    optGas2->setChecked(true);
    OptionsLay(ssfraFuel2, optGas2, optMethanol2);

    auto* grid = new QGridLayout(ssfraStdDay);
    LabelledBox(grid, 0, 0, 0, u"Corr:"_s, txtStdCorr);
    LabelledBox(grid, 1, 0, 1, u"E.T."_s, txtStdET);
    LabelledBox(grid, 2, 0, 2, u"MPH"_s, txtStdMPH);
    LabelledBox(grid, 1, 2, 3, u"Std. E.T."_s, txtStdStdET);
    LabelledBox(grid, 2, 2, 4, u"Std. MPH"_s, txtStdStdMPH);
    grid->addWidget(ssfraFuel2, 3, 0, 1, 2);
    grid->addWidget(cmdCalc[0], 3, 2, 1, 2, Qt::AlignBottom);
    for (QLineEdit* box : {txtStdCorr, txtStdET, txtStdMPH})
        InputBox(box);
    for (QLineEdit* box : {txtStdStdET, txtStdStdMPH})
        ResultBox(box);
}

void frmTestTune::BuildIntTime()
{
    MAKE_CONTROL(ssfraIntTimeAnalysis, u"Intermediate Time Analysis"_s, sspnlMain);
    QWidget* frame = ssfraIntTimeAnalysis;
    MAKE_CONTROL(txtITCorr, frame);
    MAKE_CONTROL(txtIT60, frame);
    MAKE_CONTROL(txtIT330, frame);
    MAKE_CONTROL(txtIT660, frame);
    MAKE_CONTROL(txtIT1000, frame);
    MAKE_CONTROL(txtIT1320, frame);
    MAKE_CONTROL(txtIT60Result, frame);
    MAKE_CONTROL(txtIT330Result, frame);
    MAKE_CONTROL(txtIT660Result, frame);
    MAKE_CONTROL(txtIT1000Result, frame);
    MAKE_CONTROL(txtIT1320Result, frame);
    MAKE_CONTROL(ssfraFuel, u"Fuel Type"_s, frame);
    MAKE_CONTROL(optGas, u"Gas"_s, ssfraFuel);
    MAKE_CONTROL(optMethanol, u"Methanol"_s, ssfraFuel);
    optGas->setChecked(true);
    OptionsLay(ssfraFuel, optGas, optMethanol);

    auto* grid = new QGridLayout(frame);
    LabelledBox(grid, 0, 0, 5, u"Corr:"_s, txtITCorr);
    LabelledBox(grid, 1, 0, 6, u"60' E.T."_s, txtIT60);
    LabelledBox(grid, 2, 0, 7, u"330' E.T."_s, txtIT330);
    LabelledBox(grid, 3, 0, 8, u"660' E.T."_s, txtIT660);
    LabelledBox(grid, 4, 0, 9, u"1000' E.T."_s, txtIT1000);
    LabelledBox(grid, 5, 0, 10, u"1320' E.T."_s, txtIT1320);
    // Each time corrected stands beside it.
    const std::array results{txtIT60Result, txtIT330Result, txtIT660Result, txtIT1000Result,
                             txtIT1320Result};
    for (int r = 0; r < static_cast<int>(results.size()); ++r)
        grid->addWidget(results[static_cast<size_t>(r)], r + 1, 2);
    grid->addWidget(ssfraFuel, 6, 0, 1, 2);
    grid->addWidget(cmdCalc[1], 6, 2, Qt::AlignBottom);
    for (QLineEdit* box : {txtITCorr, txtIT60, txtIT330, txtIT660, txtIT1000, txtIT1320})
        InputBox(box);
    for (QLineEdit* box :
         {txtIT60Result, txtIT330Result, txtIT660Result, txtIT1000Result, txtIT1320Result})
        ResultBox(box);
}

void frmTestTune::BuildEstHP()
{
    MAKE_CONTROL(ssfraEstHP, u"Estimated Horsepower"_s, sspnlMain);
    QWidget* frame = ssfraEstHP;
    MAKE_CONTROL(txtEHPCorr, frame);
    MAKE_CONTROL(txtEHPET, frame);
    MAKE_CONTROL(txtEHP14MPH, frame);
    MAKE_CONTROL(txtEHPWeight, frame);
    MAKE_CONTROL(txtEHPEstimatedHP, frame);
    MAKE_CONTROL(txtEHPCorrectedHP, frame);
    MAKE_CONTROL(txtEHPMPHHP, frame);
    MAKE_CONTROL(SSFrame2, u"Run"_s, frame);
    MAKE_CONTROL(opt14Mile, u"1/4 Mile"_s, SSFrame2);
    MAKE_CONTROL(opt18Mile, u"1/8 Mile"_s, SSFrame2);
    OptionsLay(SSFrame2, opt14Mile, opt18Mile);

    auto* grid = new QGridLayout(frame);
    LabelledBox(grid, 0, 0, 17, u"Corr:"_s, txtEHPCorr);
    LabelledBox(grid, 1, 0, 18, u"E.T."_s, txtEHPET);
    LabelledBox(grid, 2, 0, 22, u"1/4 mi. MPH"_s, txtEHP14MPH);
    LabelledBox(grid, 3, 0, 19, u"Weight"_s, txtEHPWeight);
    LabelledBox(grid, 0, 2, 20, u"Estimated HP"_s, txtEHPEstimatedHP);
    LabelledBox(grid, 1, 2, 21, u"Corrected HP"_s, txtEHPCorrectedHP);
    LabelledBox(grid, 2, 2, 23, u"(1/4) MPH HP"_s, txtEHPMPHHP);
    grid->addWidget(SSFrame2, 4, 0, 1, 2);
    grid->addWidget(cmdCalc[2], 4, 2, 1, 2, Qt::AlignBottom);
    for (QLineEdit* box : {txtEHPCorr, txtEHPET, txtEHP14MPH, txtEHPWeight})
        InputBox(box);
    for (QLineEdit* box : {txtEHPEstimatedHP, txtEHPCorrectedHP, txtEHPMPHHP})
        ResultBox(box);
}

void frmTestTune::BuildEstET()
{
    MAKE_CONTROL(ssfraEstET, u"Estimated ET"_s, sspnlMain);
    QWidget* frame = ssfraEstET;
    MAKE_CONTROL(txtEETEstHP, frame);
    MAKE_CONTROL(txtEETEstWeight, frame);
    MAKE_CONTROL(txtEET18MileEt, frame);
    MAKE_CONTROL(txtEET18MileMPH, frame);
    MAKE_CONTROL(txtEET14MileEt, frame);
    MAKE_CONTROL(txtEET14MileMPH, frame);

    auto* grid = new QGridLayout(frame);
    LabelledBox(grid, 0, 0, 11, u"Est. HP"_s, txtEETEstHP);
    LabelledBox(grid, 1, 0, 12, u"Est. Weight"_s, txtEETEstWeight);
    LabelledBox(grid, 0, 2, 13, u"1/8 Mile ET"_s, txtEET18MileEt);
    LabelledBox(grid, 1, 2, 14, u"1/8 Mile MPH"_s, txtEET18MileMPH);
    LabelledBox(grid, 2, 2, 15, u"1/4 Mile ET"_s, txtEET14MileEt);
    LabelledBox(grid, 3, 2, 16, u"1/4 Mile MPH"_s, txtEET14MileMPH);
    grid->addWidget(cmdCalc[3], 4, 2, 1, 2, Qt::AlignBottom);
    for (QLineEdit* box : {txtEETEstHP, txtEETEstWeight})
        InputBox(box);
    for (QLineEdit* box : {txtEET18MileEt, txtEET18MileMPH, txtEET14MileEt, txtEET14MileMPH})
        ResultBox(box);
}

void frmTestTune::Form_Load()
{
    {
        const QSignalBlocker quiet(opt14Mile);
        opt14Mile->setChecked(true);
    }
    m_runLoadFailed = !LoadFromRun(true);
}

bool frmTestTune::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QWidget::event(event);
}

void frmTestTune::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shown is as good as active: a window that never gets the focus must
    // not stand there empty.
    Form_Activate();
}

void frmTestTune::Form_Activate()
{
    if (!m_runLoadFailed || m_loadFailureTold)
        return;
    // Once: closing the box activates the window again. The box waits until
    // the window's own showing is done.
    m_loadFailureTold = true;
    QMetaObject::invokeMethod(
        this, [this] { LoadFailedClose(); }, Qt::QueuedConnection);
}

void frmTestTune::LoadFailedClose()
{
    hide();
    MsgRequest request;
    request.text = kMsgNoRun;
    MsgShow(request);
    close();
}

bool frmTestTune::LoadFromRun(bool initial)
{
    std::optional<TestTuneFill> fill;
    std::optional<DataError> failure;
    {
        std::optional<BusyCursor> busy;
        if (initial)
            busy.emplace();
        DistanceFieldsEnable();
        const MainWindowLink* main = MainWindow();
        const std::optional<qint64> runId = GridRunId();
        if (main && runId)
            failure = CatchUnexpected(
                [&] { fill = TestTuneFillRead(gDb, main->CurrentCarId(), *runId); });
    }
    if (failure)
        ErrorMessage(*failure, u"LoadFromRun()"_s);
    // Nothing is filled from half a load.
    if (!fill)
        return false;

    if (initial) {
        FuelSet(fill->methanol);
        txtStdCorr->setText(fill->corrFactor);
        txtStdET->setText(fill->et14);
        txtStdMPH->setText(fill->mph14);
        txtITCorr->setText(fill->corrFactor);
        txtIT60->setText(fill->et60);
        txtIT330->setText(fill->et330);
        txtIT660->setText(fill->et18);
        txtIT1000->setText(fill->et1000);
        txtIT1320->setText(fill->et14);
        txtEETEstHP->setText(u"725"_s);
        txtEETEstWeight->setText(fill->weight);
        PanelChanged(EstET);
    }
    const bool quarter = opt14Mile->isChecked();
    txtEHPET->setText(quarter ? fill->et14 : fill->et18);
    txtEHP14MPH->setText(quarter ? fill->mph14 : QString());
    txtEHPWeight->setText(fill->weight);
    txtEHPCorr->setText(fill->corrFactor);
    PanelChanged(EstHP);
    if (initial) {
        PanelChanged(StdDay);
        PanelChanged(IntTime);
        PanelShow(StdDay);
    }
    return true;
}

void frmTestTune::DistanceFieldsEnable()
{
    const bool quarter = opt14Mile->isChecked();
    for (QWidget* control :
         std::initializer_list<QWidget*>{txtEHP14MPH, txtEHPMPHHP, lbLabel[22], lbLabel[23]})
        control->setEnabled(quarter);
}

void frmTestTune::DistanceChanged()
{
    // A failed reload leaves the boxes as the user had them.
    LoadFromRun(false);
    PanelChanged(EstHP);
}

bool frmTestTune::StdDayInputsValid() const
{
    return !Blank(txtStdCorr) && !Blank(txtStdET) && !Blank(txtStdMPH);
}

bool frmTestTune::IntTimeInputsValid() const
{
    // Each time along the track is later than the one before.
    double before = 0;
    bool first = true;
    for (const QLineEdit* box : {txtIT60, txtIT330, txtIT660, txtIT1000, txtIT1320}) {
        const std::optional<double> time = NumberStrict(box->text());
        if (!time || (!first && *time <= before))
            return false;
        before = *time;
        first = false;
    }
    return true;
}

bool frmTestTune::EstHPInputsValid() const
{
    return !Blank(txtEHPCorr) && !Blank(txtEHPET) && !Blank(txtEHPWeight) &&
           (!opt14Mile->isChecked() || !Blank(txtEHP14MPH));
}

bool frmTestTune::EstETInputsValid() const
{
    return !Blank(txtEETEstHP) && !Blank(txtEETEstWeight);
}

void frmTestTune::PanelChanged(Panel panel)
{
    m_panels[panel].changed();
}

void frmTestTune::PanelShow(Panel panel)
{
    ssfraStdDay->setVisible(panel == StdDay);
    ssfraIntTimeAnalysis->setVisible(panel == IntTime);
    ssfraEstHP->setVisible(panel == EstHP);
    ssfraEstET->setVisible(panel == EstET);
}

void frmTestTune::FuelSet(bool methanol)
{
    {
        const QSignalBlocker gas(optGas);
        const QSignalBlocker gas2(optGas2);
        const QSignalBlocker methanolOption(optMethanol);
        const QSignalBlocker methanol2(optMethanol2);
        (methanol ? optMethanol : optGas)->setChecked(true);
        (methanol ? optMethanol2 : optGas2)->setChecked(true);
    }
    PanelChanged(StdDay);
    PanelChanged(IntTime);
}

void frmTestTune::cmdCalc_click(int index)
{
    if (index >= 0 && index < static_cast<int>(m_panels.size()))
        m_panels[static_cast<size_t>(index)].run(true);
}

void frmTestTune::PanelsMake()
{
    using Outcome = CalcPanel::Outcome;
    m_panels[StdDay] = {
        .inputs = {txtStdCorr, txtStdET, txtStdMPH},
        .results = {txtStdStdET, txtStdStdMPH},
        .button = cmdCalc[0],
        .check = [this] { return StdDayInputsValid(); },
        .calculation =
            [this] {
                const StdDayResult r = CalcStdDay({txtStdCorr->text(), txtStdET->text(),
                                                   txtStdMPH->text(), optMethanol2->isChecked()});
                return Outcome{{r.txtStdStdET, r.txtStdStdMPH}, r};
            },
        .noAnswer = u"These values give no standard-day ET."_s,
    };
    m_panels[IntTime] = {
        .inputs = {txtITCorr, txtIT60, txtIT330, txtIT660, txtIT1000, txtIT1320},
        .results = {txtIT60Result, txtIT330Result, txtIT660Result, txtIT1000Result,
                    txtIT1320Result},
        .button = cmdCalc[1],
        .check = [this] { return IntTimeInputsValid(); },
        .calculation =
            [this] {
                const IntTimeResult r = CalcIntTime(
                    {txtITCorr->text(), txtIT60->text(), txtIT330->text(), txtIT660->text(),
                     txtIT1000->text(), txtIT1320->text(), optMethanol->isChecked()});
                return Outcome{{r.txtIT60Result, r.txtIT330Result, r.txtIT660Result,
                                r.txtIT1000Result, r.txtIT1320Result},
                               r};
            },
        .noAnswer = u"These values give no standard-day times."_s,
    };
    m_panels[EstHP] = {
        .inputs = {txtEHPCorr, txtEHPET, txtEHP14MPH, txtEHPWeight},
        .results = {txtEHPEstimatedHP, txtEHPCorrectedHP, txtEHPMPHHP},
        .button = cmdCalc[2],
        .check = [this] { return EstHPInputsValid(); },
        .calculation =
            [this] {
                const EstHPResult r =
                    CalcEstHP({txtEHPET->text(), txtEHP14MPH->text(), txtEHPWeight->text(),
                               txtEHPCorr->text(), opt18Mile->isChecked()});
                // The 1/8 mile has no speed to give horsepower: the box stays empty.
                return Outcome{
                    {r.txtEHPEstimatedHP, r.txtEHPCorrectedHP, r.txtEHPMPHHP.value_or(QString())},
                    r};
            },
        .noAnswer = u"These values give no horsepower."_s,
    };
    m_panels[EstET] = {
        .inputs = {txtEETEstHP, txtEETEstWeight},
        .results = {txtEET14MileEt, txtEET18MileEt, txtEET14MileMPH, txtEET18MileMPH},
        .button = cmdCalc[3],
        .check = [this] { return EstETInputsValid(); },
        .calculation =
            [this] {
                const EstETResult r = CalcEstET({txtEETEstHP->text(), txtEETEstWeight->text()});
                return Outcome{
                    {r.txtEET14MileEt, r.txtEET18MileEt, r.txtEET14MileMPH, r.txtEET18MileMPH}, r};
            },
        .noAnswer = u"These values give no ET."_s,
    };
    for (CalcPanel& panel : m_panels)
        panel.listen(this);
}
