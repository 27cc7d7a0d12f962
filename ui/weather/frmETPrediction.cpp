/*
 * Drives a window with four calculators that share one car, one selected run and one distance. A
 * load binds the window to the main window's car, reads the run and the stored setup runs, fills
 * the boxes and runs the checks; later edits reach the checks through the CalcPanel objects, which
 * also run the calculations. m_filling and m_runLoadFailed silence those reactions while a load
 * fills the boxes, so the loading code runs the checks itself. Controls must exist before the
 * panels are made, and the panels before they listen. A failed load ends with a message and the
 * window closing.
 */
#include "ui/weather/frmETPrediction.h"

#include "calc/DisplayFormat.h"
#include "calc/NumberText.h"
#include "calc/PageLeadin.h"
#include "calc/prediction/DensityAltitude.h"
#include "calc/prediction/DialIn.h"
#include "calc/prediction/ThrottleStop.h"
#include "data/CarSetup.h"
#include "data/Message.h"
#include "data/RecordRead.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/Controls.h"
#include "ui/common/DataGrid.h"
#include "ui/common/EntryHelpers.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/Help.h"
#include "ui/common/Logo.h"
#include "ui/common/MainWindowLink.h"
#include "ui/common/ModalDialog.h"
#include "ui/common/PresentAir.h"
#include "ui/tuneup/frmCarSetup.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kLoadFailed =
    u"You must enter 'TS Setup' and run information for this car before continuing"_s;
const QString kCarChanged =
    u"Please note: Because you recently changed cars in the main window, some settings on this "
    "window are now locked so that they continue to refer to the previously selected car.  To "
    "change those settings, first change the main window back to the corresponding car."_s;
const QString kConfused =
    u"WARNING: This program is confused.  It doesn't know which car you're dealing with right "
    "now.  Please remember what you were doing and alert Contact Velmark."_s;
const QString kNoRunSelected =
    u"Select a run in the main window, then choose the distance again."_s;
// Stands in the reason labels until the first check writes its own text over it.
const QString kWhyNoCalculate = u"Is Calculate Enabled?"_s;
// SetupEditToggle compares the button's text with this one to tell whether editing starts or ends,
// so the caption is also the state of the frame.
const QString kEditSetup = u"Edit Setup"_s;
const QString kSaveSetup = u"Save Setup"_s;
const QString kMethanol = u"METHANOL"_s;

constexpr int kHelpContext = 320;
// Positions in cboTSFuel; they must follow the order in which buildTSPanel adds Gas and Methanol.
constexpr int kGasItem = 0;
constexpr int kMethanolItem = 1;

const QColor kLightBlue(192, 224, 240);
const QColor kLightYellow(255, 255, 192);

// Sizes are given in twips, 1440 to the inch.
int Twips(const QWidget* widget, int twips)
{
    // At 96 dots per inch, 900 twips become 900 * 96 / 1440 = 60 pixels.
    return qRound(twips * widget->logicalDpiY() / 1440.0);
}

// A stored value as a box shows it: a number in its plain form, Null empty.
QString Shown(const Record& record, const QString& column)
{
    return StoredValueOf(record.value(column)).text;
}

void Paint(QLineEdit* box, const QColor& colour)
{
    // Starts from the box's own palette so that its other colours stay. The three groups get the
    // same base colour because Qt draws a disabled box from the Disabled group, and the tint would
    // otherwise change as SetupEditToggle opens and closes the box.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Active, QPalette::Base, colour);
    palette.setColor(QPalette::Inactive, QPalette::Base, colour);
    palette.setColor(QPalette::Disabled, QPalette::Base, colour);
    // A value shown for reading stays as legible as one to type over.
    palette.setColor(QPalette::Disabled, QPalette::Text,
                     palette.color(QPalette::Active, QPalette::Text));
    box->setPalette(palette);
}

void Message(const QString& text)
{
    MsgRequest request;
    request.text = text;
    MsgShow(request);
}

// What the user reads for a setup run's box, or stored column, that is no number.
QString SetupBoxText(const QString& column, int run)
{
    // %1 takes the column and %2 the run, so "ET" and 2 name the box as "ET of setup run 2".
    return u"\"%1 of setup run %2\" does not hold a number."_s.arg(column).arg(run);
}

QString SetupColumnText(const QString& column)
{
    return u"The %1 of a setup run is not a number."_s.arg(column);
}

bool Confirmed(const QString& question)
{
    MsgRequest request;
    request.text = question;
    request.title = u"Confirm"_s;
    request.icon = MsgIcon::Question;
    request.buttons = MsgButtons::YesNo;
    return MsgShow(request) == MsgResult::Yes;
}

} // namespace

frmETPrediction::frmETPrediction(QWidget* owner)
    : QWidget(owner, Qt::Window)
{
    setObjectName(u"frmETPrediction"_s);
    // close() destroys the window through deleteLater, so it must be created with new. Code after
    // a close() call in the same handler still has a living object until control returns to the
    // event loop.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"Prediction Programs - Velmark"_s);
    HelpContextSet(this, kHelpContext);
    buildControls();
    connectReactions();
    // The first load binds the window to the main window's car.
    m_carId = -1;
    // -1 stands for no car yet and lets Form_ReLoad skip the same-car question. The window is not
    // visible here, so closing it after a failed load is left to showEvent.
    Form_ReLoad();
}

frmETPrediction::~frmETPrediction() = default;

// --- building -----------------------------------------------------------------

namespace {

// A caption beside its box, one row of a panel.
void Row(QGridLayout* grid, int row, const QString& caption, QWidget* field, int column = 0)
{
    auto* label = new QLabel(caption);
    // The buddy is also how CalcPanel finds the caption for its "does not hold a number" message;
    // without it the user would read the box's object name.
    label->setBuddy(field);
    grid->addWidget(label, row, column);
    grid->addWidget(field, row, column + 1);
}

// A panel's two distance options side by side, one chosen at a time.
void DistanceOptionsLay(QWidget* frame, QRadioButton* quarterMile, QRadioButton* eighthMile)
{
    auto* row = new QHBoxLayout(frame);
    row->addWidget(quarterMile);
    row->addWidget(eighthMile);
    row->addStretch(1);
    // The frame is the group's parent and deletes it. A button group is exclusive by default, so
    // checking one option unchecks the other.
    auto* group = new QButtonGroup(frame);
    group->addButton(quarterMile);
    group->addButton(eighthMile);
}

QLabel* Reason(QLabel* label)
{
    // Plain text keeps a character such as < in a reason from being read as markup. Room for two
    // lines keeps the panel from shifting between an empty, a one-line and a two-line reason.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setMinimumHeight(label->fontMetrics().height() * 2);
    return label;
}

} // namespace

void frmETPrediction::buildControls()
{
    MAKE_CONTROL(sspnlMain, this);
    MAKE_CONTROL(cmdStd, u"Standard"_s, sspnlMain);
    MAKE_CONTROL(cmdDA, u"Density Alt"_s, sspnlMain);
    MAKE_CONTROL(cmdTS, u"Throttle Stop"_s, sspnlMain);
    MAKE_CONTROL(cmdRC, u"Run Comp."_s, sspnlMain);
    MAKE_CONTROL(sscmdSetup, u"Setup"_s, sspnlMain);
    // PanelShow brings the button back for the two panels that have setup runs.
    sscmdSetup->hide();
    auto* picture = NewControl<QLabel>(u"imgMain"_s, sspnlMain);
    picture->setPixmap(LogoMark(Twips(this, 900)));
    picture->setAlignment(Qt::AlignCenter);

    const QStringList calcCaptions{u"Calculate Dial In"_s, u"Calculate Dial In"_s,
                                   u"Calculate Timer"_s, u"Calculate "_s};
    // The Calculate buttons are made before the panels because the builders below place them in
    // their grids, which also makes the panel's frame their parent. Index i belongs to the panel
    // at the same position in m_panels.
    for (int i = 0; i < 4; ++i)
        cmdCalc[static_cast<size_t>(i)] =
            NewControl<QPushButton>(ControlName(u"cmdCalc"_s, i), calcCaptions[i], sspnlMain);

    MAKE_CONTROL(stkPanels, sspnlMain);
    // The frames have no parent until the stack takes them. That must happen before the
    // findChildren call further down, or the boxes inside would not be found and would miss their
    // alignment and width.
    stkPanels->addWidget(buildStandardPanel());
    stkPanels->addWidget(buildDAPanel());
    stkPanels->addWidget(buildTSPanel());
    stkPanels->addWidget(buildRCPanel());

    // Every box takes free text; the checks say what is wrong with it.
    for (QLineEdit* box : {txtDialIn, txtDADialIn, txtTSNewTimer, txtRCEstET, txtRCEstMPH}) {
        box->setReadOnly(true);
        Paint(box, kLightYellow);
    }
    // The setup boxes start disabled while the run's boxes start enabled. SetupEditToggle reverses
    // the state of each box it is given, so its swap depends on this opposite start.
    for (QLineEdit* box : {txtDA1, txtDA2, txtDA3, txtET1, txtET2, txtET3, txtTSR1Corr, txtTSR1ET,
                           txtTSR1Timer, txtTSR2Corr, txtTSR2ET, txtTSR2Timer}) {
        box->setEnabled(false);
        Paint(box, kLightBlue);
    }
    // Opened and closed together with the throttle stop setup boxes, so it starts disabled like
    // them.
    cboTSFuel->setEnabled(false);
    const int width = fontMetrics().horizontalAdvance(u"00000.0000"_s) + 12;
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setFixedWidth(width);
    }
    for (QLineEdit* box : {txtOldCorr, txtOldET, txtNewCorr, txtLastRunDA, txtLastRunET, txtNewDA,
                           txtTSOldTimer, txtTSOldCorr, txtTSOldET, txtTSNewCorr, txtTSDesiredET})
        SelectAllOnFocusInstall(box);
    // eventFilter offers the present air to the first three as they gain the focus and reformats
    // txtLastRunET as it loses it.
    for (QLineEdit* box : {txtNewCorr, txtNewDA, txtTSNewCorr, txtLastRunET})
        box->installEventFilter(this);
    // An option takes a click on its circle or its words, as wide as they are.
    for (QRadioButton* option :
         {optGas, optMethanol, opt14MileDA, opt18MileDA, opt14MileTS, opt18MileTS})
        option->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {cmdStd, cmdDA, cmdTS, cmdRC})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(picture);
    buttons->addStretch(1);
    buttons->addWidget(sscmdSetup);

    auto* panel = new QHBoxLayout(sspnlMain);
    panel->addLayout(buttons);
    panel->addWidget(stkPanels, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(sspnlMain);
}

QGroupBox* frmETPrediction::buildStandardPanel()
{
    MAKE_CONTROL(ssfraStdDialIn, u"Standard Dial In"_s);
    MAKE_CONTROL(txtOldCorr, ssfraStdDialIn);
    MAKE_CONTROL(txtOldET, ssfraStdDialIn);
    MAKE_CONTROL(txtNewCorr, ssfraStdDialIn);
    MAKE_CONTROL(txtDialIn, ssfraStdDialIn);
    MAKE_CONTROL(ssfraFuel, u"Fuel Type"_s, ssfraStdDialIn);
    MAKE_CONTROL(optGas, u"Gas"_s, ssfraFuel);
    MAKE_CONTROL(optMethanol, u"Methanol"_s, ssfraFuel);
    auto* fuel = new QVBoxLayout(ssfraFuel);
    fuel->addWidget(optGas);
    fuel->addWidget(optMethanol);
    optGas->setChecked(true);
    MAKE_CONTROL(lblWhyNoSTDCalculate, kWhyNoCalculate, ssfraStdDialIn);

    auto* grid = new QGridLayout(ssfraStdDialIn);
    Row(grid, 0, u"Old Correction"_s, txtOldCorr);
    Row(grid, 1, u"Old ET"_s, txtOldET);
    Row(grid, 2, u"New Correction"_s, txtNewCorr);
    Row(grid, 3, u"Dial In"_s, txtDialIn);
    grid->addWidget(ssfraFuel, 0, 2, 3, 1);
    grid->addWidget(cmdCalc[0], 4, 0, 1, 2);
    grid->addWidget(Reason(lblWhyNoSTDCalculate), 5, 0, 1, 3);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(2, 1);
    return ssfraStdDialIn;
}

QGroupBox* frmETPrediction::buildDAPanel()
{
    MAKE_CONTROL(ssfraDADialIn, u"Density Altitude Dial In"_s);
    MAKE_CONTROL(txtLastRunDA, ssfraDADialIn);
    MAKE_CONTROL(txtLastRunET, ssfraDADialIn);
    MAKE_CONTROL(txtNewDA, ssfraDADialIn);
    MAKE_CONTROL(txtDADialIn, ssfraDADialIn);

    MAKE_CONTROL(ssfraDASetup, u"Run Setup"_s, ssfraDADialIn);
    MAKE_CONTROL(txtDA1, ssfraDASetup);
    MAKE_CONTROL(txtDA2, ssfraDASetup);
    MAKE_CONTROL(txtDA3, ssfraDASetup);
    MAKE_CONTROL(txtET1, ssfraDASetup);
    MAKE_CONTROL(txtET2, ssfraDASetup);
    MAKE_CONTROL(txtET3, ssfraDASetup);
    MAKE_CONTROL(sscmdEditSetup, kEditSetup, ssfraDASetup);
    MAKE_CONTROL(sscmdClearSetup, u"Clear Setup"_s, ssfraDASetup);
    auto* setup = new QGridLayout(ssfraDASetup);
    // These headings are no box's buddy, so a message could not name a setup box by its caption;
    // PanelsMake supplies such texts in notANumberTexts.
    setup->addWidget(new QLabel(u"Density Alt."_s), 0, 1);
    setup->addWidget(new QLabel(u"ET"_s), 0, 2);
    // One pair per run: the boxes of run 1 go to row 1, columns 1 and 2, under the headings in row
    // 0.
    const std::array<std::pair<QLineEdit*, QLineEdit*>, 3> runs{
        {{txtDA1, txtET1}, {txtDA2, txtET2}, {txtDA3, txtET3}}};
    for (int i = 0; i < 3; ++i) {
        setup->addWidget(new QLabel(u"Run #%1"_s.arg(i + 1)), i + 1, 0);
        setup->addWidget(runs[static_cast<size_t>(i)].first, i + 1, 1);
        setup->addWidget(runs[static_cast<size_t>(i)].second, i + 1, 2);
    }
    auto* setupButtons = new QHBoxLayout;
    setupButtons->addWidget(sscmdEditSetup);
    setupButtons->addWidget(sscmdClearSetup);
    setup->addLayout(setupButtons, 4, 0, 1, 3);

    MAKE_CONTROL(fraDADistance, u"Run"_s, ssfraDADialIn);
    MAKE_CONTROL(opt14MileDA, u"1/4 Mile"_s, fraDADistance);
    MAKE_CONTROL(opt18MileDA, u"1/8 Mile"_s, fraDADistance);
    DistanceOptionsLay(fraDADistance, opt14MileDA, opt18MileDA);

    MAKE_CONTROL(lblWhyNoDACalculate, kWhyNoCalculate, ssfraDADialIn);
    MAKE_CONTROL(lbInfo, ssfraDADialIn);
    lbInfo->setTextFormat(Qt::PlainText);

    auto* grid = new QGridLayout(ssfraDADialIn);
    Row(grid, 0, u"Last Run DA"_s, txtLastRunDA);
    Row(grid, 1, u"Last Run ET"_s, txtLastRunET);
    Row(grid, 2, u"New DA"_s, txtNewDA);
    Row(grid, 3, u"Dial In"_s, txtDADialIn);
    grid->addWidget(fraDADistance, 4, 0, 1, 2);
    grid->addWidget(cmdCalc[1], 5, 0, 1, 2);
    grid->addWidget(ssfraDASetup, 0, 2, 5, 1);
    grid->addWidget(lbInfo, 5, 2);
    grid->addWidget(Reason(lblWhyNoDACalculate), 6, 0, 1, 3);
    grid->setRowStretch(7, 1);
    grid->setColumnStretch(2, 1);
    return ssfraDADialIn;
}

QGroupBox* frmETPrediction::buildTSPanel()
{
    MAKE_CONTROL(ssfraTStop, u"Throttle Stop Timer"_s);
    MAKE_CONTROL(txtTSOldTimer, ssfraTStop);
    MAKE_CONTROL(txtTSOldCorr, ssfraTStop);
    MAKE_CONTROL(txtTSOldET, ssfraTStop);
    MAKE_CONTROL(txtTSNewCorr, ssfraTStop);
    MAKE_CONTROL(txtTSDesiredET, ssfraTStop);
    MAKE_CONTROL(txtTSNewTimer, ssfraTStop);
    MAKE_CONTROL(cboTSFuel, ssfraTStop);
    // Filled before connectReactions connects the combo, so the index change caused by the first
    // item sets off no reaction.
    cboTSFuel->addItems({u"Gas"_s, u"Methanol"_s});

    MAKE_CONTROL(ssfraTStopSetup, u"Car Setup"_s, ssfraTStop);
    MAKE_CONTROL(txtTSR1Corr, ssfraTStopSetup);
    MAKE_CONTROL(txtTSR1ET, ssfraTStopSetup);
    MAKE_CONTROL(txtTSR1Timer, ssfraTStopSetup);
    MAKE_CONTROL(txtTSR2Corr, ssfraTStopSetup);
    MAKE_CONTROL(txtTSR2ET, ssfraTStopSetup);
    MAKE_CONTROL(txtTSR2Timer, ssfraTStopSetup);
    MAKE_CONTROL(sscmdTSEditSetup, kEditSetup, ssfraTStopSetup);
    MAKE_CONTROL(sscmdTSClearSetup, u"Clear Setup"_s, ssfraTStopSetup);
    auto* setup = new QGridLayout(ssfraTStopSetup);
    setup->addWidget(new QLabel(u"Corr"_s), 0, 1);
    setup->addWidget(new QLabel(u"ET"_s), 0, 2);
    setup->addWidget(new QLabel(u"Timer"_s), 0, 3);
    // Rows are runs and columns are Corr, ET and Timer. Cell (i, c) lands in grid cell (i + 1, c +
    // 1), so txtTSR2ET goes to row 2, column 2.
    const std::array<std::array<QLineEdit*, 3>, 2> runs{
        {{txtTSR1Corr, txtTSR1ET, txtTSR1Timer}, {txtTSR2Corr, txtTSR2ET, txtTSR2Timer}}};
    for (int i = 0; i < 2; ++i) {
        setup->addWidget(new QLabel(u"Run #%1"_s.arg(i + 1)), i + 1, 0);
        for (int c = 0; c < 3; ++c)
            setup->addWidget(runs[static_cast<size_t>(i)][static_cast<size_t>(c)], i + 1, c + 1);
    }
    auto* setupButtons = new QHBoxLayout;
    setupButtons->addWidget(sscmdTSEditSetup);
    setupButtons->addWidget(sscmdTSClearSetup);
    setup->addLayout(setupButtons, 3, 0, 1, 4);

    MAKE_CONTROL(fraTSDistance, u"Run"_s, ssfraTStop);
    MAKE_CONTROL(opt14MileTS, u"1/4 Mile"_s, fraTSDistance);
    MAKE_CONTROL(opt18MileTS, u"1/8 Mile"_s, fraTSDistance);
    DistanceOptionsLay(fraTSDistance, opt14MileTS, opt18MileTS);

    MAKE_CONTROL(lblWhyNoTSCalculate, kWhyNoCalculate, ssfraTStop);
    MAKE_CONTROL(lbTSInfo, ssfraTStop);
    lbTSInfo->setTextFormat(Qt::PlainText);

    auto* grid = new QGridLayout(ssfraTStop);
    Row(grid, 0, u"Old Timer"_s, txtTSOldTimer);
    Row(grid, 1, u"Old Corr"_s, txtTSOldCorr);
    Row(grid, 2, u"Old ET"_s, txtTSOldET);
    Row(grid, 3, u"New Corr"_s, txtTSNewCorr);
    Row(grid, 4, u"Desired ET"_s, txtTSDesiredET);
    Row(grid, 5, u"New Timer"_s, txtTSNewTimer);
    auto* fuel = new QHBoxLayout;
    auto* fuelCaption = new QLabel(u"Fuel Type"_s);
    fuelCaption->setBuddy(cboTSFuel);
    fuel->addWidget(fuelCaption);
    fuel->addWidget(cboTSFuel);
    fuel->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addLayout(fuel);
    right->addWidget(ssfraTStopSetup);
    right->addWidget(fraTSDistance);
    right->addWidget(lbTSInfo);
    right->addStretch(1);
    // Seven rows tall, 0 to 6, so the right-hand side runs beside the six boxes and the Calculate
    // button.
    grid->addLayout(right, 0, 2, 7, 1);
    grid->addWidget(cmdCalc[2], 6, 0, 1, 2);
    grid->addWidget(Reason(lblWhyNoTSCalculate), 7, 0, 1, 3);
    grid->setRowStretch(8, 1);
    grid->setColumnStretch(2, 1);
    return ssfraTStop;
}

QGroupBox* frmETPrediction::buildRCPanel()
{
    MAKE_CONTROL(ssfraRunCompleter, u"Run Completer"_s);
    MAKE_CONTROL(txtOldInterimET, ssfraRunCompleter);
    MAKE_CONTROL(txtOldRCET, ssfraRunCompleter);
    MAKE_CONTROL(txtRCOldFullMPH, ssfraRunCompleter);
    MAKE_CONTROL(txtRCNewInterimET, ssfraRunCompleter);
    MAKE_CONTROL(txtRCEstET, ssfraRunCompleter);
    MAKE_CONTROL(txtRCEstMPH, ssfraRunCompleter);
    MAKE_CONTROL(lblWhyNoRCCalculate, kWhyNoCalculate, ssfraRunCompleter);

    auto* grid = new QGridLayout(ssfraRunCompleter);
    Row(grid, 0, u"Old Interim ET"_s, txtOldInterimET);
    Row(grid, 1, u"Old Full ET"_s, txtOldRCET);
    Row(grid, 2, u"Old Full MPH"_s, txtRCOldFullMPH);
    Row(grid, 3, u"New Interim ET"_s, txtRCNewInterimET);
    // The results reuse rows 0 and 1, with the caption in column 2 and the box in column 3, to the
    // right of the inputs.
    Row(grid, 0, u"Estimated ET"_s, txtRCEstET, 2);
    Row(grid, 1, u"Estimated MPH"_s, txtRCEstMPH, 2);
    grid->addWidget(cmdCalc[3], 4, 0, 1, 2);
    grid->addWidget(Reason(lblWhyNoRCCalculate), 5, 0, 1, 4);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(4, 1);
    return ssfraRunCompleter;
}

void frmETPrediction::connectReactions()
{
    // A box's change counts for typing, a load's fill and a weather push
    // alike; while a load fills the boxes it runs the checks once at its end.
    const auto listening = [this] { return !m_filling && !m_runLoadFailed; };
    // The panels are made first because listen walks their inputs. The boxes must already exist,
    // since PanelsMake copies their pointers.
    PanelsMake();
    for (CalcPanel& panel : m_panels)
        panel.listen(this, listening);
    // The density-altitude dial-in reads these boxes: a different setup
    // outdates it as well.
    for (QLineEdit* box : {txtDA1, txtDA2, txtDA3, txtET1, txtET2, txtET3})
        connect(box, &QLineEdit::textChanged, this, [this, listening] {
            if (!listening())
                return;
            // The check is deliberately not run from here: CheckDA writes these same boxes, so it
            // would put the stored runs over a run that is being typed.
            PanelOf(Panel::Standard).empty();
            PanelOf(Panel::DensityAltitude).empty();
        });
    // A different fuel outdates the timer setting. As with the setup boxes, the check is left out,
    // because CheckTS would write the stored runs over the frame while they are being edited.
    connect(cboTSFuel, &QComboBox::currentIndexChanged, this, [this, listening] {
        if (listening())
            PanelOf(Panel::ThrottleStop).empty();
    });
    for (QRadioButton* option : {optGas, optMethanol})
        connect(option, &QRadioButton::toggled, this, [this, listening](bool on) {
            // One choice toggles both options of the pair; reacting to the one switched on handles
            // it once.
            if (on && listening())
                PanelOf(Panel::Standard).empty();
        });

    // Qt does not support exceptions leaving a slot, and several of these handlers read the
    // database, so the call goes through ReportUnexpected. click is captured by value because the
    // parameter is gone by the time the signal arrives.
    const auto onClick = [this](QAbstractButton* button, void (frmETPrediction::*click)()) {
        connect(button, &QAbstractButton::clicked, this,
                [this, click] { ReportUnexpected([&] { (this->*click)(); }); });
    };
    onClick(cmdStd, &frmETPrediction::cmdStd_Click);
    onClick(cmdDA, &frmETPrediction::cmdDA_Click);
    onClick(cmdTS, &frmETPrediction::cmdTS_Click);
    onClick(cmdRC, &frmETPrediction::cmdRC_Click);
    onClick(sscmdSetup, &frmETPrediction::sscmdSetup_Click);
    onClick(sscmdClearSetup, &frmETPrediction::sscmdClearSetup_Click);
    onClick(sscmdTSClearSetup, &frmETPrediction::sscmdTSClearSetup_Click);
    onClick(sscmdEditSetup, &frmETPrediction::sscmdEditSetup_Click);
    onClick(sscmdTSEditSetup, &frmETPrediction::sscmdTSEditSetup_Click);
    for (int i = 0; i < 4; ++i)
        connect(cmdCalc[static_cast<size_t>(i)], &QPushButton::clicked, this,
                [this, i] { cmdCalc_click(i); });
    // Only a click is a choice; the window sets the options itself unheard.
    for (QRadioButton* option : {opt14MileDA, opt18MileDA, opt14MileTS, opt18MileTS}) {
        const bool eighth = option == opt18MileDA || option == opt18MileTS;
        connect(option, &QRadioButton::clicked, this,
                [this, eighth] { ReportUnexpected([&] { DistanceChosen(eighth); }); });
    }
    // Sets both option pairs from m_eighthMile before the first load, which reads the same flag.
    DistanceOptionsShow();
}

// --- loading --------------------------------------------------------------------

void frmETPrediction::Form_ReLoad()
{
    // A window keeps the car it was loaded for; a reload for another one would
    // leave its setup runs to the wrong car.
    if (m_carId != -1 && !CheckSameCar())
        return;
    // The load counts as failed until it has succeeded, so box reactions, focus fills and
    // automatic calculation stay off if it ends early or throws.
    m_runLoadFailed = true;
    m_loadErrorReported = false;
    bool loaded = false;
    std::optional<DataError> failure;
    {
        // The block ends the busy cursor and the filling flag before an error box can open.
        const BusyCursor busy;
        const QScopedValueRollback filling(m_filling, true);
        try {
            loaded = Load();
        } catch (const DataError& e) {
            failure = e;
        }
    }
    if (failure) {
        // A failing database is no missing run: it is said as it is.
        m_loadErrorReported = true;
        // With the flag set, LoadFailedClose closes without adding the missing-run message to this
        // one.
        ErrorMessage(*failure, u"Form_ReLoad()"_s);
    }
    m_runLoadFailed = !loaded;
    if (!loaded && isVisible())
        LoadFailedCloseLater();
}

bool frmETPrediction::Load()
{
    // Asked first so that a missing selection ends the load before the database is read.
    if (!SelectedRunId())
        return false;
    // Lives until Load returns, so the reads of the car, the run and both setups fall inside it.
    const ReadSnapshot snapshot(gDb);
    const std::optional<Record> run = LoadCarAndRun();
    if (!run)
        return false;
    // Reads the fuel from m_car, which LoadCarAndRun has just filled.
    FuelShow();

    txtOldCorr->setText(Shown(*run, u"iCorrFactor_val"_s) + u' ');
    // The 1/4-mile ET is used when its leading number is above zero, otherwise the 1/8-mile ET
    // takes its place: a stored 9.85 shows as "9.85 ", while a stored 0 falls through.
    QString oldET = Shown(*run, u"i14Mile_et"_s) + u' ';
    if (NumberLeading(oldET) <= 0)
        oldET = Shown(*run, u"i18Mile_et"_s) + u' ';
    txtOldET->setText(oldET);
    txtNewCorr->setText(PresentAirRead().corrFactor);
    // Called by hand because m_filling keeps the boxes just filled from reporting their change.
    PanelOf(Panel::Standard).changed();

    // false keeps the two setup checks quiet during a load; the buttons and reason labels are
    // still brought up to date.
    LoadDASetup(*run, false);
    LoadTSSetup(*run, false);

    PanelShow(Panel::Standard);
    lbInfo->clear();
    lbTSInfo->clear();
    return true;
}

std::optional<qint64> frmETPrediction::SelectedRunId() const
{
    const MainWindowLink* main = MainWindow();
    if (!main || !main->MainGrid())
        return std::nullopt;
    // currentRow is negative when no row is current. Column 0 of the grid holds the key that
    // RunRead takes.
    const int row = main->MainGrid()->currentRow();
    if (row < 0)
        return std::nullopt;
    return ReadKey(main->MainGrid()->value(row, 0));
}

std::optional<Record> frmETPrediction::LoadCarAndRun()
{
    const MainWindowLink* main = MainWindow();
    if (!main)
        return std::nullopt;
    // Once bound, the window does not follow the main window to another car; CheckSameCar tells
    // the user and the caller gets no run.
    if (m_carId != -1 && main->CurrentCarId() != m_carId) {
        CheckSameCar();
        return std::nullopt;
    }
    // Binds the window on the first load. Later calls get here with an equal number, so the
    // binding does not change.
    m_carId = main->CurrentCarId();
    const std::optional<Record> car = CarRead(gDb, CarIdChecked());
    if (!car)
        return std::nullopt;
    // These outlive the call: FuelShow reads the fuel from m_car, and cmdCalc_Auto puts m_carNum
    // in the page lead-in. They are set even when no run is selected below.
    m_car = *car;
    m_carNum = car->text(u"sCar_num"_s);
    m_carName = car->text(u"sCar_nm"_s);
    setWindowTitle(u"Car #"_s + m_carNum + u" ("_s + m_carName + u") Prediction"_s);
    const std::optional<qint64> runId = SelectedRunId();
    if (!runId)
        return std::nullopt;
    return RunRead(gDb, *runId);
}

qint64 frmETPrediction::CarIdChecked()
{
    // Without a car the window says so and closes, yet the call still returns -1. LoadDASetup,
    // LoadTSSetup and sscmdSetup_Click therefore test for a negative number before going on.
    if (m_carId == -1) {
        Message(kConfused);
        close();
    }
    return m_carId;
}

bool frmETPrediction::CheckSameCar()
{
    const MainWindowLink* main = MainWindow();
    // Without a main window there is nothing to differ from, so the window's own car counts as the
    // current one.
    const qint64 current = main ? main->CurrentCarId() : m_carId;
    if (m_carId == -1 || current == m_carId) {
        // Back on the window's car, the note is forgotten. For a window on car 5, a move to 7
        // warns once, a second question about 7 is silent, and after a return to 5 another move to
        // 7 warns again.
        m_notedCar = -1;
        return true;
    }
    // Once for each car the main window moves to, whatever asks again.
    if (m_notedCar != current) {
        m_notedCar = current;
        Message(kCarChanged);
    }
    return false;
}

void frmETPrediction::FuelShow()
{
    // Case and surrounding blanks do not matter, and a text other than METHANOL, an empty one
    // included, selects gas. The options and the combo are set together so that the standard and
    // throttle stop panels assume the same fuel.
    const bool methanol =
        m_car.text(u"sCarFuel_typ"_s).trimmed().compare(kMethanol, Qt::CaseInsensitive) == 0;
    (methanol ? optMethanol : optGas)->setChecked(true);
    cboTSFuel->setCurrentIndex(methanol ? kMethanolItem : kGasItem);
}

void frmETPrediction::LoadDASetup(const Record& run, bool shown)
{
    const qint64 car = CarIdChecked();
    if (car < 0)
        return;
    const std::array<QLineEdit*, 3> da{txtDA1, txtDA2, txtDA3};
    const std::array<QLineEdit*, 3> et{txtET1, txtET2, txtET3};
    // The six texts are kept from before the fill because m_filling silences the reaction that
    // would otherwise notice a changed setup run.
    QStringList before;
    for (size_t i = 0; i < 3; ++i)
        before << da[i]->text() << et[i]->text();
    const std::vector<DASetupRow> rows = DASetupRows(gDb, car, m_eighthMile, SetupOrder::Stored);
    {
        // The rollback restores the earlier value: inside Form_ReLoad m_filling stays set after
        // this block, while after a change of distance it is clear again.
        const QScopedValueRollback filling(m_filling, true);
        for (size_t i = 0; i < 3; ++i) {
            // Fewer than three stored runs leave the remaining pairs empty: with two rows, i = 2
            // has no row, so txtDA3 and txtET3 are blanked.
            const DASetupRow* row = i < rows.size() ? &rows[i] : nullptr;
            da[i]->setText(row ? row->densityAlt.text : QString());
            // A 1/8-mile ET shows with a blank after it, a 1/4-mile one without.
            et[i]->setText(!row           ? QString()
                           : m_eighthMile ? row->et18.text + u' '
                                          : row->et14.text);
        }
        txtLastRunDA->setText(Shown(run, u"iDensityAlt_val"_s) + u' ');
        txtLastRunET->setText(Shown(run, m_eighthMile ? u"i18Mile_et"_s : u"i14Mile_et"_s) + u' ');
        // The new conditions and the dial-in belonged to the previous run or distance, so neither
        // is kept.
        txtNewDA->clear();
        txtDADialIn->clear();
    }
    QStringList after;
    for (size_t i = 0; i < 3; ++i)
        after << da[i]->text() << et[i]->text();
    // What the setup boxes' own change reaction does.
    if (after != before)
        txtDialIn->clear();
    // Comes after the fill because CheckDA reads the boxes. The rows are handed on so that they
    // are not read twice.
    cmdCalc[1]->setEnabled(CheckDA(shown, &rows));
}

void frmETPrediction::LoadTSSetup(const Record& run, bool shown)
{
    const qint64 car = CarIdChecked();
    if (car < 0)
        return;
    // m_eighthMile selects both the stored rows and the ET column, so a change of distance must
    // set it before calling this.
    const std::vector<TSSetupRow> rows = TSSetupRows(gDb, car, m_eighthMile, SetupOrder::Stored);
    const QString et = m_eighthMile ? u"i18Mile_et"_s : u"i14Mile_et"_s;
    {
        const QScopedValueRollback filling(m_filling, true);
        const std::array<std::array<QLineEdit*, 3>, 2> setup{
            {{txtTSR1Corr, txtTSR1ET, txtTSR1Timer}, {txtTSR2Corr, txtTSR2ET, txtTSR2Timer}}};
        for (size_t i = 0; i < 2; ++i) {
            // A missing run blanks its three boxes, so nothing from the previous distance lingers.
            if (i >= rows.size()) {
                for (QLineEdit* box : setup[i])
                    box->clear();
                continue;
            }
            const TSSetupRow& row = rows[i];
            setup[i][0]->setText(row.corrFactor.text + u' ');
            setup[i][1]->setText((m_eighthMile ? row.et18.text : row.et14.text) + u' ');
            setup[i][2]->setText(row.timer.text + u' ');
        }
        txtTSOldTimer->setText(Shown(run, u"sThrottleStop2_val"_s) + u' ');
        txtTSOldCorr->setText(Shown(run, u"iCorrFactor_val"_s) + u' ');
        txtTSOldET->setText(Shown(run, et) + u' ');
        txtTSNewCorr->clear();
        txtTSDesiredET->clear();
        txtTSNewTimer->clear();

        // The run completer takes the 1/4 mile when the run has its ET and
        // speed, else the 1/8 mile from the 330-foot time.
        txtOldInterimET->setText(Shown(run, u"i1000Foot_et"_s) + u' ');
        txtOldRCET->setText(Shown(run, u"i14Mile_et"_s) + u' ');
        txtRCOldFullMPH->setText(Shown(run, u"i14Mile_mph"_s) + u' ');
        // The three boxes change together so that interim time, ET and speed belong to one
        // distance: an ET of 9.85 with a speed of 0 still switches to the 1/8-mile figures and the
        // 330-foot time.
        if (NumberLeading(txtOldRCET->text()) <= 0 || NumberLeading(txtRCOldFullMPH->text()) <= 0) {
            txtOldRCET->setText(Shown(run, u"i18Mile_et"_s) + u' ');
            txtRCOldFullMPH->setText(Shown(run, u"i18Mile_mph"_s) + u' ');
            txtOldInterimET->setText(Shown(run, u"i330Foot_et"_s));
        }
        txtRCNewInterimET->clear();
        txtRCEstET->clear();
        txtRCEstMPH->clear();
    }
    // One call for the whole group of boxes, made after the last of them is set, so the check does
    // not see a mix of old and new values.
    PanelOf(Panel::RunCompleter).changed();
    cmdCalc[2]->setEnabled(CheckTS(shown, &rows));
}

// --- activation and the load-failed close ----------------------------------------

bool frmETPrediction::event(QEvent* event)
{
    // A box shown over the window gives the activation back as it closes;
    // were that a return of the user, a setup message would come back with
    // each box that closes.
    const bool userReturns = m_activation.userReturns(event);
    // The base class finishes its own handling before Form_Activate, which may open message boxes.
    const bool handled = QWidget::event(event);
    if (userReturns)
        Form_Activate();
    return handled;
}

void frmETPrediction::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window shows itself once more only to say why it goes.
    if (m_runLoadFailed)
        LoadFailedCloseLater();
}

void frmETPrediction::Form_Activate()
{
    // An activation while this one runs finds nothing more to do.
    if (m_activating || m_failedClosing)
        return;
    // Cleared on leaving the function, also by the early return below or an exception, so a later
    // activation is not locked out.
    const QScopedValueRollback activating(m_activating, true);
    if (m_runLoadFailed) {
        LoadFailedClose();
        return;
    }
    ReportUnexpected([&] {
        // The air comes first so that the checks see it. They then read the stored runs again,
        // which picks up runs changed in the setup window while this one was in the background.
        const PresentAir air = PresentAirRead();
        TakePresentAir(txtNewCorr, air.corrFactor);
        TakePresentAir(txtNewDA, air.densityAlt);
        TakePresentAir(txtTSNewCorr, air.corrFactor);
        cmdCalc[1]->setEnabled(CheckDA(true));
        cmdCalc[2]->setEnabled(CheckTS(true));
        // The distance options stay locked while the main window is on another car, since a new
        // distance reloads the run and setup of this window's car. The next activation with the
        // right car opens them.
        const bool sameCar = CheckSameCar();
        for (QRadioButton* option : {opt14MileDA, opt18MileDA, opt14MileTS, opt18MileTS})
            option->setEnabled(sameCar);
    });
}

void frmETPrediction::LoadFailedCloseLater()
{
    // Runs once control is back in the event loop, so the window is not closed from inside its own
    // show or load. With this as context, the timer is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this] { LoadFailedClose(); });
}

void frmETPrediction::LoadFailedClose()
{
    // showEvent and Form_Activate can both lead here for one failure, so a second arrival does
    // nothing. A reload that has succeeded in the meantime also cancels the close.
    if (!m_runLoadFailed || m_failedClosing)
        return;
    // Set before the message opens, because another activation or a pending timer can arrive while
    // its box is up.
    m_failedClosing = true;
    hide();
    if (!m_loadErrorReported)
        Message(kLoadFailed);
    close();
}

void frmETPrediction::TakePresentAir(QLineEdit* box, const QString& value)
{
    // Replaces an empty text or a lone 0, so a typed value stays: "" and "0" take a present 1.021,
    // while "0.98" is kept. A replaced text counts as an edit, so the panel empties its result and
    // checks again.
    const QString text = box->text();
    if (text.isEmpty() || (text == u"0" && value != u"0"))
        box->setText(value);
}

bool frmETPrediction::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && !m_runLoadFailed) {
        // Read again at each focus, so a box still empty after the last activation gets the
        // current values.
        const PresentAir air = PresentAirRead();
        if (watched == txtNewCorr || watched == txtTSNewCorr)
            TakePresentAir(static_cast<QLineEdit*>(watched), air.corrFactor);
        else if (watched == txtNewDA)
            TakePresentAir(txtNewDA, air.densityAlt);
    } else if (event->type() == QEvent::FocusOut && watched == txtLastRunET) {
        // Leaving the box writes its number in a three-decimal form. If that alters the text, it
        // counts as an edit: the dial-in is emptied and the check runs.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A popup over the box or a switch to another window does not end the typing, so the text
        // is left alone in both cases.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            // A text that is no number stays as typed; its check says so.
            if (const auto value = NumberStrict(txtLastRunET->text()))
                txtLastRunET->setText(FormatNumber(*value, u"00.000"));
        }
    }
    // The event still goes on to the box, which needs it for its cursor and selection.
    return QWidget::eventFilter(watched, event);
}

// --- checks -------------------------------------------------------------------------

namespace {

// The setup texts go by position: density altitude, then ET, for runs 1 to 3. They are all
// strings, so a swapped pair would compile and quietly give a wrong dial-in.
DADialInBoxes DAPanel(const frmETPrediction& w)
{
    DADialInBoxes boxes;
    boxes.txtLastRunDA = w.txtLastRunDA->text();
    boxes.txtLastRunET = w.txtLastRunET->text();
    boxes.txtNewDA = w.txtNewDA->text();
    boxes.setup = {w.txtDA1->text(), w.txtET1->text(), w.txtDA2->text(),
                   w.txtET2->text(), w.txtDA3->text(), w.txtET3->text()};
    boxes.opt18MileDA = w.opt18MileDA->isChecked();
    return boxes;
}

// Leaves out the six setup boxes: the runs reach CanCalcTS and CalcThrottleStopTimer as database
// rows passed beside these texts.
TSBoxes TSPanel(const frmETPrediction& w)
{
    TSBoxes boxes;
    boxes.txtTSOldTimer = w.txtTSOldTimer->text();
    boxes.txtTSOldCorr = w.txtTSOldCorr->text();
    boxes.txtTSOldET = w.txtTSOldET->text();
    boxes.txtTSNewCorr = w.txtTSNewCorr->text();
    boxes.txtTSDesiredET = w.txtTSDesiredET->text();
    boxes.cboTSFuel = w.cboTSFuel->currentIndex();
    boxes.opt18MileTS = w.opt18MileTS->isChecked();
    return boxes;
}

// Filled by position, so the order must be that of the struct's fields; a swap between the three
// texts would still compile.
StdDialInBoxes StdPanel(const frmETPrediction& w)
{
    return {w.txtOldCorr->text(), w.txtOldET->text(), w.txtNewCorr->text(), w.optGas->isChecked(),
            w.optMethanol->isChecked()};
}

// Also filled by position: old interim ET, old full ET, old speed, new interim ET.
RunCompleterBoxes RCPanel(const frmETPrediction& w)
{
    return {w.txtOldInterimET->text(), w.txtOldRCET->text(), w.txtRCOldFullMPH->text(),
            w.txtRCNewInterimET->text()};
}

} // namespace

void frmETPrediction::PanelsMake()
{
    using Outcome = CalcPanel::Outcome;
    // Each assignment replaces a whole panel in place, so it has to happen before listen connects
    // the inputs. C++ requires the named fields in the order in which CalcPanel declares them.
    PanelOf(Panel::Standard) = {
        .inputs = {txtOldCorr, txtOldET, txtNewCorr},
        .results = {txtDialIn},
        .button = cmdCalc[0],
        .check = [this] { return CheckShow(lblWhyNoSTDCalculate, CanCalcStd(StdPanel(*this))); },
        .calculation =
            [this] {
                // The boxes are read when the calculation runs, not when the panel is made. r is
                // used twice below: its text goes to the result box, and r itself supplies the
                // notes that tell reads.
                const StdDialIn r = CalcStdDialIn(StdPanel(*this));
                return Outcome{{r.txtDialIn}, r};
            },
        .noAnswer = u"These values give no dial-in."_s,
    };
    PanelOf(Panel::DensityAltitude) = {
        .inputs = {txtLastRunDA, txtLastRunET, txtNewDA},
        .results = {txtDADialIn},
        .button = cmdCalc[1],
        .check = [this] { return CheckDA(true); },
        .calculation =
            [this] {
                // The dial-in reads the frame's runs, the setup line the stored ones.
                const DADialIn r = CalcDADialIn(DAPanel(*this), DARows(true));
                // Without a new text the info line keeps what it showed before.
                if (r.lbInfo)
                    lbInfo->setText(*r.lbInfo);
                return Outcome{{r.txtDADialIn}, r};
            },
        .noAnswer = u"These values give no dial-in."_s,
        .notANumberTexts =
            {
                {u"txtDA1"_s, SetupBoxText(u"Density Alt."_s, 1)},
                {u"txtDA2"_s, SetupBoxText(u"Density Alt."_s, 2)},
                {u"txtDA3"_s, SetupBoxText(u"Density Alt."_s, 3)},
                {u"txtET1"_s, SetupBoxText(u"ET"_s, 1)},
                {u"txtET2"_s, SetupBoxText(u"ET"_s, 2)},
                {u"txtET3"_s, SetupBoxText(u"ET"_s, 3)},
            },
    };
    PanelOf(Panel::ThrottleStop) = {
        .inputs = {txtTSOldTimer, txtTSOldCorr, txtTSOldET, txtTSNewCorr, txtTSDesiredET},
        .results = {txtTSNewTimer},
        .button = cmdCalc[2],
        .check = [this] { return CheckTS(true); },
        .calculation =
            [this] {
                // The runs come from stored rows, so the notes can name a column instead of a box;
                // that is why the texts below are keyed by column name.
                const TSTimer r = CalcThrottleStopTimer(TSPanel(*this), TSRows(true));
                if (r.lbTSInfo)
                    lbTSInfo->setText(*r.lbTSInfo);
                return Outcome{{r.txtTSNewTimer}, r};
            },
        .noAnswer = u"These values give no timer setting."_s,
        .notANumberTexts =
            {
                {u"iCorrFactor_val"_s, SetupColumnText(u"correction factor"_s)},
                {u"i14Mile_et"_s, SetupColumnText(u"1/4 mile ET"_s)},
                {u"i18Mile_et"_s, SetupColumnText(u"1/8 mile ET"_s)},
                {u"sThrottleStop2_val"_s, SetupColumnText(u"throttle stop timer"_s)},
            },
    };
    PanelOf(Panel::RunCompleter) = {
        .inputs = {txtOldInterimET, txtOldRCET, txtRCOldFullMPH, txtRCNewInterimET},
        .results = {txtRCEstET, txtRCEstMPH},
        .button = cmdCalc[3],
        .check = [this] { return CheckShow(lblWhyNoRCCalculate, CanCalcRC(RCPanel(*this))); },
        .calculation =
            [this] {
                // The two estimates must come in the order of results, ET before MPH, because run
                // pairs texts and boxes by index.
                const RunCompletion r = CalcRunCompleter(RCPanel(*this));
                return Outcome{{r.txtRCEstET, r.txtRCEstMPH}, r};
            },
        .noAnswer = u"These values give no estimate."_s,
    };
}

CalcPanel& frmETPrediction::PanelOf(Panel panel)
{
    // The enumerator is the index. The same number picks the frame in PanelShow and the button in
    // cmdCalc, so the three orders must stay alike.
    return m_panels[static_cast<size_t>(panel)];
}

std::vector<DASetupRow> frmETPrediction::DARows(bool analysisOrder)
{
    // Analysis order feeds the slope and the dial-in, stored order the boxes and the check. The
    // rows are read anew at each call, for the distance now in m_eighthMile.
    return DASetupRows(gDb, m_carId, m_eighthMile,
                       analysisOrder ? SetupOrder::Analysis : SetupOrder::Stored);
}

std::vector<TSSetupRow> frmETPrediction::TSRows(bool analysisOrder)
{
    return TSSetupRows(gDb, m_carId, m_eighthMile,
                       analysisOrder ? SetupOrder::Analysis : SetupOrder::Stored);
}

bool frmETPrediction::CheckDA(bool messages, const std::vector<DASetupRow>* stored)
{
    // The stored runs replace whatever the frame holds, edited runs too.
    const std::vector<DASetupRow> rows = stored ? *stored : DARows(false);
    // Messages need both the caller's wish and a panel in view, so a check of a panel behind
    // another one stays silent while still setting its reason label.
    const bool shown = messages && PanelShown(Panel::DensityAltitude);
    const DACheck check = CanCalcDA(DAPanel(*this), rows, shown);
    // A text equal to the present one raises no textChanged. One that differs, outside a load,
    // empties the standard and density altitude results through connectReactions.
    txtDA1->setText(check.setup.txtDA1);
    txtET1->setText(check.setup.txtET1);
    txtDA2->setText(check.setup.txtDA2);
    txtET2->setText(check.setup.txtET2);
    txtDA3->setText(check.setup.txtDA3);
    txtET3->setText(check.setup.txtET3);
    // Shown after the boxes are written, so the user reads the message beside the runs it is
    // about.
    CalcMessagesShow(check.messages);
    return CheckShow(lblWhyNoDACalculate, check);
}

bool frmETPrediction::CheckTS(bool messages, const std::vector<TSSetupRow>* stored)
{
    // A caller that has just read the rows hands them in and saves a second query.
    const std::vector<TSSetupRow> rows = stored ? *stored : TSRows(false);
    const bool shown = messages && PanelShown(Panel::ThrottleStop);
    const TSCheck check = CanCalcTS(TSPanel(*this), rows, shown);
    // Nothing listens to these six boxes, so showing the stored runs does not empty the timer
    // result.
    txtTSR1Corr->setText(check.setup.txtTSR1Corr);
    txtTSR1ET->setText(check.setup.txtTSR1ET);
    txtTSR1Timer->setText(check.setup.txtTSR1Timer);
    txtTSR2Corr->setText(check.setup.txtTSR2Corr);
    txtTSR2ET->setText(check.setup.txtTSR2ET);
    txtTSR2Timer->setText(check.setup.txtTSR2Timer);
    CalcMessagesShow(check.messages);
    return CheckShow(lblWhyNoTSCalculate, check);
}

// --- panels -------------------------------------------------------------------------

void frmETPrediction::PanelShow(Panel panel)
{
    m_panel = panel;
    // Kept in the order of the Panel enumerators because the cast below indexes it; a new panel
    // needs its frame at the matching place.
    QGroupBox* const frames[] = {ssfraStdDialIn, ssfraDADialIn, ssfraTStop, ssfraRunCompleter};
    stkPanels->setCurrentWidget(frames[static_cast<int>(panel)]);
    sscmdSetup->setVisible(panel == Panel::DensityAltitude || panel == Panel::ThrottleStop);
}

bool frmETPrediction::PanelShown(Panel panel) const
{
    // A panel in a hidden window does not count as shown, so a check made then brings up no
    // messages.
    return m_panel == panel && isVisible();
}

void frmETPrediction::cmdStd_Click()
{
    // The panel is set first because cmdCalc_Auto works on m_panel.
    PanelShow(Panel::Standard);
    cmdCalc_Auto();
}

void frmETPrediction::cmdDA_Click()
{
    // The switch comes before the check, since CheckDA gives messages just for the panel in view.
    PanelShow(Panel::DensityAltitude);
    const bool ok = CheckDA(true);
    cmdCalc[1]->setEnabled(ok);
    if (!ok)
        return;
    // The slope depends on the setup runs and the distance alone, so its text can appear even when
    // the run's boxes do not yet allow a dial-in.
    const DASlope slope = DASetupSlope(DARows(true), m_eighthMile);
    if (slope.lbInfo)
        lbInfo->setText(*slope.lbInfo);
    CalcMessagesShow(slope.messages);
    cmdCalc_Auto();
}

void frmETPrediction::cmdTS_Click()
{
    PanelShow(Panel::ThrottleStop);
    const bool ok = CheckTS(true);
    cmdCalc[2]->setEnabled(ok);
    if (!ok)
        return;
    const TSSlope slope = TSSetupSlope(TSRows(true), cboTSFuel->currentIndex(), m_eighthMile);
    if (slope.lbTSInfo)
        lbTSInfo->setText(*slope.lbTSInfo);
    // tell is used here because the slope can stumble over a stored column that is no number, and
    // the panel's texts put that into words. A slope marked noAnswer without messages shows the
    // panel's noAnswer text.
    PanelOf(Panel::ThrottleStop).tell(slope);
    cmdCalc_Auto();
}

void frmETPrediction::cmdRC_Click()
{
    PanelShow(Panel::RunCompleter);
    cmdCalc_Auto();
}

// --- calculating ----------------------------------------------------------------

void frmETPrediction::cmdCalc_Auto()
{
    if (m_runLoadFailed || m_carId == -1)
        return;
    // The run completer reports nothing.
    const QString label = m_panel == Panel::ThrottleStop   ? u"TS: "_s
                          : m_panel == Panel::RunCompleter ? QString()
                                                           : u"ET: "_s;
    // An empty label marks the run completer, whose panel opens without calculating.
    if (label.isEmpty())
        return;
    ReportUnexpected([&] {
        // Opening a panel tries its calculation quietly. A success also goes to the main window as
        // a lead-in, with the label before the first result, such as "ET: 9.87" on the density
        // altitude panel.
        CalcPanel& panel = PanelOf(m_panel);
        // Only a zero stops it; the button's state is not asked.
        for (const QLineEdit* box : std::as_const(panel.inputs))
            if (NumberLeading(box->text()) == 0.0)
                return;
        // Stops here without an answer, so that an empty or older result is not passed on. front()
        // below is valid because each panel lists at least one result box.
        if (!panel.run(false))
            return;
        if (MainWindowLink* main = MainWindow())
            main->AddPageLeadin(FormatPageLeadin(m_carNum, label + panel.results.front()->text()));
    });
}

void frmETPrediction::cmdCalc_click(int index)
{
    // The button's index is the panel's index. run(true) explains a missing result, unlike the
    // automatic run.
    if (index >= 0 && index < static_cast<int>(m_panels.size()))
        ReportUnexpected([&] { m_panels[static_cast<size_t>(index)].run(true); });
}

ETPredictionWindow::NewValueBoxes frmETPrediction::NewValues()
{
    // The boxes stay owned by the window, so the pointers must not be used after it closes. A text
    // set through them raises textChanged like typing, and the panel reacts without a further
    // call.
    return {txtNewCorr, txtTSNewCorr, txtNewDA};
}

// --- setup frames -------------------------------------------------------------------

void frmETPrediction::sscmdClearSetup_Click()
{
    if (!Confirmed(u"Clear DA Setup Information?"_s))
        return;
    // Empties the frame and leaves the database alone, so the next CheckDA can show the stored
    // runs again. Clearing a box that held a text also empties the standard and density altitude
    // results.
    for (QLineEdit* box : {txtDA1, txtET1, txtDA2, txtET2, txtDA3, txtET3})
        box->clear();
    cmdCalc[1]->setEnabled(false);
}

void frmETPrediction::sscmdTSClearSetup_Click()
{
    if (!Confirmed(u"Clear Throttle Stop Setup Information?"_s))
        return;
    // The car burns what it burns: clearing the runs leaves its fuel.
    FuelShow();
    // As in the density altitude frame, the stored runs remain and CheckTS can show them again.
    for (QLineEdit* box :
         {txtTSR1Corr, txtTSR1ET, txtTSR1Timer, txtTSR2Corr, txtTSR2ET, txtTSR2Timer})
        box->clear();
    cmdCalc[2]->setEnabled(false);
}

namespace {

// The toggle of a setup frame's Edit Setup button: its boxes open and the
// run's boxes close, or the reverse, and the Calculate button flips with
// them, so that nothing is calculated from half-typed runs. Saving writes
// nothing: the typed runs stay in the frame until the panel's check or a
// load shows the stored runs again.
void SetupEditToggle(QPushButton* edit, std::initializer_list<QWidget*> boxes,
                     QPushButton* calculate, QWidget* editFocus, QWidget* savedFocus)
{
    // Comes before setFocus, because a disabled box does not take the focus.
    for (QWidget* box : boxes)
        box->setEnabled(!box->isEnabled());
    // The caption must be read before setText below flips it.
    const bool entering = edit->text() == kEditSetup;
    (entering ? editFocus : savedFocus)->setFocus();
    calculate->setEnabled(!calculate->isEnabled());
    edit->setText(entering ? kSaveSetup : kEditSetup);
}

} // namespace

void frmETPrediction::sscmdEditSetup_Click()
{
    // The cursor goes to the first box of the side that has just opened: txtDA1 on entering,
    // txtLastRunDA on saving.
    SetupEditToggle(
        sscmdEditSetup,
        {txtLastRunDA, txtLastRunET, txtNewDA, txtDA1, txtET1, txtDA2, txtET2, txtDA3, txtET3},
        cmdCalc[1], txtDA1, txtLastRunDA);
}

void frmETPrediction::sscmdTSEditSetup_Click()
{
    // The fuel combo opens with the setup runs because TSSetupSlope takes both; it gets the focus
    // on entering.
    SetupEditToggle(sscmdTSEditSetup,
                    {txtTSOldTimer, txtTSOldCorr, txtTSOldET, txtTSNewCorr, txtTSDesiredET,
                     cboTSFuel, txtTSR1Corr, txtTSR1ET, txtTSR1Timer, txtTSR2Corr, txtTSR2ET,
                     txtTSR2Timer},
                    cmdCalc[2], cboTSFuel, txtTSOldTimer);
}

void frmETPrediction::sscmdSetup_Click()
{
    const qint64 car = CarIdChecked();
    if (car < 0)
        return;
    // PanelShow offers the Setup button on two panels, so a panel other than throttle stop means
    // density altitude.
    const bool throttleStop = m_panel == Panel::ThrottleStop;
    frmCarSetup* setup = frmCarSetup::Instance();
    // The instance is shared between openings, so car and category are written each time, before
    // PreShow, and replace those of an earlier one.
    setup->txtCarId->setText(QString::number(car));
    setup->txtCarId->hide();
    setup->txtSetupType->hide();
    setup->txtSetupType->setText(throttleStop ? kSetupCategoryTS : kSetupCategoryDA);
    // The distance is passed as "quarter mile", the reverse of m_eighthMile; SetupDistanceChanged
    // receives it in the same sense and turns it round again.
    setup->PreShow(!m_eighthMile, true, this);
    setup->show();
    setup->raise();
    setup->activateWindow();
}

void frmETPrediction::SetupDistanceChanged(bool quarterMile)
{
    ReportUnexpected([&] { DistanceChosen(!quarterMile); });
}

void frmETPrediction::DistanceChosen(bool eighthMile)
{
    // A click has already moved the option, so the early returns in this method call
    // DistanceOptionsShow to set both pairs back to the distance in force.
    if (eighthMile == m_eighthMile || m_runLoadFailed) {
        DistanceOptionsShow();
        return;
    }
    // The setup runs stay those of the window's car; the program runs on.
    if (!CheckSameCar()) {
        DistanceOptionsShow();
        return;
    }
    // The run is read before m_eighthMile changes, so a failure leaves the old distance, the
    // options and the loaded setup runs in agreement.
    const std::optional<Record> run = LoadCarAndRun();
    if (!run) {
        DistanceOptionsShow();
        if (!SelectedRunId())
            Message(kNoRunSelected);
        return;
    }
    // Both loads use the flag for their queries and ET columns, so it is switched before them.
    // Their true argument lets the panel in view give its messages.
    m_eighthMile = eighthMile;
    DistanceOptionsShow();
    LoadDASetup(*run, true);
    LoadTSSetup(*run, true);
}

void frmETPrediction::DistanceOptionsShow()
{
    // The two panels share one distance, so both pairs are set here. Unchecking the checked option
    // of an exclusive pair has no effect in Qt; the mark moves when its partner is checked.
    for (QRadioButton* option : {opt14MileDA, opt18MileDA, opt14MileTS, opt18MileTS}) {
        const QSignalBlocker block(option);
        const bool eighth = option == opt18MileDA || option == opt18MileTS;
        option->setChecked(eighth == m_eighthMile);
    }
}
