/*
 * Edits one event with its track, dates, class, purse and notes, as the fields behind
 * RecordWindow. The track and class boxes are filled from their tables and hold keys, so
 * CombosFill has to run before a record is loaded. Much of the work happens when a field is left:
 * eventFilter sends the leaving to the handler of that field, which completes a name, a date or an
 * amount. Saving then passes RecordValidate and RecordWrite, which read the boxes again with the
 * same functions.
 */
#include "ui/records/frmEvent.h"

#include "data/EventRecord.h"
#include "data/Message.h"
#include "data/ToolbarLists.h"
#include "ui/common/Controls.h"
#include "ui/common/Edition.h"
#include "ui/common/EntryHelpers.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/ListHelpers.h"
#include "ui/common/LongText.h"
#include "ui/common/MainWindowLink.h"
#include "ui/common/NotesView.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSplitter>

using namespace Qt::StringLiterals;

namespace {

// The purse box takes digits, ".", "-" and the keys that type no character.
bool PurseKeyRefused(const QKeyEvent* key)
{
    // Backspace gives an unprintable character and the arrow keys give no text, so both pass,
    // while a letter is refused. Text pasted from a menu does not come through here; PurseRead in
    // RecordValidate judges it.
    for (const QChar c : key->text())
        if (c.isPrint() && !KeyIsNumeric(c.unicode()))
            return true;
    return false;
}

} // namespace

frmEvent::frmEvent(QWidget* owner)
    : RecordWindow(owner, {u"frmEvent"_s,
                           u"Event"_s,
                           730,
                           u"("_s,
                           u")"_s,
                           StandardBand(),
                           {u"tblEvents"_s, u"lEvent_id"_s, u"sEvent_nm"_s, EventDeleteAllowed,
                            EventDelete, MainList::Events}})
{
    // The order counts: the controls first, then the watching, then CombosFill, and FormLoad last,
    // because RecordFieldsLoad picks track and class by key from lists that must already be
    // filled.
    ControlsBuild();
    RecordListSet(lstEvents);
    NameBoxSet(txtEvent_nm);
    FieldWatch(txtEvent_nm, {.properCase = true});
    DateEntry(mebEventStart_dt);
    DateEntry(mebEventEnd_dt);
    FieldWatch(mebEventStart_dt);
    FieldWatch(mebEventEnd_dt);
    FieldWatch(txtPurse_amt);
    FieldWatch(rtbEventNotes_tx);
    // Both look-up boxes get the same treatment. The inner function copies the combo pointer,
    // since the loop variable is gone by the time a click arrives.
    for (QComboBox* combo : {cboTracks, cboEventClass}) {
        ComboAutoCompleteInstall(combo);
        ListClickConnect(combo, this,
                         [this, combo] { ReportUnexpected([&] { cboLookup_Click(combo); }); });
        combo->installEventFilter(this);
    }
    // The start date and the purse have work to do when left, so they need this filter; the end
    // date has no such handler.
    mebEventStart_dt->installEventFilter(this);
    txtPurse_amt->installEventFilter(this);
    CombosFill();
    FormLoad();
}

void frmEvent::ControlsBuild()
{
    MAKE_CONTROL(splEvent, Qt::Horizontal, FormBody());
    MAKE_CONTROL(lstEvents, splEvent);
    MAKE_CONTROL(SSPanel1, splEvent);
    SSPanel1->setFrameShape(QFrame::StyledPanel);

    MAKE_CONTROL(lblEvent_nm, u"Desc:"_s, SSPanel1);
    MAKE_CONTROL(txtEvent_nm, SSPanel1);
    MAKE_CONTROL(lblTracks, u"Track:"_s, SSPanel1);
    MAKE_CONTROL(cboTracks, SSPanel1);
    MAKE_CONTROL(lblEventStart_dt, u"Dates:"_s, SSPanel1);
    MAKE_CONTROL(mebEventStart_dt, SSPanel1);
    MAKE_CONTROL(lblEventEnd_dt, u"thru"_s, SSPanel1);
    MAKE_CONTROL(mebEventEnd_dt, SSPanel1);
    MAKE_CONTROL(lblEventClass, u"Class:"_s, SSPanel1);
    MAKE_CONTROL(cboEventClass, SSPanel1);
    MAKE_CONTROL(lblPurse_amt, u"Purse:"_s, SSPanel1);
    MAKE_CONTROL(txtPurse_amt, SSPanel1);
    MAKE_CONTROL(rtbEventNotes_tx, splEvent);
    lblEvent_nm->setBuddy(txtEvent_nm);
    lblTracks->setBuddy(cboTracks);
    lblEventStart_dt->setBuddy(mebEventStart_dt);
    lblEventClass->setBuddy(cboEventClass);
    lblPurse_amt->setBuddy(txtPurse_amt);
    mebEventStart_dt->setMaximumWidth(Twips(this, 1300));
    mebEventEnd_dt->setMaximumWidth(Twips(this, 1300));
    txtPurse_amt->setMaximumWidth(Twips(this, 1500));
    txtPurse_amt->setAlignment(Qt::AlignRight);
    rtbEventNotes_tx->setTabChangesFocus(true);

    auto* fields = new QGridLayout(SSPanel1);
    fields->addWidget(lblEvent_nm, 0, 0);
    fields->addWidget(txtEvent_nm, 0, 1, 1, 3);
    fields->addWidget(lblTracks, 1, 0);
    fields->addWidget(cboTracks, 1, 1, 1, 3);
    fields->addWidget(lblEventStart_dt, 2, 0);
    fields->addWidget(mebEventStart_dt, 2, 1);
    fields->addWidget(lblEventEnd_dt, 2, 2);
    fields->addWidget(mebEventEnd_dt, 2, 3);
    fields->addWidget(lblEventClass, 3, 0);
    fields->addWidget(cboEventClass, 3, 1, 1, 3);
    fields->addWidget(lblPurse_amt, 4, 0);
    fields->addWidget(txtPurse_amt, 4, 1);
    fields->setColumnStretch(3, 1);
    // No field sits in row 5; it takes the spare height, so rows 0 to 4 stay together at the top.
    fields->setRowStretch(5, 1);

    ListPanesBuild(splEvent, {lstEvents, SSPanel1, rtbEventNotes_tx}, {2400, 4200, 2600});
    // From the list back to the purse.
    TabOrderSet({txtPurse_amt, txtEvent_nm, cboTracks, cboEventClass, mebEventStart_dt,
                 mebEventEnd_dt, rtbEventNotes_tx, lstEvents});
    resize(Twips(this, 9600), Twips(this, 4200));
}

// ---- The look-up lists ---------------------------------------------------------------

void frmEvent::CombosFill()
{
    // The former show mode comes back on every way out, also when a read throws. It is put back
    // rather than switched off because the caller may already have it on.
    const bool wasShowing = ShowMode();
    SetShowMode(true);
    const auto shown = qScopeGuard([&] { SetShowMode(wasShowing); });
    const struct {
        QComboBox* combo;
        QString table, key, text;
    } lists[] = {
        {cboTracks, u"tblTracks"_s, u"lTrack_id"_s, u"sTrack_nm"_s},
        {cboEventClass, u"tblEventClass"_s, u"lEventClass_id"_s, u"sEventClass_nm"_s},
    };
    for (const auto& list : lists) {
        // Choice, typed text and remembered name are taken before ListFill replaces the entries,
        // as they could not be had from the box afterwards.
        const qint64 chosen = ComboChosenKey(list.combo);
        const QString typed = list.combo->currentText();
        const QString remembered = ComboRemembered(list.combo);
        ListFill(list.combo, gDb, list.key, list.text, list.table);
        // The choice is found again by key, so a renamed entry stays chosen. With key 0, or a key
        // no longer listed, the index is -1 and the typed text goes back in: an unfinished "Super"
        // survives the refill with its old remembered name.
        const int at = chosen != 0 ? ListFindItemData(list.combo, chosen) : -1;
        ListIndexSet(list.combo, at);
        if (at < 0)
            list.combo->setEditText(typed);
        // A new name of the chosen entry is no edit of the event.
        ComboRememberedSet(list.combo, at >= 0 ? ComboChosenName(list.combo) : remembered);
    }
}

// Runs for both look-up boxes. The event is marked as changed only when ComboChoiceNew reports a
// new choice.
void frmEvent::cboLookup_Click(QComboBox* combo)
{
    if (ComboChoiceNew(combo))
        ActiveControlChangeMark(combo);
}

// A blank box or an empty list is left without a track; RecordValidate then refuses to save.
void frmEvent::cboTracks_LostFocus()
{
    // A typed name of a track chooses it; any other text the first track.
    if (ComboChooseNamed(cboTracks) || ComboChosenName(cboTracks).trimmed().isEmpty() ||
        cboTracks->count() == 0)
        return;
    ListIndexSet(cboTracks, 0);
}

void frmEvent::cboEventClass_LostFocus()
{
    // A class already listed is chosen, not offered again.
    if (ComboChooseNamed(cboEventClass))
        return;
    // The text is copied now, before the question opens, because the box may be refilled when the
    // window becomes active again.
    const QString typed = ComboChosenName(cboEventClass).trimmed();
    if (typed.isEmpty())
        return;
    const QString name = ProperCase(typed);
    MsgRequest question;
    // The name is cut for the question alone; EventClassAdd gets it in full.
    question.text = u"Add "_s + LongTextCut(name);
    question.title = ProgramTitle();
    question.icon = MsgIcon::Question;
    question.buttons = MsgButtons::YesNo;
    if (MsgShow(question) != MsgResult::Yes)
        return;
    qint64 key = 0;
    // A failed add is reported here and ends the handler before a class is chosen. Other
    // exceptions pass on to the ReportUnexpected around the call in eventFilter.
    try {
        key = EventClassAdd(gDb, name);
    } catch (const DataError& error) {
        SaveFailedReport(error);
        return;
    }
    ComboChooseAdded(cboEventClass, name, key);
}

// ---- Dates and purse ---------------------------------------------------------------

void frmEvent::mebEventStart_dt_LostFocus()
{
    // The box is set only when the fix changed something, since setText moves the cursor and drops
    // the undo history. This comes before the end date is filled, so that box receives the
    // corrected text.
    const QString fixed = DateFix(mebEventStart_dt->displayText());
    if (fixed != mebEventStart_dt->displayText())
        mebEventStart_dt->setText(fixed);
    // An end date box without a date takes the start date.
    if (DateToMaskText(mebEventEnd_dt->displayText()) == DateMaskEmpty())
        mebEventEnd_dt->setText(mebEventStart_dt->displayText());
}

void frmEvent::txtPurse_amt_LostFocus()
{
    // The purse is rewritten in its display form, again only when that differs from what stands
    // there.
    const QString shown = PurseFormat(txtPurse_amt->text());
    if (shown != txtPurse_amt->text())
        txtPurse_amt->setText(shown);
}

// Returning true swallows the event, which happens for refused purse keys and for Enter in a
// look-up box. Leaving a field is handled here and still goes on to RecordWindow.
bool frmEvent::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == txtPurse_amt &&
        PurseKeyRefused(static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() == QEvent::KeyPress && (watched == cboTracks || watched == cboEventClass)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter acts as Tab, so focus moves on and the leaving handler runs. The Tab comes
            // back through this filter, matches neither Enter key and passes. sendEvent delivers
            // at once and takes no ownership, so the event may live on the stack.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(watched, &tab);
            return true;
        }
    }
    // A message box shown while leaving takes the focus too: that is no leaving.
    if (FieldLeft(event) && !m_leaving) {
        // One flag serves all four fields. The guard clears it also when a handler returns early;
        // left set, it would stop later leavings from being handled.
        m_leaving = true;
        const auto left = qScopeGuard([this] { m_leaving = false; });
        if (watched == cboTracks)
            ReportUnexpected([&] { cboTracks_LostFocus(); });
        else if (watched == cboEventClass)
            ReportUnexpected([&] { cboEventClass_LostFocus(); });
        else if (watched == mebEventStart_dt)
            ReportUnexpected([&] { mebEventStart_dt_LostFocus(); });
        else if (watched == txtPurse_amt)
            ReportUnexpected([&] { txtPurse_amt_LostFocus(); });
    }
    return RecordWindow::eventFilter(watched, event);
}

bool frmEvent::event(QEvent* event)
{
    // Tracks and classes added in other windows meanwhile are offered at once.
    if (event->type() == QEvent::WindowActivate)
        ReportUnexpected([&] { CombosFill(); });
    // Activation can come in the middle of an entry, so the refill relies on CombosFill keeping
    // choice and typed text.
    return RecordWindow::event(event);
}

// ---- The event record ----------------------------------------------------------------

QString frmEvent::NameShown(const QString& stored) const
{
    // The name goes out as stored, the same text RecordFieldsLoad puts into the name box.
    return stored;
}

bool frmEvent::RecordFieldsLoad(qint64 key)
{
    // An event that cannot be read returns false before a field changes.
    const std::optional<Record> row = EventRead(gDb, key);
    if (!row)
        return false;
    LongTextSet(txtEvent_nm, row->text(u"sEvent_nm"_s));
    // A track key that is not in the list leaves the box without a choice, and the event cannot be
    // saved until a track is chosen. The class below works the same way.
    ListIndexSet(cboTracks, ListFindItemData(cboTracks, row->key(u"lTrack_id"_s)));
    mebEventStart_dt->setText(DateToMaskText(row->value(u"dtEventStart_dt"_s)));
    mebEventEnd_dt->setText(DateToMaskText(row->value(u"dtEventEnd_dt"_s)));
    ListIndexSet(cboEventClass, ListFindItemData(cboEventClass, row->key(u"lEventClass_id"_s)));
    txtPurse_amt->setText(PurseText(row->value(u"cPurse_amt"_s)));
    const QString notes = row->text(u"sEventNotes_tx"_s);
    rtbEventNotes_tx->setNotes(NotesText(notes), row->stored(u"sEventNotes_tx"_s));
    return true;
}

void frmEvent::RecordFieldsClear()
{
    txtEvent_nm->clear();
    ListIndexSet(cboTracks, -1);
    // The empty mask is what the start date's handler looks for in the end box, so on a new event
    // the end date follows the start date.
    mebEventStart_dt->setText(DateMaskEmpty());
    mebEventEnd_dt->setText(DateMaskEmpty());
    ListIndexSet(cboEventClass, -1);
    // A new event starts with a purse of 0 rather than a blank box.
    txtPurse_amt->setText(u"0"_s);
    rtbEventNotes_tx->setNotes(NotesPlaceholder());
}

bool frmEvent::RecordValidate()
{
    // DateOrNull can give no result or a null value; both count as no date here, so start and end
    // are both required.
    const auto dateGiven = [](const QLineEdit* box) {
        const std::optional<QVariant> date = DateOrNull(box->displayText());
        return date && !date->isNull();
    };
    if (txtEvent_nm->text().trimmed().isEmpty()) {
        DataEntryErrorShow(u"Event Description Must Be Filled In"_s, txtEvent_nm);
        return false;
    }
    // Key 0 means that no listed track is chosen, whatever text the box shows.
    if (ComboChosenKey(cboTracks) == 0) {
        DataEntryErrorShow(u"Track Must Be Selected"_s, cboTracks);
        return false;
    }
    if (!dateGiven(mebEventStart_dt)) {
        DataEntryErrorShow(u"Invalid Start Date, Use MM/DD/YYYY Format"_s, mebEventStart_dt);
        return false;
    }
    if (!dateGiven(mebEventEnd_dt)) {
        DataEntryErrorShow(u"Invalid End Date, Use MM/DD/YYYY Format"_s, mebEventEnd_dt);
        return false;
    }
    if (ComboChosenKey(cboEventClass) == 0) {
        DataEntryErrorShow(u"Event Class Must Be Selected"_s, cboEventClass);
        return false;
    }
    if (!PurseRead(txtPurse_amt->text())) {
        DataEntryErrorShow(u"Invalid Purse Amount"_s, txtPurse_amt);
        return false;
    }
    return true;
}

// Key 0 adds the event and returns the key from EventAdd; otherwise the event is updated and its
// key returned. After RecordValidate the readers give a value for the same texts, so the null
// fallbacks for dates and purse matter only without that check.
qint64 frmEvent::RecordWrite(qint64 key)
{
    EventValues values;
    values.name = TextOrNull(LongTextOf(txtEvent_nm));
    values.trackId = ComboChosenKey(cboTracks);
    values.start = DateOrNull(mebEventStart_dt->displayText()).value_or(NullValue());
    values.end = DateOrNull(mebEventEnd_dt->displayText()).value_or(NullValue());
    values.classId = ComboChosenKey(cboEventClass);
    values.purse = PurseRead(txtPurse_amt->text()).value_or(NullValue());
    values.notes = rtbEventNotes_tx->notesValue(NotesPlaceholder());
    if (key == 0)
        return EventAdd(gDb, values);
    EventUpdate(gDb, key, values);
    return key;
}

// Takes the event shown, unlike the car window's counterpart, which is given an id.
void frmEvent::EventRecordDelete()
{
    RecordDelete(RecordKey());
}
