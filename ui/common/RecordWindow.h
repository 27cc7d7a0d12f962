#pragma once

#include "data/ToolbarLists.h"
#include "ui/common/MainWindowLink.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <optional>

class Database;
class QAbstractButton;
class QAction;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPlainTextEdit;
class QPoint;
class QSplitter;
class QToolBar;

// The record window: one pattern for the car, event, track and run windows
// (and the frame of the maintenance and expense windows). A record window
// derives from RecordWindow and brings only its own fields, rules and record
// functions; the base does the rest, the same way in every window:
//
//  - the record toolbar: one QAction per tool id (its objectName), shared by
//    the band "Standard" and the menus "&File", "&Edit" and "&Help", and one
//    dispatcher, atbToolBar_ToolClick(id), which code may call as a click;
//  - the three flags DataChanged, ShowMode (the window's own code is filling
//    the fields, so their changes are no edits) and RecordAdd (the fields
//    hold a new record);
//  - change marking: an edit of a watched field sets DataChanged, turns that
//    field red (notes boxes keep their colour) and turns the three save
//    tools on, for good;
//  - the record list: filled sorted without case, the first entry shown on
//    opening, a new record when the table is empty; Delete and Insert on it;
//    choosing another entry while there are edits asks "Different <Record>
//    Selected" (Yes saves first and stays put when that fails, No discards,
//    Cancel keeps the record); nothing of the old record survives a switch;
//  - new, save by tool (validate, write, list entry at its sorted place,
//    main window, delete tool, colours), delete (rule asked again, question,
//    dependants, list, main window) and the delete tool's rule;
//  - closing: the "Form Unload" prompt when there are edits, then the
//    windows it owns; the window is deleted, so the next opening starts
//    afresh, and the main window gets the focus;
//  - activation: the list takes the focus on the first one; later ones,
//    when there are no edits, read the list and the shown record again, so
//    that what another window wrote is not saved over.
//
// How to write one (frmCar shows each step):
//
//   class frmEvent : public RecordWindow {
//   public:
//       explicit frmEvent(QWidget* owner)
//           : RecordWindow(owner, {u"frmEvent"_s, u"Event"_s, 730, u"("_s, u")"_s,
//                                  StandardBand(),
//                                  {u"tblEvents"_s, u"lEvent_id"_s, u"sEvent_nm"_s,
//                                   EventDeleteAllowed, EventDelete, MainList::Events}})
//       {
//           // controls with MAKE_CONTROL; the list and the panes beside it
//           // with ListPanesBuild, the order of Tab with TabOrderSet; then:
//           RecordListSet(lstEvents);
//           NameBoxSet(txtEvent_nm);
//           FieldWatch(txtEvent_nm, {.properCase = true});
//           FieldWatch(rtbEventNotes_tx);
//           FormLoad(); // last: shows the first event, or a new one
//       }
//       void EventRecordDelete() { RecordDelete(RecordKey()); } // what the main window calls
//   protected:
//       bool RecordFieldsLoad(qint64 key) override;  // read, then fill; false when no row
//       void RecordFieldsClear() override;           // the fields of a new record
//       bool RecordValidate() override;              // DataEntryErrorShow on the first bad field
//       qint64 RecordWrite(qint64 key) override;     // data/ function, one transaction; 0: add
//   };
//
// and one line in frmMain's window opening table. The record list, the
// delete and the main window's list come from the kind's RecordStore; a
// window without one (the run window) overrides RecordListRead,
// RecordDeleteAllowed, RecordDeleteWrite and the MainWindowAfter steps. Fields load inside
// ShowMode, which the base sets around RecordFieldsLoad and RecordFieldsClear; every text shows
// with one trailing blank (FieldText) and notes through NotesText/NotesValue. The data functions
// throw DataError; the base reports it (a broken unique key as "Duplicates Existing Record, Cannot
// Save") and leaves the fields as typed. Once the write is committed the record counts as saved: a
// later failure (the list, the main window) is reported on its own.
//
// A window that differs overrides the step: the run window has no list
// (FormLoad then shows nothing; it calls RecordShow or RecordNew itself),
// sets no caption (CaptionSet), has its own first activation, refresh and
// delete, and its own band (RecordKind::standardBand).
class RecordWindow : public QWidget {
    Q_OBJECT
public:
    ~RecordWindow() override;

    bool DataChanged() const { return m_dataChanged; }
    void SetDataChanged(bool value) { m_dataChanged = value; }
    bool ShowMode() const { return m_showMode; }
    void SetShowMode(bool value) { m_showMode = value; }
    bool RecordAdd() const { return m_recordAdd; }
    void SetRecordAdd(bool value) { m_recordAdd = value; }

    // The key of the record the fields show; 0 while they hold a new one.
    qint64 RecordKey() const { return m_key; }

    // Runs the command of a tool, as a click on it does. Tools without a
    // command, and unknown ids, do nothing.
    virtual void atbToolBar_ToolClick(const QString& id);
    // Shows the pop-up menu of "ID_Previous" or "ID_Next" at the position.
    void atbToolBar_ToolDropDown(const QString& id, const QPoint& position);
    // A tool by its id; null for none.
    QAction* Tool(const QString& id) const;

    QMenuBar* mnuBar = nullptr;
    QToolBar* atbToolBar = nullptr;

protected:
    // Where the records of a listed window are kept.
    struct RecordStore {
        QString table;      // "tblCars": the record list, key and name
        QString keyColumn;  // "lCar_id"
        QString nameColumn; // "sCar_nm"
        // The delete rule.
        bool (*deleteAllowed)(Database& db, qint64 key) = nullptr;
        // Deletes the record and its dependants in one transaction, asking
        // the rule again inside it: false, nothing deleted, when it forbids
        // the delete now.
        bool (*deleteWrite)(Database& db, qint64 key) = nullptr;
        // The main window's list of these records, kept in step.
        std::optional<MainList> mainList;
    };

    // What tells one record window from another.
    struct RecordKind {
        QString formName;   // the window's objectName: "frmCar"
        QString recordWord; // " - Car" in the caption, "Different Car Selected"
        int helpContextId = 0;
        // Around the name in the delete question: 'My Car' or (Spring Meet).
        QString deleteQuoteOpen = QStringLiteral("'");
        QString deleteQuoteClose = QStringLiteral("'");
        // The tool ids of the band "Standard" in order, an empty id for a separator.
        QStringList standardBand = StandardBand();
        RecordStore store = {};
    };
    static QStringList StandardBand();

    RecordWindow(QWidget* owner, RecordKind kind);

    // The area under the toolbar; the window lays its list and fields out on it.
    QWidget* FormBody() const { return m_body; }
    // Puts the panes (the record list first) side by side into the splitter,
    // which fills the body: their widths in twips; no pane can be collapsed.
    void ListPanesBuild(QSplitter* splitter, const QList<QWidget*>& panes,
                        const QList<int>& widths);
    // Tab and Enter move on in this order.
    void TabOrderSet(const QList<QWidget*>& order);
    // A length in twips, 1440 to the inch, in the widget's pixels.
    static int Twips(const QWidget* widget, int twips);

    // ---- What the window hands the pattern, before FormLoad --------------------
    void RecordListSet(QListWidget* list);
    // The record's name: the caption, the list entry, the focus of New.
    void NameBoxSet(QLineEdit* box);
    struct FieldRules {
        bool properCase = false;  // proper case when the field is left
        bool enterMovesOn = true; // Enter moves to the next field
        bool selectAll = true;    // the whole text is selected on entering
    };
    // Fields whose edits count: text boxes, notes boxes, check boxes.
    void FieldWatch(QLineEdit* box, FieldRules rules);
    void FieldWatch(QLineEdit* box) { FieldWatch(box, FieldRules{}); }
    void FieldWatch(QPlainTextEdit* notes);
    // A multi-line text box (an address): marked red like a text box, Enter
    // a line break in it.
    void FieldWatch(QPlainTextEdit* box, FieldRules rules);
    void FieldWatch(QAbstractButton* check);

    // Called last by the window's constructor: edit tools, the list, and the
    // first entry shown (a new record when there is none).
    void FormLoad();

    // ---- What the window does for its own record ---------------------------
    // The stored records of the list, key and name: the store's table.
    virtual QList<ListEntry> RecordListRead();
    // Reads the record and fills the fields; false, with the fields as they
    // were, when there is no such record. Runs inside ShowMode.
    virtual bool RecordFieldsLoad(qint64 key) = 0;
    // Empties the fields for a new record. Runs inside ShowMode.
    virtual void RecordFieldsClear() = 0;
    // Checks the fields; on the first bad one shows why and puts the focus there.
    virtual bool RecordValidate() = 0;
    // Writes the fields in one transaction, adding when key is 0; returns the
    // record's key. Throws DataError.
    virtual qint64 RecordWrite(qint64 key) = 0;
    // The delete rule (the store's), and the delete (RecordStore::deleteWrite).
    virtual bool RecordDeleteAllowed(qint64 key);
    virtual bool RecordDeleteWrite(qint64 key);
    // A stored name as the name box shows it: with one trailing blank.
    virtual QString NameShown(const QString& stored) const;
    // Brings the main window's list up to date after a save or a delete.
    virtual void MainWindowAfterSave();
    virtual void MainWindowAfterDelete(qint64 key);

    // ---- The pattern's steps, for the window's own commands ------------------
    // Loads a stored record and shows it (list entry, caption, delete tool);
    // "Record id <key> NOT Found" and false when it is not there.
    bool RecordShow(qint64 key, bool focusList = true);
    // "ID_New": saves first when there are edits, else clears for a new record.
    virtual void RecordNew();
    // "ID_Save", "ID_SaveandClose", "ID_SaveandNew": saves, then closes or
    // starts a new record.
    virtual void RecordSaveByTool(const QString& id);
    // Validate, save, delete tool, colours; true when all went through.
    bool FormSave();
    // Writes the record and brings list and main window up to date.
    bool RecordSave();
    // Confirms and deletes the record of that key (the shown one, or another
    // of the list), then shows the next.
    virtual void RecordDelete(qint64 key);
    // The delete tool for the shown record; off for a new one.
    void DeleteToolSetup();
    // A window that saves by its own steps: the fields now show the stored
    // record of that key, as they were typed.
    void SetRecordKey(qint64 key) { m_key = key; }
    // Counts an edit of the control.
    void ActiveControlChangeMark(QWidget* control);
    // Turns the three save tools over together.
    void SaveToolsToggle();
    // "<name> - <Record>", "New - <Record>" for no name.
    virtual void CaptionSet();
    virtual void FirstActivation();
    // Reads the list and the shown record again (no edits pending).
    virtual void RecordRefresh();

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ToolsBuild();
    void lstRecords_Click();
    void lstRecords_KeyDown(int key);
    void Form_Activate();
    bool Form_QueryUnload();
    void Form_Unload();
    void RecordNewState();
    void RecordNotFound(qint64 key);
    void RecordInUse(qint64 key);
    void ListFromEntries(const QList<ListEntry>& entries);
    // Selects the record's entry without a click; 0 leaves no entry selected.
    void ListQuietSelect(qint64 key);
    // The field being typed in is left, as a click elsewhere would; returns it.
    QWidget* FieldLeave();

    RecordKind m_kind;
    bool m_dataChanged = false;
    bool m_showMode = false;
    bool m_recordAdd = false;
    bool m_activated = false;
    qint64 m_key = 0;
    int m_rowAtPress = -1;
    QWidget* m_body = nullptr;
    QListWidget* m_list = nullptr;
    QLineEdit* m_nameBox = nullptr;
    QList<QLineEdit*> m_enterBoxes;
};

// A stored text as a field shows it: with one trailing blank.
QString FieldText(const QString& stored);

// "<Type notes here>": what an empty notes box shows.
QString NotesPlaceholder();
// What a notes box shows for the stored notes: the text and one blank, or
// the placeholder when there are none.
QString NotesText(const QString& stored, const QString& placeholder = NotesPlaceholder());
// What a notes box stores: Null for blanks only or the untouched
// placeholder; otherwise the text without blanks around it, exactly as typed
// ("<3 runs on these tyres" included).
QVariant NotesValue(const QString& text, const QString& placeholder = NotesPlaceholder());

// A failed check of a field: the text with the critical icon under "Data
// Entry Error", then the focus on the field.
void DataEntryErrorShow(const QString& text, QWidget* field);
