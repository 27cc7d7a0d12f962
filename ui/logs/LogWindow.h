#pragma once

#include "ui/common/ModalDialog.h"
#include "ui/common/RecordWindow.h"

#include <QDate>
#include <QHash>
#include <QList>

#include <functional>
#include <optional>

class DataGrid;
class Database;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolBar;

// The frame of the two log windows (maintenance and expenses): a grid of the
// records the filter tools let through, above an edit area that holds one
// record. The record pattern (toolbar by tool id, the three flags, change
// marking, new, save by tool, closing question, printing) is RecordWindow's;
// this adds what a log has:
//
//  - the band "Standard" ends with the date filters "Show dates from"
//    ID_efDateFrom "to" ID_efDateTo; a band "Filter" holds the window's
//    filter combos (FilterComboAdd). A combo the user chooses from, or a
//    date filter the user leaves, refills the grid; choices made by code
//    never do;
//  - the frame's controls: the grid's caption lblGridCaption above the grid
//    and the edit area SSPanel1 under it, headed by the bold label
//    lbLabel(0);
//  - the grid in place of the record list: column 0 holds the key. Choosing
//    another row with edits pending asks "Different <Line> Line Selected"
//    (Yes saves first and stays when that fails, No drops the edits, Cancel
//    keeps the row), once for each row the user picks, before the grid
//    moves: the grid only ever shows the row of the record shown (the focus
//    coming to it picks nothing). A row without a key cannot be chosen. After a save the grid is
//    filled again and the saved record stays shown, its row selected, or no row when the filters
//    leave it out;
//  - delete: the question "Delete The <caption> Record For (<name>)", the
//    store's rule asked again inside the delete, then the row after the
//    deleted one (the last row when it was the last; DeleteNextKey), or a
//    new record when none is left;
//  - the user coming back to the window moves the focus to its first field
//    and nothing more: the edits and their flag stay. A box or dialog of the
//    program closing over it leaves the focus where it was.
//
// How to write one (frmMaintenance shows each step):
//
//   frmExpense::frmExpense(QWidget* owner)
//       : LogWindow(owner, {u"frmExpense"_s, u"Expense"_s, 760}, u"Expense"_s,
//                   {ExpenseDeleteAllowed, ExpenseDelete})
//   {
//       MAKE_CONTROL(ssdbgExpenses, FormBody());
//       LogFrameBuild(ssdbgExpenses, caption, {u"Edit Area ..."_s, u"Date:"_s, ...});
//       // the fields with MAKE_CONTROL on SSPanel1, laid out with lbLabel; then
//       DeleteNameSet(cboExpenseCategory);
//       efCategory = FilterComboAdd(u"ID_efprompt4"_s, u"Category:"_s,
//                                   u"ID_efCategory"_s, tip);
//       ActivationFocusSet(mebExpense_dt);
//       FieldWatch(...); ComboWatch(cboCar, ...);
//       LogLoad(); // last
//   }
//
// and the overrides: GridFill (rows and caption from the filters, read with
// FilterDate and FilterKey), ListsFill (edit combos, and the filter combos
// with FilterFill), and RecordWindow's RecordFieldsLoad, RecordFieldsClear,
// RecordValidate and RecordWrite; CaptionSet for a caption of its own.
class LogWindow : public RecordWindow {
    Q_OBJECT
public:
    ~LogWindow() override;

    // A filter combo was chosen: the grid is filled again, unless code is
    // setting the filters.
    void atbToolBar_CtlClick(const QString& id);
    // A date filter was left: its text becomes mm/dd/yyyy, or empty when it
    // is no date, and the grid is filled again.
    void atbToolBar_ToolLostFocus(const QString& id);

    DataGrid* Grid() const { return m_grid; }

    QToolBar* atbFilter = nullptr;
    QLineEdit* efDateFrom = nullptr; // "ID_efDateFrom"
    QLineEdit* efDateTo = nullptr;   // "ID_efDateTo"
    QLabel* lblGridCaption = nullptr;
    QFrame* SSPanel1 = nullptr;
    QList<QLabel*> lbLabel;

protected:
    // The data functions of the log's records.
    struct LogStore {
        bool (*deleteAllowed)(Database& db);
        // Asks the rule again inside its transaction: false, nothing deleted,
        // when it forbids the delete now.
        bool (*deleteWrite)(Database& db, qint64 key);
    };

    // selectionWord: "Maintenance" asks "Different Maintenance Line Selected".
    LogWindow(QWidget* owner, RecordKind kind, const QString& selectionWord, LogStore store);

    // ---- What the window hands the frame, before LogLoad ----------------------
    // Makes the caption, with its text, above the grid and the edit area
    // under it with a label of each text (lbLabel(0) bold, the area's
    // heading); the window lays its fields and the labels out on SSPanel1.
    void LogFrameBuild(DataGrid* grid, const QString& caption, const QStringList& labels);
    // The edit-area combo whose text names the record in the delete question.
    void DeleteNameSet(QComboBox* field);
    // A labelled combo on the band "Filter", fixed list; returns the combo.
    QComboBox* FilterComboAdd(const QString& promptId, const QString& prompt, const QString& id,
                              const QString& tip = {});
    // The field that takes the focus whenever the window becomes active.
    void ActivationFocusSet(QWidget* field);
    // An edit-area combo: choosing another entry counts as an edit, Enter
    // moves on, typing completes from the list; leaving it with a text that
    // names no entry in full runs `left` (the maintenance window chooses the
    // first entry).
    void ComboWatch(QComboBox* combo, std::function<void(QComboBox*)> left);

    // Called last by the window's constructor: the grid, the lists, the first
    // row's record shown (a new record for an empty grid).
    void LogLoad();

    // ---- What the window does ------------------------------------------------
    // Adds the rows the filters let through and sets the caption; the frame
    // has emptied the grid. Throws DataError.
    virtual void GridFill() = 0;
    // Fills the edit-area combos and the filter combos (their first entry
    // selected). Throws DataError.
    virtual void ListsFill() = 0;
    // The record to show once the one of `key` is deleted, chosen before
    // the delete: the row after it; 0 for the last row of the grid filled
    // again.
    virtual qint64 DeleteNextKey(qint64 key) const;

    // ---- The frame's steps, for the window's own commands ---------------------
    // Empties and fills the grid; the shown record's row is selected again
    // when it is listed. A database error is reported; the grid stays empty.
    void FillGrid();
    // The date a date filter holds; none for no date.
    static std::optional<QDate> FilterDate(const QLineEdit* tool);
    // The key of the chosen entry of a filter combo; 0 for none.
    static qint64 FilterKey(const QComboBox* combo);
    // Sets a filter combo's entry by code: no refill.
    void FilterSelect(QComboBox* combo, int index);
    // Fills a filter combo: `all` first with the key 0 (none when empty),
    // then the entries (a long name shows its beginning); the first one
    // selected by code.
    void FilterFill(QComboBox* combo, const QString& all, const QList<ListEntry>& entries);
    // Shows the entry of the key in an edit-area combo (none when no entry
    // has it); a choice that is no edit.
    static void ComboShow(QComboBox* combo, qint64 key);
    // Shows the stored record of the key, and the grid takes the focus, as
    // after every load of a record; false when it is not there.
    bool RecordLoad(qint64 key);
    void GridFocus();
    // Selects the row of the key, without loading; no row when none holds it.
    void GridSelectKey(qint64 key);
    // The key in column 0 of the row; 0 when it holds none.
    qint64 GridRowKey(int row) const;

    void RecordDelete(qint64 key) override;
    bool RecordDeleteAllowed(qint64 key) override;
    bool RecordDeleteWrite(qint64 key) override;
    // The grid is filled again after a save, with the saved record's row
    // selected; a window that overrides this calls it first.
    void MainWindowAfterSave() override;
    void CaptionSet() override;
    void FirstActivation() override;
    void RecordRefresh() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The racer picked the row: asked about when there are edits, then shown.
    void ssdbg_SelChange(int row);
    void ToolsAdd();
    QString DeleteQuestion() const;

    QString m_selectionWord;
    LogStore m_store;
    DataGrid* m_grid = nullptr;
    QComboBox* m_deleteName = nullptr;
    QWidget* m_activationFocus = nullptr;
    ActivationWatch m_activation{this};
    bool m_filterLoading = false;
    QHash<QComboBox*, std::function<void(QComboBox*)>> m_comboLeft;
};
