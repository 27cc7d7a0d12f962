/*
 * Follows a run filter from the rows a user enters to the SQL statement and the runs it finds.
 * RunFilterRead turns entries into conditions or into a list of problems; the conditions go into a
 * RunContext, from which RunFilterStatement writes SQL with bound values. The tests compare the
 * SQL, the values and the description, then run the statement on a small fixed set of runs. Those
 * runs are built anew in init(), and the expected run numbers depend on their exact values, so a
 * change there can upset many data rows.
 */
#include "data/ColumnCatalogue.h"
#include "data/RunContext.h"
#include "data/RunFilter.h"
#include "tests/support/RunFixture.h"
#include "tests/support/TestSupport.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

using Entries = QList<FilterEntry>;
// Makes the entry type known to Qt's meta-type system, so that a list of entries can serve as a
// test data column.
Q_DECLARE_METATYPE(FilterEntry)

namespace {

// The second value matters to "Between" only. For the other operators it stays at "N/A", which
// must not be read as a value or reported as a problem.
FilterEntry Entry(const QString& field, const QString& dataType, const QString& caption,
                  const QString& op, const QString& value1, const QString& value2 = u"N/A"_s)
{
    return {field, dataType, caption, op, value1, value2};
}

FilterEntry Engine(const QString& op, const QString& v1, const QString& v2 = u"N/A"_s)
{
    return Entry(u"sEngine_desc"_s, u"Text"_s, u"Engine"_s, op, v1, v2);
}
FilterEntry Lane(const QString& op, const QString& v1, const QString& v2 = u"N/A"_s)
{
    return Entry(u"sLane_nm"_s, u"Text"_s, u"Lane"_s, op, v1, v2);
}
// The entry says "Text" although the field holds an id. The value is a name such as "Win", and the
// reader has to find out for itself that the field is a look-up.
FilterEntry Result(const QString& op, const QString& v1)
{
    return Entry(u"lRunType_id"_s, u"Text"_s, u"Result"_s, op, v1);
}
FilterEntry Et(const QString& op, const QString& v1, const QString& v2 = u"N/A"_s)
{
    return Entry(u"i14Mile_et"_s, u"Number"_s, u"1/4 ET"_s, op, v1, v2);
}
FilterEntry ReactionTime(const QString& op, const QString& v1)
{
    return Entry(u"iReactionTime_val"_s, u"Number"_s, u"R/T"_s, op, v1);
}
FilterEntry Temp(const QString& op, const QString& v1)
{
    return Entry(u"iTemp_val"_s, u"Number"_s, u"Temp"_s, op, v1);
}
FilterEntry Day(const QString& op, const QString& v1, const QString& v2 = u"N/A"_s)
{
    return Entry(u"dtRun_dt"_s, u"Date"_s, u"Date"_s, op, v1, v2);
}
FilterEntry Clock(const QString& op, const QString& v1)
{
    return Entry(u"dtRun_tm"_s, u"Time"_s, u"Time"_s, op, v1);
}
FilterEntry FullRun(const QString& op, const QString& v1, const QString& v2 = u"N/A"_s)
{
    return Entry(u"bFullRun_fl"_s, u"Boolean"_s, u"Full Run"_s, op, v1, v2);
}

// The car condition comes after the filter's own conditions and before those for event and track,
// so its value is bound in that place too.
const QString kCar = u"tblRuns.lCar_id = ?"_s;

} // namespace

class TestRunFilter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    void cleanup() { m_db.reset(); }

    void conditionsMakeTheStatement_data();
    void conditionsMakeTheStatement();
    void unusableConditionsAreRefused_data();
    void unusableConditionsAreRefused();
    void statementChecksItsNames_data();
    void statementChecksItsNames();
    void noFilterNoStatement();

private:
    // An event or track of 0 means no limit by it, and the statement then has no condition for it.
    RunContext context(const std::vector<FilterCondition>& conditions, int event = 0,
                       int track = 0) const;
    // The run numbers the statement finds, ascending.
    QString runsFound(const FilterStatement& statement) const;

    std::unique_ptr<RunFixture> m_db;
};

void TestRunFilter::init()
{
    // The second argument of addRun is the event: car 7 has runs 1 and 2 in event 1, run 3 in
    // event 2 and run 4 in event 3. Runs 1 and 2 have engines that differ only by an apostrophe.
    m_db = std::make_unique<RunFixture>();
    // Car 7's runs 1 to 4; run 5 is another car's and is never found.
    m_db->addRun(7, 1,
                 {{u"lRun_num"_s, 1},
                  {u"dtRun_dt"_s, u"2024-05-01"_s},
                  {u"dtRun_tm"_s, u"09:00:00"_s},
                  {u"i14Mile_et"_s, 10.1234567},     // shows 10.123
                  {u"iReactionTime_val"_s, -0.0125}, // shows -0.013
                  {u"iTemp_val"_s, 75.5},
                  {u"sLane_nm"_s, u"L"_s},
                  {u"sEngine_desc"_s, u"Bob's 555"_s},
                  {u"lRunType_id"_s, 1},
                  {u"bFullRun_fl"_s, -1}});
    m_db->addRun(7, 1,
                 {{u"lRun_num"_s, 2},
                  {u"dtRun_dt"_s, u"2024-05-01"_s},
                  {u"dtRun_tm"_s, u"14:30:00"_s},
                  {u"i14Mile_et"_s, 9.9},
                  {u"iReactionTime_val"_s, 0.0125}, // shows 0.013
                  {u"iTemp_val"_s, 80},
                  {u"sLane_nm"_s, u"R"_s},
                  {u"sEngine_desc"_s, u"Bobs 555"_s},
                  {u"lRunType_id"_s, 2},
                  {u"bFullRun_fl"_s, 0}});
    // Lane, engine and temperature are left out, so this is the run that the empty-lane case
    // finds.
    m_db->addRun(7, 2,
                 {{u"lRun_num"_s, 3},
                  {u"dtRun_dt"_s, u"2024-06-02"_s},
                  {u"dtRun_tm"_s, u"10:00:00"_s},
                  {u"i14Mile_et"_s, 10.5},
                  {u"iReactionTime_val"_s, -0.013},
                  {u"lRunType_id"_s, 2},
                  {u"bFullRun_fl"_s, 1}}); // any non-zero value is yes
    // The full-run flag is left out here, yet the "false" case expects this run. As NULL would
    // fail that comparison, the stored flag has to be zero.
    m_db->addRun(7, 3,
                 {{u"lRun_num"_s, 4},
                  {u"dtRun_dt"_s, u"2024-07-01"_s},
                  {u"dtRun_tm"_s, u"08:15:00"_s},
                  {u"i14Mile_et"_s, 10.1235}, // shows 10.124: half-way goes up
                  {u"sLane_nm"_s, u"L"_s},
                  {u"lRunType_id"_s, 3}});
    // Lane, engine, date and event equal those of run 1, and the ET also shows as 10.123. Only the
    // car condition keeps this run out, so losing that condition would change several results.
    m_db->addRun(8, 1,
                 {{u"lRun_num"_s, 5},
                  {u"dtRun_dt"_s, u"2024-05-01"_s},
                  {u"i14Mile_et"_s, 10.123},
                  {u"sLane_nm"_s, u"L"_s},
                  {u"sEngine_desc"_s, u"Bob's 555"_s}});
}

// Builds the context that the statement is written from, always for car 7 and with the filter
// switched on. A test that needs it off clears the flag afterwards.
RunContext TestRunFilter::context(const std::vector<FilterCondition>& conditions, int event,
                                  int track) const
{
    RunContext ctx;
    ctx.listKey = kRunListKey;
    ctx.carId = 7;
    ctx.eventId = event;
    ctx.trackId = track;
    ctx.filter.active = true;
    ctx.filter.conditions = conditions;
    return ctx;
}

// Runs the statement as a subquery, so it must stand as a complete SELECT. The wrapper adds no
// placeholders, and the values can be passed on unchanged. The result is a text such as "1 2 4",
// or an empty one when nothing is found.
QString TestRunFilter::runsFound(const FilterStatement& statement) const
{
    QStringList runs;
    gDb.forEach(u"SELECT lRun_num FROM (%1) ORDER BY lRun_num"_s.arg(statement.sql),
                statement.params, [&runs](const Record& r) { runs << r.value(0).toString(); });
    return runs.join(u' ');
}

void TestRunFilter::conditionsMakeTheStatement_data()
{
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("track");
    QTest::addColumn<QString>("where"); // the statement after "... WHERE "
    // Values in the order of the question marks: conditions first, then car, event and track.
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("runs");

    // COALESCE makes a NULL cell equal to an empty text, and NOCASE lets "l" match "L".
    const QString engine = u"COALESCE(tblRuns.\"sEngine_desc\", '') COLLATE NOCASE"_s;
    const QString lane = u"COALESCE(tblRuns.\"sLane_nm\", '') COLLATE NOCASE"_s;
    const QString et = u"tblRuns.\"i14Mile_et\""_s;
    QTest::newRow("text with an apostrophe, bound as it stands")
        << Entries{Engine(u"="_s, u"Bob's 555"_s)} << 0 << 0 << engine + u" = ? AND "_s + kCar
        << QVariantList{u"Bob's 555"_s, 7} << u"Engine = 'Bob's 555'"_s << u"1"_s;
    // Lanes L, R and L lie between "l" and "R" once case is ignored. Run 3 has no lane; its empty
    // text sorts before "l" and stays out.
    QTest::newRow("text Between, without case")
        << Entries{Lane(u"Between"_s, u"l"_s, u"R"_s)} << 0 << 0
        << lane + u" >= ? AND "_s + lane + u" <= ? AND "_s + kCar << QVariantList{u"l"_s, u"R"_s, 7}
        << u"Lane Between 'l' AND 'R'"_s << u"1 2 4"_s;
    QTest::newRow("an empty text finds the empty cells")
        << Entries{Lane(u"="_s, QString())} << 0 << 0 << lane + u" = ? AND "_s + kCar
        << QVariantList{u""_s, 7} << u"Lane = ''"_s << u"3"_s;
    // The blanks around the name are dropped from the bound value but kept in the description. The
    // subquery fetches the name for the run's type id, and runs 2 and 3 share the id named Win.
    QTest::newRow("a look-up compares the shown name")
        << Entries{Result(u"="_s, u" win "_s)} << 0 << 0
        << u"COALESCE((SELECT TRIM(l.\"sRunType_nm\") FROM \"tblRunType\" AS l WHERE "
           "l.\"lRunType_id\" = tblRuns.\"lRunType_id\" ORDER BY l.rowid LIMIT 1), '') COLLATE "
           "NOCASE = ? AND "_s +
               kCar
        << QVariantList{u"win"_s, 7} << u"Result = ' win '"_s << u"2 3"_s;
    // ETs show three decimals, so equality becomes a range of half a unit each way: 10.1225 up to
    // but not including 10.1235. Run 1 (10.1234567) is inside; run 4 (10.1235) shows as 10.124 and
    // is not.
    QTest::newRow("a number as the grid shows it")
        << Entries{Et(u"="_s, u"10.123"_s)} << 0 << 0
        << et + u" >= ? AND "_s + et + u" < ? AND "_s + kCar << QVariantList{10.1225, 10.1235, 7}
        << u"1/4 ET = 10.123"_s << u"1"_s;
    // The typed value is first rounded as the grid would round it, to 10.123, and so gives the
    // same range as the case above.
    QTest::newRow("a number seeded from the stored value")
        << Entries{Et(u"="_s, u"10.1234567"_s)} << 0 << 0
        << et + u" >= ? AND "_s + et + u" < ? AND "_s + kCar << QVariantList{10.1225, 10.1235, 7}
        << u"1/4 ET = 10.1234567"_s << u"1"_s;
    QTest::newRow("half-way shows farther from zero")
        << Entries{Et(u"="_s, u"10.124"_s)} << 0 << 0
        << et + u" >= ? AND "_s + et + u" < ? AND "_s + kCar << QVariantList{10.1235, 10.1245, 7}
        << u"1/4 ET = 10.124"_s << u"4"_s;
    // The lower edge comes from the first value (9.95 - 0.0005) and the upper edge from the second
    // (10.123 + 0.0005). Run 2 at 9.9 is below it and run 4 at 10.1235 just above.
    QTest::newRow("number Between")
        << Entries{Et(u"Between"_s, u"9.95"_s, u"10.123"_s)} << 0 << 0
        << et + u" >= ? AND "_s + et + u" < ? AND "_s + kCar << QVariantList{9.9495, 10.1235, 7}
        << u"1/4 ET Between 9.95 AND 10.123"_s << u"1"_s;
    // The bound is the upper edge of what shows as 10.123. Run 1 stores slightly more than 10.123
    // but shows the same, so it must not count as greater.
    QTest::newRow("greater than the shown value")
        << Entries{Et(u">"_s, u"10.123"_s)} << 0 << 0 << et + u" >= ? AND "_s + kCar
        << QVariantList{10.1235, 7} << u"1/4 ET > 10.123"_s << u"3 4"_s;
    QTest::newRow("less than the shown value")
        << Entries{Et(u"<"_s, u"10.124"_s)} << 0 << 0 << et + u" < ? AND "_s + kCar
        << QVariantList{10.1235, 7} << u"1/4 ET < 10.124"_s << u"1 2"_s;
    // Below zero the closed end of the range changes sides, since a half rounds away from zero:
    // -0.0125 shows as -0.013 and belongs, -0.0135 shows as -0.014 and does not. Hence > and <= in
    // place of >= and <.
    QTest::newRow("a red light: half-way below zero")
        << Entries{ReactionTime(u"="_s, u"-0.013"_s)} << 0 << 0
        << u"tblRuns.\"iReactionTime_val\" > ? AND tblRuns.\"iReactionTime_val\" <= ? AND "_s + kCar
        << QVariantList{-0.0135, -0.0125, 7} << u"R/T = -0.013"_s << u"1 3"_s;
    // Temperatures show two decimals, so the edge is 1000 + 0.005. The comma is dropped in reading
    // but stays in the description. Runs without a temperature are not found, as NULL passes no
    // comparison.
    QTest::newRow("grouped thousands")
        << Entries{Temp(u"<="_s, u"1,000.00"_s)} << 0 << 0
        << u"tblRuns.\"iTemp_val\" < ? AND "_s + kCar << QVariantList{1000.005, 7}
        << u"Temp <= 1,000.00"_s << u"1 2"_s;
    // For a number, empty means IS NULL. Nothing is bound for it, which leaves the car as the only
    // value.
    QTest::newRow("an empty number finds the empty cells")
        << Entries{Temp(u"="_s, u""_s)} << 0 << 0 << u"tblRuns.\"iTemp_val\" IS NULL AND "_s + kCar
        << QVariantList{7} << u"Temp is empty"_s << u"3 4"_s;
    QTest::newRow("a date read month first, the whole day")
        << Entries{Day(u"="_s, u"05/01/2024"_s)} << 0 << 0
        << u"tblRuns.\"dtRun_dt\" >= ? AND tblRuns.\"dtRun_dt\" < ? AND "_s + kCar
        << QVariantList{u"2024-05-01"_s, u"2024-05-02"_s, 7} << u"Date = 05/01/2024"_s << u"1 2"_s;
    // The upper bound is the day after the last one, not included, so July 1 itself still counts
    // and run 4 is found.
    QTest::newRow("dates Between, two-digit year")
        << Entries{Day(u"Between"_s, u"5/2/24"_s, u"07/01/2024"_s)} << 0 << 0
        << u"tblRuns.\"dtRun_dt\" >= ? AND tblRuns.\"dtRun_dt\" < ? AND "_s + kCar
        << QVariantList{u"2024-05-02"_s, u"2024-07-02"_s, 7}
        << u"Date Between 5/2/24 AND 07/01/2024"_s << u"3 4"_s;
    // "After" starts with the next day, June 3, which leaves out run 3 of June 2.
    QTest::newRow("after a date") << Entries{Day(u">"_s, u"6/2/2024"_s)} << 0 << 0
                                  << u"tblRuns.\"dtRun_dt\" >= ? AND "_s + kCar
                                  << QVariantList{u"2024-06-03"_s, 7} << u"Date > 6/2/2024"_s
                                  << u"4"_s;
    // The typed time is bound in the stored HH:mm:ss form, where text order is time order. Run 3
    // at exactly 10:00:00 is not before it.
    QTest::newRow("a time of day")
        << Entries{Clock(u"<"_s, u"10:00 AM"_s)} << 0 << 0
        << u"tblRuns.\"dtRun_tm\" < ? AND "_s + kCar << QVariantList{u"10:00:00"_s, 7}
        << u"Time < 10:00 AM"_s << u"1 4"_s;
    // The expression turns any non-zero flag into -1 and zero into 0. Run 3, stored as 1,
    // therefore matches the bound -1 just as run 1 does.
    QTest::newRow("a yes/no word in any case")
        << Entries{FullRun(u"="_s, u"YES"_s)} << 0 << 0
        << u"-(tblRuns.\"bFullRun_fl\" <> 0) = ? AND "_s + kCar << QVariantList{-1, 7}
        << u"Full Run = YES"_s << u"1 3"_s;
    QTest::newRow("false") << Entries{FullRun(u"="_s, u"false"_s)} << 0 << 0
                           << u"-(tblRuns.\"bFullRun_fl\" <> 0) = ? AND "_s + kCar
                           << QVariantList{0, 7} << u"Full Run = false"_s << u"2 4"_s;
    // Conditions are joined with AND in the order of the entries, and the description lists them
    // with commas.
    QTest::newRow("two conditions")
        << Entries{Lane(u"="_s, u"L"_s), Et(u">"_s, u"10"_s)} << 0 << 0
        << lane + u" = ? AND "_s + et + u" >= ? AND "_s + kCar << QVariantList{u"L"_s, 10.0005, 7}
        << u"Lane = 'L', 1/4 ET > 10"_s << u"1 4"_s;
    QTest::newRow("the current event")
        << Entries{Lane(u"="_s, u"L"_s)} << 1 << 0
        << lane + u" = ? AND "_s + kCar + u" AND tblRuns.lEvent_id = ?"_s
        << QVariantList{u"L"_s, 7, 1} << u"Lane = 'L'"_s << u"1"_s;
    // Runs carry no track of their own in this statement; it is reached through their event. Of
    // the two lane L runs, only run 4 is in an event at track 2.
    QTest::newRow("the current track")
        << Entries{Lane(u"="_s, u"L"_s)} << 0 << 2
        << lane + u" = ? AND "_s + kCar +
               u" AND tblRuns.lEvent_id IN (SELECT lEvent_id FROM tblEvents WHERE lTrack_id = ?)"_s
        << QVariantList{u"L"_s, 7, 2} << u"Lane = 'L'"_s << u"4"_s;
    QTest::newRow("event and track")
        << Entries{Et(u">"_s, u"0"_s)} << 3 << 2
        << et + u" >= ? AND "_s + kCar +
               u" AND tblRuns.lEvent_id = ? AND tblRuns.lEvent_id IN (SELECT lEvent_id FROM "
               "tblEvents WHERE lTrack_id = ?)"_s
        << QVariantList{0.0005, 7, 3, 2} << u"1/4 ET > 0"_s << u"4"_s;
}

// Takes each data row the whole way, and checks the parts before the result, so a failure shows
// whether reading, writing or finding went wrong.
void TestRunFilter::conditionsMakeTheStatement()
{
    QFETCH(Entries, entries);
    QFETCH(int, event);
    QFETCH(int, track);
    QFETCH(QString, where);
    QFETCH(QVariantList, params);
    QFETCH(QString, description);
    QFETCH(QString, runs);

    const FilterReading reading = RunFilterRead(
        gDb, ColumnCatalogue::Read(gDb), std::vector<FilterEntry>(entries.begin(), entries.end()));
    QVERIFY(reading.problems.empty());
    QCOMPARE(reading.description, description);
    const RunContext ctx = context(reading.conditions, event, track);
    const FilterStatement statement = RunFilterStatement(gDb, ctx);
    QCOMPARE(statement.sql, u"SELECT * FROM tblRuns WHERE "_s + where);
    QCOMPARE(statement.params.size(), params.size());
    // Values are compared as text, so an int and a wider integer holding the same number count as
    // equal.
    for (qsizetype i = 0; i < params.size(); ++i)
        QCOMPARE(statement.params[i].toString(), params[i].toString());
    QCOMPARE(runsFound(statement), runs);
    // The yes/no check must agree with the runs really found for the same context.
    QCOMPARE(RunFilterFindsRuns(gDb, ctx), !runs.isEmpty());
}

void TestRunFilter::unusableConditionsAreRefused_data()
{
    QTest::addColumn<Entries>("entries");
    // The number before the colon is the zero-based position of the entry, which ties a message to
    // its row.
    QTest::addColumn<QStringList>("problems"); // "entry: reason"

    // A name must match whole: "Winner" is refused although "Win" exists.
    QTest::newRow("a name the look-up table lacks")
        << Entries{Result(u"="_s, u"Winner"_s)}
        << QStringList{u"0: No Result is named \"Winner\"."_s};
    QTest::newRow("a range on a look-up")
        << Entries{Result(u"<"_s, u"Win"_s)}
        << QStringList{u"0: Names can only be compared with \"=\"."_s};
    QTest::newRow("a word that is no yes or no")
        << Entries{FullRun(u"="_s, u"maybe"_s)}
        << QStringList{u"0: \"maybe\" is not one of Yes, No, True, False, On, Off."_s};
    // Letters of "YesNoTrueFalse" are no answer.
    QTest::newRow("part of a yes/no word")
        << Entries{FullRun(u"="_s, u"esN"_s)}
        << QStringList{u"0: \"esN\" is not one of Yes, No, True, False, On, Off."_s};
    // With "Between" the reason says which of the two values is at fault.
    QTest::newRow("a bad second yes/no value")
        << Entries{FullRun(u"Between"_s, u"Yes"_s, u"perhaps"_s)}
        << QStringList{u"0: Value 2: \"perhaps\" is not one of Yes, No, True, False, On, Off."_s};
    QTest::newRow("a number that does not read")
        << Entries{Et(u"="_s, u"10.1x"_s)} << QStringList{u"0: \"10.1x\" is not a number."_s};
    QTest::newRow("a bad second number") << Entries{Et(u"Between"_s, u"10"_s, u"ten"_s)}
                                         << QStringList{u"0: Value 2: \"ten\" is not a number."_s};
    // An empty value stands for empty cells only with "="; as one end of a range it is refused.
    QTest::newRow("half a range") << Entries{Et(u"Between"_s, u""_s, u"11"_s)}
                                  << QStringList{u"0: Value 1 is empty."_s};
    // A lone blank counts as no value at all, so the reason is the missing value and not a bad
    // number.
    QTest::newRow("a comparison without a value")
        << Entries{Et(u"<"_s, u" "_s)} << QStringList{u"0: \"<\" needs a value."_s};
    // The first part is read as the month, and 13 is none. The reader does not fall back to day
    // first.
    QTest::newRow("day first is no date")
        << Entries{Day(u"="_s, u"13/01/2024"_s)}
        << QStringList{u"0: \"13/01/2024\" is not a date (month/day/year)."_s};
    QTest::newRow("no time of day")
        << Entries{Clock(u"="_s, u"25:00"_s)}
        << QStringList{u"0: \"25:00\" is not a time of day (such as 9:30 AM)."_s};
    QTest::newRow("a field the runs lack")
        << Entries{Entry(u"sNoSuch\" OR 1=1 --"_s, u"Text"_s, u"X"_s, u"="_s, u"a"_s)}
        << QStringList{u"0: The runs have no field \"sNoSuch\" OR 1=1 --\"."_s};
    QTest::newRow("an operator not offered")
        << Entries{Lane(u"LIKE"_s, u"%"_s)} << QStringList{u"0: \"LIKE\" is not an operator."_s};
    // Entry 0 is good and gets no message, but it still counts in the numbering. Reading goes on
    // after the first problem, so both 1 and 2 are reported.
    QTest::newRow("every problem told, the good rows with them")
        << Entries{Lane(u"="_s, u"L"_s), Et(u">"_s, u"fast"_s), Result(u"="_s, u"Wn"_s)}
        << QStringList{u"1: \"fast\" is not a number."_s, u"2: No Result is named \"Wn\"."_s};
}

void TestRunFilter::unusableConditionsAreRefused()
{
    QFETCH(Entries, entries);
    QFETCH(QStringList, problems);
    const FilterReading reading = RunFilterRead(
        gDb, ColumnCatalogue::Read(gDb), std::vector<FilterEntry>(entries.begin(), entries.end()));
    QStringList found;
    for (const FilterProblem& p : reading.problems)
        found << QString::number(p.entry) + u": "_s + p.reason;
    QCOMPARE(found, problems);
    // Nothing of a refused filter can be applied.
    QVERIFY(reading.conditions.empty());
    QVERIFY(reading.description.isEmpty());
}

// Each row spoils one name and leaves the others real, so the refusal can only come from that
// name.
void TestRunFilter::statementChecksItsNames_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("name");
    QTest::newRow("field") << u"lRun_num) OR (1=1"_s << QString() << QString();
    QTest::newRow("look-up table") << u"lRunType_id"_s << u"tblRunType t; --"_s << u"sRunType_nm"_s;
    QTest::newRow("look-up name column")
        << u"lRunType_id"_s << u"tblRunType"_s << u"sRunType_nm || 'x'"_s;
}

// A condition from anywhere but the filter window is checked too.
void TestRunFilter::statementChecksItsNames()
{
    QFETCH(QString, field);
    QFETCH(QString, table);
    QFETCH(QString, name);
    FilterCondition c;
    c.field = field;
    // Without a table the condition is a plain number comparison, where only the field name is
    // checked; with one it is a look-up, which also writes the table and its name column into the
    // SQL.
    c.kind = table.isEmpty() ? FilterKind::Number : FilterKind::Lookup;
    c.value1 = table.isEmpty() ? QVariant(1.0) : QVariant(u"Win"_s);
    c.lookupTable = table;
    c.lookupName = name;
    // The exception is caught by hand because its number is checked too: it has to be the one for
    // an item not found, not just any DataError.
    try {
        RunFilterStatement(gDb, context({c}));
        QFAIL("a name the schema lacks was written");
    } catch (const DataError& e) {
        QCOMPARE(e.number(), kErrItemNotFound);
    }
}

// An active filter without conditions and an inactive filter are different things. The first still
// gives a statement for all runs of the car; the second gives empty SQL and no values, with
// nothing else in the context changed.
void TestRunFilter::noFilterNoStatement()
{
    RunContext ctx = context({});
    QCOMPARE(RunFilterStatement(gDb, ctx).sql, u"SELECT * FROM tblRuns WHERE "_s + kCar);
    QCOMPARE(runsFound(RunFilterStatement(gDb, ctx)), u"1 2 3 4"_s);
    ctx.filter.active = false;
    QVERIFY(RunFilterStatement(gDb, ctx).sql.isEmpty());
    QVERIFY(RunFilterStatement(gDb, ctx).params.isEmpty());
}

QTEST_GUILESS_MAIN(TestRunFilter)
#include "tst_runfilter.moc"
