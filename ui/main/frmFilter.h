#pragma once

#include <QHash>
#include <QStringList>
#include <QWidget>

class DataGrid;
class QLabel;
class QPushButton;
class QSplitter;
class frmMain;

// The run filter window "Filter Run Data": one condition row for each column
// of the run grid, seeded from the grid's current run. The user ticks the rows
// to use, picks an operator, edits the values and applies them as the main
// window's run filter. Opened by pressing the main toolbar's filter tool,
// modeless and owned by the main window; every opening starts afresh.
class frmFilter : public QWidget {
    Q_OBJECT
public:
    explicit frmFilter(QWidget* owner);

protected:
    void showEvent(QShowEvent* event) override;
    // Form_QueryUnload: never refuses; the filter tool shows pressed exactly
    // while a filter is in force.
    void closeEvent(QCloseEvent* event) override;

private:
    // Seeds the rows from the run grid's columns and current run.
    void Form_Load();
    void sscmdApply_Click();
    void sscmdReset_Click();
    void ssdbgFilter_Change(int row, int column);
    void ssdbgFilter_ComboDropDown(int row, int column);
    void ssdbgFilter_ComboCloseUp(int row, int column);
    void FilterHelpShow();
    void OperatorLegendShow();
    // Apply's end: the window closes, and the run grid is loaded again when
    // the filter in force changed, so that it always shows what its caption says.
    void FilterHandOver(bool gridFollows);
    QString cell(int row, const QString& column) const;

    frmMain* m_main;
    // The next showing is an opening: the rows are seeded again.
    bool m_fresh = true;
    // The names of each look-up column, offered in its value cell.
    QHash<QString, QStringList> m_lookupNames;

    QSplitter* splFilter = nullptr;
    DataGrid* ssdbgFilter = nullptr;
    QLabel* lbMessage = nullptr;
    QPushButton* sscmdApply = nullptr;
    QPushButton* sscmdReset = nullptr;
    QPushButton* sscmdClose = nullptr;
};
