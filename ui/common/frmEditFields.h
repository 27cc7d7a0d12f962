#pragma once

#include <QDialog>

class DataGrid;
class QPushButton;

// "Edit Fields": the column catalogue as a table, one line per catalogue row
// of every list, where the user changes a column's header, display format,
// data type, alignment and width. A changed line is written when the cursor
// leaves it and when the window closes; a value the grid could not use is
// refused with the reasons and the line gets its stored values back. Opened
// modal by the view editor's "&Edit Fields".
class frmEditFields : public QDialog {
    Q_OBJECT
public:
    explicit frmEditFields(QWidget* parent = nullptr);

    void done(int result) override;

private:
    void Form_Load();
    // The grid's bound-mode writer for one line.
    void RowWrite(int row);
    void RowShow(int row, const struct CatalogueRow& stored);

    DataGrid* ssdbgEditFields = nullptr;
    QPushButton* sscmdOk = nullptr;
};
