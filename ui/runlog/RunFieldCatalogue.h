#pragma once

#include <QString>
#include <QStringList>

#include <span>

// The run window's fields as one table: for every control the tblRuns column
// it shows, the kind of value it holds, the column group it belongs to and
// where it sits. The window builds and lays out its controls from it; the
// load, the save, the carry-forward and the entry rules work from it too.

// The four panes of the window's splitter: three panels and the setup tabs.
enum class RunArea { Summary, RunResults, Weather, Setup };

// How a field is entered, shown and stored.
enum class RunFieldKind {
    Lookup,  // combo box; the id is the selected entry's key
    Number,  // text box; digits, a point and a minus sign, not padded
    Number3, // text box; at most three decimals, padded to three on leaving
    Number4, // the same with four decimals
    Derived, // text box the program fills: read-only, out of the tab order
    Date,    // masked box, mm/dd/yyyy
    Time,    // masked box, hh:mm AM
    YesNo,   // check box
    Lane,    // one of the two exclusive lane options (one row each, one column)
    Text,    // free text, stored trimmed
    Notes,   // plain-text box; a text starting with "<" counts as empty
};

// The shared column groups; None for the run's own identity columns.
enum class RunColumnGroup { None, TimeSlip, Weather, Setup, Custom };

struct RunField {
    QString control; // the control's name; a control array's name without index
    int index;       // the element of a control array; -1 for a single control
    QString column;  // the tblRuns column
    RunFieldKind kind;
    RunColumnGroup group;
    RunArea area;
    int tab;         // the setup tab (0 "&Notes" … 7 "Custom Fields"); -1 on a panel
    QString frame;   // the objectName of the 3-D frame around it; empty for none
    QString label;   // the label before it; empty for none
    QString unit;    // the unit label after it; empty for none
    QString caption; // the control's own text (the lane options); empty for none
    // The control's objectName: "txtTemp", or "txtJet(0)" for an array element.
    QString objectName() const;
};

// Every field of the window, panel by panel, then tab by tab.
std::span<const RunField> RunFieldCatalogue();
// The field of a control's objectName, or of a column; null for none. The
// lane's column gives its left option.
const RunField* RunFieldByName(const QString& objectName);
const RunField* RunFieldByColumn(const QString& column);

// The panels: objectName and caption, in the order of RunArea.
struct RunPanel {
    QString name;
    QString caption;
};
std::span<const RunPanel> RunPanels(); // Summary, RunResults, Weather

// The captions of the eight setup tabs, in order.
const QStringList& RunSetupTabCaptions();

// The 3-D frames inside the setup tabs.
struct RunFrame {
    QString name;
    QString caption;
    int tab;
};
std::span<const RunFrame> RunFrames();

// The run window's stores of the car's base tune-up and nozzle sizes, which
// have no control: their columns, in the order the stores hold them.
const QStringList& CarriedBaseTuneColumns(); // six texts
const QStringList& CarriedNozzleColumns();   // hat, blower, manifold, head: 4 x 8 texts
