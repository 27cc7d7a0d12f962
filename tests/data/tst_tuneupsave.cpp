/*
 * Checks how a tune-up is written to a car row, to a run row, or as the six base values alone.
 * Marked() builds the input, a save function writes it through the global gDb, and CarRead or
 * RunRead fetches the row again, which stored() flattens into a list that tells Null from empty
 * text. Each test function starts with a new RunFixture, made in init() and destroyed in
 * cleanup().
 */
#include "data/RecordRead.h"
#include "data/TuneUpSave.h"
#include "tests/support/RunFixture.h"
#include "tests/support/TestSupport.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A tune-up whose every value tells where it went: nozzle "g.p" is group g,
// place p.
TuneUpTexts Marked()
{
    // The base values cover the trimming cases: blanks around a number, an apostrophe inside a
    // text, a text of blanks alone and a null QString. The last two must both end up as empty text
    // in the row.
    TuneUpTexts tuneUp{.baseADR = u" 98.5 "_s,
                       .baseJet = u"78"_s,
                       .baseJetDiameter = u"0.052"_s,
                       .bypassPill = u"Bob's pill"_s,
                       .boost = u"   "_s,
                       .nozzleArea = QString(),
                       .nozzles = {}};
    // Groups and places count from 1. Group 3, place 8 becomes " 3.8 ", with blanks that the save
    // has to strip.
    for (int group = 1; group <= TuneUp::kNozzleGroups; ++group)
        for (int place = 1; place <= TuneUp::kNozzlePlaces; ++place)
            tuneUp.nozzles.size(group, place) = u" %1.%2 "_s.arg(group).arg(place);
    return tuneUp;
}

} // namespace

class TestTuneUpSave : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    // Qt Test calls init() before and cleanup() after each test function, while initTestCase()
    // runs once before them all.
    void init() { m_db = std::make_unique<RunFixture>(); }
    void cleanup() { m_db.reset(); }

    void carTakesTheTuneUpTrimmedWithItsFuelSystem();
    void runTakesTheTuneUpOnly();
    void missingRowChangesNothing();
    void refusedStatementLeavesTheRowAsItWas();
    void baseValuesStoreNullForEmpty();

private:
    // The tune-up columns of a row as stored, "NULL" for Null.
    static QStringList stored(const Record& row);
    std::unique_ptr<RunFixture> m_db;
};

QStringList TestTuneUpSave::stored(const Record& row)
{
    // The expected lists in the tests are matched by position, so the column order here must stay
    // in step with them.
    QStringList values;
    for (const QString& column : {u"sBaseADR"_s, u"sBaseJet"_s, u"sBaseJetDiameter"_s,
                                  u"sBaseBypassPill"_s, u"sBaseBoost"_s, u"sNozzleArea"_s})
        values << (row.isNull(column) ? u"NULL"_s : row.text(column));
    return values;
}

void TestTuneUpSave::carTakesTheTuneUpTrimmedWithItsFuelSystem()
{
    // Car 8 is read before the save to car 7, so that the last check can show its base values did
    // not move.
    const std::optional<Record> before = CarRead(gDb, 8);
    QVERIFY(TuneUpCarSave(gDb, 7, u"PRECCARB"_s, u"METHANOL"_s, Marked()));
    const std::optional<Record> car = CarRead(gDb, 7);
    QVERIFY(car);
    QCOMPARE(car->text(u"sCarCarb_typ"_s), u"PRECCARB"_s);
    QCOMPARE(car->text(u"sCarFuel_typ"_s), u"METHANOL"_s);
    // Blanks go; an empty box is the empty text, not Null; apostrophes stay.
    QCOMPARE(stored(*car),
             QStringList({u"98.5"_s, u"78"_s, u"0.052"_s, u"Bob's pill"_s, u""_s, u""_s}));
    // A value written to the wrong nozzle column shows up here, since no two nozzles carry the
    // same text.
    for (int group = 1; group <= TuneUp::kNozzleGroups; ++group)
        for (int place = 1; place <= TuneUp::kNozzlePlaces; ++place)
            QCOMPARE(car->text(TuneUp::NozzleColumn(group, place)),
                     u"%1.%2"_s.arg(group).arg(place));
    QCOMPARE(car->text(u"sCar_nm"_s), u"Dragster"_s);
    // The other car is left alone.
    QCOMPARE(TestSupport::Dump(gDb).count(u"Bob's pill"_s), 1);
    QCOMPARE(stored(*CarRead(gDb, 8)), stored(*before));
}

void TestTuneUpSave::runTakesTheTuneUpOnly()
{
    // Both runs belong to car 7 and start with different jets, 70 and 71. An update that matched
    // by car instead of by run would turn the second one into 78.
    const qint64 run = m_db->addRun(7, 1, {{u"sBaseJet"_s, u"70"_s}});
    const qint64 other = m_db->addRun(7, 1, {{u"sBaseJet"_s, u"71"_s}});
    const QString carBefore = CarRead(gDb, 7)->text(u"sBaseJet"_s);
    QVERIFY(TuneUpRunSave(gDb, run, Marked()));
    const std::optional<Record> saved = RunRead(gDb, run);
    QCOMPARE(stored(*saved),
             QStringList({u"98.5"_s, u"78"_s, u"0.052"_s, u"Bob's pill"_s, u""_s, u""_s}));
    // "3.8" is group 3, place 8 of Marked(), which ties the column name to its position in the
    // nozzle table.
    QCOMPARE(saved->text(u"sHeadNozzle8_val"_s), u"3.8"_s);
    QCOMPARE(saved->key(u"lCar_id"_s), 7);
    QCOMPARE(RunRead(gDb, other)->text(u"sBaseJet"_s), u"71"_s);
    QCOMPARE(CarRead(gDb, 7)->text(u"sBaseJet"_s), carBefore);
}

void TestTuneUpSave::missingRowChangesNothing()
{
    const QString before = TestSupport::Dump(gDb);
    QVERIFY(!TuneUpCarSave(gDb, 99, u"CARB"_s, u"GAS"_s, Marked()));
    QVERIFY(!TuneUpRunSave(gDb, 99, Marked()));
    BaseTuneUpValues base;
    base.baseADR = u"100"_s;
    QVERIFY(!BaseTuneUpSave(gDb, 99, base));
    QCOMPARE(TestSupport::Dump(gDb), before);
    // A save that finds no row returns false and must still close any transaction it opened.
    QCOMPARE(gDb.transactionDepth(), 0);
}

void TestTuneUpSave::refusedStatementLeavesTheRowAsItWas()
{
    // The database refuses a nozzle it is given: the whole update goes.
    gDb.exec(u"CREATE TRIGGER refuse AFTER UPDATE OF sHeadNozzle8_val ON tblCars "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    gDb.exec(u"CREATE TRIGGER refuseRun AFTER UPDATE OF sHeadNozzle8_val ON tblRuns "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    // The run has to exist before the dump is taken, or adding it would itself count as a
    // difference.
    const qint64 run = m_db->addRun(7, 1);
    const QString before = TestSupport::Dump(gDb);
    QVERIFY_THROWS_EXCEPTION(DataError, TuneUpCarSave(gDb, 7, u"FI"_s, u"NITRO"_s, Marked()));
    QVERIFY_THROWS_EXCEPTION(DataError, TuneUpRunSave(gDb, run, Marked()));
    QCOMPARE(TestSupport::Dump(gDb), before);
    // RAISE(ABORT) undoes the failing statement but leaves an open transaction open, so ending
    // that is up to the save.
    QCOMPARE(gDb.transactionDepth(), 0);
}

void TestTuneUpSave::baseValuesStoreNullForEmpty()
{
    // Filling the row first gives the Nulls something to replace: the jet goes from "78" to Null,
    // the nozzle area from empty text to Null.
    QVERIFY(TuneUpCarSave(gDb, 7, u"FI"_s, u"NITRO"_s, Marked()));
    // The row count is compared at the end to show that the save updates car 7 and inserts
    // nothing.
    const qint64 cars = gDb.scalar(u"SELECT COUNT(*) FROM tblCars"_s).toLongLong();
    QVERIFY(BaseTuneUpSave(gDb, 7,
                           {.baseADR = u"100"_s,
                            .baseJet = NullValue(),
                            .baseJetDiameter = u"0.05"_s,
                            .bypassPill = u"0.1"_s,
                            .boost = u"10"_s,
                            .nozzleArea = NullValue()}));
    const std::optional<Record> car = CarRead(gDb, 7);
    QCOMPARE(stored(*car),
             QStringList({u"100"_s, u"NULL"_s, u"0.05"_s, u"0.1"_s, u"10"_s, u"NULL"_s}));
    // The rest of the tune-up and the fuel system are not the editor's.
    QCOMPARE(car->text(u"sCarCarb_typ"_s), u"FI"_s);
    // Still the group 2, place 1 value from the first save.
    QCOMPARE(car->text(u"sHatNozzle1_val"_s), u"2.1"_s);
    QCOMPARE(gDb.scalar(u"SELECT COUNT(*) FROM tblCars"_s).toLongLong(), cars);
}

QTEST_MAIN(TestTuneUpSave)
#include "tst_tuneupsave.moc"
