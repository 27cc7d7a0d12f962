/*
 * Describes the run fields in one constant table, tying each control to its column, kind, group
 * and place in the window, and answers look-ups by control name or by column. Beside it stand the
 * panels, setup tabs and frames the fields sit in, and two lists of further column names. Each
 * list is built on first use and never changed afterwards, so the references, spans and pointers
 * handed out stay valid while the program runs. Tab numbers link table rows, frames and tab
 * captions by position, so these three must be changed together.
 */
#include "ui/runlog/RunFieldCatalogue.h"

#include <QHash>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

using K = RunFieldKind;
using G = RunColumnGroup;
using A = RunArea;

// One row of the table, in the order the columns are read.
struct Row {
    // The base name of the control. Members of a numbered set share it, so it is unique only
    // together with index; objectName joins the two.
    const char16_t* control;
    // -1 for a control that stands alone, otherwise its place in a set, counted from 0. The
    // columns count from 1, so txtJet with index 0 belongs to sJet1_val and index 7 to sJet8_val.
    int index;
    // Not unique: ssoptLeft and ssoptRight both name sLane_nm, since two buttons set one value.
    // Code that walks the fields to build a column list meets that column twice.
    const char16_t* column;
    K kind;
    // Independent of area: txtVRT is in the TimeSlip group and txtExhaustTemp in the Weather
    // group, yet both are placed in the Summary area. Neither can be worked out from the other.
    G group;
    A area;
    // One of the tab constants below for rows in the Setup area, and -1 for rows in the other
    // areas.
    int tab;
    // Empty when the field lies directly on its tab or panel. Otherwise it must match a name in
    // RunFrames, and the tab given there must be the same as this row's tab.
    const char16_t* frame;
    // May be empty, as for the last three interval boxes, which share the label of the first. A
    // doubled ampersand, as in "Ring && Pinion:", is Qt's way to show a single one instead of
    // marking a shortcut key.
    const char16_t* label;
    // This and caption have defaults, so most rows end at the label. A row that needs a caption
    // but no unit must still give an empty unit, as the two lane buttons do, or the caption would
    // land in the unit.
    const char16_t* unit = u"";
    const char16_t* caption = u"";
};

// Setup tabs by position.
constexpr int kNotes = 0;
// The numbers are positions in RunSetupTabCaptions, counted from 0 to 7. Moving or inserting a tab
// means renumbering here and reordering the captions there; the rows and frames follow by
// themselves because they use the constants.
constexpr int kCarb = 1;
constexpr int kFuel = 2;
constexpr int kDriveTrain = 3;
constexpr int kSuspension = 4;
constexpr int kEngine = 5;
constexpr int kRunSetup = 6;
constexpr int kCustom = 7;

// clang-format off
const Row kRows[] = {
    // "Summary Information"
    {u"cboEvents", -1, u"lEvent_id", K::Lookup, G::None, A::Summary, -1, u"", u"Event:"},
    {u"cboCars", -1, u"lCar_id", K::Lookup, G::None, A::Summary, -1, u"", u"Car:"},
    {u"txtRunNumber", -1, u"lRun_num", K::Number, G::None, A::Summary, -1, u"", u"Run #:"},
    {u"mebRun_dt", -1, u"dtRun_dt", K::Date, G::None, A::Summary, -1, u"", u"Date:"},
    {u"mebRun_tm", -1, u"dtRun_tm", K::Time, G::None, A::Summary, -1, u"", u"Time:"},
    {u"cboOpponents", -1, u"lOpponent_id", K::Lookup, G::None, A::Summary, -1, u"", u"Opponent:"},
    {u"SSChkFullRun_fl", -1, u"bFullRun_fl", K::YesNo, G::None, A::Summary, -1, u"", u"Full Run:"},
    {u"cboRunTypes", -1, u"lRunType_id", K::Lookup, G::None, A::Summary, -1, u"", u"Result:"},
    {u"txtPoints", -1, u"lPoints_val", K::Number, G::None, A::Summary, -1, u"", u"Points:"},
    {u"txtVRT", -1, u"iVehicleReactionTime_val", K::Number4, G::TimeSlip, A::Summary, -1, u"", u"VRT:"},
    {u"txtExhaustTemp", -1, u"iExhaustTemp_val", K::Number, G::Weather, A::Summary, -1, u"", u"Ex. Temp:"},
    {u"txtLogFile", -1, u"sLogFile_nm", K::Text, G::None, A::Summary, -1, u"", u"Log File:"},

    // "Run Results"
    {u"txtDialIn", -1, u"iDialIn_val", K::Number3, G::TimeSlip, A::RunResults, -1, u"", u"Dial In:"},
    {u"ssoptLeft", -1, u"sLane_nm", K::Lane, G::None, A::RunResults, -1, u"", u"Lane:", u"", u"&L"},
    {u"ssoptRight", -1, u"sLane_nm", K::Lane, G::None, A::RunResults, -1, u"", u"", u"", u"&R"},
    {u"txtReactionTime", -1, u"iReactionTime_val", K::Number3, G::TimeSlip, A::RunResults, -1, u"", u"R/T:"},
    {u"txt60Foot_et", -1, u"i60Foot_et", K::Number3, G::TimeSlip, A::RunResults, -1, u"", u"60':"},
    {u"txt330Foot_et", -1, u"i330Foot_et", K::Number3, G::TimeSlip, A::RunResults, -1, u"", u"330':"},
    {u"txt18Mile_et", -1, u"i18Mile_et", K::Number3, G::TimeSlip, A::RunResults, -1, u"", u"1/8 e.t.:"},
    {u"txt18Mile_mph", -1, u"i18Mile_mph", K::Number3, G::TimeSlip, A::RunResults, -1, u"", u"1/8 mph:"},
    {u"txt1000Foot_et", -1, u"i1000Foot_et", K::Number3, G::TimeSlip, A::RunResults, -1, u"", u"1000':"},
    {u"txt14Mile_et", -1, u"i14Mile_et", K::Number3, G::TimeSlip, A::RunResults, -1, u"", u"1/4 e.t.:"},
    {u"txt14Mile_mph", -1, u"i14Mile_mph", K::Number3, G::TimeSlip, A::RunResults, -1, u"", u"1/4 mph:"},
    {u"txtMarginOfVictory_ft", -1, u"iMarginOfVictory_ft", K::Number, G::TimeSlip, A::RunResults, -1, u"", u"MoV ft.:"},
    // One label over the four interval boxes.
    {u"txt60to330foot_et", -1, u"i60to330Foot_et", K::Derived, G::TimeSlip, A::RunResults, -1, u"", u"intervals:"},
    {u"txt330to660foot_et", -1, u"i330to660Foot_et", K::Derived, G::TimeSlip, A::RunResults, -1, u"", u""},
    {u"txt660to1000foot_et", -1, u"i660to1000Foot_et", K::Derived, G::TimeSlip, A::RunResults, -1, u"", u""},
    {u"txt1000to1320foot_et", -1, u"i1000to1320Foot_et", K::Derived, G::TimeSlip, A::RunResults, -1, u"", u""},

    // "Weather Conditions "
    {u"txtTemp", -1, u"iTemp_val", K::Number, G::Weather, A::Weather, -1, u"", u"Temp:", u"°F"},
    {u"txtHumidity", -1, u"iHumidity_val", K::Number, G::Weather, A::Weather, -1, u"", u"Humidity:", u"%"},
    {u"txtBarometricPressure", -1, u"iBarometricPressure_val", K::Number, G::Weather, A::Weather, -1, u"", u"Barom. Pressure:", u"In Hg"},
    {u"txtPressureAltitude", -1, u"iPressureAltitude_val", K::Number, G::Weather, A::Weather, -1, u"", u"Pressure Altitude:", u"Ft."},
    {u"txtCorrFactor", -1, u"iCorrFactor_val", K::Derived, G::Weather, A::Weather, -1, u"", u"Corr. Factor:"},
    {u"txtDensityAlt", -1, u"iDensityAlt_val", K::Derived, G::Weather, A::Weather, -1, u"", u"Density Alt.:", u"Ft."},
    {u"txtAirDensity", -1, u"iAirDensity_val", K::Derived, G::Weather, A::Weather, -1, u"", u"Air Density:", u"%"},
    {u"txtVaporPressure", -1, u"iVaporPressure_val", K::Derived, G::Weather, A::Weather, -1, u"", u"Vapor Pressure:", u"In Hg"},
    {u"txtDryBarometer", -1, u"iDryBarometer_val", K::Derived, G::Weather, A::Weather, -1, u"", u"Dry Barometer:", u"In Hg"},
    {u"txtDewPoint", -1, u"iDewPoint_val", K::Derived, G::Weather, A::Weather, -1, u"", u"Dew Point:", u"°F"},
    {u"txtWetBulbTemp", -1, u"iWetBulbTemp_val", K::Derived, G::Weather, A::Weather, -1, u"", u"Wet  Bulb Temp:", u"°F"},

    // "&Notes"
    {u"rtbRunNotes_tx", -1, u"sRunNotes_tx", K::Notes, G::None, A::Setup, kNotes, u"", u""},

    // "&Carb Setup"
    {u"txtJet", 0, u"sJet1_val", K::Text, G::Setup, A::Setup, kCarb, u"ssfraJets", u"1:"},
    {u"txtJet", 1, u"sJet2_val", K::Text, G::Setup, A::Setup, kCarb, u"ssfraJets", u"2:"},
    {u"txtJet", 2, u"sJet3_val", K::Text, G::Setup, A::Setup, kCarb, u"ssfraJets", u"3:"},
    {u"txtJet", 3, u"sJet4_val", K::Text, G::Setup, A::Setup, kCarb, u"ssfraJets", u"4:"},
    {u"txtJet", 4, u"sJet5_val", K::Text, G::Setup, A::Setup, kCarb, u"ssfraJets", u"5:"},
    {u"txtJet", 5, u"sJet6_val", K::Text, G::Setup, A::Setup, kCarb, u"ssfraJets", u"6:"},
    {u"txtJet", 6, u"sJet7_val", K::Text, G::Setup, A::Setup, kCarb, u"ssfraJets", u"7:"},
    {u"txtJet", 7, u"sJet8_val", K::Text, G::Setup, A::Setup, kCarb, u"ssfraJets", u"8:"},
    {u"txtSquirters", 0, u"sSquirters1_val", K::Text, G::Setup, A::Setup, kCarb, u"ssfraSquirters", u"1:"},
    {u"txtSquirters", 1, u"sSquirters2_val", K::Text, G::Setup, A::Setup, kCarb, u"ssfraSquirters", u"2:"},
    {u"txtSquirters", 2, u"sSquirters3_val", K::Text, G::Setup, A::Setup, kCarb, u"ssfraSquirters", u"3:"},
    {u"txtSquirters", 3, u"sSquirters4_val", K::Text, G::Setup, A::Setup, kCarb, u"ssfraSquirters", u"4:"},
    {u"txtPowerValves", 0, u"sPowerValves1_val", K::Text, G::Setup, A::Setup, kCarb, u"ssfraPowerValves", u"1:"},
    {u"txtPowerValves", 1, u"sPowerValves2_val", K::Text, G::Setup, A::Setup, kCarb, u"ssfraPowerValves", u"2:"},
    {u"txtPowerValves", 2, u"sPowerValves3_val", K::Text, G::Setup, A::Setup, kCarb, u"ssfraPowerValves", u"3:"},
    {u"txtPowerValves", 3, u"sPowerValves4_val", K::Text, G::Setup, A::Setup, kCarb, u"ssfraPowerValves", u"4:"},
    {u"txtCarburetor", -1, u"sCarburetor_val", K::Text, G::Setup, A::Setup, kCarb, u"", u"Carb:"},

    // "&Fuel Setup"
    {u"txtMainBPJet", -1, u"sMainBPJet_val", K::Text, G::Setup, A::Setup, kFuel, u"ssfraBypassJets", u"Pump Loop:"},
    {u"txtHiSpeedBPJet", -1, u"sHiSpeedBPJet_val", K::Text, G::Setup, A::Setup, kFuel, u"ssfraBypassJets", u"Hi-Speed:"},
    {u"txtHiSpeedSettingBPJet", -1, u"sHiSpeedSettingBPJet_val", K::Text, G::Setup, A::Setup, kFuel, u"ssfraBypassJets", u"Hi-Speed Setting:"},
    {u"txtOtherBPJet", -1, u"sOtherBPJet_val", K::Text, G::Setup, A::Setup, kFuel, u"ssfraBypassJets", u"Other:"},
    {u"txtOtherSettingBPJet", -1, u"sOtherSettingBPJet_val", K::Text, G::Setup, A::Setup, kFuel, u"ssfraBypassJets", u"Other Setting:"},
    {u"txtNitro", -1, u"sNitro_val", K::Text, G::Setup, A::Setup, kFuel, u"", u"Nitro %:"},

    // "&Drive Train"
    {u"txtTrans", 0, u"sTrans1_val", K::Text, G::Setup, A::Setup, kDriveTrain, u"ssfraTrans", u"1:"},
    {u"txtTrans", 1, u"sTrans2_val", K::Text, G::Setup, A::Setup, kDriveTrain, u"ssfraTrans", u"2:"},
    {u"txtTrans", 2, u"sTrans3_val", K::Text, G::Setup, A::Setup, kDriveTrain, u"ssfraTrans", u"3:"},
    {u"txtTrans", 3, u"sTrans4_val", K::Text, G::Setup, A::Setup, kDriveTrain, u"ssfraTrans", u"4:"},
    {u"txtTrans", 4, u"sTrans5_val", K::Text, G::Setup, A::Setup, kDriveTrain, u"ssfraTrans", u"5:"},
    {u"txtConverter", -1, u"sConverter_val", K::Text, G::Setup, A::Setup, kDriveTrain, u"", u"Converter:"},
    {u"txtRingPinion", -1, u"sRingPinion_val", K::Text, G::Setup, A::Setup, kDriveTrain, u"", u"Ring && Pinion:"},
    {u"txtSpringPress", -1, u"sSpringPressure_val", K::Text, G::Setup, A::Setup, kDriveTrain, u"ssfraClutch", u"Spring Pressure:"},
    {u"txtCounterWeight", -1, u"sCounterWeight_val", K::Text, G::Setup, A::Setup, kDriveTrain, u"ssfraClutch", u"Counter Weight:"},

    // "&Suspension"
    {u"txtFrontEndTravel", -1, u"sFrontEndTravel_val", K::Text, G::Setup, A::Setup, kSuspension, u"", u"Front End Travel:"},
    {u"txtWBHeight", -1, u"sWheelieBarHeight_val", K::Text, G::Setup, A::Setup, kSuspension, u"", u"Wheelie Bar Height:"},
    {u"txtSlicks", -1, u"sSlicks_val", K::Text, G::Setup, A::Setup, kSuspension, u"", u"Slicks:"},
    {u"txtSBLocations", -1, u"sSuspensionBarLocations_val", K::Text, G::Setup, A::Setup, kSuspension, u"", u"Suspension Bar Location:"},

    // "&Engine Setup"
    {u"txtEngine_desc", -1, u"sEngine_desc", K::Text, G::Setup, A::Setup, kEngine, u"", u"Engine:"},
    {u"txtValveLash", -1, u"sValveLash_val", K::Text, G::Setup, A::Setup, kEngine, u"", u"Intake Valve Lash:"},
    {u"txtExhaustValveLash", -1, u"sExhaustValveLash_val", K::Text, G::Setup, A::Setup, kEngine, u"", u"Exhaust Valve Lash:"},
    {u"txtTiming", -1, u"sTiming_val", K::Text, G::Setup, A::Setup, kEngine, u"", u"Ignition Timing:"},
    {u"txtCamAdvance", -1, u"sCamAdvance_val", K::Text, G::Setup, A::Setup, kEngine, u"", u"Cam Advance:"},
    {u"txtBlowerOverdrive", -1, u"sBlowerOverdrive_val", K::Text, G::Setup, A::Setup, kEngine, u"", u"Blower Overdrive:"},
    {u"txtSparkPlugs", -1, u"sSparkPlugs_val", K::Text, G::Setup, A::Setup, kEngine, u"", u"Spark Plugs:"},
    {u"txtPlugGap", -1, u"sPlugGap_val", K::Text, G::Setup, A::Setup, kEngine, u"", u"Plug Gap:"},

    // "R&un Setup"
    {u"txtLaunchRPM", -1, u"sLaunchRPM_val", K::Text, G::Setup, A::Setup, kRunSetup, u"", u"Launch RPM:"},
    {u"txtShiftRPM", -1, u"sShiftRPM_val", K::Text, G::Setup, A::Setup, kRunSetup, u"", u"Shift RPM:"},
    {u"txtTirePressure", -1, u"sTirePressure_val", K::Text, G::Setup, A::Setup, kRunSetup, u"", u"Tire Pressure:"},
    {u"txtThrottleStop", 0, u"sThrottleStop1_val", K::Text, G::Setup, A::Setup, kRunSetup, u"ssfraThrottleStop", u"1:"},
    {u"txtThrottleStop", 1, u"sThrottleStop2_val", K::Text, G::Setup, A::Setup, kRunSetup, u"ssfraThrottleStop", u"2:"},
    {u"txtThrottleStop", 2, u"sThrottleStop3_val", K::Text, G::Setup, A::Setup, kRunSetup, u"ssfraThrottleStop", u"3:"},
    {u"txtThrottleStop", 3, u"sThrottleStop4_val", K::Text, G::Setup, A::Setup, kRunSetup, u"ssfraThrottleStop", u"4:"},
    {u"txtDelayBox", -1, u"sDelayBox_val", K::Text, G::Setup, A::Setup, kRunSetup, u"ssfraDelayBox", u""},

    // "Custom Fields": the labels are the captions of the custom fields.
    {u"txtCustom1", -1, u"Custom1", K::Text, G::Custom, A::Setup, kCustom, u"", u"Custom1:"},
    {u"txtCustom2", -1, u"Custom2", K::Text, G::Custom, A::Setup, kCustom, u"", u"Custom2:"},
    {u"txtCustom3", -1, u"Custom3", K::Text, G::Custom, A::Setup, kCustom, u"", u"Custom3:"},
    {u"txtCustom4", -1, u"Custom4", K::Text, G::Custom, A::Setup, kCustom, u"", u"Custom4:"},
    {u"txtCustom5", -1, u"Custom5", K::Text, G::Custom, A::Setup, kCustom, u"", u"Custom5:"},
    {u"txtCustom6", -1, u"Custom6", K::Text, G::Custom, A::Setup, kCustom, u"", u"Custom6:"},
};
// clang-format on

QString S(const char16_t* text)
{
    // Reads up to the terminating zero and copies the characters. The literals are UTF-16 already,
    // so signs such as the degree sign in the units need no decoding.
    return QString::fromUtf16(text);
}

// The table as RunField values, in the same order as kRows, so position i here is row i there. The
// public functions that return fields all read this one vector.
const std::vector<RunField>& Fields()
{
    // Built by the first call, and C++ guarantees that this happens once even if several threads
    // arrive together. Being const, the vector never reallocates later, which is what allows
    // pointers to its elements to be handed out.
    static const std::vector<RunField> fields = [] {
        std::vector<RunField> all;
        // The number of rows is known, so the vector is allocated once and does not grow while it
        // is filled.
        all.reserve(std::size(kRows));
        for (const Row& row : kRows)
            all.push_back({S(row.control), row.index, S(row.column), row.kind, row.group, row.area,
                           row.tab, S(row.frame), S(row.label), S(row.unit), S(row.caption)});
        return all;
    }();
    return fields;
}

} // namespace

QString RunField::objectName() const
{
    // The test is for a negative index because 0 is a real member: txtJet with 0 gives
    // "txtJet(0)", while txtCarburetor with -1 keeps its plain name.
    return index < 0 ? control : control + u'(' + QString::number(index) + u')';
}

// A view of the shared table, not a copy. The order is that of the rows, so callers can rely on it
// for reading columns.
std::span<const RunField> RunFieldCatalogue()
{
    return Fields();
}

// Takes the full name with its index: "txtJet(2)" finds the row for sJet3_val, but "txtJet" alone
// finds nothing and gives null. The match is case-sensitive, unlike the one in RunFieldByColumn.
const RunField* RunFieldByName(const QString& objectName)
{
    // Maps each name to its position and is built once, on the first look-up. A second row with
    // the same object name would replace the first in the hash, so names must stay unique in the
    // table.
    static const QHash<QString, int> byName = [] {
        QHash<QString, int> names;
        for (int i = 0; i < static_cast<int>(Fields().size()); ++i)
            names.insert(Fields()[static_cast<std::size_t>(i)].objectName(), i);
        return names;
    }();
    // The default of -1 is needed because 0 is a valid position. Without it a missing name would
    // yield 0 and be taken for the first row, cboEvents.
    const int at = byName.value(objectName, -1);
    // The pointer leads into the shared table; the caller does not own it and must not delete it.
    return at < 0 ? nullptr : &Fields()[static_cast<std::size_t>(at)];
}

// Ignores case, so "LEVENT_ID" finds the row of cboEvents. Gives null for a column that no row
// names, which includes those in the two carried lists below.
const RunField* RunFieldByColumn(const QString& column)
{
    // A scan in table order, where the first match wins: sLane_nm gives ssoptLeft and never
    // ssoptRight. Swapping those two rows would change the answer.
    for (const RunField& field : Fields())
        if (field.column.compare(column, Qt::CaseInsensitive) == 0)
            return &field;
    return nullptr;
}

std::span<const RunPanel> RunPanels()
{
    // Static because the span returned only points at the array; an ordinary local would be gone
    // by the time the caller read it.
    static const RunPanel panels[] = {
        {u"SSPanel7"_s, u"Summary Information"_s},
        {u"SSPanel5"_s, u"Run Results"_s},
        {u"SSPanel6"_s, u"Weather Conditions "_s},
    };
    return panels;
}

// The position in this list is the tab number used by the rows and frames: entry 0 is the notes
// tab and entry 7 the custom fields.
const QStringList& RunSetupTabCaptions()
{
    // The ampersand marks the shortcut letter, which must differ between tabs to be of use; "R&un
    // Setup" takes U. Code that compares or prints a caption has to allow for the mark.
    static const QStringList captions{u"&Notes"_s,       u"&Carb Setup"_s,  u"&Fuel Setup"_s,
                                      u"&Drive Train"_s, u"&Suspension"_s,  u"&Engine Setup"_s,
                                      u"R&un Setup"_s,   u"Custom Fields"_s};
    return captions;
}

std::span<const RunFrame> RunFrames()
{
    // Each entry holds the name that rows refer to, the caption, and the tab the frame sits on.
    // Only the carburetor, fuel, drive train and run setup tabs have frames. Renaming one means
    // changing its rows in kRows too, since they are linked by the text alone.
    static const RunFrame frames[] = {
        {u"ssfraJets"_s, u"Jets"_s, kCarb},
        {u"ssfraSquirters"_s, u"Squirters"_s, kCarb},
        {u"ssfraPowerValves"_s, u"Power Valves"_s, kCarb},
        {u"ssfraBypassJets"_s, u"Bypass Jets"_s, kFuel},
        {u"ssfraTrans"_s, u"Trans"_s, kDriveTrain},
        {u"ssfraClutch"_s, u"Clutch"_s, kDriveTrain},
        {u"ssfraThrottleStop"_s, u"Throttle Stop"_s, kRunSetup},
        {u"ssfraDelayBox"_s, u"Delay Box"_s, kRunSetup},
    };
    return frames;
}

// None of these columns has a row in kRows, so code that only walks the catalogue does not meet
// them and has to take them from here.
const QStringList& CarriedBaseTuneColumns()
{
    static const QStringList columns{u"sBaseADR"_s,        u"sBaseJet"_s,   u"sBaseJetDiameter"_s,
                                     u"sBaseBypassPill"_s, u"sBaseBoost"_s, u"sNozzleArea"_s};
    return columns;
}

const QStringList& CarriedNozzleColumns()
{
    // Four kinds with eight nozzles each make 32 names, from sHatNozzle1_val to sHeadNozzle8_val.
    // Like the columns above, none of them has a row in kRows.
    static const QStringList columns = [] {
        QStringList all;
        // The kind is the outer loop, so all eight Hat names come before the first Blower name.
        // The first arg fills %1 with the kind and the second fills %2 with the number, which runs
        // from 1 to 8 inclusive: "Blower" and 3 give sBlowerNozzle3_val.
        for (const QString& kind : {u"Hat"_s, u"Blower"_s, u"Manifold"_s, u"Head"_s})
            for (int i = 1; i <= 8; ++i)
                all << u"s%1Nozzle%2_val"_s.arg(kind).arg(i);
        return all;
    }();
    return columns;
}
