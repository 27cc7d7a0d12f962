// The run window's save: every field written in one transaction with the
// custom captions, the car's tune-up and the maintenance count, then the
// main grid's row; the custom fields' captions; the tune-up hand-off.

#include "calc/DateText.h"
#include "calc/NumberText.h"
#include "data/MaintenanceRecord.h"
#include "data/Message.h"
#include "data/RecordRead.h"
#include "data/RunGrid.h"
#include "data/RunWrite.h"
#include "data/Schema.h"
#include "ui/common/Controls.h"
#include "ui/common/DataGrid.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/ListHelpers.h"
#include "ui/common/LongText.h"
#include "ui/common/MaintenanceReminder.h"
#include "ui/common/NotesView.h"
#include "ui/common/RecordServices.h"
#include "ui/common/TuneUpDefault.h"
#include "ui/runlog/RunFieldCatalogue.h"
#include "ui/runlog/frmRun.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The field's label without its colon ("Dial In"), or its column when it has none.
QString LabelOrColumn(const RunField& field)
{
    // The second trim takes off a blank that stood before the colon: "Dial In :" is cut to "Dial
    // In " and then to "Dial In". A label holding just a colon ends up empty, so the column's name
    // stands in for it.
    QString label = field.label.trimmed();
    if (label.endsWith(u':'))
        label.chop(1);
    label = label.trimmed();
    return label.isEmpty() ? field.column : label;
}

// A text column never takes Null from the window: the empty text stays one.
QVariant TextValue(const QString& text)
{
    // isEmpty() holds for a null QString as well as for an empty one, so both leave here as the
    // same non-null empty text.
    return text.isEmpty() ? QVariant(u""_s) : QVariant(text);
}

// The index counts from 0 and the names from 1, so 0 gives "Custom1".
QString CustomName(std::size_t i)
{
    return u"Custom"_s + QString::number(i + 1);
}

} // namespace

// ---- The controls of the custom fields and the save's commands -------------------------

void frmRun::SaveControlsBuild()
{
    // The name boxes stand where the captions stand, under a heading row.
    QWidget* fields = findChild<QWidget*>(ControlName(u"pnlSetupFields"_s, 7));
    auto* grid = fields ? qobject_cast<QGridLayout*>(fields->layout()) : nullptr;
    Q_ASSERT(grid);
    const QList<QLineEdit*> values{txtCustom1, txtCustom2, txtCustom3,
                                   txtCustom4, txtCustom5, txtCustom6};
    // removeWidget takes a widget out of the layout but does not delete it. The captions and value
    // boxes go back in below, from row 1 on, with row 0 left to the headings.
    for (std::size_t i = 0; i < CustomCaption.size(); ++i) {
        grid->removeWidget(CustomCaption[i]);
        grid->removeWidget(values.at(static_cast<qsizetype>(i)));
    }
    // The stretch moves from the grid's former last row to the row after the last field, so spare
    // height gathers under the fields. With six captions that is row 7.
    grid->setRowStretch(grid->rowCount() - 1, 0);
    grid->addWidget(NewControl<QLabel>(u"lblCustomFieldName"_s, u"Field Name"_s, fields), 0, 0);
    grid->addWidget(NewControl<QLabel>(u"lblCustomFieldValue"_s, u"Field Value"_s, fields), 0, 1);
    for (std::size_t i = 0; i < CustomCaption.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        QLabel* caption = CustomCaption[i];
        // A caption is text the user can edit. Without this, QLabel would guess the format and
        // could show a caption with tags in it as markup.
        caption->setTextFormat(Qt::PlainText);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        txtCustomName[i] = NewControl<QLineEdit>(u"txtCustomName"_s + QString::number(row), fields);
        txtCustomName[i]->hide();
        // Caption and name box share one cell, and just one of them is visible at a time: the
        // caption at first, the box once cmdEditCustomFieldNames_Click has swapped them.
        grid->addWidget(caption, row, 0);
        grid->addWidget(txtCustomName[i], row, 0);
        grid->addWidget(values.at(static_cast<qsizetype>(i)), row, 1);
        FieldWatch(txtCustomName[i]);
    }
    grid->setRowStretch(static_cast<int>(CustomCaption.size()) + 1, 1);

    QWidget* page = findChild<QWidget*>(ControlName(u"sstabSetupPage"_s, 7));
    auto* column = page ? qobject_cast<QVBoxLayout*>(page->layout()) : nullptr;
    // The page must hold a vertical layout whose first item is a horizontal one. The button and
    // the notes are put into that row as its second item.
    auto* row = column ? qobject_cast<QHBoxLayout*>(column->itemAt(0)->layout()) : nullptr;
    Q_ASSERT(row);
    auto* side = new QVBoxLayout;
    cmdEditCustomFieldNames =
        NewControl<QPushButton>(u"cmdEditCustomFieldNames"_s, u"Edit Custom Field Names"_s, page);
    side->addWidget(cmdEditCustomFieldNames, 0, Qt::AlignLeft);
    for (const auto& [name, text] :
         {std::pair{u"lblCustomNote1"_s,
                    u"Note: Custom Field NAMES are remembered for all time.  That is, it doesn't "
                    "make sense to change the field NAMES for each run."_s},
          std::pair{u"lblCustomNote2"_s,
                    u"Note: Use main menu option View / View Setup / Edit Fields for additional "
                    "field customizations."_s}}) {
        auto* note = NewControl<QLabel>(name, text, page);
        note->setWordWrap(true);
        note->setMinimumWidth(260);
        note->setMaximumWidth(360);
        side->addWidget(note);
    }
    side->addStretch(1);
    // The side layout was made without a parent; inserting it hands its ownership to the row.
    row->insertLayout(1, side);

    connect(cmdEditCustomFieldNames, &QPushButton::clicked, this,
            UserAction([this] { cmdEditCustomFieldNames_Click(); }));
    // The index is captured by value, because the loop variable is gone by the time a button is
    // clicked.
    for (std::size_t i = 0; i < btnTuneUpSetup.size(); ++i)
        connect(btnTuneUpSetup[i], &QPushButton::clicked, this,
                UserAction([this, i] { btnTuneUpSetup_Click(static_cast<int>(i)); }));
}

// ---- Custom field captions -------------------------------------------------------------

void frmRun::CustomFieldNamesLoad()
{
    const auto captions = CustomCaptionsRead(gDb);
    for (std::size_t i = 0; i < captions.size(); ++i) {
        // A catalogue row edited away shows the field's own name.
        const QString caption = captions[i].value_or(CustomName(i));
        // The name box is filled even while it is hidden, because RecordWrite takes the captions
        // from the boxes and not from the labels. The label shows what LongTextCut returns, plus a
        // colon.
        LongTextSet(txtCustomName[i], caption);
        CustomCaption[i]->setText(LongTextCut(caption) + u':');
    }
}

// Besides swapping labels for boxes, this sets the flag that makes RecordWrite store the captions
// and RunRecordSave reload the main window's views. Without the flag, a save leaves the stored
// captions alone.
void frmRun::cmdEditCustomFieldNames_Click()
{
    m_customNamesEditing = true;
    for (QLabel* caption : CustomCaption)
        caption->hide();
    for (QLineEdit* box : txtCustomName)
        box->show();
}

// ---- The values of a save --------------------------------------------------------------

QVariant frmRun::FieldStoredValue(const RunField& field) const
{
    QWidget* control = FieldControl(field);
    // The kind decides which widget type the control is cast to, unchecked, so a catalogue entry's
    // kind must match its control. The number kinds leave the switch and share the code after it.
    switch (field.kind) {
    case RunFieldKind::Lookup: {
        auto* combo = static_cast<QComboBox*>(control);
        return combo->currentIndex() < 0 ? NullValue() : QVariant(ComboChosenKey(combo));
    }
    case RunFieldKind::YesNo:
        return SqlYesNo(static_cast<QCheckBox*>(control)->isChecked());
    case RunFieldKind::Lane:
        return ssoptLeft->isChecked() ? u"L"_s : u"R"_s;
    case RunFieldKind::Date: {
        const std::optional<QDate> date = DateRead(static_cast<QLineEdit*>(control)->displayText());
        // A date that cannot be read is stored as Null. RunRecordValidate refuses such a date
        // unless the mask is empty, so after that check Null means no date was entered.
        return date ? QVariant(date->toString(Qt::ISODate)) : NullValue();
    }
    case RunFieldKind::Time: {
        const std::optional<QTime> time = TimeRead(static_cast<QLineEdit*>(control)->displayText());
        // Stored on the 24-hour clock with seconds: 07:05 PM becomes 19:05:00.
        return time ? QVariant(time->toString(u"HH:mm:ss"_s)) : NullValue();
    }
    case RunFieldKind::Notes: {
        // Only the untouched placeholder counts as no notes: "<3 runs on
        // these tyres" is the racer's text.
        const QVariant notes = static_cast<NotesEdit*>(control)->notesValue(NotesPlaceholder());
        if (notes.metaType() == QMetaType::fromType<TextBytes>())
            return notes; // an unedited note that is not UTF-8, byte for byte
        return TextValue(notes.isNull() ? QString() : notes.toString());
    }
    case RunFieldKind::Text:
        // RunRecordLoad adds one blank to these texts when it shows them. The trim keeps that
        // blank out of the database, so loading and saving a run does not lengthen its texts.
        return TextValue(LongTextOf(static_cast<QLineEdit*>(control)).trimmed());
    case RunFieldKind::Number:
    case RunFieldKind::Number3:
    case RunFieldKind::Number4:
    case RunFieldKind::Derived:
        break;
    }
    const QString text = static_cast<QLineEdit*>(control)->text();
    // A Null number that was loaded as a single blank comes back as Null here, not as 0 and not as
    // an error.
    if (text.trimmed().isEmpty())
        return NullValue();
    // The throw reaches RecordWrite while it is still collecting values, before its transaction
    // starts, so a bad number leaves the database untouched.
    const std::optional<double> number = NumberStrict(text);
    if (!number)
        throw DataError(
            kErrBadNumber, kDataSource,
            u"%1 must be a number, not \"%2\"."_s.arg(LabelOrColumn(field), text.trimmed()));
    // Points are kept whole: under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    if (field.column == u"lPoints_val")
        return std::nearbyint(*number); // halves to the even neighbour
    return *number;
}

// ---- The save --------------------------------------------------------------------------

qint64 frmRun::RecordWrite(qint64 key)
{
    // Every value is read before anything is written.
    RunValues run;
    for (const RunField& field : RunFieldCatalogue())
        run.set(field.column, FieldStoredValue(field));
    std::array<QString, 6> captions;
    for (std::size_t i = 0; i < captions.size(); ++i)
        captions[i] = LongTextOf(txtCustomName[i]);
    const qint64 carId = ComboChosenKey(cboCars);
    // Key 0 asks for a new run; any other key must name a stored one. The caller gets back the key
    // the run has after the write.
    const bool adding = key == 0;

    Transaction work(gDb);
    if (adding) {
        // The car's base tune-up and nozzles as they are now, not as they
        // were when the window opened.
        if (const std::optional<Record> car = CarRead(gDb, carId))
            for (const QString& column : BaseTuneColumns() + NozzleColumns())
                run.set(column, TextValue(car->text(column).trimmed()));
        key = RunInsert(gDb, run);
    } else if (!RunUpdate(gDb, key, run)) {
        // An update that finds no run is an error and not a reason to insert one. Throwing skips
        // the commit, so no caption or tune-up change is kept either.
        throw DataError(kErrItemNotFound, kDataSource,
                        u"The run %1 is no longer in the database."_s.arg(key));
    }
    if (m_customNamesEditing)
        CustomCaptionsWrite(gDb, captions);
    // Editing an older run must not replace what is carried forward. With runs 41 and 42 stored,
    // saving 42 carries its values on and saving 41 does not.
    if (adding || RunNewestId(gDb) == key)
        CarryForwardSave(carId);
    // Counted for a new run only, or each later edit would count the same run again. The leading
    // :: is needed because the member function of the same name would hide the free one.
    if (adding)
        ::MaintenanceRunCount(gDb, carId);
    work.commit();
    return key;
}

bool frmRun::RunRecordSave(bool showMaintenance)
{
    // Read before the flags change below: the work after the commit still has to know whether this
    // save added the run.
    const bool adding = RecordAdd();
    const qint64 carId = ComboChosenKey(cboCars);
    qint64 key = 0;
    try {
        key = RecordWrite(adding ? 0 : RecordKey());
    } catch (const DataError& error) {
        // Rolled back: the window keeps the new run, its edits and its flags.
        DuplicateRecordCheck(error, {});
        return false;
    }
    // Committed: whatever fails from here on, the run is saved.
    SetRecordKey(key);
    // With the key set and the add mode off, the next save from this window updates this run
    // instead of inserting a second one.
    SetRecordAdd(false);
    SetDataChanged(false);
    m_weatherImported = false;
    // An exception in one of these steps skips the ones after it, so a failed grid update also
    // leaves out the maintenance reminder. The error is shown, and the result is still true.
    if (const std::optional<DataError> error = CatchUnexpected([&] {
            if (m_customNamesEditing && Main())
                Main()->ViewsLoad();
            MainGridAfterSave(key, adding);
            StatusRecordCount();
            if (adding) {
                // Must be set before the member MaintenanceRunCount runs, which looks up upcoming
                // maintenance for this car.
                m_maintenanceCarId = carId;
                MaintenanceRunsCounted(carId);
                MaintenanceRunCount(showMaintenance);
            }
        }))
        ErrorMessage(*error, QString());
    return true;
}

void frmRun::MainGridAfterSave(qint64 key, bool added)
{
    // Only the list the window was opened from takes the row.
    MainWindowLink* main = Main();
    if (!main || main->CurrentView() != m_viewId)
        return;
    DataGrid* grid = main->MainGrid();
    if (grid->columnCount() == 0)
        return;
    // Read back from the database, so the row shows the run as stored and not as typed.
    const std::optional<Record> run = RunRead(gDb, key);
    if (!run)
        return;
    const QString text = GridRowTextBuild(gDb, grid->columns(), *run);
    // A new run becomes the grid's only selected row and its current one. An edited run is
    // replaced where it stands; if the grid does not list it, nothing changes and the notes are
    // not refreshed.
    if (added) {
        const int row = grid->addRow(text);
        grid->clearSelection();
        grid->addSelectedRow(row);
        grid->setCurrentRow(row);
    } else if (grid->findRow(key)) {
        grid->replaceRow(key, text);
    } else {
        return;
    }
    main->NotesShow();
}

// ---- Maintenance ---------------------------------------------------------------------------

void frmRun::MaintenanceRunCount(bool showAlert)
{
    // Cleared first, so a car with nothing upcoming does not keep an earlier reminder waiting.
    m_maintenancePending = false;
    if (!MaintenanceUpcomingExists(gDb, m_maintenanceCarId))
        return;
    if (showAlert)
        MaintenanceAlertShow();
    else
        m_maintenancePending = true;
}

void frmRun::MaintenanceAlertShow()
{
    // Asked again here because a pending reminder can be shown later, when the maintenance may no
    // longer be due. Car 0 shows nothing.
    if (m_maintenanceCarId != 0 && MaintenanceUpcomingExists(gDb, m_maintenanceCarId))
        MaintenanceReminderShow(m_maintenanceCarId);
}

// ---- The tune-up hand-off ------------------------------------------------------------------

void frmRun::btnTuneUpSetup_Click(int index)
{
    Q_UNUSED(index) // both buttons do the same
    if (RecordAdd()) {
        // A new run has no key to hand over until it is stored. Cancel, or a save that fails, ends
        // the click here with the entries still in the window.
        MsgRequest question;
        question.text = u"The Run information you've entered so far must be saved before "
                        "continuing.  Save it now?"_s;
        question.title = u"Loading Tune-Up Setup Window"_s;
        question.buttons = MsgButtons::OkCancel;
        if (MsgShow(question) != MsgResult::Ok || !RunFormSave(false))
            return;
    }
    // The stored run as stored, with its own car: edits not saved stay here.
    const qint64 runId = RecordKey();
    // After a save just made above, RecordKey() is already the new run's key, set by
    // RunRecordSave.
    const std::optional<Record> run = RunRead(gDb, runId);
    if (!run)
        return;
    TuneUpDefaultWindow* tuneUp = TuneUpDefaultInstance();
    if (!tuneUp)
        return;
    tuneUp->CarIdBox()->setText(QString::number(run->key(u"lCar_id"_s)));
    tuneUp->PreShow(1, runId);
    TuneUpDefaultShow(tuneUp, Main() ? Main()->MainWidget() : this);
}
