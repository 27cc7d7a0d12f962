/*
 * Shows the saved tune-up of a car or run beside a new one, and works out new jet, pill and nozzle
 * values as the boxes are edited. PreShow picks the source and calls Form_ReLoad, which fills the
 * old side, copies it to the new side and lays out the frame of the chosen fuel system. After that
 * an edit takes a snapshot of the box texts, hands it to the calculators in TuneUp and writes back
 * the values they return. Nozzle sizes live in m_nozzles, because the boxes show one nozzle group
 * at a time. While open, the window keeps the main window from selecting another run.
 */
#include "ui/tuneup/frmTuneUp.h"

#include "calc/NumberText.h"
#include "calc/PageLeadin.h"
#include "data/Message.h"
#include "data/RecordRead.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/Controls.h"
#include "ui/common/DataGrid.h"
#include "ui/common/Edition.h"
#include "ui/common/EntryHelpers.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/Help.h"
#include "ui/common/MainWindowLink.h"
#include "ui/common/PresentAir.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

// The window Instance hands out. The pointer is weak, so it turns null by itself if the owner
// deletes the window; closeEvent clears it earlier than that.
QPointer<frmTuneUp> gDefault;

// The text txtCarId holds until a car key is put in its place. Form_Load compares against it to
// tell whether the current car of the main window is wanted.
const QString kDesignCarId = u"txtCarId"_s;
const QString kDesignCaption = u"Tune-Up Programs - Velmark"_s;
const QString kManualCaption = u"First time or manual setup?"_s;
const QString kShowDetail = u"Show Nozzle Detail >>"_s;
const QString kHideDetail = u"<< Hide Nozzle Detail"_s;

// The number tells which lookup in LoadOldTuneUp gave up: 1 for no run key or a data error, 2 for
// no car under the key in txtCarId, 3 for a run that was not found, 4 for a run whose car was not
// found.
const QString kLoadFailed1 = u"Error loading old tune-up (1).  Perhaps no runs on file."_s;
const QString kLoadFailed2 = u"Error loading old tune-up (2).  Contact Velmark."_s;
const QString kLoadFailed3 = u"Error loading old tune-up (3).  Contact Velmark."_s;
const QString kLoadFailed4 = u"Error loading old tune-up (4).  Contact Velmark."_s;
const QString kInitFailed =
    u"Unable to initialize Tune-Up window.  Possible Database corruption.  Contact Velmark."_s;

// The background tells the user why a box can or cannot be typed in: locked is a saved old value,
// computed is a result of the calculators, white is open for typing.
const QColor kLockedColor(192, 224, 240);
const QColor kEditableColor(255, 255, 255);
const QColor kComputedColor(255, 255, 192);
const QColor kManualTextColor(255, 0, 0);

// The help page of the tune-up window.
constexpr int kHelpContext = 610;

void BackgroundSet(QLineEdit* box, const QColor& color)
{
    // The palette is copied, changed in one role and set again, so the other colours of the box
    // stay as they are.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, color);
    box->setPalette(palette);
}

// Read-only state and colour change together here. The caller names the locked colour because a
// box may be closed for two reasons: it shows a saved value or a computed one.
void EditableSet(QLineEdit* box, bool editable, const QColor& lockedColor)
{
    box->setReadOnly(!editable);
    BackgroundSet(box, editable ? kEditableColor : lockedColor);
}

void TextColorSet(QWidget* control, const QColor& color)
{
    // Both text roles are set because the function serves labels and check boxes alike, and which
    // role the text is drawn with depends on the control and the style.
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    control->setPalette(palette);
}

// A box gets the focus only where the user can see it.
void FocusGive(QWidget* box)
{
    // isVisible is also false while the window itself has not been shown, so a layout run during
    // loading moves no focus.
    if (box->isVisible())
        box->setFocus(Qt::OtherFocusReason);
}

// Returns the label it was given, so the styling can be done inside the argument list of
// FrameRows::add. The label is plain text, so a message holding "<" is not read as markup.
QLabel* MessageLabel(QLabel* label)
{
    label->setTextFormat(Qt::PlainText);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    TextColorSet(label, QColor(192, 0, 0));
    return label;
}

} // namespace

// The car is looked up through the run's own lCar_id, so without a run there is no car either. A
// result with a run but no car means the key in the run leads nowhere; LoadOldTuneUp reports the
// two cases with different messages.
RunTuneUp RunTuneUpRead(Database& db, qint64 runId)
{
    RunTuneUp read;
    read.run = RunRead(db, runId);
    if (read.run)
        read.car = CarRead(db, read.run->key(u"lCar_id"_s));
    return read;
}

// Makes the window without loading it. The caller can set txtCarId first and then call PreShow;
// without that call the first show loads the car as saved. With no main window it is made without
// an owner.
frmTuneUp* frmTuneUp::Instance()
{
    if (!gDefault) {
        MainWindowLink* main = MainWindow();
        gDefault = new frmTuneUp(main ? main->MainWidget() : nullptr, false);
    }
    return gDefault;
}

frmTuneUp::frmTuneUp(QWidget* owner)
    : frmTuneUp(owner, true)
{}

// The handlers are connected before Form_Load because loading relies on them: filling a box by
// code sends the same textChanged signal as typing, and that signal runs the calculators.
frmTuneUp::frmTuneUp(QWidget* owner, bool loadNow)
    : QWidget(owner, Qt::Window)
{
    setObjectName(u"frmTuneUp"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kDesignCaption);
    HelpContextSet(this, kHelpContext);
    m_proEdition = ::ProEdition();
    buildControls();
    connectHandlers();
    ReportUnexpected([&] { Form_Load(loadNow); });
}

frmTuneUp::~frmTuneUp()
{
    // A window deleted unclosed gives its lock back.
    GridLockRelease();
}

void frmTuneUp::GridLockRelease()
{
    // Only to the main window that gave it, while that is whole: one that is
    // being deleted has already left MainWindow(), and its lock goes
    // with it.
    MainWindowLink* main = MainWindow();
    // Closing releases the lock and the destructor calls this again. The pointer cleared below
    // makes the second call do nothing, so AllowSelectDifferentRun runs once for each lock taken.
    if (m_gridLock && main && m_gridLock.data() == main->MainWidget())
        main->AllowSelectDifferentRun();
    m_gridLock.clear();
}

// ---- Controls -----------------------------------------------------------------

namespace {

// The rows of a fuel-system frame: a label, the old box, the new box, and a
// message or command after them.
class FrameRows {
public:
    explicit FrameRows(QGroupBox* frame)
        : m_grid(new QGridLayout(frame))
    {
        m_grid->setColumnStretch(3, 1);
        m_grid->setHorizontalSpacing(8);
    }
    QGridLayout* grid() const { return m_grid; }
    int next() { return m_row++; }
    void add(QWidget* label, QWidget* oldBox, QWidget* newBox, QWidget* after = nullptr)
    {
        // The row is used up even where a widget is null, so the cell stays empty and the columns
        // keep their meaning. The tune-adjust rows pass no old box, for example, and their entry
        // still lands in the new column.
        const int row = next();
        if (label)
            m_grid->addWidget(label, row, 0);
        if (oldBox)
            m_grid->addWidget(oldBox, row, 1);
        if (newBox)
            m_grid->addWidget(newBox, row, 2);
        if (after)
            m_grid->addWidget(after, row, 3);
    }

private:
    QGridLayout* m_grid;
    int m_row = 0;
};

} // namespace

void frmTuneUp::buildControls()
{
    MAKE_CONTROL(txtCarId, kDesignCarId, this)->hide();

    MAKE_CONTROL(sspnlMain, this);
    auto* panel = new QVBoxLayout(sspnlMain);

    MAKE_CONTROL(ssfraCarb, u"Carburetor or Fuel Injection"_s, sspnlMain);
    MAKE_CONTROL(ssoptCarbHolleyJet, u"Holley Jet"_s, ssfraCarb);
    MAKE_CONTROL(ssoptCarbPrecisionJet, u"Precision Jet"_s, ssfraCarb);
    MAKE_CONTROL(ssoptFuelInjection, u"Fuel Injection"_s, ssfraCarb);
    auto* carb = new QHBoxLayout(ssfraCarb);
    carb->addWidget(ssoptCarbHolleyJet);
    carb->addWidget(ssoptCarbPrecisionJet);
    carb->addWidget(ssoptFuelInjection);
    MAKE_CONTROL(ssfraFuel, u"Fuel"_s, sspnlMain);
    MAKE_CONTROL(ssoptGas, u"Gas"_s, ssfraFuel);
    MAKE_CONTROL(ssoptMethanol, u"Methanol"_s, ssfraFuel);
    MAKE_CONTROL(ssoptNitro, u"Nitro"_s, ssfraFuel);
    // As the window is designed, until a car's own choice is loaded.
    ssoptCarbHolleyJet->setChecked(true);
    ssoptGas->setChecked(true);
    auto* fuel = new QHBoxLayout(ssfraFuel);
    fuel->addWidget(ssoptGas);
    fuel->addWidget(ssoptMethanol);
    fuel->addWidget(ssoptNitro);
    auto* options = new QHBoxLayout;
    options->addWidget(ssfraCarb, 3);
    options->addWidget(ssfraFuel, 2);
    panel->addLayout(options);

    buildHolleyFrame();
    buildPrecisionFrame();
    buildFuelInjectionFrame();
    // One width for the three, so the window keeps its width when the frame
    // changes.
    int width = 0;
    // The size hints are taken before the frames are hidden, with all of their rows in place, the
    // nozzle detail included.
    for (QGroupBox* frame : {ssfraHolley, ssfraPrecision, ssfraFuelInjection})
        width = qMax(width, frame->sizeHint().width());
    for (QGroupBox* frame : {ssfraHolley, ssfraPrecision, ssfraFuelInjection}) {
        frame->setMinimumWidth(width);
        frame->hide();
        panel->addWidget(frame);
    }

    // The commands under the frame shown.
    MAKE_CONTROL(
        cmdSaveAll,
        u"Save New Tune-Up to CAR and FUTURE RUNS (but not to the currently selected run)"_s,
        sspnlMain);
    MAKE_CONTROL(cmdSaveToRun, u"Save New Tune-Up to the CURRENTLY SELECTED RUN ONLY"_s, sspnlMain);
    MAKE_CONTROL(btnHelp, u"Help"_s, sspnlMain);
    btnHelp->hide();
    for (QPushButton* save : {cmdSaveAll, cmdSaveToRun})
        save->setAutoDefault(false);
    auto* commands = new QVBoxLayout;
    commands->addWidget(cmdSaveAll);
    commands->addWidget(cmdSaveToRun);
    commands->addWidget(btnHelp);
    panel->addSpacing(4);
    panel->addLayout(commands);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(sspnlMain);
    // The window is as large as what it shows: it grows and shrinks with the
    // frame and the nozzle detail.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const QFontMetrics metrics(font());
    const int boxWidth = metrics.horizontalAdvance(u"0.0000000"_s) + 16;
    // Comes after the three frames are built, since findChildren sees only boxes that exist by
    // then. The width fits nine characters such as "0.0000000" with 16 pixels to spare.
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        box->setFixedWidth(boxWidth);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The totals of the nozzle detail are only computed.
    for (QLineEdit* box : {txtTypeArea, txtNewTypeArea, txtTypeDiameter, txtNewTypeDiameter,
                           txtDiameter, txtNewDiameter}) {
        box->setReadOnly(true);
        BackgroundSet(box, kComputedColor);
    }
}

namespace {

// The heading line of a frame: "OLD TUNE-UP from ( <source> ) -->" over the
// old boxes and "NEW TUNE-UP" over the new ones.
QComboBox* HeadingAdd(FrameRows& rows, QGroupBox* frame, int index)
{
    auto* source = NewControl<QComboBox>(ControlName(u"cboOldTuneUp"_s, index), frame);
    // The position of an item is its source number: LoadOldTuneUp sets the index from
    // m_oldTuneUpSource and cboOldTuneUp_Click reads it back. The order must therefore stay that
    // of kSourceCar, kSourceRun and kSourceWhatIf.
    source->addItems({u"CAR as saved"_s, u"selected RUN"_s, u"What if?"_s});
    auto* from =
        NewControl<QLabel>(ControlName(u"lblOldTuneUp"_s, index), u"OLD TUNE-UP from ("_s, frame);
    auto* arrow = NewControl<QLabel>(ControlName(u"lblOldTuneUpArrow"_s, index), u") -->"_s, frame);
    auto* to = NewControl<QLabel>(ControlName(u"lblNewTuneUp"_s, index), u"NEW TUNE-UP"_s, frame);
    QFont bold = from->font();
    bold.setBold(true);
    for (QLabel* label : {from, arrow, to})
        label->setFont(bold);
    auto* line = new QHBoxLayout;
    line->addStretch(1);
    line->addWidget(from);
    line->addWidget(source);
    line->addWidget(arrow);
    const int row = rows.next();
    // The line spans the label column and the old column, which leaves column 2 for the caption
    // over the new boxes.
    rows.grid()->addLayout(line, row, 0, 1, 2);
    rows.grid()->addWidget(to, row, 2, Qt::AlignCenter);
    return source;
}

QLabel* RowLabel(const QString& name, const QString& caption, QWidget* frame)
{
    auto* label = NewControl<QLabel>(name, caption, frame);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

void frmTuneUp::buildHolleyFrame()
{
    MAKE_CONTROL(ssfraHolley, u"Holley Jet Change"_s, sspnlMain);
    FrameRows rows(ssfraHolley);
    cboOldTuneUp[0] = HeadingAdd(rows, ssfraHolley, 0);
    MAKE_CONTROL(txtBaseADR, ssfraHolley);
    MAKE_CONTROL(txtNewADR, ssfraHolley);
    rows.add(RowLabel(u"lblHolleyADR"_s, u"ADR"_s, ssfraHolley), txtBaseADR, txtNewADR);
    MAKE_CONTROL(txtBaseJet, ssfraHolley);
    MAKE_CONTROL(txtNewJet, ssfraHolley);
    MAKE_CONTROL(lblNewJet, u"New Jet Message"_s, ssfraHolley);
    rows.add(RowLabel(u"lblHolleyJet"_s, u"Jet #"_s, ssfraHolley), txtBaseJet, txtNewJet,
             MessageLabel(lblNewJet));
    MAKE_CONTROL(txtTuneAdjust, ssfraHolley);
    MAKE_CONTROL(lblHolleyTuneAdjust, u"Tune Adjust Message"_s, ssfraHolley);
    lblTuneAdjustHolley = RowLabel(u"lblTuneAdjustHolley"_s, u"Tune Adjust +/-%"_s, ssfraHolley);
    rows.add(lblTuneAdjustHolley, nullptr, txtTuneAdjust, MessageLabel(lblHolleyTuneAdjust));
    MAKE_CONTROL(chkHolleyManual, kManualCaption, ssfraHolley);
    rows.grid()->addWidget(chkHolleyManual, rows.next(), 1, 1, 3, Qt::AlignLeft);
}

void frmTuneUp::buildPrecisionFrame()
{
    MAKE_CONTROL(ssfraPrecision, u"Precision Jet Change"_s, sspnlMain);
    FrameRows rows(ssfraPrecision);
    cboOldTuneUp[1] = HeadingAdd(rows, ssfraPrecision, 1);
    MAKE_CONTROL(txtPreBaseADR, ssfraPrecision);
    MAKE_CONTROL(txtPreNewADR, ssfraPrecision);
    rows.add(RowLabel(u"lblPreADR"_s, u"ADR"_s, ssfraPrecision), txtPreBaseADR, txtPreNewADR);
    MAKE_CONTROL(txtPreBaseJet, ssfraPrecision);
    MAKE_CONTROL(txtPreNewJet, ssfraPrecision);
    rows.add(RowLabel(u"lblPreJet"_s, u"Jet Diameter"_s, ssfraPrecision), txtPreBaseJet,
             txtPreNewJet);
    MAKE_CONTROL(txtPreTuneAdjust, ssfraPrecision);
    MAKE_CONTROL(lblPreTuneAdjust, u"Tune Adjust Message"_s, ssfraPrecision);
    lblTuneAdjustPrec = RowLabel(u"lblTuneAdjustPrec"_s, u"Tune Adjust +/-%"_s, ssfraPrecision);
    rows.add(lblTuneAdjustPrec, nullptr, txtPreTuneAdjust, MessageLabel(lblPreTuneAdjust));
    MAKE_CONTROL(chkPreManual, kManualCaption, ssfraPrecision);
    rows.grid()->addWidget(chkPreManual, rows.next(), 1, 1, 3, Qt::AlignLeft);
}

void frmTuneUp::buildFuelInjectionFrame()
{
    // A reference to the member, not a copy of the pointer: MAKE_CONTROL on the next line assigns
    // the member, and a copy taken here would still hold the value from before.
    QGroupBox*& frame = ssfraFuelInjection;
    MAKE_CONTROL(ssfraFuelInjection, u"Fuel Injection Change"_s, sspnlMain);
    FrameRows rows(frame);
    cboOldTuneUp[2] = HeadingAdd(rows, frame, 2);

    lblTotalNozzleArea = RowLabel(u"lblTotalNozzleArea"_s, u"Total Nozzle Area"_s, frame);
    MAKE_CONTROL(txtFIArea, frame);
    MAKE_CONTROL(txtNewFIArea, frame);
    MAKE_CONTROL(cmdNozzleDetail, kShowDetail, frame);
    cmdNozzleDetail->setAutoDefault(false);
    rows.add(lblTotalNozzleArea, txtFIArea, txtNewFIArea, cmdNozzleDetail);

    // The nozzle detail: its frames are made first, so they lie under the
    // boxes they surround.
    const int first = rows.next();
    MAKE_CONTROL(graphic1, frame);
    MAKE_CONTROL(graphic2, frame);
    MAKE_CONTROL(graphic3, frame);
    for (QFrame* box : {graphic1, graphic2, graphic3}) {
        box->setFrameShape(QFrame::StyledPanel);
        box->setFrameShadow(QFrame::Sunken);
    }
    graphic1->setAutoFillBackground(true);
    graphic1->setBackgroundRole(QPalette::AlternateBase);
    MAKE_CONTROL(graphic4, u"Nozzle Detail"_s, frame);
    QFont bold = graphic4->font();
    bold.setBold(true);
    graphic4->setFont(bold);
    graphic4->setAlignment(Qt::AlignCenter);
    MAKE_CONTROL(cboNozzle, frame);
    const QStringList groups{u"Blower Nozzles"_s, u"Hat Nozzles"_s, u"Head Nozzles"_s,
                             u"Manifold Nozzles"_s};
    // The item data is the group number the nozzle tables are asked for, 1 to 4, one more than the
    // item's position. "Hat Nozzles" at position 1 carries 2.
    for (int g = 0; g < groups.size(); ++g)
        cboNozzle->addItem(groups[g], g + 1);
    rows.grid()->addWidget(graphic4, first, 0);
    rows.grid()->addWidget(cboNozzle, first, 1, 1, 2);
    for (int i = 0; i < TuneUp::kNozzlePlaces; ++i) {
        const auto at = static_cast<size_t>(i);
        // Labels are named and numbered from 1 and the boxes from 0, so lblNozzle 1 stands beside
        // txtNozzle 0.
        lblNozzle[at] = NewControl<QLabel>(ControlName(u"lblNozzle"_s, i + 1),
                                           QString::number(i + 1) + u':', frame);
        lblNozzle[at]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        txtNozzle[at] = NewControl<QLineEdit>(ControlName(u"txtNozzle"_s, i), frame);
        txtNewNozzle[at] = NewControl<QLineEdit>(ControlName(u"txtNewNozzle"_s, i), frame);
        rows.add(lblNozzle[at], txtNozzle[at], txtNewNozzle[at]);
    }
    const int types = rows.next();
    lblTypeArea = RowLabel(u"lblTypeArea"_s, u"Subtotal Area for this nozzle type:"_s, frame);
    MAKE_CONTROL(txtTypeArea, frame);
    MAKE_CONTROL(txtNewTypeArea, frame);
    rows.grid()->addWidget(lblTypeArea, types, 0);
    rows.grid()->addWidget(txtTypeArea, types, 1);
    rows.grid()->addWidget(txtNewTypeArea, types, 2);
    lblTypeDiameter =
        RowLabel(u"lblTypeDiameter"_s, u"Equivalent Diameter for this nozzle type:"_s, frame);
    MAKE_CONTROL(txtTypeDiameter, frame);
    MAKE_CONTROL(txtNewTypeDiameter, frame);
    rows.add(lblTypeDiameter, txtTypeDiameter, txtNewTypeDiameter);
    // The row numbers of the subtotal and total lines are taken by hand instead of through add,
    // because the surrounding frames below need them to know where to start.
    const int total = rows.next();
    lblDiameter = RowLabel(u"lblDiameter"_s, u"Total Equivalent Diameter"_s, frame);
    MAKE_CONTROL(txtDiameter, frame);
    MAKE_CONTROL(txtNewDiameter, frame);
    rows.grid()->addWidget(lblDiameter, total, 0);
    rows.grid()->addWidget(txtDiameter, total, 1);
    rows.grid()->addWidget(txtNewDiameter, total, 2);
    // Spans from the detail's heading to the total line, both included. With the heading of the
    // detail in row 2 and N nozzle places, the subtotals take rows N+3 and N+4 and the total N+5,
    // which makes N+4 rows.
    rows.grid()->addWidget(graphic1, first, 0, total - first + 1, 4);
    rows.grid()->addWidget(graphic2, types, 0, 2, 3);
    rows.grid()->addWidget(graphic3, total, 0, 1, 3);

    lblADR = RowLabel(u"lblADR"_s, u"ADR"_s, frame);
    MAKE_CONTROL(txtFIBaseADR, frame);
    MAKE_CONTROL(txtFINewADR, frame);
    rows.add(lblADR, txtFIBaseADR, txtFINewADR);
    lblBoost = RowLabel(u"lblBoost"_s, u"Boost"_s, frame);
    MAKE_CONTROL(txtFIBaseBoost, frame);
    MAKE_CONTROL(txtFINewBoost, frame);
    rows.add(lblBoost, txtFIBaseBoost, txtFINewBoost);
    lblTuneAdjust = RowLabel(u"lblTuneAdjust"_s, u"Tune Adjust +/-%"_s, frame);
    MAKE_CONTROL(txtFITuneAdjust, frame);
    MAKE_CONTROL(lblFITuneAdjust, u"Tune Adjust Message"_s, frame);
    rows.add(lblTuneAdjust, nullptr, txtFITuneAdjust, MessageLabel(lblFITuneAdjust));
    MAKE_CONTROL(chkFIManual, kManualCaption, frame);
    rows.grid()->addWidget(chkFIManual, rows.next(), 1, 1, 3, Qt::AlignLeft);
    lblBypassPill = RowLabel(u"lblBypassPill"_s, u"Main Bypass Jet"_s, frame);
    MAKE_CONTROL(txtFIBasePill, frame);
    MAKE_CONTROL(txtFINewPill, frame);
    MAKE_CONTROL(lblFINewPill, u"Bypass Pill Message"_s, frame);
    rows.add(lblBypassPill, txtFIBasePill, txtFINewPill, MessageLabel(lblFINewPill));
}

void frmTuneUp::connectHandlers()
{
    // Ties an input box to the calculator of its frame. textChanged fires for text set by code as
    // well, so loading a tune-up recalculates without a call of its own.
    const auto calculator = [this](QLineEdit* box, int index) {
        connect(box, &QLineEdit::textChanged, this, [this, index] { cmdCalc_click(index); });
    };
    for (QLineEdit* box : {txtBaseADR, txtBaseJet, txtTuneAdjust})
        calculator(box, TuneUp::kHolley);
    for (QLineEdit* box : {txtPreBaseADR, txtPreBaseJet, txtPreTuneAdjust})
        calculator(box, TuneUp::kPrecision);
    for (QLineEdit* box : {txtFIArea, txtNewFIArea, txtFIBaseADR, txtFIBaseBoost, txtFIBasePill,
                           txtFINewBoost, txtFITuneAdjust})
        calculator(box, TuneUp::kFuelInjection);

    // The three new ratios are one: each passes its text on to the other two,
    // and the chain ends where a box already holds the text.
    const auto ratio = [this](QLineEdit* box, QLineEdit* first, QLineEdit* second, int index) {
        // Typing "95" into txtNewADR passes it to the precision box, which passes it to the
        // injection box. The injection calculator then runs first, the precision one next and the
        // Holley one last, so one edit refreshes all three frames.
        connect(box, &QLineEdit::textChanged, this, [=, this](const QString& text) {
            first->setText(text);
            second->setText(text);
            cmdCalc_click(index);
        });
    };
    ratio(txtNewADR, txtPreNewADR, txtFINewADR, TuneUp::kHolley);
    ratio(txtPreNewADR, txtNewADR, txtFINewADR, TuneUp::kPrecision);
    ratio(txtFINewADR, txtPreNewADR, txtNewADR, TuneUp::kFuelInjection);

    for (int i = 0; i < TuneUp::kNozzlePlaces; ++i) {
        const auto at = static_cast<size_t>(i);
        // These also fire when cboNozzle_Click fills the boxes. That is harmless to the stored
        // sizes: the combo box already names the new group, so each text is written back to the
        // place it came from.
        connect(txtNozzle[at], &QLineEdit::textChanged, this,
                [this, i] { nozzleEdited(false, i); });
        connect(txtNewNozzle[at], &QLineEdit::textChanged, this,
                [this, i] { nozzleEdited(true, i); });
    }
    connect(cboNozzle, &QComboBox::currentIndexChanged, this, [this] { cboNozzle_Click(); });

    for (QLineEdit* box : findChildren<QLineEdit*>())
        SelectAllOnFocusInstall(box);
    for (QLineEdit* box : {txtNewADR, txtPreNewADR, txtFINewADR, txtFIArea})
        box->installEventFilter(this);

    // activated comes from the user's choice and not from setCurrentIndex, so copying the index to
    // the other two lists starts no further load. Choosing the source already shown also fires it
    // and loads that source again.
    for (int i = 0; i < 3; ++i)
        connect(cboOldTuneUp[static_cast<size_t>(i)], &QComboBox::activated, this,
                [this, i] { ReportUnexpected([&] { cboOldTuneUp_Click(i); }); });
    const std::array<QCheckBox*, 3> manual{chkHolleyManual, chkPreManual, chkFIManual};
    // The position in this array goes to cmdCalc_click as the calculator's number, so the check
    // boxes must stay in the order Holley, precision, injection.
    for (int i = 0; i < 3; ++i)
        connect(manual[static_cast<size_t>(i)], &QCheckBox::toggled, this,
                [this, i](bool on) { ReportUnexpected([&] { manualBoxClicked(i, on); }); });

    // A choice by the user, or by the arrow keys: code sets the options with
    // their signals held, so each choice lays the window out once.
    connect(ssoptCarbHolleyJet, &QRadioButton::toggled, this, [this](bool on) {
        // Changing the option toggles two buttons, the one switched off and the one switched on.
        // Acting on the second alone keeps it to one layout for each choice.
        if (on)
            ReportUnexpected([&] { ssoptCarbHolleyJet_Click(); });
    });
    connect(ssoptCarbPrecisionJet, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ReportUnexpected([&] { ssoptCarbPrecisionJet_Click(); });
    });
    connect(ssoptFuelInjection, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ReportUnexpected([&] { ssoptFuelInjection_Click(); });
    });
    connect(cmdNozzleDetail, &QPushButton::clicked, this,
            [this] { ReportUnexpected([&] { cmdNozzleDetail_Click(); }); });
    connectSaves();
}

// ---- Loading --------------------------------------------------------------------

void frmTuneUp::Form_Load(bool loadNow)
{
    // The widget that gave the lock is remembered along with it, so GridLockRelease can tell
    // whether the main window it finds later is the same one.
    if (MainWindowLink* main = MainWindow()) {
        main->ForbidSelectDifferentRun();
        m_gridLock = main->MainWidget();
    }
    m_runId = 0;
    // A car key put into txtCarId earlier is respected. Without a main window the key becomes 0.
    if (txtCarId->text() == kDesignCarId) {
        const MainWindowLink* main = MainWindow();
        txtCarId->setText(QString::number(main ? main->CurrentCarId() : 0));
    }
    if (loadNow)
        PreShow(kSourceCar, 0);
}

// Starts a load from scratch: the fuel choice will come from the car again, the nozzle detail is
// closed and the manual mode falls back to the edition's default, on for the basic one. A source
// outside the known range counts as the car. A runId of 0 with the run source means the run in the
// current row of the main grid.
void frmTuneUp::PreShow(int oldTuneUpSource, qint64 runId)
{
    m_fuelFromCarPending = true;
    m_nozzleDetailShown = false;
    m_manualSetup = !m_proEdition;
    m_oldTuneUpSource = oldTuneUpSource >= kSourceCar && oldTuneUpSource <= kSourceWhatIf
                            ? oldTuneUpSource
                            : kSourceCar;
    m_runId = runId;
    ApplyManualSetup();
    Form_ReLoad();
}

void frmTuneUp::Form_ReLoad()
{
    const BusyCursor busy;
    m_neverLoaded = false;
    // Form_Activate reads this flag. It is cleared after the last step, so an exception anywhere
    // between leaves it set. Data errors while reading the old tune-up do not count: LoadOldTuneUp
    // catches those itself and shows a message.
    m_tuneUpLoading = true;
    // A step that fails leaves the load marked as failed: the window closes
    // at its next activation.
    try {
        // Each load begins with the second group, the hat nozzles. If this changes the index, the
        // boxes are filled at once from the previous sizes; OldTuneUpShow fills them again once
        // the new sizes are read.
        cboNozzle->setCurrentIndex(1);
        LoadOldTuneUp();
        ClearNewTuneUp();
        LayoutFuelSystem();
        ApplyManualSetup();
        m_tuneUpLoading = false;
    } catch (const std::exception&) {
    }
}

void frmTuneUp::LoadMessage(const QString& text, const QString& detail)
{
    // Override cursors belong to QGuiApplication, so they are left alone when the running
    // application is not one. The arrow is pushed on top of the busy cursor for as long as the
    // message is open, and the restore below takes off just that one.
    const bool pointer = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (pointer)
        QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    MsgRequest request;
    request.text = text;
    request.detail = detail;
    MsgShow(request);
    if (pointer)
        QGuiApplication::restoreOverrideCursor();
}

void frmTuneUp::LoadOldTuneUp()
{
    for (QComboBox* source : cboOldTuneUp) {
        // The three source lists, one in each frame, show the same choice. Setting them from here
        // is silent.
        const QSignalBlocker quiet(source);
        source->setCurrentIndex(m_oldTuneUpSource);
    }
    // A failed read leaves the window as it was; the reload goes on.
    try {
        if (m_oldTuneUpSource == kSourceWhatIf) {
            // What-if reads nothing. The old boxes keep the texts they had and are opened for
            // typing, so a loaded tune-up can serve as the starting point.
            LockOldTuneUp(false);
        } else if (m_oldTuneUpSource == kSourceRun) {
            LockOldTuneUp(true);
            // The key found here is kept in m_runId, so a later reload stays on this run even if
            // the grid's current row has changed. No main window and no current row both end as
            // row -1, which gives no key.
            if (m_runId == 0) {
                const MainWindowLink* main = MainWindow();
                const int row = main ? main->MainGrid()->currentRow() : -1;
                const std::optional<qint64> key =
                    row >= 0 ? ReadKey(main->MainGrid()->value(row, 0)) : std::nullopt;
                if (!key) {
                    LoadMessage(kLoadFailed1);
                    return;
                }
                m_runId = *key;
            }
            // The run and its car are both checked before either record is stored. If one is
            // missing, the previous records and the old values on screen stay in place.
            RunTuneUp read = RunTuneUpRead(gDb, m_runId);
            if (!read.run) {
                LoadMessage(kLoadFailed3);
                return;
            }
            if (!read.car) {
                LoadMessage(kLoadFailed4);
                return;
            }
            m_runRecord = std::move(read.run);
            m_carRecord = std::move(read.car);
            CarShow(*m_carRecord);
            // The window stays on one car: "CAR as saved" is now the run's car.
            txtCarId->setText(QString::number(m_carId));
            OldTuneUpShow(*m_runRecord);
        } else {
            LockOldTuneUp(true);
            const std::optional<qint64> carId = ReadKey(txtCarId->text());
            const std::optional<Record> car = carId ? CarRead(gDb, *carId) : std::nullopt;
            if (!car) {
                LoadMessage(kLoadFailed2);
                return;
            }
            m_carRecord = car;
            CarShow(*car);
            OldTuneUpShow(*car);
        }
        // A reload from the main window keeps the user's fuel system and fuel.
        if (m_fuelFromCarPending && m_carRecord) {
            // Still pending after a load that returned early or had no car record, so the next
            // successful one takes the car's choice. After that only PreShow asks for it again.
            m_fuelFromCarPending = false;
            FuelFromCarSet(*m_carRecord);
        }
    } catch (const DataError&) {
        LoadMessage(kLoadFailed1);
    }
}

void frmTuneUp::CarShow(const Record& car)
{
    // These values outlast the load: cmdCalc_Auto uses the car number for its page lead-in, and
    // m_carId goes back into txtCarId after a run is read.
    m_carId = car.key(u"lCar_id"_s);
    m_carNum = car.text(u"sCar_num"_s);
    m_carName = car.text(u"sCar_nm"_s);
    setWindowTitle(u"Car #"_s + m_carNum + u" ("_s + m_carName + u") Tune-Up"_s);
}

void frmTuneUp::OldTuneUpShow(const Record& tuneUp)
{
    // Takes a car or a run, since both records are read by the same column names. The single
    // sBaseADR value fills the old ratio box of all three frames. The calculators run after each
    // change and so see a mix of old and new values for a moment; the last change leaves them with
    // the full set.
    txtBaseADR->setText(tuneUp.text(u"sBaseADR"_s));
    txtBaseJet->setText(tuneUp.text(u"sBaseJet"_s));
    txtPreBaseADR->setText(tuneUp.text(u"sBaseADR"_s));
    txtPreBaseJet->setText(tuneUp.text(u"sBaseJetDiameter"_s));
    // The full edition computes the area from the nozzle sizes below.
    txtFIArea->setText(m_proEdition ? QString() : tuneUp.text(u"sNozzleArea"_s));
    txtFIBaseADR->setText(tuneUp.text(u"sBaseADR"_s));
    txtFIBasePill->setText(tuneUp.text(u"sBaseBypassPill"_s));
    txtFIBaseBoost->setText(tuneUp.text(u"sBaseBoost"_s));
    m_nozzles.OldNozzles =
        TuneUp::LoadNozzles([&](const QString& column) { return tuneUp.value(column); });
    // Called outright because filling the boxes may not be enough: when the shown group has the
    // same sizes as before, no box changes and no signal would recompute the area from the other
    // groups. The sizes must be in m_nozzles first.
    CalcNozzleArea(false);
    cboNozzle_Click();
}

void frmTuneUp::FuelFromCarSet(const Record& car)
{
    // Stored codes are compared exactly; anything else is the first option.
    const QString carb = car.text(u"sCarCarb_typ"_s);
    // This lays the window out with the chosen frame straight away, which happens again at the end
    // of Form_ReLoad once the new side is filled.
    fuelSystemChoose(carb == u"PRECCARB" ? FuelSystem::Precision
                     : carb == u"FI"     ? FuelSystem::FuelInjection
                                         : FuelSystem::Holley);
    const QString fuel = car.text(u"sCarFuel_typ"_s);
    QRadioButton* option = fuel == u"METHANOL" ? ssoptMethanol
                           : fuel == u"NITRO"  ? ssoptNitro
                                               : ssoptGas;
    // The fuel options sit in a frame of their own, apart from the carburetor options, so ticking
    // one clears the other two fuels and leaves the fuel system alone.
    option->setChecked(true);
}

// The new nozzle area is locked along with the old values in the full edition, where it is
// computed from the sizes; in the basic edition it is left out and stays open for typing. With the
// old values unlocked, the area is typed directly and the button for the nozzle detail is switched
// off.
void frmTuneUp::LockOldTuneUp(bool locked)
{
    QList<QLineEdit*> boxes{txtBaseADR, txtBaseJet, txtPreBaseADR, txtPreBaseJet, txtFIArea};
    if (m_proEdition)
        boxes << txtNewFIArea;
    boxes << txtFIBaseADR << txtFIBaseBoost << txtFIBasePill;
    for (QLineEdit* box : boxes)
        EditableSet(box, !locked, kLockedColor);
    cmdNozzleDetail->setEnabled(locked);
}

// There is no separate flag: the read-only state of txtFIArea is the record of the lock. Code that
// changes that box outside LockOldTuneUp would change the answer here.
bool frmTuneUp::IsOldTuneUpLocked() const
{
    return txtFIArea->isReadOnly();
}

void frmTuneUp::ClearNewTuneUp()
{
    txtNewADR->setText(txtBaseADR->text());
    // Emptied here and set to "0" further down so that the text really changes. A box that already
    // held "0" would send no signal, and the jet just cleared would stay empty instead of being
    // calculated again.
    txtTuneAdjust->clear();
    txtNewJet->clear();
    lblHolleyTuneAdjust->clear();
    lblNewJet->clear();
    txtTuneAdjust->setText(u"0"_s);

    txtPreNewADR->setText(txtPreBaseADR->text());
    txtPreTuneAdjust->clear();
    txtPreNewJet->clear();
    txtPreTuneAdjust->setText(u"0"_s);
    lblPreTuneAdjust->clear();

    // The new ratios mirror each other, so this last assignment decides for all three frames. With
    // what-if ratios of 95, 95 and 100 typed in the old boxes, each new ratio ends at 100.
    txtFINewADR->setText(txtFIBaseADR->text());
    txtFINewBoost->clear();
    txtFITuneAdjust->clear();
    txtFINewPill->clear();
    CopyNozzlesToNew();
    lblFITuneAdjust->clear();
    lblFINewPill->clear();
    txtFITuneAdjust->setText(u"0"_s);
    // Set after the other injection inputs, so the calculation it starts sees the copied nozzles,
    // the ratio and the adjustment of 0 together. An empty base boost changes nothing and starts
    // none.
    txtFINewBoost->setText(txtFIBaseBoost->text());

    // The basic edition computes nothing: the new values start as the old.
    if (!m_proEdition) {
        // The area goes first because its change runs the injection calculator, which may write
        // the pill. The pill copied on the next line then has the last word.
        txtNewFIArea->setText(txtFIArea->text());
        txtFINewPill->setText(txtFIBasePill->text());
        txtNewJet->setText(txtBaseJet->text());
        txtPreNewJet->setText(txtPreBaseJet->text());
    }
}

void frmTuneUp::cboOldTuneUp_Click(int index)
{
    const int source = cboOldTuneUp[static_cast<size_t>(index)]->currentIndex();
    for (QComboBox* box : cboOldTuneUp) {
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(source);
    }
    // Choosing the run again keeps the run already loaded. Choosing another source sets the key to
    // 0, so a later return to the run source takes whichever run is current in the main grid then.
    PreShow(source, source == kSourceRun ? m_runId : 0);
}

// ---- Manual-setup mode ------------------------------------------------------------

void frmTuneUp::SetManualSetup()
{
    ManualSetupSet(true);
}

// Starts no calculation of its own. One happens through the check boxes, whose toggled signal ends
// in manualBoxClicked, so setting the mode that is already shown recalculates nothing.
void frmTuneUp::ManualSetupSet(bool manual)
{
    m_manualSetup = manual;
    ApplyManualSetup();
}

// Runs for a click by the user and for a box ticked by ApplyManualSetup. The mode is stored before
// it is applied, since the nested calls compare the boxes with it.
void frmTuneUp::manualBoxClicked(int index, bool checked)
{
    m_manualSetup = checked;
    ApplyManualSetup();
    cmdCalc_click(index);
}

// Brings the check boxes, the colours and the result boxes in line with m_manualSetup. Going from
// off to on, the first box ticks, its nested call ticks the second and that one the third; on the
// way back every box matches and the test in the loop ends the chain. Each box that changed has
// then recalculated its own frame.
void frmTuneUp::ApplyManualSetup()
{
    // Ticking a box runs its click, which applies the same mode again.
    for (QCheckBox* box : {chkHolleyManual, chkPreManual, chkFIManual})
        if (box->isChecked() != m_manualSetup)
            box->setChecked(m_manualSetup);
    const QColor text =
        m_manualSetup ? kManualTextColor : QApplication::palette().color(QPalette::ButtonText);
    for (QCheckBox* box : {chkHolleyManual, chkPreManual, chkFIManual})
        TextColorSet(box, text);
    // The detail can be opened and closed freely only for saved values in the calculated mode.
    // What-if values have no detail, and the manual mode holds it open.
    cmdNozzleDetail->setEnabled(!m_manualSetup && IsOldTuneUpLocked());
    // In manual mode the user types the results in these three boxes; otherwise they are closed
    // and take the computed colour.
    for (QLineEdit* result : {txtNewJet, txtPreNewJet, txtFINewPill})
        EditableSet(result, m_manualSetup, kComputedColor);
}

// ---- Layout --------------------------------------------------------------------------

void frmTuneUp::ssoptCarbHolleyJet_Click()
{
    fuelSystemChoose(FuelSystem::Holley);
}

void frmTuneUp::ssoptCarbPrecisionJet_Click()
{
    fuelSystemChoose(FuelSystem::Precision);
}

void frmTuneUp::ssoptFuelInjection_Click()
{
    fuelSystemChoose(FuelSystem::FuelInjection);
}

void frmTuneUp::fuelSystemChoose(FuelSystem chosen)
{
    {
        // Switching one option on switches another off, and both would report it. Unblocked, the
        // option switched on would call its click handler, which leads back into this method.
        const QSignalBlocker holley(ssoptCarbHolleyJet);
        const QSignalBlocker precision(ssoptCarbPrecisionJet);
        const QSignalBlocker injection(ssoptFuelInjection);
        ssoptCarbHolleyJet->setChecked(chosen == FuelSystem::Holley);
        ssoptCarbPrecisionJet->setChecked(chosen == FuelSystem::Precision);
        ssoptFuelInjection->setChecked(chosen == FuelSystem::FuelInjection);
    }
    FrameShow(chosen);
    LayoutFuelSystem();
}

frmTuneUp::FuelSystem frmTuneUp::OptionSelected() const
{
    if (ssoptCarbHolleyJet->isChecked())
        return FuelSystem::Holley;
    if (ssoptCarbPrecisionJet->isChecked())
        return FuelSystem::Precision;
    if (ssoptFuelInjection->isChecked())
        return FuelSystem::FuelInjection;
    return FuelSystem::None;
}

void frmTuneUp::FrameShow(FuelSystem shown)
{
    // The frame that keeps its place is never hidden for a moment: the focus
    // would wander through the other boxes.
    ssfraHolley->setVisible(shown == FuelSystem::Holley);
    ssfraPrecision->setVisible(shown == FuelSystem::Precision);
    ssfraFuelInjection->setVisible(shown == FuelSystem::FuelInjection);
    // m_marked names the frame on screen. LayoutFuelSystem checks the old values of that frame,
    // and cmdCalc_Auto calculates for it.
    m_marked = shown;
}

// Can call itself once: with fuel injection in manual mode, PlaceTuneUpButtons opens a closed
// nozzle detail through cmdNozzleDetail_Click, which comes back here. The inner call finds the
// detail open and goes no further. Switching to manual setup at the end applies the mode but lays
// nothing out, so the detail then opens at the next layout or activation.
void frmTuneUp::LayoutFuelSystem()
{
    cmdNozzleDetail->setText(m_nozzleDetailShown ? kHideDetail : kShowDetail);
    QList<QWidget*> detail{graphic1,        graphic2,        graphic3,           graphic4,
                           cboNozzle,       lblTypeArea,     txtTypeArea,        txtNewTypeArea,
                           lblTypeDiameter, txtTypeDiameter, txtNewTypeDiameter, lblDiameter,
                           txtDiameter,     txtNewDiameter};
    for (int i = 0; i < TuneUp::kNozzlePlaces; ++i) {
        const auto at = static_cast<size_t>(i);
        detail << lblNozzle[at] << txtNozzle[at] << txtNewNozzle[at];
    }
    for (QWidget* control : detail)
        control->setVisible(m_nozzleDetailShown);
    // Must follow the loop above: in the basic edition it hides again some of the controls the
    // loop has just shown, such as the subtotals.
    PlaceTuneUpButtons();

    // The window takes the size of what it now shows at once, from the
    // frames up, and stays centred once the user sees it.
    for (QGroupBox* frame : {ssfraHolley, ssfraPrecision, ssfraFuelInjection})
        frame->layout()->activate();
    sspnlMain->layout()->activate();
    layout()->activate();
    if (isVisible()) {
        // The screen's own origin is added so the window stays on its monitor. On a 1920 by 1080
        // screen starting at 1920, an 800 by 600 window goes to 1920 + 960 - 400 = 2480 across and
        // 540 - 300 = 240 down.
        const QRect screenArea = screen()->geometry();
        const QRect frame = frameGeometry();
        move(screenArea.left() + screenArea.width() / 2 - frame.width() / 2,
             screenArea.top() + screenArea.height() / 2 - frame.height() / 2);
    }

    // A frame without its old values is set up by hand.
    if (m_marked != FuelSystem::None && OldValuesMissing(m_marked))
        SetManualSetup();
}

// Tells whether a frame lacks an old value its calculation starts from. For fuel injection an area
// of 0 counts as missing too, since it is what a car without nozzle sizes would show; the bypass
// pill is not asked for.
bool frmTuneUp::OldValuesMissing(FuelSystem frame) const
{
    switch (frame) {
    case FuelSystem::Holley:
        return !TuneUp::IsNumeric(txtBaseADR->text()) || !TuneUp::IsNumeric(txtBaseJet->text());
    case FuelSystem::Precision:
        return !TuneUp::IsNumeric(txtPreBaseADR->text()) ||
               !TuneUp::IsNumeric(txtPreBaseJet->text());
    case FuelSystem::FuelInjection:
        return !TuneUp::IsNumeric(txtFIBaseADR->text()) || !TuneUp::IsNumeric(txtFIArea->text()) ||
               !TuneUp::IsNumeric(txtFIBaseBoost->text()) ||
               NumberLeading(txtFIArea->text().trimmed()) == 0;
    case FuelSystem::None:
        break;
    }
    return false;
}

// Shows the selected frame and puts the focus where the user is likely to type next: the
// adjustment or the boost when values are calculated, the ratio or the first nozzle when they are
// set by hand. It also runs at each activation of the window, so the focus returns there when the
// user comes back.
void frmTuneUp::PlaceTuneUpButtons()
{
    const FuelSystem selected = OptionSelected();
    FrameShow(selected);
    switch (selected) {
    case FuelSystem::Holley:
        FocusGive(m_manualSetup ? txtNewADR : txtTuneAdjust);
        break;
    case FuelSystem::Precision:
        FocusGive(m_manualSetup ? txtPreNewADR : txtPreTuneAdjust);
        break;
    case FuelSystem::FuelInjection:
        // The button's state is set again here because the fuel system may have been chosen after
        // ApplyManualSetup or LockOldTuneUp last set it.
        if (!m_manualSetup) {
            FocusGive(txtFINewBoost);
            cmdNozzleDetail->setEnabled(IsOldTuneUpLocked());
        } else {
            // The sizes are typed by hand: the detail opens and stays open.
            if (!m_nozzleDetailShown)
                cmdNozzleDetail_Click();
            FocusGive(txtNewNozzle[0]);
            cmdNozzleDetail->setEnabled(false);
        }
        break;
    case FuelSystem::None:
        break;
    }
    if (m_proEdition)
        return;
    // With the check boxes hidden, the user cannot leave the manual mode the basic edition starts
    // in. The nozzle button can go as well, because in that mode the detail has been opened above.
    for (QWidget* control : QList<QWidget*>{chkHolleyManual, chkPreManual,      chkFIManual,
                                            lblDiameter,     lblTypeArea,       lblTypeDiameter,
                                            txtDiameter,     txtNewDiameter,    txtTypeArea,
                                            txtNewTypeArea,  txtTypeDiameter,   txtNewTypeDiameter,
                                            lblTuneAdjust,   txtFITuneAdjust,   lblTuneAdjustHolley,
                                            txtTuneAdjust,   lblTuneAdjustPrec, txtPreTuneAdjust,
                                            cmdNozzleDetail, graphic2,          graphic3})
        control->hide();
    // The basic edition takes the new area as typed.
    EditableSet(txtNewFIArea, true, kLockedColor);
}

void frmTuneUp::cmdNozzleDetail_Click()
{
    m_nozzleDetailShown = !m_nozzleDetailShown;
    LayoutFuelSystem();
}

// ---- Activation and closing -----------------------------------------------------------

bool frmTuneUp::event(QEvent* event)
{
    // The base class handles the event first, so the window is already marked active when
    // Form_Activate moves the focus or closes it.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate)
        ReportUnexpected([this] { Form_Activate(); });
    return handled;
}

void frmTuneUp::showEvent(QShowEvent* event)
{
    // A window shown without its caller's load shows its car as saved.
    if (m_neverLoaded)
        ReportUnexpected([this] { PreShow(kSourceCar, 0); });
    QWidget::showEvent(event);
}

void frmTuneUp::Form_Activate()
{
    if (m_tuneUpLoading) {
        // Closing the message activates the window again: it is said once.
        if (m_failureShown)
            return;
        // Set before the message opens, because the repeated activation comes while this call is
        // still running.
        m_failureShown = true;
        hide();
        MsgRequest request;
        request.text = kInitFailed;
        MsgShow(request);
        close();
        return;
    }
    PlaceTuneUpButtons();
    // Filling the first box passes its text to the other two, so the later calls normally find a
    // value there and leave it.
    for (QLineEdit* box : {txtNewADR, txtPreNewADR, txtFINewADR})
        WeatherFill(box);
}

void frmTuneUp::closeEvent(QCloseEvent* event)
{
    // Only the default window's closing makes a new default window.
    if (gDefault == this)
        gDefault = nullptr;
    // The lock is given back on closing, since the window is deleted only later, when control
    // returns to the event loop. For the same reason the default pointer is cleared above:
    // Instance could otherwise hand out a window that is about to go.
    GridLockRelease();
    event->accept();
}

// Receives the events of the four boxes registered in connectHandlers. It acts as the focus
// arrives and lets the event pass, so the box still gets it. A nozzle area of exactly "0" is
// emptied to make room for typing, and that change runs the injection calculator.
bool frmTuneUp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == txtNewADR || watched == txtPreNewADR || watched == txtFINewADR)
            WeatherFill(static_cast<QLineEdit*>(watched));
        else if (watched == txtFIArea && txtFIArea->text() == u"0")
            txtFIArea->clear();
    }
    return QWidget::eventFilter(watched, event);
}

// Puts the present air density into a ratio box that has no value yet. With air at "96", an empty
// box and a box showing "0" become "96", while "95.5" stays. An air value of "0" fills an empty
// box but does not replace a "0".
void frmTuneUp::WeatherFill(QLineEdit* box)
{
    const QString air = PresentAirRead().airDensity;
    const QString text = box->text();
    if (text.isEmpty() || (text == u"0" && air != u"0"))
        box->setText(air);
}

// ---- Calculators ----------------------------------------------------------------------

TuneUp::TuneUpBoxes frmTuneUp::Boxes() const
{
    // Copies the texts of all three frames, so the calculators work on plain strings and need no
    // widgets. The named fields must stay in the order the structs declare them, as the language
    // requires.
    TuneUp::TuneUpBoxes boxes;
    boxes.holley = {.txtBaseADR = txtBaseADR->text(),
                    .txtBaseJet = txtBaseJet->text(),
                    .txtNewADR = txtNewADR->text(),
                    .txtTuneAdjust = txtTuneAdjust->text()};
    boxes.precision = {.txtPreBaseADR = txtPreBaseADR->text(),
                       .txtPreBaseJet = txtPreBaseJet->text(),
                       .txtPreNewADR = txtPreNewADR->text(),
                       .txtPreTuneAdjust = txtPreTuneAdjust->text()};
    boxes.fuelInjection = {.txtFIArea = txtFIArea->text(),
                           .txtNewFIArea = txtNewFIArea->text(),
                           .txtFIBaseADR = txtFIBaseADR->text(),
                           .txtFINewADR = txtFINewADR->text(),
                           .txtFIBaseBoost = txtFIBaseBoost->text(),
                           .txtFINewBoost = txtFINewBoost->text(),
                           .txtFIBasePill = txtFIBasePill->text(),
                           .txtFITuneAdjust = txtFITuneAdjust->text()};
    return boxes;
}

void frmTuneUp::WritesApply(const TuneUp::TuneUpWrites& writes)
{
    // No value means the control is left alone; an empty text is a value and clears it. The boxes
    // written here are results and none is tied to a calculator in connectHandlers, so writing
    // them starts no new calculation.
    const auto write = [](auto* control, const std::optional<QString>& text) {
        if (text)
            control->setText(*text);
    };
    write(txtNewJet, writes.txtNewJet);
    write(lblHolleyTuneAdjust, writes.lblHolleyTuneAdjust);
    write(lblNewJet, writes.lblNewJet);
    write(txtPreNewJet, writes.txtPreNewJet);
    write(lblPreTuneAdjust, writes.lblPreTuneAdjust);
    write(txtFINewPill, writes.txtFINewPill);
    write(lblFITuneAdjust, writes.lblFITuneAdjust);
    write(lblFINewPill, writes.lblFINewPill);
}

// The common end of each input's change signal. The index picks the calculator, while the snapshot
// holds all frames whichever one changed.
void frmTuneUp::cmdCalc_click(int index)
{
    WritesApply(TuneUp::cmdCalc_click(index, Boxes(), m_manualSetup));
}

// Calculates for the frame on screen instead of the one that was edited. If a lead-in value comes
// out and there is a main window, it is passed on together with the car number.
void frmTuneUp::cmdCalc_Auto()
{
    const TuneUp::TuneUpAuto result =
        TuneUp::cmdCalc_Auto(Boxes(), static_cast<int>(m_marked), m_manualSetup);
    WritesApply(result.writes);
    MainWindowLink* main = MainWindow();
    if (result.leadinValue && main)
        main->AddPageLeadin(FormatPageLeadin(m_carNum, *result.leadinValue));
}

TuneUpWindow::NewValueBoxes frmTuneUp::NewValues()
{
    // The boxes are matched by position, and here injection comes before precision, unlike the
    // order used elsewhere in this class.
    return {txtNewADR, txtFINewADR, txtPreNewADR};
}

// ---- Nozzles ----------------------------------------------------------------------------

int frmTuneUp::NozzleGroupShown() const
{
    // A combo box without a current item has no data to convert, and the first group then stands
    // in.
    bool ok = false;
    const int group = cboNozzle->currentData().toInt(&ok);
    return ok ? group : TuneUp::kBlower;
}

// Fills both columns from the stored sizes of the group now shown. Nothing has to be saved from
// the group left behind, because nozzleEdited stored each size as it was typed.
void frmTuneUp::cboNozzle_Click()
{
    const int group = NozzleGroupShown();
    for (int i = 0; i < TuneUp::kNozzlePlaces; ++i) {
        const auto at = static_cast<size_t>(i);
        txtNozzle[at]->setText(m_nozzles.OldNozzles.size(group, i + 1));
        txtNewNozzle[at]->setText(m_nozzles.NewNozzles.size(group, i + 1));
    }
}

// Places are counted from 1 in the stored sizes and from 0 in the boxes. With the hat nozzles
// shown, group 2, typing into txtNewNozzle[3] stores the text as size(2, 4) of the new side and
// recomputes that side alone.
void frmTuneUp::nozzleEdited(bool newSide, int index)
{
    const auto at = static_cast<size_t>(index);
    TuneUp::NozzleSizes& sizes = newSide ? m_nozzles.NewNozzles : m_nozzles.OldNozzles;
    sizes.size(NozzleGroupShown(), index + 1) = (newSide ? txtNewNozzle : txtNozzle)[at]->text();
    CalcNozzleArea(newSide);
}

// Recomputes one side from its stored sizes of all groups, not from the boxes, so groups out of
// sight still count in the total. The shown group decides which subtotal and diameter appear.
void frmTuneUp::CalcNozzleArea(bool newSide)
{
    const std::optional<TuneUp::NozzleAreas> areas = TuneUp::CalcNozzleArea(
        newSide ? m_nozzles.NewNozzles : m_nozzles.OldNozzles, NozzleGroupShown(), m_proEdition);
    // Without a result the four boxes keep what they show.
    if (!areas)
        return;
    const auto show = [](QLineEdit* box, const QString& text) {
        box->setText(text);
        // A long diameter shows its leading digits.
        box->setCursorPosition(0);
    };
    show(newSide ? txtNewTypeArea : txtTypeArea, areas->typeArea);
    show(newSide ? txtNewTypeDiameter : txtTypeDiameter, areas->typeDiameter);
    show(newSide ? txtNewFIArea : txtFIArea, areas->area);
    show(newSide ? txtNewDiameter : txtDiameter, areas->diameter);
    // The pill follows through the area box's own change.
}

void frmTuneUp::CopyNozzlesToNew()
{
    // The stored sizes are copied for every group before any box is touched. Each box changed
    // below recomputes the new area at once, and that sum must already rest on the complete copy.
    m_nozzles.CopyNozzlesToNew();
    const int group = NozzleGroupShown();
    for (int i = 0; i < TuneUp::kNozzlePlaces; ++i)
        txtNewNozzle[static_cast<size_t>(i)]->setText(m_nozzles.NewNozzles.size(group, i + 1));
    // Copied outright because the loop sends no signal when the shown group was equal on both
    // sides, even if a hidden group differed and the new area is out of date.
    txtNewFIArea->setText(txtFIArea->text());
    txtNewDiameter->setText(txtDiameter->text());
}
