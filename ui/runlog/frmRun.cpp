/*
 * Builds the window in which one run is entered, and carries that run from loading to saving,
 * deleting or closing. The controls are made from the field catalogue under fixed object names,
 * and the members are then bound to them by those names, so catalogue, names and members have to
 * agree. Loading either shows a stored run or starts a new one from the car's carried values, and
 * clears the changed flag at the end. Saves by tool and the save offered on closing both go
 * through RunFormSave. While the window is open it locks the main window's choice of run.
 * RunWindowOpener gives the main window access and replaces an open window only once that one has
 * agreed to close.
 */
#include "ui/runlog/frmRun.h"

#include "calc/NumberText.h"
#include "data/Message.h"
#include "data/RecordRead.h"
#include "data/RunGrid.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/Controls.h"
#include "ui/common/DataGrid.h"
#include "ui/common/Edition.h"
#include "ui/common/EntryHelpers.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/GridHelpers.h"
#include "ui/common/ListHelpers.h"
#include "ui/common/NotesView.h"
#include "ui/common/RecordServices.h"
#include "ui/runlog/RunFieldCatalogue.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTabWidget>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Back colours of the boxes the program fills.
const QColor kDerivedWeatherBack(192, 224, 240); // light blue
const QColor kIntervalBack(255, 192, 192);       // light red

// The run window's band "Standard".
QStringList RunStandardBand()
{
    return {u"ID_SaveandClose"_s, u"ID_SaveandNew"_s, QString(),     u"ID_Print"_s, QString(),
            u"ID_Cut"_s,          u"ID_Copy"_s,       u"ID_Paste"_s, QString(),     u"ID_Delete"_s};
}

// The label of a field is named after its control: txtTemp's is lblTemp.
QString LabelName(const RunField& field)
{
    // Only the first matching prefix is cut. An array element gets its index back at the end, so
    // txtJet with index 0 gives lblJet(0).
    QString rest = field.control;
    for (const QString& prefix : {u"txt"_s, u"cbo"_s, u"meb"_s, u"rtb"_s, u"ssopt"_s, u"SSChk"_s})
        if (rest.startsWith(prefix)) {
            rest = rest.mid(prefix.size());
            break;
        }
    const QString name = u"lbl"_s + rest;
    return field.index < 0 ? name : ControlName(name, field.index);
}

// Each interval box of the time slip and the two marks it subtracts.
struct IntervalMarks {
    const char16_t* box;
    const char16_t* earlier;
    const char16_t* later;
};
// An eighth of a mile is 660 feet and a quarter mile 1320, so the 18Mile and 14Mile marks bound
// the intervals named by those distances. FieldsWatch leaves these boxes alone, and ControlsBuild
// uses the marks to place them.
constexpr IntervalMarks kIntervalMarks[] = {
    {u"txt60to330foot_et", u"txt60Foot_et", u"txt330Foot_et"},
    {u"txt330to660foot_et", u"txt330Foot_et", u"txt18Mile_et"},
    {u"txt660to1000foot_et", u"txt18Mile_et", u"txt1000Foot_et"},
    {u"txt1000to1320foot_et", u"txt1000Foot_et", u"txt14Mile_et"},
};

// Null when the box is not one of the table's intervals. ControlsBuild asserts on that, so a new
// derived time-slip field needs an entry in the table as well as in the catalogue.
const IntervalMarks* IntervalMarksOf(const QString& box)
{
    for (const IntervalMarks& marks : kIntervalMarks)
        if (box == marks.box)
            return &marks;
    return nullptr;
}

// These arrays are laid out two elements to a row; other fields take a grid row of their own.
bool TwoColumnArray(const RunField& field)
{
    return field.control == u"txtJet" || field.control == u"txtSquirters" ||
           field.control == u"txtPowerValves";
}

// The palette is copied, changed and set again because a widget's palette can't be altered in
// place. Base is the role a line edit paints its background with.
void BackColourSet(QWidget* control, const QColor& colour)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, colour);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

// Looks through all descendants for both the type and the object name. With no match the member
// stays null, and the assertion names the missing control in builds that keep assertions.
template<typename T> void Bind(QWidget* window, T*& member, const QString& name)
{
    member = window->findChild<T*>(name);
    Q_ASSERT_X(member, "frmRun", qPrintable(name));
}

// The elements are looked up as name(0) to name(N-1), so the array's size in the class must match
// the number of elements in the catalogue.
template<typename T, std::size_t N>
void BindArray(QWidget* window, std::array<T*, N>& members, const QString& name)
{
    for (std::size_t i = 0; i < N; ++i)
        Bind(window, members[i], ControlName(name, static_cast<int>(i)));
}

// The member's own name is turned into the object name to look for. Renaming a member therefore
// breaks the binding unless the catalogue entry, or the name given when the control is built,
// changes too.
#define BIND(member) Bind(this, member, QStringLiteral(#member))
#define BIND_ARRAY(member) BindArray(this, member, QStringLiteral(#member))

} // namespace

frmRun::frmRun(MainWindowLink* main, const RunWindowRequest& request)
    : RecordWindow(main ? main->MainWidget() : nullptr,
                   {u"frmRun"_s, u"Run"_s, 720, u"("_s, u")"_s, RunStandardBand()})
    , m_main(main)
    , m_mainWidget(main ? main->MainWidget() : nullptr)
{
    // The main window names the window before it loads.
    setWindowTitle(request.caption);
    // The order matters: binding needs the built controls, and the watches and entry rules need
    // the bound members. Loading comes last, when the whole form is in place.
    ControlsBuild();
    ControlsBind();
    SaveControlsBuild();
    FieldsWatch();
    WeatherWatch();
    EntryRulesInstall();
    Form_Load(request);
}

frmRun::~frmRun() = default;

// Searches by name on each call and returns null when no control has that name.
QWidget* frmRun::FieldControl(const RunField& field) const
{
    return findChild<QWidget*>(field.objectName());
}

// ---- The layout ------------------------------------------------------------------

void frmRun::ControlsBuild()
{
    // Panels on top, setup tabs below. First every panel, tab and frame gets a grid under a key,
    // then the catalogue is walked once and each field is put into the grid its key selects. The
    // catalogue's order is thus the order of the rows.
    MAKE_CONTROL(SSSplitter1, Qt::Vertical, FormBody());
    SSSplitter1->setChildrenCollapsible(false);
    MAKE_CONTROL(SSSplitter2, Qt::Horizontal, SSSplitter1);
    SSSplitter2->setChildrenCollapsible(false);
    // The order has to follow RunPanels(), which is the order of RunArea: summary, run results,
    // weather. A field's area is later used as an index into the same list, so a swap here would
    // bind a member to the wrong panel.
    QGroupBox** panels[] = {&SSPanel7, &SSPanel5, &SSPanel6};
    for (std::size_t i = 0; i < std::size(panels); ++i) {
        const RunPanel& panel = RunPanels()[i];
        *panels[i] = NewControl<QGroupBox>(panel.name, panel.caption, SSSplitter2);
        SSSplitter2->addWidget(*panels[i]);
    }
    MAKE_CONTROL(sstabSetup, SSSplitter1);
    SSSplitter1->addWidget(SSSplitter2);
    SSSplitter1->addWidget(sstabSetup);
    // Extra height goes to the setup tabs; the panels above keep theirs.
    SSSplitter1->setStretchFactor(0, 0);
    SSSplitter1->setStretchFactor(1, 1);

    // Every place a field can stand, each with its grid of rows. A field
    // takes `step` grid rows: the run results take two, so an interval box
    // can start half-way down one mark's row and end half-way down another's.
    struct Place {
        QWidget* widget = nullptr;
        QGridLayout* grid = nullptr;
        int row = 0;
        int step = 1;
    };
    QHash<QString, Place> places;
    // Column 0 holds labels, column 1 the controls and column 2 the units, so only column 1 is
    // stretched when the place gets wider.
    const auto placeNew = [&](const QString& key, QWidget* widget, int step = 1) {
        auto* grid = new QGridLayout(widget);
        grid->setColumnStretch(1, 1);
        places.insert(key, {widget, grid, 0, step});
    };
    placeNew(SSPanel7->objectName(), SSPanel7);
    placeNew(SSPanel5->objectName(), SSPanel5, 2);
    placeNew(SSPanel6->objectName(), SSPanel6);
    // The first grid row of each field of the run results.
    QHash<QString, int> resultRows;

    // The tabs: a column of loose fields, then the frames side by side.
    QList<QWidget*> pages;
    // These lists run parallel to the pages and are indexed by tab number.
    QList<QHBoxLayout*> pageRows;
    QList<QVBoxLayout*> pageColumns;
    for (int tab = 0; tab < RunSetupTabCaptions().size(); ++tab) {
        auto* page = NewControl<QWidget>(ControlName(u"sstabSetupPage"_s, tab), sstabSetup);
        sstabSetup->addTab(page, RunSetupTabCaptions().at(tab));
        auto* column = new QVBoxLayout(page);
        auto* row = new QHBoxLayout;
        column->addLayout(row);
        auto* loose = NewControl<QWidget>(ControlName(u"pnlSetupFields"_s, tab), page);
        // Only the notes tab lets its loose fields widen. On the other tabs the stretch added
        // after the frames takes the spare width.
        row->addWidget(loose, tab == 0 ? 1 : 0);
        placeNew(u"tab"_s + QString::number(tab), loose);
        pages << page;
        pageRows << row;
        pageColumns << column;
    }
    // A frame is stored under its own name, the same text a field gives in its frame entry. This
    // has to come after the page loop, since the frame's tab selects an existing page.
    for (const RunFrame& frame : RunFrames()) {
        auto* box = NewControl<QGroupBox>(frame.name, frame.caption, pages.at(frame.tab));
        pageRows.at(frame.tab)->addWidget(box, 0, Qt::AlignTop);
        placeNew(frame.name, box);
    }
    // The notes take the whole page; the other tabs keep their fields left.
    for (int tab = 1; tab < pageRows.size(); ++tab)
        pageRows.at(tab)->addStretch(1);

    QHBoxLayout* lane = nullptr;
    for (const RunField& field : RunFieldCatalogue()) {
        // A frame wins over the tab, and the tab over the panel. A setup field on tab 2 without a
        // frame gets the key "tab2"; with a frame it gets the frame's name.
        const QString key = !field.frame.isEmpty() ? field.frame
                            : field.area == RunArea::Setup
                                ? u"tab"_s + QString::number(field.tab)
                                : RunPanels()[static_cast<std::size_t>(field.area)].name;
        // The key must already be there: for an unknown one QHash would insert an empty Place with
        // a null grid. Since no insertion happens, the reference stays valid while the field is
        // placed.
        Place& place = places[key];
        QWidget* parent = place.widget;
        const QString name = field.objectName();
        QWidget* control = nullptr;
        switch (field.kind) {
        case RunFieldKind::Lookup:
            control = NewControl<QComboBox>(name, parent);
            break;
        case RunFieldKind::YesNo:
            control = NewControl<QCheckBox>(name, parent);
            break;
        case RunFieldKind::Lane:
            control = NewControl<QRadioButton>(name, field.caption, parent);
            break;
        case RunFieldKind::Notes: {
            auto* notes = NewControl<NotesEdit>(name, parent);
            notes->setTabChangesFocus(true);
            control = notes;
            break;
        }
        default: {
            auto* box = NewControl<QLineEdit>(name, parent);
            if (field.kind == RunFieldKind::Date)
                DateEntry(box);
            else if (field.kind == RunFieldKind::Time)
                TimeEntry(box);
            else if (field.kind == RunFieldKind::Derived) {
                // Read-only stops typing, and the missing focus policy also keeps the box out of
                // the tab order and stops a click from putting the cursor there.
                box->setReadOnly(true);
                box->setFocusPolicy(Qt::NoFocus);
                BackColourSet(box, field.group == RunColumnGroup::Weather ? kDerivedWeatherBack
                                                                          : kIntervalBack);
            }
            control = box;
            break;
        }
        }

        QLabel* label = nullptr;
        if (!field.label.isEmpty()) {
            // The captions of the custom fields are bound under their own names: the last
            // character of txtCustom3 gives CustomCaption3. This works for single-digit numbers
            // only.
            const QString labelName = field.group == RunColumnGroup::Custom
                                          ? u"CustomCaption"_s + field.control.right(1)
                                          : LabelName(field);
            label = NewControl<QLabel>(labelName, field.label, parent);
            label->setBuddy(control);
        }
        QLabel* unit = nullptr;
        if (!field.unit.isEmpty())
            unit = NewControl<QLabel>(LabelName(field) + u"Unit"_s, field.unit, parent);

        QGridLayout* grid = place.grid;
        if (field.kind == RunFieldKind::Notes) {
            // Spans the label, control and unit columns from row 0. The row counter isn't moved
            // on, so the notes have to be the only field in their place.
            grid->addWidget(control, 0, 0, 1, 3);
        } else if (field.kind == RunFieldKind::Lane) {
            // The labelled option opens the shared row and the one without a label joins it and
            // closes it with a stretch. The labelled one must therefore come first in the
            // catalogue, or lane would still be null. Having the same parent is what makes the two
            // radio buttons exclusive.
            if (label) {
                lane = new QHBoxLayout;
                grid->addWidget(label, place.row, 0, place.step, 1);
                grid->addLayout(lane, place.row, 1, place.step, 2);
                place.row += place.step;
            }
            lane->addWidget(control);
            if (!label)
                lane->addStretch(1);
        } else if (field.kind == RunFieldKind::Derived && field.group == RunColumnGroup::TimeSlip) {
            // In a column of their own, each beside and between the two marks
            // it subtracts; the marks come earlier in the catalogue.
            const IntervalMarks* marks = IntervalMarksOf(name);
            Q_ASSERT_X(marks, "frmRun", qPrintable(name));
            // Each mark takes two grid rows, and the interval runs from the second row of the
            // earlier one to the first row of the later one. With marks at rows 4 and 6, from is 5
            // and span is 7 - 5 = 2, so the box covers rows 5 and 6. With one more field between
            // them the later mark is at 8 and the span is 4.
            const int from = resultRows.value(QString::fromUtf16(marks->earlier)) + 1;
            const int span = resultRows.value(QString::fromUtf16(marks->later)) + 1 - from;
            // The label ends directly above the earlier mark's first row: for a mark at row 4,
            // from is 5 and the label takes rows 2 and 3. A labelled interval thus needs at least
            // one field above its earlier mark.
            if (label)
                grid->addWidget(label, from - 1 - place.step, 3, place.step, 1,
                                Qt::AlignLeft | Qt::AlignBottom);
            if (span > place.step) {
                // Over a mark between its two (the 1/8-mile speed): as tall as its span.
                control->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
                // A line edit has a fixed height by default; the Preferred policy set above is
                // what lets it fill the span.
                grid->addWidget(control, from, 3, span, 1);
            } else {
                grid->addWidget(control, from, 3, span, 1, Qt::AlignVCenter);
            }
            grid->setColumnStretch(3, 1);
        } else if (TwoColumnArray(field)) {
            // Odd numbers left, even numbers right.
            const int row = field.index / 2;
            // The index counts from 0, so index 4 goes to row 2, columns 0 and 1, and index 5 to
            // row 2, columns 2 and 3.
            const int column = (field.index % 2) * 2;
            grid->addWidget(label, row, column);
            grid->addWidget(control, row, column + 1);
            place.row = row + 1;
        } else {
            if (label)
                grid->addWidget(label, place.row, 0, place.step, 1);
            // A check box is kept at the left of its cell; other controls fill the width of the
            // column.
            grid->addWidget(control, place.row, 1, place.step, 1,
                            field.kind == RunFieldKind::YesNo ? Qt::AlignLeft : Qt::Alignment());
            if (unit)
                grid->addWidget(unit, place.row, 2, place.step, 1);
            // Remembered under the object name, which is how the interval boxes find the rows of
            // their marks.
            if (place.widget == SSPanel5)
                resultRows.insert(name, place.row);
            place.row += place.step;
        }
    }
    // Rows keep their height; the notes alone take what is left.
    for (auto it = places.cbegin(); it != places.cend(); ++it)
        if (it.key() != u"tab0")
            it->grid->setRowStretch(it->grid->rowCount(), 1);

    // The weather import.
    MAKE_CONTROL(GetWeather, u"Get..."_s, SSPanel6);
    places[SSPanel6->objectName()].grid->addWidget(GetWeather, places[SSPanel6->objectName()].row,
                                                   1);

    // The fixed headings, the tune-up buttons and the throttle-stop note.
    const auto heading = [&](int tab, const QString& name, const QString& text, int button) {
        // Puts a bold title above everything on the page and a tune-up button at the bottom right,
        // with the stretch between them holding the fields at the top. The button number is the
        // index in btnTuneUpSetup, not the tab number: tab 1 has button 0 and tab 2 button 1.
        auto* title = NewControl<QLabel>(name, text, pages.at(tab));
        QFont font = title->font();
        font.setBold(true);
        title->setFont(font);
        pageColumns.at(tab)->insertWidget(0, title);
        btnTuneUpSetup[static_cast<std::size_t>(button)] = NewControl<QPushButton>(
            ControlName(u"btnTuneUpSetup"_s, button), u"Tune-Up for this run..."_s, pages.at(tab));
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(btnTuneUpSetup[static_cast<std::size_t>(button)]);
        pageColumns.at(tab)->addStretch(1);
        pageColumns.at(tab)->addLayout(buttons);
    };
    heading(1, u"lblCarbHeading"_s, u"Additional Carburetor Information"_s, 0);
    heading(2, u"lblFuelHeading"_s, u"Additional Fuel Injection Information"_s, 1);
    QGroupBox* throttleStops = findChild<QGroupBox*>(u"ssfraThrottleStop"_s);
    auto* note = NewControl<QLabel>(
        u"lblThrottleStopNote"_s,
        u"Note: Throttle Stop settings are NOT carried forward from the previous run as is all "
        "other information in these multiple tabs."_s,
        throttleStops);
    note->setWordWrap(true);
    note->setMinimumWidth(180);
    // Stands in the third column beside the first four rows of the frame, which is where units
    // would go, so throttle-stop fields in those rows can't have a unit label.
    places[u"ssfraThrottleStop"_s].grid->addWidget(note, 0, 2, 4, 1, Qt::AlignTop);
    // Tabs 1 and 2 got their stretch from heading, and on tab 0 a stretch would take height away
    // from the notes.
    for (int tab = 3; tab < 7; ++tab)
        pageColumns.at(tab)->addStretch(1);

    auto* body = new QHBoxLayout(FormBody());
    body->setContentsMargins(4, 4, 4, 4);
    body->addWidget(SSSplitter1);
    resize(900, 720);
}

// Has to run after ControlsBuild. A control added to the catalogue is loaded into a member only if
// it is also listed here.
void frmRun::ControlsBind()
{
    BIND(ssfraJets);
    BIND(ssfraSquirters);
    BIND(ssfraPowerValves);
    BIND(ssfraBypassJets);
    BIND(ssfraTrans);
    BIND(ssfraClutch);
    BIND(ssfraDelayBox);
    BIND(ssfraThrottleStop);
    BIND(cboEvents);
    BIND(cboCars);
    BIND(txtRunNumber);
    BIND(mebRun_dt);
    BIND(mebRun_tm);
    BIND(cboOpponents);
    BIND(SSChkFullRun_fl);
    BIND(cboRunTypes);
    BIND(txtPoints);
    BIND(txtVRT);
    BIND(txtExhaustTemp);
    BIND(txtLogFile);
    BIND(txtDialIn);
    BIND(ssoptLeft);
    BIND(ssoptRight);
    BIND(txtReactionTime);
    BIND(txt60Foot_et);
    BIND(txt330Foot_et);
    BIND(txt18Mile_et);
    BIND(txt18Mile_mph);
    BIND(txt1000Foot_et);
    BIND(txt14Mile_et);
    BIND(txt14Mile_mph);
    BIND(txtMarginOfVictory_ft);
    BIND(txt60to330foot_et);
    BIND(txt330to660foot_et);
    BIND(txt660to1000foot_et);
    BIND(txt1000to1320foot_et);
    BIND(txtTemp);
    BIND(txtHumidity);
    BIND(txtBarometricPressure);
    BIND(txtPressureAltitude);
    BIND(txtCorrFactor);
    BIND(txtDensityAlt);
    BIND(txtAirDensity);
    BIND(txtVaporPressure);
    BIND(txtDryBarometer);
    BIND(txtDewPoint);
    BIND(txtWetBulbTemp);
    BIND(rtbRunNotes_tx);
    BIND_ARRAY(txtJet);
    BIND_ARRAY(txtSquirters);
    BIND_ARRAY(txtPowerValves);
    BIND(txtCarburetor);
    BIND(txtMainBPJet);
    BIND(txtHiSpeedBPJet);
    BIND(txtHiSpeedSettingBPJet);
    BIND(txtOtherBPJet);
    BIND(txtOtherSettingBPJet);
    BIND(lblNitro);
    BIND(txtNitro);
    BIND_ARRAY(txtTrans);
    BIND(txtConverter);
    BIND(txtRingPinion);
    BIND(txtSpringPress);
    BIND(txtCounterWeight);
    BIND(txtFrontEndTravel);
    BIND(txtWBHeight);
    BIND(txtSlicks);
    BIND(txtSBLocations);
    BIND(txtEngine_desc);
    BIND(txtValveLash);
    BIND(txtExhaustValveLash);
    BIND(txtTiming);
    BIND(txtCamAdvance);
    BIND(txtBlowerOverdrive);
    BIND(txtSparkPlugs);
    BIND(txtPlugGap);
    BIND(txtLaunchRPM);
    BIND(txtShiftRPM);
    BIND(txtTirePressure);
    BIND_ARRAY(txtThrottleStop);
    BIND(txtDelayBox);
    BIND(txtCustom1);
    BIND(txtCustom2);
    BIND(txtCustom3);
    BIND(txtCustom4);
    BIND(txtCustom5);
    BIND(txtCustom6);
    // The array counts from 0 but the names from 1, so CustomCaption[0] is the label
    // CustomCaption1.
    for (std::size_t i = 0; i < CustomCaption.size(); ++i)
        Bind(this, CustomCaption[i], u"CustomCaption"_s + QString::number(i + 1));
    // The nitro share shows only for a car that runs on nitro.
    lblNitro->hide();
    txtNitro->hide();
}

#undef BIND
#undef BIND_ARRAY

// Connects the entry controls so that an edit marks the run as changed. The casts rely on
// ControlsBuild making the same widget class for each kind. Derived boxes are left out because the
// program, not the user, fills them.
void frmRun::FieldsWatch()
{
    for (const RunField& field : RunFieldCatalogue()) {
        QWidget* control = FieldControl(field);
        switch (field.kind) {
        case RunFieldKind::Derived:
            break;
        case RunFieldKind::Lookup:
            // A choice counts only when it changes the text: EntryRulesInstall.
            break;
        case RunFieldKind::Lane: {
            // The option chosen is the edit; the one let go follows it.
            auto* option = static_cast<QRadioButton*>(control);
            // A switch of lanes fires toggled on both buttons; testing for on lets it count once.
            connect(option, &QRadioButton::toggled, this, [this, option](bool on) {
                if (on)
                    ControlChangeMark(option);
            });
            break;
        }
        case RunFieldKind::YesNo:
            FieldWatch(static_cast<QCheckBox*>(control));
            break;
        case RunFieldKind::Notes:
            FieldWatch(static_cast<QPlainTextEdit*>(control));
            break;
        default:
            FieldWatch(static_cast<QLineEdit*>(control));
            break;
        }
    }
    TimeSlipWatch();
}

// ---- Loading ---------------------------------------------------------------------

void frmRun::Form_Load(const RunWindowRequest& request)
{
    MainWindowLink* main = Main();
    if (main) {
        // The lock is noted in m_gridLocked so that Form_Unload gives back only what was taken
        // here.
        main->ForbidSelectDifferentRun();
        m_gridLocked = true;
    }
    m_weatherImported = false;
    m_maintenancePending = false;
    {
        const BusyCursor busy;
        // The view is remembered because the main window may show another one by the time this run
        // is deleted.
        m_viewId = main ? main->CurrentView() : QString();
        sstabSetup->setCurrentIndex(0);
        {
            // The guard ends show mode on every way out of the block, an exception included.
            SetShowMode(true);
            const auto shown = qScopeGuard([this] { SetShowMode(false); });
            ListFill(cboEvents, gDb, u"lEvent_id"_s, u"sEvent_nm"_s, u"tblEvents"_s);
            ListFill(cboCars, gDb, u"lCar_id"_s, u"sCar_nm"_s, u"tblCars"_s);
            ListFill(cboOpponents, gDb, u"lOpponent_id"_s, u"sOpponent_nm"_s, u"tblOpponent"_s,
                     u"<None>"_s);
            ListFill(cboRunTypes, gDb, u"lRunType_id"_s, u"sRunType_nm"_s, u"tblRunType"_s);
        }
        // A new run can't be deleted until a save has stored it, when DeleteToolEnable turns the
        // tool on. If a stored run can't be shown, m_loaded becomes false and the opener closes
        // the window instead of bringing it up.
        if (request.newRun) {
            // The request is taken: a later opening of a stored run is no new run.
            if (main && main->LastCommand() == u"ID_New")
                main->SetLastCommand(QString());
            Tool(u"ID_Delete"_s)->setEnabled(false);
            RecordNew();
        } else if (!RecordShow(request.runId, false)) {
            // Read by its key alone; when it is gone there is nothing to show.
            m_loaded = false;
        }
        FormLoad(); // the edit tools
        // The run's car is the one it was logged for.
        cboCars->setEditable(true);
        // The combo box must be made editable first, since lineEdit() is null otherwise. The
        // read-only line edit then shows the car's name but takes no typing.
        cboCars->lineEdit()->setReadOnly(true);
        cboCars->installEventFilter(this);
    }
    FormLoadFinish();
}

// Comes after the fields are filled, so that values set by loading don't count as the user's edits
// and closing straight away asks nothing.
void frmRun::FormLoadFinish()
{
    SetDataChanged(false);
    m_focusEventOnActivate = true;
}

// Sets the focus only once per load. Later activations leave it where the user was typing.
void frmRun::FirstActivation()
{
    if (!m_focusEventOnActivate)
        return;
    m_focusEventOnActivate = false;
    cboEvents->setFocus();
}

void frmRun::RecordRefresh()
{
    // The run window keeps what it shows: activations change nothing.
}

void frmRun::CaptionSet()
{
    // The main window names the window; it keeps that caption.
}

// False when no run has this key; the fields are then left as they were.
bool frmRun::RecordFieldsLoad(qint64 key)
{
    const std::optional<Record> run = RunRead(gDb, key);
    if (!run)
        return false;
    RunRecordLoad(*run);
    return true;
}

void frmRun::RecordFieldsClear()
{
    RunRecordClear();
}

bool frmRun::RecordValidate()
{
    return RunRecordValidate();
}

// Key 0 means that nothing has been stored yet.
bool frmRun::RecordDeleteAllowed(qint64 key)
{
    // A stored run may always go.
    return key != 0;
}

bool frmRun::RecordDeleteWrite(qint64 key)
{
    return RunDelete(gDb, key);
}

// ---- Edits and commands ----------------------------------------------------------

void frmRun::ControlChangeMark(QWidget* control)
{
    ActiveControlChangeMark(control);
}

// With unsaved edits the run is saved first, and RecordSaveByTool calls back here once that has
// succeeded. The two end only because a successful save is expected to leave DataChanged false. A
// failed save keeps the current run on the form.
void frmRun::RecordNew()
{
    if (DataChanged()) {
        RecordSaveByTool(u"ID_SaveandNew"_s);
        return;
    }
    RecordWindow::RecordNew();
    // Every new run of the car starts from its tune-up, also after Save and
    // New: else saving it would carry empty fields back over the car's.
    CarryForwardLoad();
    // While the constructor is loading, the window isn't visible yet, and FirstActivation sets the
    // focus instead.
    if (cboEvents->isVisible())
        cboEvents->setFocus();
}

// A save that fails stops here, so the window neither closes nor moves on to a new run. Ids other
// than these two only save.
void frmRun::RecordSaveByTool(const QString& id)
{
    if (!RunFormSave(true))
        return;
    if (id == u"ID_SaveandClose")
        close();
    else if (id == u"ID_SaveandNew")
        RecordNew();
}

bool frmRun::RunFormSave(bool showMaintenance)
{
    // The field being typed in is left first, so its leaving rules run; an
    // empty run number is left to the checks, which say so.
    QPointer<QWidget> typing = QApplication::focusWidget();
    // QApplication reports the focus of the whole program, so a widget of another window is
    // dropped and doesn't get its focus taken away.
    if (typing && typing->window() != this)
        typing = nullptr;
    if (typing) {
        m_leavingForSave = true;
        const auto left = qScopeGuard([this] { m_leavingForSave = false; });
        // Leaving the field runs its focus-out handling before this call returns, so
        // m_leavingForSave is set just for that time and the values are settled before the checks
        // below.
        typing->clearFocus();
    }
    // Back where the racer was typing, or at the first field, so the next
    // keys reach the form whether the save went through or not.
    const auto back = [&] {
        // This is the window's own focus widget, which is empty after clearFocus unless a check
        // has since pointed to a field. That field keeps the focus.
        if (focusWidget()) // a check's own field
            return;
        if (typing && typing->isVisible() && typing->isEnabled())
            FocusGiveBack(typing);
        else if (cboEvents->isVisible())
            cboEvents->setFocus(Qt::OtherFocusReason);
    };
    // Set up before the checks so that it also runs on the early returns.
    const auto refocus = qScopeGuard(back);
    if (!RunRecordValidate())
        return false;
    // The derived weather values are computed after the entries have passed the checks and before
    // the write, so the stored values belong to the stored entries.
    WeatherCalc();
    if (!RunRecordSave(showMaintenance))
        return false;
    // A new run has just become a stored one and may now be deleted.
    DeleteToolEnable();
    SetFormForeColor(this);
    return true;
}

void frmRun::DeleteToolEnable()
{
    Tool(u"ID_Delete"_s)->setEnabled(!RecordAdd() && RecordKey() != 0);
}

// ---- Delete ------------------------------------------------------------------------

void frmRun::RecordDelete(qint64 key)
{
    // The key passed in is ignored; RunRecordDelete takes the key of the run on the form.
    Q_UNUSED(key)
    RunRecordDelete();
}

void frmRun::RunRecordDelete()
{
    // Only a stored run can go, and only the one shown.
    const qint64 key = RecordKey();
    if (RecordAdd() || key == 0)
        return;
    MsgRequest question;
    question.text = u"Delete The "_s + windowTitle() + u" "_s + u"Record For ("_s +
                    mebRun_dt->text().trimmed() + u")"_s;
    question.title = u"Delete"_s;
    question.icon = MsgIcon::Question;
    question.buttons = MsgButtons::YesNo;
    question.defaultButton = 1;
    if (MsgShow(question) != MsgResult::Yes)
        return;
    // A run deleted elsewhere meanwhile is gone all the same.
    RunDelete(gDb, key);
    MainWindowLink* main = Main();
    // The grid is touched only if it still shows the view this window was opened from. A negative
    // result means the run has no row there, and the selection and notes stay as they are.
    if (main && main->CurrentView() == m_viewId) {
        const int removed = main->MainGrid()->removeRowByKey(key);
        if (removed >= 0) {
            GridRowAfterDelete(*main->MainGrid(), removed);
            main->NotesShow();
        }
    }
    StatusRecordCount();
    // Clearing the flags and setting m_closingWithoutPrompt must come before close(), because
    // closeEvent would otherwise offer to save the run that has just been deleted.
    SetDataChanged(false);
    m_weatherImported = false;
    m_closingWithoutPrompt = true;
    close();
}

// ---- Closing -------------------------------------------------------------------------

void frmRun::closeEvent(QCloseEvent* event)
{
    if (!m_closingWithoutPrompt && !Form_QueryUnload()) {
        event->ignore();
        return;
    }
    event->accept();
    Form_Unload();
}

// Returns true when the window may close. Yes closes only if the save went through, No drops the
// edits, and any other answer keeps the window open.
bool frmRun::Form_QueryUnload()
{
    bool cancel = false;
    try {
        // Imported weather counts as an edit at this point even if no field was typed in, so
        // closing asks about it too.
        if (m_weatherImported)
            SetDataChanged(true);
        if (DataChanged()) {
            switch (FormUnload(this)) {
            case MsgResult::Yes:
                // As every save: validated, the weather values computed again.
                cancel = !RunFormSave(true);
                break;
            case MsgResult::No:
                break;
            default:
                cancel = true;
                break;
            }
        }
        if (m_maintenancePending) {
            // Cleared before the alert is shown, so it appears once even when the closing is
            // cancelled and tried again.
            m_maintenancePending = false;
            MaintenanceAlertShow();
        }
    } catch (const std::exception&) {
        // The window stays with its edits: closing now would lose them.
        MsgRequest request;
        request.text = u"Form_QueryUnload Error Handler Activated"_s;
        MsgShow(request);
        return false;
    }
    return !cancel;
}

void frmRun::Form_Unload()
{
    // Polling ends with the window.
    BrokerTimer->stop();
    MainWindowLink* main = Main();
    if (!main)
        return;
    main->MainWidget()->activateWindow();
    // The counterpart of the lock in Form_Load. Clearing the flag first makes sure it is released
    // only once.
    if (m_gridLocked) {
        m_gridLocked = false;
        main->AllowSelectDifferentRun();
    }
}

// ---- How the main window reaches it ------------------------------------------------

namespace {

// Holds the current run window for the main window. It keeps a reference to the main window, which
// therefore has to outlive it.
class RunWindowOpener : public RunWindowLink {
public:
    explicit RunWindowOpener(MainWindowLink& main)
        : m_main(main)
    {}

    void Open(const RunWindowRequest& request) override
    {
        // A visible window is asked to close first, which may prompt for a save. If it stays open,
        // because the user cancelled or the save failed, it is brought to the front and the new
        // request is dropped.
        if (m_window && m_window->isVisible() && !m_window->close()) {
            WindowBringUp(m_window);
            return;
        }
        auto* window = new frmRun(&m_main, request);
        m_window = window;
        // The run could not be shown. The window was never visible, but close() still sends it a
        // close event, so Form_Unload runs and releases the lock taken while loading.
        if (!window->Loaded()) {
            window->close();
            return;
        }
        WindowBringUp(window);
    }

    bool IsOpen() const override { return m_window && m_window->isVisible(); }

    void RunRecordDelete() override
    {
        if (m_window)
            m_window->RunRecordDelete();
    }

private:
    MainWindowLink& m_main;
    // A QPointer turns null by itself when the window is destroyed, which is why each use tests it
    // first.
    QPointer<frmRun> m_window;
};

} // namespace

// The caller owns the opener and must let it go before the main window, to which it holds a
// reference. No run window exists until Open is called.
std::unique_ptr<RunWindowLink> RunWindowLinkMake(MainWindowLink& main)
{
    return std::make_unique<RunWindowOpener>(main);
}
