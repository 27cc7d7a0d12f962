/*
 * Builds the form for a car's base tune-up values and carries them between the car's row and the
 * boxes through the record hooks it overrides from RecordWindow. One ratio is shown in three
 * frames, so a change in any ratio box is copied to the other two, which lets the write read the
 * first box alone. The frame on view is kept in no variable; it is read back from which group box
 * is hidden. The check before a save and the write both go by m_carId, fixed at construction. A
 * row that has gone stops the save and leaves the boxes as they are when the window is activated.
 */
#include "ui/tuneup/frmTuneUpBase.h"

#include "calc/tuneup/TuneUpCalc.h"
#include "data/Message.h"
#include "data/RecordRead.h"
#include "data/TuneUpSave.h"
#include "ui/common/Controls.h"
#include "ui/common/EntryHelpers.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The help page of the tune-up windows.
constexpr int kTuneUpHelpContext = 610;

// The record tools this window has no use for.
const QStringList kUnusedTools{u"ID_New"_s, u"ID_Delete"_s, u"ID_SaveandNew"_s, u"ID_Print"_s};

// A frame of label and box rows.
QGridLayout* RowsLayout(QGroupBox* frame, const QList<std::pair<QLabel*, QLineEdit*>>& rows)
{
    // Columns hold label and box, one pair to a row. The stretch goes to the row after the last
    // pair, so two pairs fill rows 0 and 1 and row 2 takes the spare height, which keeps the pairs
    // together at the top.
    auto* grid = new QGridLayout(frame);
    int row = 0;
    for (const auto& [label, box] : rows) {
        label->setBuddy(box);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        ++row;
    }
    grid->setRowStretch(row, 1);
    return grid;
}

} // namespace

// The order matters: the controls must exist before signals are connected, and the connections
// come before the record is loaded. The load is started here and not left to the base constructor,
// because virtual calls made there would not reach this class's overrides.
frmTuneUpBase::frmTuneUpBase(QWidget* owner, qint64 carId)
    : RecordWindow(owner, {.formName = u"frmTuneUpBase"_s,
                           .recordWord = u"Base"_s,
                           .helpContextId = kTuneUpHelpContext,
                           .standardBand = {u"ID_Save"_s, u"ID_SaveandClose"_s, u"ID_Close"_s}})
    , m_carId(carId)
{
    // Hiding alone does not stop a call by id, so atbToolBar_ToolClick turns away the same list.
    for (const QString& id : kUnusedTools)
        Tool(id)->setVisible(false);
    ControlsBuild();
    // The ratio boxes pass their text on before the edit is counted.
    for (QLineEdit* ratio : {txtBaseADR, txtPreBaseADR, txtFIBaseADR})
        connect(ratio, &QLineEdit::textChanged, this, [this, ratio] { RatioMirror(ratio); });
    // Qt runs slots in the order they were connected, so these watches have to stay below the
    // mirror connections for the ratio boxes.
    for (QLineEdit* box : {txtBaseADR, txtBaseJet, txtPreBaseADR, txtPreBaseJet, txtFIBaseADR,
                           txtFIBasePill, txtFIBaseBoost, txtFIArea})
        FieldWatch(box);
    connect(cmdHolley, &QPushButton::clicked, this, [this] { FrameShow(Frame::Holley); });
    connect(cmdPrecision, &QPushButton::clicked, this, [this] { FrameShow(Frame::Precision); });
    connect(cmdFuelInjection, &QPushButton::clicked, this,
            [this] { FrameShow(Frame::FuelInjection); });
    FormLoad();
    // A frame must be chosen before the first use of FrameShown, which falls through to fuel
    // injection when neither of the other two is visible by choice.
    FrameShow(Frame::Holley);
    // If no car was read, m_carName is still empty and the title is just "Base: ".
    if (!RecordShow(m_carId, false))
        CaptionSet();
}

void frmTuneUpBase::ControlsBuild()
{
    MAKE_CONTROL(sspnlMain, FormBody());
    sspnlMain->setFrameShape(QFrame::StyledPanel);

    MAKE_CONTROL(cmdHolley, u"Holley Jet"_s, sspnlMain);
    MAKE_CONTROL(cmdPrecision, u"Precision Jet"_s, sspnlMain);
    MAKE_CONTROL(cmdFuelInjection, u"Fuel Injection"_s, sspnlMain);
    // Auto-exclusive buttons under one parent release each other, so checking one in FrameShow is
    // enough to uncheck the other two.
    for (QPushButton* choice : {cmdHolley, cmdPrecision, cmdFuelInjection}) {
        choice->setCheckable(true);
        choice->setAutoExclusive(true);
        choice->setAutoDefault(false);
    }

    MAKE_CONTROL(ssfraHolley, u"Holley Jet Base"_s, sspnlMain);
    MAKE_CONTROL(lblBaseADR, u"Base ADR"_s, ssfraHolley);
    MAKE_CONTROL(txtBaseADR, ssfraHolley);
    MAKE_CONTROL(lblBaseJet, u"Base Jet #"_s, ssfraHolley);
    MAKE_CONTROL(txtBaseJet, ssfraHolley);
    RowsLayout(ssfraHolley, {{lblBaseADR, txtBaseADR}, {lblBaseJet, txtBaseJet}});

    MAKE_CONTROL(ssfraPrecision, u"Precision Jet Base"_s, sspnlMain);
    MAKE_CONTROL(lblPreBaseADR, u"Base ADR"_s, ssfraPrecision);
    MAKE_CONTROL(txtPreBaseADR, ssfraPrecision);
    MAKE_CONTROL(lblPreBaseJet, u"Base Jet Diameter"_s, ssfraPrecision);
    MAKE_CONTROL(txtPreBaseJet, ssfraPrecision);
    RowsLayout(ssfraPrecision, {{lblPreBaseADR, txtPreBaseADR}, {lblPreBaseJet, txtPreBaseJet}});

    MAKE_CONTROL(ssfraFuelInjection, u"Fuel Injection Jet Base"_s, sspnlMain);
    MAKE_CONTROL(lblFIBaseADR, u"Base ADR"_s, ssfraFuelInjection);
    MAKE_CONTROL(txtFIBaseADR, ssfraFuelInjection);
    MAKE_CONTROL(lblFIBasePill, u"Base Bypass Pill"_s, ssfraFuelInjection);
    MAKE_CONTROL(txtFIBasePill, ssfraFuelInjection);
    MAKE_CONTROL(lblFIBaseBoost, u"Base Boost"_s, ssfraFuelInjection);
    MAKE_CONTROL(txtFIBaseBoost, ssfraFuelInjection);
    MAKE_CONTROL(lblFIArea, u"Nozzle Area"_s, ssfraFuelInjection);
    MAKE_CONTROL(txtFIArea, ssfraFuelInjection);
    RowsLayout(ssfraFuelInjection, {{lblFIBaseADR, txtFIBaseADR},
                                    {lblFIBasePill, txtFIBasePill},
                                    {lblFIBaseBoost, txtFIBaseBoost},
                                    {lblFIArea, txtFIArea}});

    // Kept as the window was drawn; it does nothing, so it takes no input.
    MAKE_CONTROL(ssfraRunSetup, u"Run Setup"_s, sspnlMain);
    // Row 0 holds the headings, rows 1 to 3 the entries and row 4 the two commands across all
    // three columns. Index 0 therefore sits in row 1 under the label "1:".
    auto* setup = new QGridLayout(ssfraRunSetup);
    setup->addWidget(new QLabel(u"DA"_s, ssfraRunSetup), 0, 1, Qt::AlignHCenter);
    setup->addWidget(new QLabel(u"ET"_s, ssfraRunSetup), 0, 2, Qt::AlignHCenter);
    for (int i = 0; i < 3; ++i) {
        const auto at = static_cast<size_t>(i);
        txtSetupDA[at] = NewControl<QLineEdit>(ControlName(u"txtSetupDA"_s, i), ssfraRunSetup);
        txtSetupET[at] = NewControl<QLineEdit>(ControlName(u"txtSetupET"_s, i), ssfraRunSetup);
        setup->addWidget(new QLabel(QString::number(i + 1) + u':', ssfraRunSetup), i + 1, 0);
        setup->addWidget(txtSetupDA[at], i + 1, 1);
        setup->addWidget(txtSetupET[at], i + 1, 2);
    }
    MAKE_CONTROL(cmdEditSetup, u"Edit Setup"_s, ssfraRunSetup);
    MAKE_CONTROL(cmdClearSetup, u"Clear Setup"_s, ssfraRunSetup);
    auto* setupCommands = new QHBoxLayout;
    setupCommands->addWidget(cmdEditSetup);
    setupCommands->addWidget(cmdClearSetup);
    setup->addLayout(setupCommands, 4, 0, 1, 3);
    // Disabling the group box disables everything inside it. Its boxes are also left out of the
    // edit watch and of the tab order below.
    ssfraRunSetup->setEnabled(false);

    const QFontMetrics metrics(font());
    const int boxWidth = metrics.horizontalAdvance(u"0.0000000"_s) + 16;
    // The search goes through nested children, so it must follow the creation of every box, and it
    // sizes the run setup boxes too.
    for (QLineEdit* box : sspnlMain->findChildren<QLineEdit*>())
        box->setFixedWidth(boxWidth);

    auto* choices = new QHBoxLayout;
    choices->addWidget(cmdHolley);
    choices->addWidget(cmdPrecision);
    choices->addWidget(cmdFuelInjection);
    // The three frames share one place, centred.
    auto* frames = new QGridLayout;
    // All three lie in the same cell and would be drawn over each other if FrameShow did not keep
    // two of them hidden.
    for (QGroupBox* frame : {ssfraHolley, ssfraPrecision, ssfraFuelInjection})
        frames->addWidget(frame, 0, 0, Qt::AlignCenter);
    auto* left = new QVBoxLayout;
    left->addLayout(choices);
    left->addLayout(frames, 1);
    auto* panel = new QHBoxLayout(sspnlMain);
    panel->addLayout(left, 1);
    panel->addWidget(ssfraRunSetup, 0, Qt::AlignTop);
    auto* body = new QVBoxLayout(FormBody());
    body->setContentsMargins(4, 4, 4, 4);
    body->addWidget(sspnlMain);

    // The order in which Tab and Enter move on.
    QWidget* order[] = {cmdHolley,     cmdPrecision,   cmdFuelInjection, txtBaseADR,
                        txtBaseJet,    txtPreBaseADR,  txtPreBaseJet,    txtFIBaseADR,
                        txtFIBasePill, txtFIBaseBoost, txtFIArea};
    // Each call links one neighbour to the next, so the eleven widgets need ten calls and the loop
    // starts at 1. Qt passes over the boxes of hidden frames when Tab is pressed.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// ---- Frames ----------------------------------------------------------------------

void frmTuneUpBase::FrameShow(Frame frame)
{
    // Hiding a frame leaves its text in place, so values typed there are still checked and saved
    // while another frame is shown.
    ssfraHolley->setVisible(frame == Frame::Holley);
    ssfraPrecision->setVisible(frame == Frame::Precision);
    ssfraFuelInjection->setVisible(frame == Frame::FuelInjection);
    (frame == Frame::Holley      ? cmdHolley
     : frame == Frame::Precision ? cmdPrecision
                                 : cmdFuelInjection)
        ->setChecked(true);
}

frmTuneUpBase::Frame frmTuneUpBase::FrameShown() const
{
    // isHidden tells whether the frame itself was hidden. isVisible would not do here: it is false
    // for every frame until the window is on screen.
    if (!ssfraHolley->isHidden())
        return Frame::Holley;
    if (!ssfraPrecision->isHidden())
        return Frame::Precision;
    return Frame::FuelInjection;
}

// Typing in the Holley box sets the precision box, whose own change sets the injection box. The
// settings that follow find equal text and do nothing.
void frmTuneUpBase::RatioMirror(QLineEdit* changed)
{
    // A box that already holds the text raises no change: the chain ends.
    for (QLineEdit* ratio : {txtBaseADR, txtPreBaseADR, txtFIBaseADR})
        if (ratio != changed)
            ratio->setText(changed->text());
}

// ---- The record ---------------------------------------------------------------------

bool frmTuneUpBase::RecordFieldsLoad(qint64 key)
{
    // A missing car returns before anything is touched, so the boxes, name and number keep what
    // they had.
    const std::optional<Record> car = CarRead(gDb, key);
    if (!car)
        return false;
    // CaptionSet builds the title from this name, so it has to be stored before the caption is
    // set.
    m_carName = car->text(u"sCar_nm"_s);
    m_carNum = car->text(u"sCar_num"_s);
    // As stored, no blank added; Null empties the box.
    txtBaseADR->setText(car->text(u"sBaseADR"_s));
    txtBaseJet->setText(car->text(u"sBaseJet"_s));
    txtPreBaseADR->setText(car->text(u"sBaseADR"_s));
    txtPreBaseJet->setText(car->text(u"sBaseJetDiameter"_s));
    txtFIBaseADR->setText(car->text(u"sBaseADR"_s));
    txtFIBasePill->setText(car->text(u"sBaseBypassPill"_s));
    txtFIBaseBoost->setText(car->text(u"sBaseBoost"_s));
    txtFIArea->setText(car->text(u"sNozzleArea"_s));
    return true;
}

// The name and number of the car are not cleared, so a caption set afterwards still shows the last
// car read.
void frmTuneUpBase::RecordFieldsClear()
{
    for (QLineEdit* box : {txtBaseADR, txtBaseJet, txtPreBaseADR, txtPreBaseJet, txtFIBaseADR,
                           txtFIBasePill, txtFIBaseBoost, txtFIArea})
        box->clear();
}

// An empty box passes, so a base value may be left blank. The frame is brought up before the
// message because a box in a hidden frame cannot take the focus.
bool frmTuneUpBase::BoxCheck(QLineEdit* box, Frame frame, const QString& message)
{
    const QString text = box->text();
    if (text.isEmpty() || TuneUp::IsNumeric(text))
        return true;
    FrameShow(frame);
    DataEntryErrorShow(message, box);
    return false;
}

bool frmTuneUpBase::RecordValidate()
{
    // Every bad box is said, each over its own frame; the focus ends in the
    // last one.
    const Frame shown = FrameShown();
    // The three ratio boxes hold the same text, so one check is enough and a bad ratio is reported
    // once. The box of the frame on view is taken, which avoids switching frames for it. It is
    // picked before the checks, since a failing one changes the frame.
    QLineEdit* ratio = shown == Frame::Holley      ? txtBaseADR
                       : shown == Frame::Precision ? txtPreBaseADR
                                                   : txtFIBaseADR;
    bool valid = true;
    // The &= operator does not short-circuit, so later checks run after a failure. With "7x" as
    // the Holley jet and "abc" as the boost, two messages appear and the fuel injection frame is
    // left showing.
    valid &= BoxCheck(ratio, shown, u"ADR must be numeric"_s);
    valid &= BoxCheck(txtBaseJet, Frame::Holley, u"Jet must be numeric"_s);
    valid &= BoxCheck(txtPreBaseJet, Frame::Precision, u"Jet Diameter must be numeric"_s);
    valid &= BoxCheck(txtFIBasePill, Frame::FuelInjection, u"Bypass Pill must be numeric"_s);
    valid &= BoxCheck(txtFIBaseBoost, Frame::FuelInjection, u"Boost must be numeric"_s);
    valid &= BoxCheck(txtFIArea, Frame::FuelInjection, u"Nozzle Area must be numeric"_s);
    if (!valid)
        return false;
    // Base values belong to a car: none is ever made here.
    if (!CarRead(gDb, m_carId)) {
        MsgRequest request;
        request.text = u"Record id "_s + QString::number(m_carId) + u" NOT Found"_s;
        MsgShow(request);
        return false;
    }
    return true;
}

// The key handed in is ignored: the row written is the one the window was opened for, and its id
// is returned whether or not anything was written.
qint64 frmTuneUpBase::RecordWrite(qint64 key)
{
    Q_UNUSED(key)
    // Saved values are not written again.
    if (!DataChanged())
        return m_carId;
    // The Holley ratio box stands for all three here, which holds only as long as RatioMirror
    // keeps them equal.
    const BaseTuneUpValues values{.baseADR = TextOrNull(txtBaseADR->text()),
                                  .baseJet = TextOrNull(txtBaseJet->text()),
                                  .baseJetDiameter = TextOrNull(txtPreBaseJet->text()),
                                  .bypassPill = TextOrNull(txtFIBasePill->text()),
                                  .boost = TextOrNull(txtFIBaseBoost->text()),
                                  .nozzleArea = TextOrNull(txtFIArea->text())};
    // The check before the save has already looked for the car, but the row can go between that
    // read and this write. Throwing keeps such a save from passing as done.
    if (!BaseTuneUpSave(gDb, m_carId, values))
        throw DataError(kErrItemNotFound, kDataSource,
                        u"Record id "_s + QString::number(m_carId) + u" NOT Found"_s);
    return m_carId;
}

// Both delete hooks refuse, so a car cannot be deleted through this window even if the base class
// asks.
bool frmTuneUpBase::RecordDeleteAllowed(qint64 key)
{
    Q_UNUSED(key)
    return false;
}

bool frmTuneUpBase::RecordDeleteWrite(qint64 key)
{
    Q_UNUSED(key)
    return false;
}

void frmTuneUpBase::CaptionSet()
{
    setWindowTitle(u"Base: "_s + m_carName);
}

// The focus goes to the ratio box of the frame on view, as its twins in the hidden frames could
// not take it.
void frmTuneUpBase::FirstActivation()
{
    const Frame shown = FrameShown();
    (shown == Frame::Holley      ? txtBaseADR
     : shown == Frame::Precision ? txtPreBaseADR
                                 : txtFIBaseADR)
        ->setFocus();
}

void frmTuneUpBase::RecordRefresh()
{
    // A car gone meanwhile is said when a save is tried, not at every
    // activation.
    if (CarRead(gDb, m_carId))
        RecordWindow::RecordRefresh();
}

void frmTuneUpBase::atbToolBar_ToolClick(const QString& id)
{
    // These ids are dropped before the base class sees them, so its own handling of new, delete or
    // print is not reached from here.
    if (kUnusedTools.contains(id))
        return;
    RecordWindow::atbToolBar_ToolClick(id);
}
