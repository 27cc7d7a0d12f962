/*
 * Checks the setup runs stored in tblCarSetup on their way from the table to the calculators. Runs
 * written in a short text form are inserted, read back by car, category and distance, and then
 * passed through the check and the calculation, which ask for them in different orders. The last
 * tests copy runs from tblRuns into the table and remove them again, watching for duplicates, lost
 * columns and rows left by a failure. Each data row starts with a new database, so its inserts are
 * all that the reads can find.
 */
#include "calc/prediction/DensityAltitude.h"
#include "calc/prediction/ThrottleStop.h"
#include "data/CarSetup.h"
#include "data/Schema.h"
#include "tests/support/TestSupport.h"

#include <QTest>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The reads under test ask mostly for kCar; rows of kOtherCar are there to show up when the car is
// not filtered.
constexpr int kCar = 7;
constexpr int kOtherCar = 8;

// The example's three 1/4-mile DA runs and two TS runs.
const QString kDAExample = u"1000/10/6.4; 2000/10.13/6.5; 3000/10.29/6.62"_s;
// The last part is the timer, which is stored as text: "1.20" keeps its zero up to the boxes.
const QString kTSExample = u"0.98/10.1/6.3/1.20; 1.02/10.3/6.4/1.50"_s;

// A null QVariant is bound as SQL NULL. Other text is taken as a number, and text that is none
// would become 0 without notice.
QVariant Stored(const QString& value)
{
    return value == u"~" ? QVariant() : QVariant(value.toDouble());
}

} // namespace

class TestCarSetup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void readsOneCarCategoryAndDistance_data();
    void readsOneCarCategoryAndDistance();
    void valuesAsBoxesShowThem_data();
    void valuesAsBoxesShowThem();
    void densityAltitude_data();
    void densityAltitude();
    void throttleStop_data();
    void throttleStop();
    void aCopyHoldsEveryColumnOfItsRun_data();
    void aCopyHoldsEveryColumnOfItsRun();
    void eachListHoldsARunOnce();
    void aFailedAddLeavesNoRow_data();
    void aFailedAddLeavesNoRow();

private:
    // Runs written as in the calculator tests: "DA/Q/E" or "corr/Q/E/timer",
    // ";" between runs, "~" for Null.
    void addDA(int car, bool eighth, const QString& runs);
    void addTS(int car, bool eighth, const QString& runs);
    // Runs that no read of car 7 at `eighth` may see.
    void addOthers(bool eighth);
    // "category/distance" of each copy of the run, in that order.
    QStringList copiesOf(qint64 runId);

    // Valid between init and cleanup only, as m_fresh is empty outside them.
    Database& db() { return m_fresh->db(); }

    std::unique_ptr<TestSupport::FreshDatabase> m_fresh;
};

void TestCarSetup::initTestCase()
{
    TestSupport::InitEnvironment();
}

void TestCarSetup::init()
{
    m_fresh = std::make_unique<TestSupport::FreshDatabase>();
}

void TestCarSetup::cleanup()
{
    m_fresh.reset();
}

// Inserts in the order of the text, which the tests of the stored order rely on. "1000/10/6.4"
// becomes DA 1000, 1/4-mile ET 10 and 1/8-mile ET 6.4.
void TestCarSetup::addDA(int car, bool eighth, const QString& runs)
{
    // Skipping empty parts lets an empty text stand for no runs; otherwise its one empty part
    // would be read as a run.
    for (const QString& run : runs.split(u';', Qt::SkipEmptyParts)) {
        // Trimming removes the blank after ";". All three parts must be there, as they are taken
        // by index without a check.
        const QStringList v = run.trimmed().split(u'/');
        db().exec(u"INSERT INTO tblCarSetup (lCar_id, sSetup_cat, bEighthNotQuarter, "
                  "iDensityAlt_val, i14Mile_et, i18Mile_et) VALUES (?, 'DA', ?, ?, ?, ?)"_s,
                  {car, SqlYesNo(eighth), Stored(v[0]), Stored(v[1]), Stored(v[2])});
    }
}

void TestCarSetup::addTS(int car, bool eighth, const QString& runs)
{
    for (const QString& run : runs.split(u';', Qt::SkipEmptyParts)) {
        const QStringList v = run.trimmed().split(u'/');
        // The timer goes into sThrottleStop2_val as text and does not pass through Stored, which
        // would make a number of it.
        db().exec(u"INSERT INTO tblCarSetup (lCar_id, sSetup_cat, bEighthNotQuarter, "
                  "iCorrFactor_val, i14Mile_et, i18Mile_et, sThrottleStop2_val) "
                  "VALUES (?, 'TS', ?, ?, ?, ?, ?)"_s,
                  {car, SqlYesNo(eighth), Stored(v[0]), Stored(v[1]), Stored(v[2]),
                   v[3] == u"~" ? QVariant() : QVariant(v[3])});
    }
}

// Adds enough foreign runs for a full calculation, three DA and two TS of each kind. A read that
// forgot the car or the distance would then give a plausible but different result, even in the
// rows that have too few runs of their own.
void TestCarSetup::addOthers(bool eighth)
{
    addDA(kOtherCar, eighth, u"1500/9.5/6.0; 2500/9.6/6.1; 3500/9.8/6.2"_s);
    addTS(kOtherCar, eighth, u"0.99/9.5/6.0/1.1; 1.03/9.7/6.2/1.4"_s);
    addDA(kCar, !eighth, u"100/11/7; 200/11.5/7.5; 300/12/8"_s);
    addTS(kCar, !eighth, u"0.5/11/7/2; 0.6/11.5/7.5/3"_s);
    // The right car and distance but an unknown category. It has both a DA and a correction
    // factor, so either list would show it if the category were not asked for.
    db().exec(u"INSERT INTO tblCarSetup (lCar_id, sSetup_cat, bEighthNotQuarter, "
              "iDensityAlt_val, iCorrFactor_val, i14Mile_et, i18Mile_et, sThrottleStop2_val) "
              "VALUES (?, 'XX', ?, 50, 0.7, 12, 8, '9')"_s,
              {kCar, SqlYesNo(eighth)});
}

void TestCarSetup::readsOneCarCategoryAndDistance_data()
{
    QTest::addColumn<int>("car");
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("eighth");
    QTest::addColumn<bool>("analysis");
    QTest::addColumn<QStringList>("expected"); // DA, or correction factor @ timer

    // Takes the expected runs as one text split at blanks. An empty text splits into one empty
    // entry, which the test turns back into an empty list.
    const auto rows = [](const char* name, int car, const char* category, bool eighth,
                         bool analysis, const char* expected) {
        QTest::newRow(name) << car << QString::fromLatin1(category) << eighth << analysis
                            << QString::fromLatin1(expected).split(u' ');
    };
    // Stored order is the order in which the runs were added.
    rows("DA 1/4, stored", kCar, "DA", false, false, "3000 1000 2000");
    rows("DA 1/4, by DA", kCar, "DA", false, true, "1000 2000 3000");
    rows("DA 1/8, stored", kCar, "DA", true, false, "500 400");
    rows("DA 1/8, by DA", kCar, "DA", true, true, "400 500");
    rows("DA of the other car", kOtherCar, "DA", false, true, "9999");
    // Equal correction factors keep the order in which they were added.
    rows("TS 1/4, stored", kCar, "TS", false, false, "1.02@1.5 0.98@1.2 1.02@1.1");
    // The two runs at 1.02 were added with timer 1.5 first. Sorting by the timer as well would put
    // 1.1 before it.
    rows("TS 1/4, by correction", kCar, "TS", false, true, "0.98@1.2 1.02@1.5 1.02@1.1");
    rows("TS 1/8, by correction", kCar, "TS", true, true, "0.99@2 1.01@3");
    // This car has DA runs alone, so nothing may come back for TS.
    rows("TS of the other car", kOtherCar, "TS", true, false, "");
}

void TestCarSetup::readsOneCarCategoryAndDistance()
{
    QFETCH(int, car);
    QFETCH(QString, category);
    QFETCH(bool, eighth);
    QFETCH(bool, analysis);
    QFETCH(QStringList, expected);

    // Added out of order on purpose, so that the stored and the sorted order differ in every list
    // of more than one run.
    addDA(kCar, false, u"3000/10.29/6.62; 1000/10/6.4; 2000/10.13/6.5"_s);
    addDA(kCar, true, u"500/6/4; 400/5.9/3.9"_s);
    addDA(kOtherCar, false, u"9999/9/6"_s);
    addTS(kCar, false, u"1.02/10.3/6.4/1.5; 0.98/10.1/6.3/1.2; 1.02/10.4/6.5/1.1"_s);
    addTS(kCar, true, u"1.01/10.3/6.4/3; 0.99/10.1/6.3/2"_s);

    const SetupOrder order = analysis ? SetupOrder::Analysis : SetupOrder::Stored;
    QStringList found;
    // The two kinds have different row types; both are reduced to texts so that one comparison
    // serves.
    if (category == u"DA") {
        for (const DASetupRow& row : DASetupRows(db(), car, eighth, order))
            found << row.densityAlt.text;
    } else {
        for (const TSSetupRow& row : TSSetupRows(db(), car, eighth, order))
            found << row.corrFactor.text + u'@' + row.timer.text;
    }
    if (expected == QStringList{QString()})
        expected.clear();
    QCOMPARE(found, expected);
}

void TestCarSetup::valuesAsBoxesShowThem_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number"); // NaN: none

    // A double column cannot be left empty, so NaN marks a value that has no number.
    const double none = std::nan("");
    QTest::newRow("whole number") << "iCorrFactor_val" << QVariant(1.0) << "1" << 1.0;
    QTest::newRow("decimal") << "i14Mile_et" << QVariant(10.13) << "10.13" << 10.13;
    // The double nearest to 6.377. Seventeen digits would show its tail; the box shows 6.377 while
    // the number stays the same double.
    QTest::newRow("15 digits") << "i18Mile_et" << QVariant(6.3769999999999998) << "6.377"
                               << 6.3769999999999998;
    QTest::newRow("Null number") << "i14Mile_et" << QVariant() << "" << none;
    // SQLite keeps a text in a number column when it cannot convert it. It is shown as it stands
    // but gives no number.
    QTest::newRow("junk in a number column")
        << "i14Mile_et" << QVariant(u"fast"_s) << "fast" << none;
    // The timer is free text: shown as typed, a number only when wholly one.
    QTest::newRow("timer text") << "sThrottleStop2_val" << QVariant(u"1.20"_s) << "1.20" << 1.2;
    QTest::newRow("timer with a unit")
        << "sThrottleStop2_val" << QVariant(u"1.25s"_s) << "1.25s" << none;
    QTest::newRow("Null timer") << "sThrottleStop2_val" << QVariant() << "" << none;
}

void TestCarSetup::valuesAsBoxesShowThem()
{
    QFETCH(QString, column);
    QFETCH(QVariant, stored);
    QFETCH(QString, text);
    QFETCH(double, number);

    // A column name cannot be bound, so it is put into the statement through SqlName; the value
    // itself is bound.
    db().exec(u"INSERT INTO tblCarSetup (lCar_id, sSetup_cat, bEighthNotQuarter, %1) "
              "VALUES (?, 'TS', 0, ?)"_s.arg(SqlName(column)),
              {kCar, stored});
    const auto rows = TSSetupRows(db(), kCar, false, SetupOrder::Stored);
    // Must come before front(), which is undefined on an empty list; a failed comparison leaves
    // the test here.
    QCOMPARE(rows.size(), size_t(1));
    const TSSetupRow& row = rows.front();
    // Picks the member that belongs to the column; a column not named here falls to the timer.
    const StoredValue& value = column == u"iCorrFactor_val" ? row.corrFactor
                               : column == u"i14Mile_et"    ? row.et14
                               : column == u"i18Mile_et"    ? row.et18
                                                            : row.timer;
    QCOMPARE(value.text, text);
    // Checked apart from the value, since NaN does not equal itself and could not be compared.
    QCOMPARE(value.number.has_value(), !std::isnan(number));
    if (value.number)
        QCOMPARE(*value.number, number);
}

// The window's path: the check loads the boxes from the stored runs, the
// dial-in reads those boxes and analyses the runs by DA.
void TestCarSetup::densityAltitude_data()
{
    // The box texts are joined with "|", so "||" means three empty boxes. In the info column "-"
    // means that no line was set, which differs from an empty one.
    QTest::addColumn<QString>("runs");
    QTest::addColumn<bool>("eighth");
    QTest::addColumn<QString>("setupET");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QStringList>("checkMessages");
    QTest::addColumn<QString>("dialIn");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QStringList>("messages");

    const QStringList none;
    const QStringList missing{kMsgSetupMissing};
    QTest::newRow("no runs") << u""_s << false << "||"
                             << "Oops! Three setup runs with nonzero DA required" << missing << ""
                             << "-" << missing;
    QTest::newRow("two runs") << u"1000/10/6.4; 2000/10.13/6.5"_s << false << "||"
                              << "Oops! Three setup runs with nonzero DA required" << missing << ""
                              << "-" << none;
    // The slopes of the three pairs are 0.00013, 0.00016 and 0.000145 s/ft, on average 0.000145.
    // From 2500 to 3300 ft that adds 0.116 s to 10.2, giving 10.316. For the line, 0.01 / 0.000145
    // is 68.97, cut to 68.
    QTest::newRow("three runs") << kDAExample << false << "10|10.13|10.29"
                                << "" << none << "10.316"
                                << ".01 sec = 68Ft." << none;
    // The boxes and the dial-in take the 1/8-mile ETs; the line follows the
    // data, whole at the 1/4 mile: 0.01 s over a slope of 0.0001 s/ft comes
    // to a hair under 100 ft in doubles, and the floor makes it 99.
    QTest::newRow("three runs, 1/8 mile")
        << u"1000/6.0/6.4; 2000/6.1/6.5; 3000/6.2/6.62"_s << true << "6.4 |6.5 |6.62 "
        << "" << none << "10.288"
        << ".01 sec = 99Ft." << none;
    // The dial-in rests on the three shown, the line on all six pairs.
    QTest::newRow("four runs") << kDAExample + u"; 4000/10.40/6.7"_s << false << "10|10.13|10.29"
                               << "" << none << "10.316"
                               << ".01 sec = 73Ft." << none;
    // The pair at one DA adds no slope but counts in the average: (0.0003 + 0.00028) / 3 is about
    // 0.000193. Over 800 ft that gives 0.155 s, hence 10.355, and 0.01 s comes to 51 ft.
    QTest::newRow("two at one DA among three")
        << u"1000/10.00/6.4; 1000/10.02/6.4; 2000/10.30/6.6"_s << false << "10|10.02|10.3"
        << "" << none << "10.355"
        << ".01 sec = 51Ft." << none;
    // No pair has a difference in DA to divide by, so there is no slope: the dial-in stays empty
    // and a message says why.
    QTest::newRow("all at one DA")
        << u"1000/10.00/6.4; 1000/10.02/6.4; 1000/10.30/6.6"_s << false << "10|10.02|10.3"
        << "" << none << ""
        << ".01 sec = 0Ft." << QStringList{kMsgSameDensityAltitude};
    // A fourth run without its 1/4-mile ET: the check passes on the three
    // shown; the analysis says so once and takes every 1/8-mile ET.
    QTest::newRow("1/4 mile, a quarter ET missing")
        << kDAExample + u"; 4000/~/6.71"_s << false << "10|10.13|10.29"
        << "" << none << "10.316"
        << ".01 sec = 95Ft." << QStringList{kMsgQuarterMileMissing};
}

void TestCarSetup::densityAltitude()
{
    QFETCH(QString, runs);
    QFETCH(bool, eighth);
    QFETCH(QString, setupET);
    QFETCH(QString, reason);
    QFETCH(QStringList, checkMessages);
    QFETCH(QString, dialIn);
    QFETCH(QString, info);
    QFETCH(QStringList, messages);

    // Added first and at the distance under test, so the foreign runs stand before the real ones
    // in stored order.
    addOthers(eighth);
    addDA(kCar, eighth, runs);
    DADialInBoxes boxes;
    boxes.txtLastRunDA = u"2500 "_s;
    boxes.txtLastRunET = u"10.2 "_s;
    // The comma groups the thousands and must be read as 3300; the blanks after the other two
    // entries must not matter either.
    boxes.txtNewDA = u"3,300"_s;
    boxes.opt18MileDA = eighth;

    // Stored order matters here, because the check fills the boxes with the first three runs as
    // they were added.
    const DACheck check =
        CanCalcDA(boxes, DASetupRows(db(), kCar, eighth, SetupOrder::Stored), true);
    const DASetupBoxes& setup = check.setup;
    // The expected text includes trailing blanks: the 1/8-mile ETs are shown with one, the
    // 1/4-mile ETs without.
    QCOMPARE(setup.txtET1 + u'|' + setup.txtET2 + u'|' + setup.txtET3, setupET);
    QCOMPARE(check.reason, reason);
    QCOMPARE(check.messages, checkMessages);

    // The dial-in takes its three runs from the boxes, not from the rows. Without this step they
    // would be empty and txtET1 would be reported as no number.
    boxes.setup = check.setup;
    const DADialIn result =
        CalcDADialIn(boxes, DASetupRows(db(), kCar, eighth, SetupOrder::Analysis));
    QCOMPARE(result.txtDADialIn, dialIn);
    QCOMPARE(result.lbInfo.value_or(u"-"_s), info);
    // When a box is reported as no number, the messages are not compared, so the row's last cell
    // has no effect then.
    if (result.notANumber.isEmpty())
        QCOMPARE(result.messages, messages);
    else
        QCOMPARE(result.notANumber, u"txtET1"_s); // the empty boxes of too few runs
}

void TestCarSetup::throttleStop_data()
{
    QTest::addColumn<QString>("runs");
    QTest::addColumn<bool>("eighth");
    QTest::addColumn<QString>("setupBoxes"); // corr, ET and timer of runs 1 and 2
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QStringList>("checkMessages");
    QTest::addColumn<QString>("newTimer");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QStringList>("messages");

    const QStringList none;
    const QStringList missing{kMsgSetupMissing};
    QTest::newRow("two runs") << kTSExample << false << "0.98 |1.02 |10.1 |10.3 |1.20 |1.50 "
                              << "" << none << "1.377"
                              << ".01 ET= 0.0469" << none;
    // The boxes keep the stored order, the analysis takes the correction order.
    QTest::newRow("two runs, the higher correction first")
        << u"1.02/10.3/6.4/1.50; 0.98/10.1/6.3/1.20"_s << false
        << "1.02 |0.98 |10.3 |10.1 |1.50 |1.20 "
        << "" << none << "1.377"
        << ".01 ET= 0.0469" << none;
    // The distance option picks the boxes' ETs; whole 1/4-mile data is used.
    QTest::newRow("1/8 mile") << kTSExample << true << "0.98 |1.02 |6.3 |6.4 |1.20 |1.50 "
                              << "" << none << "1.377"
                              << ".01 ET= 0.0469" << none;
    // The boxes show the first two runs as stored, 0.98 and 1.02. The calculation gets them by
    // correction and uses 0.90 and 0.98, so its timer differs from the row with two runs.
    QTest::newRow("three runs: the two lowest corrections")
        << kTSExample + u"; 0.90/9.9/6.2/1.0"_s << false << "0.98 |1.02 |10.1 |10.3 |1.20 |1.50 "
        << "Oops! Two setup runs with nonzero ET required" << none << "1.263"
        << ".01 ET= -0.0234" << none;
    // Five separators stand for six empty boxes.
    QTest::newRow("one run") << u"0.98/10.1/6.3/1.20"_s << false << "|||||"
                             << "Oops! Two setup runs with nonzero ET required" << missing << ""
                             << "-" << missing;
}

void TestCarSetup::throttleStop()
{
    QFETCH(QString, runs);
    QFETCH(bool, eighth);
    QFETCH(QString, setupBoxes);
    QFETCH(QString, reason);
    QFETCH(QStringList, checkMessages);
    QFETCH(QString, newTimer);
    QFETCH(QString, info);
    QFETCH(QStringList, messages);

    addOthers(eighth);
    addTS(kCar, eighth, runs);
    // The entries are the same for every row, so a different timer can come only from the runs.
    // The blanks after three of them must not disturb the reading.
    TSBoxes boxes;
    boxes.txtTSOldTimer = u"1.30 "_s;
    boxes.txtTSOldCorr = u"1 "_s;
    boxes.txtTSOldET = u"10.2 "_s;
    boxes.txtTSNewCorr = u"1.01"_s;
    boxes.txtTSDesiredET = u"10.25"_s;
    boxes.opt18MileTS = eighth;

    const TSCheck check =
        CanCalcTS(boxes, TSSetupRows(db(), kCar, eighth, SetupOrder::Stored), true);
    const TSSetupBoxes& s = check.setup;
    // The extra parentheses keep the commas of the list from being taken as arguments of the
    // macro.
    QCOMPARE((QStringList{s.txtTSR1Corr, s.txtTSR2Corr, s.txtTSR1ET, s.txtTSR2ET, s.txtTSR1Timer,
                          s.txtTSR2Timer}
                  .join(u'|')),
             setupBoxes);
    QCOMPARE(check.reason, reason);
    QCOMPARE(check.messages, checkMessages);

    // Unlike the DA test, nothing from the check is put back into the boxes: the setup runs reach
    // the calculation through the rows alone, now in correction order.
    const TSTimer result =
        CalcThrottleStopTimer(boxes, TSSetupRows(db(), kCar, eighth, SetupOrder::Analysis));
    QCOMPARE(result.txtTSNewTimer, newTimer);
    QCOMPARE(result.lbTSInfo.value_or(u"-"_s), info);
    QCOMPARE(result.messages, messages);
}

QStringList TestCarSetup::copiesOf(qint64 runId)
{
    // Joining a Null to a text gives Null in SQL, so coalesce puts "-" for a missing category. The
    // sort goes by characters, which places "DA/-1" before "DA/0".
    QStringList copies;
    for (const Record& r : db().query(u"SELECT coalesce(sSetup_cat, '-') || '/' || "
                                      "bEighthNotQuarter FROM tblCarSetup WHERE lRun_id = ? "
                                      "ORDER BY 1"_s,
                                      {runId}))
        copies << r.value(0).toString();
    return copies;
}

void TestCarSetup::aCopyHoldsEveryColumnOfItsRun_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("eighth");
    QTest::newRow("DA 1/4") << u"DA"_s << false;
    QTest::newRow("TS 1/8") << u"TS"_s << true;
}

void TestCarSetup::aCopyHoldsEveryColumnOfItsRun()
{
    QFETCH(QString, category);
    QFETCH(bool, eighth);
    // A run with a value of its own in every column.
    QStringList names;
    QStringList marks;
    QVariantList values;
    int i = 0;
    // The columns come from the table itself, so one added to tblRuns later is covered without a
    // change here.
    for (const ColumnDef& def : TableColumnDefs(db(), u"tblRuns"_s)) {
        ++i;
        names << SqlName(def.name);
        marks << u"?"_s;
        // The column's position makes its value: the third gets "v3", 3.25 or -3 by its declared
        // type. No two columns share a value, so a copy that mixed them up would be noticed.
        const QString declaration = def.declaration.toUpper();
        if (def.name == u"lRun_id")
            values << 4242;
        else if (declaration.startsWith(u"TEXT"))
            values << u"v%1"_s.arg(i);
        else if (declaration.startsWith(u"REAL"))
            values << i + 0.25;
        else
            values << -i;
    }
    // Names, marks and values were filled in the same loop and so match by position.
    db().exec(
        u"INSERT INTO tblRuns (%1) VALUES (%2)"_s.arg(names.join(u", "_s), marks.join(u", "_s)),
        values);

    QVERIFY(SetupRunAdd(db(), 4242, category, eighth));
    const auto run = db().first(u"SELECT * FROM tblRuns"_s);
    const auto copy = db().first(u"SELECT * FROM tblCarSetup"_s);
    QVERIFY(run && copy);
    // Compared by name and not by position, as the setup table has columns of its own and need not
    // keep the order. A failure names the column.
    for (int c = 0; c < run->count(); ++c)
        QVERIFY2(copy->value(run->name(c)) == run->value(c), qPrintable(run->name(c)));
    // These two do not come from the run but from the arguments of the add.
    QCOMPARE(copy->value(u"sSetup_cat"_s).toString(), category);
    QCOMPARE(copy->value(u"bEighthNotQuarter"_s).toInt(), SqlYesNo(eighth));
}

void TestCarSetup::eachListHoldsARunOnce()
{
    const qint64 run = db().insert(
        u"INSERT INTO tblRuns (lCar_id, i14Mile_et, i18Mile_et) VALUES (?, 10, 6)"_s, {kCar});
    // A copy an older program left without its category stays as it is.
    db().exec(u"INSERT INTO tblCarSetup (lRun_id, lCar_id) VALUES (?, ?)"_s, {run, kCar});

    // A second add to the same list returns false and writes nothing. Another category or distance
    // is another list, and the copy without a category does not block any of them.
    QVERIFY(SetupRunAdd(db(), run, u"DA"_s, false));
    QVERIFY(!SetupRunAdd(db(), run, u"DA"_s, false));
    QVERIFY(SetupRunAdd(db(), run, u"TS"_s, false));
    QVERIFY(SetupRunAdd(db(), run, u"DA"_s, true));
    QVERIFY(!SetupRunAdd(db(), run + 1, u"DA"_s, false)); // no such run
    // Sorted as text, so the copy without a category comes first and the 1/8-mile copy, stored as
    // -1, before the 1/4-mile one.
    QCOMPARE(copiesOf(run), (QStringList{u"-/0"_s, u"DA/-1"_s, u"DA/0"_s, u"TS/0"_s}));
    QCOMPARE(copiesOf(run + 1), QStringList());

    // A remove takes one list's copy: not another car's, distance's or category's.
    QCOMPARE(SetupRunRemove(db(), kOtherCar, run, u"DA"_s, false), 0);
    // The result is the number of rows removed, so asking a second time gives 0 and no error.
    QCOMPARE(SetupRunRemove(db(), kCar, run, u"DA"_s, false), 1);
    QCOMPARE(SetupRunRemove(db(), kCar, run, u"DA"_s, false), 0);
    QCOMPARE(copiesOf(run), (QStringList{u"-/0"_s, u"DA/-1"_s, u"TS/0"_s}));
    // The adds and removes, those that did nothing included, must each have closed the transaction
    // they opened.
    QCOMPARE(db().transactionDepth(), 0);
}

void TestCarSetup::aFailedAddLeavesNoRow_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("added");
    // A BEFORE trigger stops the row from getting in. The AFTER trigger of the next row fires when
    // it is already there, so the row has to be taken out again.
    QTest::newRow("copy refused") << u"BEFORE INSERT"_s << false;
    QTest::newRow("refused after the copy") << u"AFTER INSERT"_s << false;
    // The copy takes its category and distance with it: no second statement
    // can fail and leave it without them.
    QTest::newRow("any later change refused") << u"BEFORE UPDATE"_s << true;
}

void TestCarSetup::aFailedAddLeavesNoRow()
{
    QFETCH(QString, trigger);
    QFETCH(bool, added);
    const qint64 run =
        db().insert(u"INSERT INTO tblRuns (lCar_id, i14Mile_et) VALUES (?, 10)"_s, {kCar});
    // The row's text becomes part of the statement, as the time and event of a trigger cannot be
    // bound.
    db().exec(u"CREATE TRIGGER tstRefuse %1 ON tblCarSetup "
              "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s.arg(trigger));
    bool threw = false;
    try {
        SetupRunAdd(db(), run, u"TS"_s, true);
    } catch (const DataError& e) {
        threw = true;
        // The trigger's own word must be in the error; otherwise a failure for some other reason
        // would pass for the refusal.
        QVERIFY(e.description().contains(u"refused"_s));
    }
    QCOMPARE(threw, !added);
    QCOMPARE(copiesOf(run), added ? QStringList{u"TS/-1"_s} : QStringList());
    // Counts the whole table, since a stray copy without its run id would escape copiesOf.
    QCOMPARE(db().scalar(u"SELECT count(*) FROM tblCarSetup"_s).toInt(), added ? 1 : 0);
    // A transaction left open by the failed add would take in all later writes and could undo them
    // with it.
    QCOMPARE(db().transactionDepth(), 0);
}

QTEST_GUILESS_MAIN(TestCarSetup)
#include "tst_carsetup.moc"
