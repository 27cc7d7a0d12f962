// The run window's entry rules: what each field takes from the keyboard,
// where Enter and Tab go, what leaving a field does, the setup tabs' access,
// and the event, car, opponent and result combos.

#include "calc/DisplayFormat.h"
#include "calc/NumberText.h"
#include "data/Lookup.h"
#include "data/Message.h"
#include "data/RunNumber.h"
#include "ui/common/Controls.h"
#include "ui/common/Edition.h"
#include "ui/common/EntryHelpers.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/ListHelpers.h"
#include "ui/common/LongText.h"
#include "ui/common/NotesView.h"
#include "ui/runlog/RunFieldCatalogue.h"
#include "ui/runlog/frmRun.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcutEvent>
#include <QTabBar>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// The text a look-up combo showed when it last gained the focus or last
// changed: a choice that leaves the text as it was is no edit.

// How a field takes keys and what leaving it does.
enum class Family {
    Text,      // free text
    Numeric,   // digits, ".", "-"
    Decimal3,  // numeric, at most three decimals, padded to three on leaving
    Decimal4,  // the same with four
    RunNumber, // numeric; the next number on leaving when there is none
    Points,    // numeric; grouped thousands on leaving
    Other,     // combos, boxes with masks, notes, check box and lane, derived
};

Family FamilyOf(const RunField& field)
{
    // Delay box and throttle stops are tune-up texts, kept as typed, but
    // they are timer settings entered as the time slip is.
    if (field.control == u"txtDelayBox" || field.control == u"txtThrottleStop")
        return Family::Decimal3;
    if (field.control == u"txtRunNumber")
        return Family::RunNumber;
    if (field.control == u"txtPoints")
        return Family::Points;
    switch (field.kind) {
    case RunFieldKind::Text:
        return Family::Text;
    case RunFieldKind::Number:
        return Family::Numeric;
    case RunFieldKind::Number3:
        return Family::Decimal3;
    case RunFieldKind::Number4:
        return Family::Decimal4;
    default:
        return Family::Other;
    }
}

Family FamilyOf(const QObject* control)
{
    const RunField* field = RunFieldByName(control->objectName());
    return field ? FamilyOf(*field) : Family::Other;
}

bool NumericKeys(Family family)
{
    return family != Family::Text && family != Family::Other;
}

bool IsEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// A locked combo box shows its entry and stays a stop, but its entry cannot
// be changed: no list, no wheel, no keys but those that move on.
bool LockedComboSwallows(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key != Qt::Key_Tab && key != Qt::Key_Backtab;
    }
    default:
        return false;
    }
}

// No entry current, the text as it stands: the checks before a save then
// find nothing chosen.
void EntryNone(QComboBox* combo)
{
    const QString text = ComboChosenName(combo);
    if (combo->currentIndex() >= 0)
        combo->setCurrentIndex(-1);
    if (ComboChosenName(combo) != text)
        LongTextSet(combo->lineEdit(), text);
}

// The stops of Enter and Tab: the summary, the weather, the run results and
// the notes, then the setup tabs one by one.
// clang-format off
const char16_t* const kStops[] = {
    u"cboEvents", u"cboCars", u"txtRunNumber", u"mebRun_dt", u"mebRun_tm", u"cboOpponents",
    u"SSChkFullRun_fl", u"cboRunTypes", u"txtPoints", u"txtVRT", u"txtExhaustTemp", u"txtLogFile",
    u"GetWeather", u"txtTemp", u"txtHumidity", u"txtBarometricPressure", u"txtPressureAltitude",
    u"txtDialIn", u"ssoptLeft", u"ssoptRight", u"txtReactionTime", u"txt60Foot_et",
    u"txt330Foot_et", u"txt18Mile_et", u"txt18Mile_mph", u"txt1000Foot_et", u"txt14Mile_et",
    u"txt14Mile_mph", u"txtMarginOfVictory_ft", u"rtbRunNotes_tx",
    // "&Carb Setup"
    u"btnTuneUpSetup(0)", u"txtSquirters(0)", u"txtSquirters(1)", u"txtSquirters(2)",
    u"txtSquirters(3)", u"txtJet(0)", u"txtJet(1)", u"txtJet(2)", u"txtJet(3)", u"txtJet(4)",
    u"txtJet(5)", u"txtJet(6)", u"txtJet(7)", u"txtPowerValves(0)", u"txtPowerValves(1)",
    u"txtPowerValves(2)", u"txtPowerValves(3)", u"txtCarburetor",
    // "&Fuel Setup"
    u"btnTuneUpSetup(1)", u"txtMainBPJet", u"txtHiSpeedBPJet", u"txtHiSpeedSettingBPJet",
    u"txtOtherBPJet", u"txtOtherSettingBPJet", u"txtNitro",
    // "&Drive Train"
    u"txtTrans(0)", u"txtTrans(1)", u"txtTrans(2)", u"txtTrans(3)", u"txtTrans(4)",
    u"txtConverter", u"txtRingPinion", u"txtSpringPress", u"txtCounterWeight",
    // "&Suspension"
    u"txtFrontEndTravel", u"txtWBHeight", u"txtSlicks", u"txtSBLocations",
    // "&Engine Setup"
    u"txtEngine_desc", u"txtValveLash", u"txtExhaustValveLash", u"txtTiming", u"txtCamAdvance",
    u"txtBlowerOverdrive", u"txtSparkPlugs", u"txtPlugGap",
    // "R&un Setup"
    u"txtLaunchRPM", u"txtShiftRPM", u"txtTirePressure", u"txtThrottleStop(0)",
    u"txtThrottleStop(1)", u"txtThrottleStop(2)", u"txtThrottleStop(3)", u"txtDelayBox",
    // "Custom Fields": the caption boxes are stops while they are shown
    u"txtCustomName1", u"txtCustom1", u"txtCustomName2", u"txtCustom2", u"txtCustomName3",
    u"txtCustom3", u"txtCustomName4", u"txtCustom4", u"txtCustomName5", u"txtCustom5",
    u"txtCustomName6", u"txtCustom6",
};

// Where the focus goes when a setup tab is chosen, tab by tab.
const char16_t* const kTabFirst[] = {
    u"rtbRunNotes_tx", u"btnTuneUpSetup(0)", u"btnTuneUpSetup(1)", u"txtTrans(0)",
    u"txtFrontEndTravel", u"txtEngine_desc", u"txtLaunchRPM", u"txtCustom1",
};
// clang-format on

} // namespace

void frmRun::EntryRulesInstall()
{
    for (const RunField& field : RunFieldCatalogue()) {
        QWidget* control = FieldControl(field);
        auto* box = qobject_cast<QLineEdit*>(control);
        // The window's own filter holds every number field to the numeric
        // keys; a decimal field also to its decimals.
        if (FamilyOf(field) == Family::Decimal3 || FamilyOf(field) == Family::Decimal4)
            DecimalEntry(box, FamilyOf(field) == Family::Decimal4 ? 4 : 3);
    }
    txtMarginOfVictory_ft->setToolTip(u"Margin of Victory in ft."_s);

    for (QComboBox* combo : {cboEvents, cboCars, cboOpponents, cboRunTypes}) {
        ComboAutoCompleteInstall(combo);
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo](int index) {
            if (index >= 0)
                ReportUnexpected([&] { cboLookup_Change(combo); });
        });
        // The type-ahead and the leaving rules choose the entry shown again.
        ListClickConnect(combo, this,
                         [this, combo] { ReportUnexpected([&] { cboLookup_Change(combo); }); });
    }
    // A result typed counts at once, as a result chosen does.
    connect(cboRunTypes->lineEdit(), &QLineEdit::textEdited, this,
            [this] { ReportUnexpected([&] { cboLookup_Change(cboRunTypes); }); });

    // Last, so the window sees each key before the fields' own rules do.
    for (const char16_t* name : kStops)
        if (QWidget* stop = findChild<QWidget*>(QString::fromUtf16(name)))
            stop->installEventFilter(this);

    connect(sstabSetup, &QTabWidget::tabBarClicked, this,
            [this](int tab) { ReportUnexpected([&] { sstabSetup_Click(tab); }); });
    sstabSetup->tabBar()->installEventFilter(this);
}

QList<QWidget*> frmRun::EntryStops() const
{
    QList<QWidget*> stops;
    for (const char16_t* name : kStops)
        if (QWidget* stop = findChild<QWidget*>(QString::fromUtf16(name)))
            stops << stop;
    return stops;
}

bool frmRun::EntryMove(QWidget* from, bool next)
{
    const QList<QWidget*> stops = EntryStops();
    qsizetype at = -1;
    for (QWidget* w = from; w && w != this && at < 0; w = w->parentWidget())
        at = stops.indexOf(w);
    if (at < 0)
        return false;

    // The setup tab a control lies on; -1 for the panels.
    const auto tabOf = [this](const QWidget* control) {
        for (const QWidget* w = control; w && w != this; w = w->parentWidget())
            if (const int tab = sstabSetup->indexOf(const_cast<QWidget*>(w)); tab >= 0)
                return tab;
        return -1;
    };
    // A stop that can take the focus once its tab is turned up: no hidden
    // field, no hidden or disabled tab.
    const auto available = [this](const QWidget* stop, int tab) {
        // Qt takes the unchecked lane option out of Tab's way; Enter still stops there.
        if (!stop->isEnabled() || stop->focusPolicy() == Qt::NoFocus)
            return false;
        for (const QWidget* w = stop; w && w != this; w = w->parentWidget()) {
            if (tab >= 0 && w == sstabSetup->widget(tab)) {
                if (!sstabSetup->isTabVisible(tab) || !sstabSetup->isTabEnabled(tab))
                    return false;
            } else if (w->isHidden()) {
                return false;
            }
        }
        return true;
    };

    const qsizetype count = stops.size();
    for (qsizetype step = 1; step < count; ++step) {
        QWidget* stop = stops.at((at + (next ? step : count - step)) % count);
        const int tab = tabOf(stop);
        if (!available(stop, tab))
            continue;
        if (tab >= 0 && sstabSetup->currentIndex() != tab) {
            // Left before its page goes, so the tab change does not pass the
            // focus through a field of the new page on its way.
            if (QWidget* focused = QApplication::focusWidget();
                focused && focused->window() == this)
                focused->clearFocus();
            sstabSetup->setCurrentIndex(tab);
        }
        stop->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

bool frmRun::focusNextPrevChild(bool next)
{
    // A field hidden with its tab page passes the focus on by this too: that
    // is Qt's own move, not the user's Tab.
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused->isVisible() && EntryMove(focused, next))
        return true;
    return RecordWindow::focusNextPrevChild(next);
}

void frmRun::sstabSetup_Click(int tab)
{
    if (!sstabSetup->isVisible() || tab < 0 || tab >= static_cast<int>(std::size(kTabFirst)) ||
        !sstabSetup->isTabVisible(tab) || !sstabSetup->isTabEnabled(tab))
        return;
    QWidget* first = findChild<QWidget*>(QString::fromUtf16(kTabFirst[tab]));
    if (sstabSetup->currentIndex() != tab) {
        if (QWidget* focused = QApplication::focusWidget();
            focused && focused->window() == this && sstabSetup->isAncestorOf(focused))
            focused->clearFocus();
        sstabSetup->setCurrentIndex(tab);
    }
    if (first && first->isVisible() && first->isEnabled())
        first->setFocus(Qt::TabFocusReason);
}

// ---- Leaving a field ---------------------------------------------------------------------

void frmRun::txtPoints_LostFocus()
{
    // The whole text counts, its separators too: "1,234" is 1234, not 1.
    QString plain = txtPoints->text();
    plain.remove(u',');
    const double points = NumberLeading(plain);
    if (points == 0)
        return;
    const QString shown = FormatNumber(points, u"###,###,##0");
    if (shown != txtPoints->text())
        txtPoints->setText(shown);
}

void frmRun::txtRunNumber_LostFocus()
{
    // At a save the checks propose the number, with their message.
    if (m_leavingForSave || NumberLeading(txtRunNumber->text()) > 0)
        return;
    const qint64 eventId = ComboChosenKey(cboEvents);
    if (eventId == 0)
        return;
    // Numbered for the run's own car, which may not be the main window's.
    const QString next = QString::number(RunNumberNext(gDb, eventId, ComboChosenKey(cboCars)));
    if (next != txtRunNumber->text())
        txtRunNumber->setText(next);
}

// ---- The look-up combos --------------------------------------------------------------------

void frmRun::cboLookup_Change(QComboBox* combo)
{
    if (!ComboChoiceNew(combo))
        return;
    ControlChangeMark(combo);
    if (combo != cboEvents)
        return;
    // Also while the window is filled: the load writes its own number after.
    const qint64 eventId = ComboChosenKey(cboEvents);
    if (eventId != 0)
        txtRunNumber->setText(
            QString::number(RunNumberNext(gDb, eventId, ComboChosenKey(cboCars))));
}

void frmRun::cboLookup_LostFocus(QComboBox* combo)
{
    const auto tabs = qScopeGuard([&] {
        if (combo == cboCars)
            CarFuelTabsSet();
    });
    if (ComboChooseNamed(combo))
        return;
    if (ComboChosenName(combo).trimmed().isEmpty()) {
        EntryNone(combo);
        return;
    }
    // Any other text chooses the first entry.
    if (combo->count() > 0)
        ListIndexSet(combo, 0);
}

void frmRun::cboOpponents_LostFocus()
{
    // A listed opponent, whatever the case, is chosen, not added again.
    if (ComboChooseNamed(cboOpponents))
        return;
    const QString trimmed = ComboChosenName(cboOpponents).trimmed();
    // Blanks are no name: nothing to offer, nothing chosen.
    EntryNone(cboOpponents);
    if (trimmed.isEmpty())
        return;
    const QString name = ProperCase(trimmed);
    MsgRequest question;
    question.text = u"Add "_s + LongTextCut(name);
    question.title = ProgramTitle();
    question.icon = MsgIcon::Question;
    question.buttons = MsgButtons::YesNo;
    question.defaultButton = 0;
    if (MsgShow(question) != MsgResult::Yes)
        return; // the text stays; the save asks for an opponent
    qint64 key = 0;
    try {
        key = RecordAddName(gDb, name, u"tblOpponent"_s);
    } catch (const DataError& error) {
        SaveFailedReport(error);
        return;
    }
    ComboChooseAdded(cboOpponents, name, key);
}

// ---- The events of the fields ------------------------------------------------------------

bool frmRun::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(watched);
    if (watched == sstabSetup->tabBar()) {
        // A tab's access key is a click on it.
        if (event->type() == QEvent::Shortcut) {
            const QKeySequence keys = static_cast<QShortcutEvent*>(event)->key();
            for (int tab = 0; tab < sstabSetup->count(); ++tab)
                if (QKeySequence::mnemonic(sstabSetup->tabText(tab)) == keys &&
                    sstabSetup->isTabEnabled(tab) && sstabSetup->isTabVisible(tab)) {
                    ReportUnexpected([&] { sstabSetup_Click(tab); });
                    return true;
                }
        }
        return RecordWindow::eventFilter(watched, event);
    }
    const bool locked = watched == cboCars || (watched == cboEvents && m_eventLocked);

    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter moves on from every stop, the notes aside, where it starts a
        // new line; a check box, a lane or a button is not changed by it.
        if (IsEnter(key) && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            control && control != rtbRunNotes_tx && EntryMove(control, true))
            return true;
        if (locked && LockedComboSwallows(event))
            return true;
        if (NumericKeys(FamilyOf(watched)) &&
            NumberKeyRefused(static_cast<QLineEdit*>(watched), key))
            return true;
        break;
    }
    default:
        if (locked && LockedComboSwallows(event))
            return true;
        break;
    }

    // A message box shown while leaving takes the focus too: that is no leaving.
    if (FieldLeft(event) && !m_leaving) {
        m_leaving = true;
        const auto left = qScopeGuard([this] { m_leaving = false; });
        if (watched == cboOpponents)
            ReportUnexpected([&] { cboOpponents_LostFocus(); });
        else if (watched == cboEvents || watched == cboCars || watched == cboRunTypes)
            ReportUnexpected([&] { cboLookup_LostFocus(static_cast<QComboBox*>(watched)); });
        else if (watched == txtPoints)
            ReportUnexpected([&] { txtPoints_LostFocus(); });
        else if (watched == txtRunNumber)
            ReportUnexpected([&] { txtRunNumber_LostFocus(); });
    }
    return RecordWindow::eventFilter(watched, event);
}
