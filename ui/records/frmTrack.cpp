/*
 * Builds the track window's controls in code and supplies the steps by which RecordWindow loads,
 * clears, checks and writes one row of tblTracks. The constructor makes the controls, registers
 * them with the base, and only then starts the form. Address, phone, directions and notes each
 * change form between row and box, so RecordFieldsLoad and RecordWrite must stay mirror images: a
 * conversion changed in one needs its counterpart changed in the other.
 */
#include "ui/records/frmTrack.h"

#include "data/ToolbarLists.h"
#include "data/TrackRecord.h"
#include "ui/common/Controls.h"
#include "ui/common/EntryHelpers.h"
#include "ui/common/LongText.h"
#include "ui/common/MainWindowLink.h"
#include "ui/common/NotesView.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>

using namespace Qt::StringLiterals;

namespace {

// The address is kept with CR LF between its lines; the box has "\n".
QString AddressShown(const QString& stored)
{
    // Works on a copy because replace edits the string in place. Only the pair is changed, so "1
    // Main St\r\nTown" becomes "1 Main St\nTown" and a lone CR or LF stays as it is.
    QString text = stored;
    return text.replace(u"\r\n"_s, u"\n"_s);
}

// The way back from AddressShown. It expects box text, whose lines end in "\n" alone; text that
// already held CR LF would come out as CR CR LF.
QString AddressStored(const QString& shown)
{
    QString text = shown;
    return text.replace(u'\n', u"\r\n"_s);
}

} // namespace

// Loading, clearing and writing all take the text from here, so the placeholder put in the box and
// the one given to notesValue cannot drift apart.
QString DirectionsPlaceholder()
{
    return u"<Type directions here>"_s;
}

frmTrack::frmTrack(QWidget* owner)
    : RecordWindow(owner, {u"frmTrack"_s,
                           u"Track"_s,
                           750,
                           u"("_s,
                           u")"_s,
                           StandardBand(),
                           {u"tblTracks"_s, u"lTrack_id"_s, u"sTrack_nm"_s, TrackDeleteAllowed,
                            TrackDelete, MainList::Tracks}})
{
    // Must come first: until it runs, the control members are null, and the calls below pass them
    // to the base.
    ControlsBuild();
    RecordListSet(lstTracks);
    NameBoxSet(txtTrack_nm);
    FieldWatch(txtTrack_nm, {.properCase = true});
    FieldWatch(txtTrackAddress_tx, {.properCase = true});
    FieldWatch(txtTrackContact_nm, {.properCase = true});
    FieldWatch(mebTrackPhone);
    FieldWatch(txtTrackInternet_url);
    FieldWatch(rtbTrackDirections_tx);
    FieldWatch(rtbTrackNotes_tx);
    // Comes last, when the list, name box and watched fields are registered. It cannot move into
    // the base constructor, because virtual calls made there would not reach this class's
    // overrides.
    FormLoad();
}

void frmTrack::ControlsBuild()
{
    MAKE_CONTROL(splTrack, Qt::Horizontal, FormBody());
    MAKE_CONTROL(lstTracks, splTrack);
    MAKE_CONTROL(SSPanel1, splTrack);
    SSPanel1->setFrameShape(QFrame::StyledPanel);

    MAKE_CONTROL(lblTrack_nm, u"Name:"_s, SSPanel1);
    MAKE_CONTROL(txtTrack_nm, SSPanel1);
    MAKE_CONTROL(lblTrackAddress_tx, u"Address:"_s, SSPanel1);
    MAKE_CONTROL(txtTrackAddress_tx, SSPanel1);
    MAKE_CONTROL(lblTrackContact_nm, u"Contact:"_s, SSPanel1);
    MAKE_CONTROL(txtTrackContact_nm, SSPanel1);
    MAKE_CONTROL(lblTrackPhone, u"Phone:"_s, SSPanel1);
    MAKE_CONTROL(mebTrackPhone, SSPanel1);
    MAKE_CONTROL(lblTrackInternet_url, u"Internet:"_s, SSPanel1);
    MAKE_CONTROL(txtTrackInternet_url, SSPanel1);
    MAKE_CONTROL(rtbTrackDirections_tx, SSPanel1);
    MAKE_CONTROL(rtbTrackNotes_tx, SSPanel1);
    lblTrack_nm->setBuddy(txtTrack_nm);
    lblTrackAddress_tx->setBuddy(txtTrackAddress_tx);
    lblTrackContact_nm->setBuddy(txtTrackContact_nm);
    lblTrackPhone->setBuddy(mebTrackPhone);
    lblTrackInternet_url->setBuddy(txtTrackInternet_url);
    // "9" a digit; the box shows "_" for each digit not yet typed.
    mebTrackPhone->setInputMask(u"(999) 999-9999;_"_s);
    mebTrackPhone->setMaximumWidth(Twips(this, 1800));
    txtTrackAddress_tx->setMaximumHeight(Twips(this, 900));
    // Tab moves on to the next field instead of typing a tab character into the text.
    rtbTrackDirections_tx->setTabChangesFocus(true);
    rtbTrackNotes_tx->setTabChangesFocus(true);

    auto* fields = new QGridLayout(SSPanel1);
    fields->addWidget(lblTrack_nm, 0, 0);
    fields->addWidget(txtTrack_nm, 0, 1);
    fields->addWidget(lblTrackAddress_tx, 1, 0, Qt::AlignTop);
    fields->addWidget(txtTrackAddress_tx, 1, 1);
    fields->addWidget(lblTrackContact_nm, 2, 0);
    fields->addWidget(txtTrackContact_nm, 2, 1);
    fields->addWidget(lblTrackPhone, 3, 0);
    fields->addWidget(mebTrackPhone, 3, 1);
    fields->addWidget(lblTrackInternet_url, 4, 0);
    fields->addWidget(txtTrackInternet_url, 4, 1);
    fields->addWidget(rtbTrackDirections_tx, 5, 0, 1, 2);
    fields->addWidget(rtbTrackNotes_tx, 6, 0, 1, 2);
    fields->setColumnStretch(1, 1);
    // The two notes boxes share any extra height equally; the single-line rows above keep theirs.
    fields->setRowStretch(5, 1);
    fields->setRowStretch(6, 1);

    ListPanesBuild(splTrack, {lstTracks, SSPanel1}, {2400, 5400});
    // Pane 1 is the field panel, which takes the extra width when the window grows.
    splTrack->setStretchFactor(1, 1);
    TabOrderSet({lstTracks, txtTrack_nm, txtTrackAddress_tx, txtTrackContact_nm, mebTrackPhone,
                 txtTrackInternet_url, rtbTrackDirections_tx, rtbTrackNotes_tx});
    resize(Twips(this, 8400), Twips(this, 6000));
}

// ---- The track record ----------------------------------------------------------------

bool frmTrack::RecordFieldsLoad(qint64 key)
{
    const std::optional<Record> track = TrackRead(gDb, key);
    // Checked before any box is touched, so a key without a row leaves the fields as they were.
    if (!track)
        return false;
    LongTextSet(txtTrack_nm, FieldText(track->text(u"sTrack_nm"_s)));
    txtTrackAddress_tx->setPlainText(FieldText(AddressShown(track->text(u"sTrackAddress_tx"_s))));
    LongTextSet(txtTrackContact_nm, FieldText(track->text(u"sTrackContact_nm"_s)));
    mebTrackPhone->setText(ValueToMaskText(track->value(u"sTrackPhone"_s), mebTrackPhone));
    LongTextSet(txtTrackInternet_url, FieldText(track->text(u"sTrackInternet_url"_s)));
    const QString directions = track->text(u"sTrackDirections_tx"_s);
    rtbTrackDirections_tx->setNotes(NotesText(directions, DirectionsPlaceholder()),
                                    track->stored(u"sTrackDirections_tx"_s));
    const QString notes = track->text(u"sTrackNotes_tx"_s);
    rtbTrackNotes_tx->setNotes(NotesText(notes), track->stored(u"sTrackNotes_tx"_s));
    return true;
}

void frmTrack::RecordFieldsClear()
{
    txtTrack_nm->clear();
    txtTrackAddress_tx->clear();
    txtTrackContact_nm->clear();
    // A null value goes through the same helper as a loaded phone, so an empty number also reaches
    // the box in the mask's form.
    mebTrackPhone->setText(ValueToMaskText(QVariant(), mebTrackPhone));
    txtTrackInternet_url->clear();
    rtbTrackDirections_tx->setNotes(DirectionsPlaceholder());
    rtbTrackNotes_tx->setNotes(NotesPlaceholder());
}

// Stops at the first field that fails, name before address, so one message is shown at a time.
// Trimming serves the test only: a name of three spaces is refused, while the text in the box is
// left alone.
bool frmTrack::RecordValidate()
{
    if (txtTrack_nm->text().trimmed().isEmpty()) {
        DataEntryErrorShow(u"Track Name Must Be Filled In"_s, txtTrack_nm);
        return false;
    }
    if (txtTrackAddress_tx->toPlainText().trimmed().isEmpty()) {
        DataEntryErrorShow(u"Track Address Must Be Filled In"_s, txtTrackAddress_tx);
        return false;
    }
    return true;
}

qint64 frmTrack::RecordWrite(qint64 key)
{
    TrackValues track;
    track.name = TextOrNull(LongTextOf(txtTrack_nm));
    track.address = TextOrNull(AddressStored(txtTrackAddress_tx->toPlainText()));
    track.contact = TextOrNull(LongTextOf(txtTrackContact_nm));
    // With the mask's literals and the prompts of digits not typed.
    track.phone = TextOrNull(mebTrackPhone->displayText());
    track.url = TextOrNull(LongTextOf(txtTrackInternet_url));
    track.directions = rtbTrackDirections_tx->notesValue(DirectionsPlaceholder());
    track.notes = rtbTrackNotes_tx->notesValue(NotesPlaceholder());
    // Key 0 means a new track, and the key returned is the one TrackAdd gives; an existing key,
    // say 7, is updated and returned unchanged.
    if (key == 0)
        return TrackAdd(gDb, track);
    TrackUpdate(gDb, key, track);
    return key;
}

void frmTrack::TrackDeleteToolSetup(QAction* tool, qint64 trackId)
{
    // The same rule is given to RecordWindow in the constructor, so the tool and the window judge
    // by one test. It is asked about trackId, which need not be the track shown.
    tool->setEnabled(TrackDeleteAllowed(gDb, trackId));
}

void frmTrack::TrackRecordDelete()
{
    RecordDelete(RecordKey());
}
