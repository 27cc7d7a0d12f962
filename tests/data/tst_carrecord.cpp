/*
 * Checks how a car's typed weight is read and how its row in tblCars is added, changed and
 * deleted, against a real database reached through gDb. A new database is set up before each test
 * and each data row, so no case sees what another has written. Where a call must change nothing,
 * the test compares a dump of the database taken before with one taken after.
 */
#include "data/CarRecord.h"
#include "tests/support/TestSupport.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestCarRecord : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    // Qt Test calls this before every data row too, not just once for each test function.
    void init() { m_db = std::make_unique<TestSupport::FreshDatabase>(); }
    // Runs after a failed comparison as well, so the next row does not meet the old database.
    void cleanup() { m_db.reset(); }

    void weightRead_data();
    void weightRead();
    void addThenUpdate();
    void updateOfAMissingCarIsAnError();
    void deleteRule_data();
    void deleteRule();
    void deleteKeepsMaintenanceAndSetups();

private:
    std::unique_ptr<TestSupport::FreshDatabase> m_db;
};

// The column takes a signed 16-bit number, so the rows stand on both sides of -32768 and 32767.
void TestCarRecord::weightRead_data()
{
    // "null" for Null, "-" for a text that is no weight.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // Empty is a valid answer that stores Null; it differs from a refusal, which returns no value
    // at all.
    QTest::newRow("empty") << ""
                           << "null";
    QTest::newRow("blanks only") << "   "
                                 << "null";
    QTest::newRow("whole number") << "3200"
                                  << "3200";
    QTest::newRow("blanks around") << " 3200 "
                                   << "3200";
    // Read as a decimal number: a leading zero does not make it octal.
    QTest::newRow("leading zeros") << "0950"
                                   << "950";
    QTest::newRow("plus sign") << "+5"
                               << "5";
    QTest::newRow("lowest") << "-32768"
                            << "-32768";
    QTest::newRow("highest") << "32767"
                             << "32767";
    QTest::newRow("above the column") << "32768"
                                      << "-";
    QTest::newRow("below the column") << "-32769"
                                      << "-";
    // Too large even for 32 bits: it must be refused, not cut down to a number that happens to
    // fit.
    QTest::newRow("far above") << "123456789012"
                               << "-";
    QTest::newRow("letters") << "heavy"
                             << "-";
    QTest::newRow("number then letters") << "3200lbs"
                                         << "-";
    QTest::newRow("fraction") << "3200.5"
                              << "-";
    QTest::newRow("grouped") << "3,200"
                             << "-";
    // The first "-" is the typed text, the second the mark for a refusal.
    QTest::newRow("sign alone") << "-"
                                << "-";
    QTest::newRow("blank inside") << "32 00"
                                  << "-";
}

void TestCarRecord::weightRead()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    const std::optional<QVariant> weight = CarWeightRead(typed);
    // A refusal is the empty optional, and there is then no value to compare.
    if (stored == u"-") {
        QVERIFY(!weight);
        return;
    }
    QVERIFY(weight);
    // The Null inside the optional is named here, as its text alone would look like an empty
    // string.
    QCOMPARE(weight->isNull() ? u"null"_s : weight->toString(), stored);
}

// A new car gets carburetion and fuel; an update writes the window's values
// only, and text comes back exactly as given.
void TestCarRecord::addThenUpdate()
{
    CarValues car;
    car.name = u"Mike's Dragster"_s;
    car.number = u"7'"_s;
    car.weight = 2400;
    car.notes = u"<3 runs on these tyres"_s;
    car.carryForward = true;
    const qint64 id = CarAdd(gDb, car);
    // A fresh database already holds one car, so the new one must get an id of its own.
    QVERIFY(id > 1);
    // The name stands in one place of the dump, and its apostrophe is not doubled.
    QCOMPARE(TestSupport::Dump(gDb).count(u"Mike's Dragster"_s), 1);
    // Reads the row anew at each call, so the same check serves after the add and after the
    // update. A missing row makes value() throw, which fails the test.
    const auto row = [&] {
        return gDb
            .first(u"SELECT sCar_nm, sCar_num, iCarWeight_val, sCarNotes_tx, lCarryForward_info, "
                   "sCarCarb_typ, sCarFuel_typ, bDefault_fl FROM tblCars WHERE lCar_id = ?"_s,
                   {id})
            .value();
    };
    Record added = row();
    QCOMPARE(added.text(u"sCar_nm"_s), u"Mike's Dragster"_s);
    QCOMPARE(added.text(u"sCar_num"_s), u"7'"_s);
    QCOMPARE(added.value(u"iCarWeight_val"_s).toInt(), 2400);
    QCOMPARE(added.text(u"sCarNotes_tx"_s), u"<3 runs on these tyres"_s);
    // A yes is stored as -1, not 1.
    QCOMPARE(added.value(u"lCarryForward_info"_s).toInt(), -1);
    QCOMPARE(added.text(u"sCarCarb_typ"_s), u"CARB"_s);
    QCOMPARE(added.text(u"sCarFuel_typ"_s), u"GAS"_s);
    QCOMPARE(added.value(u"bDefault_fl"_s).toInt(), 0);

    // Set to something other than what an add writes; otherwise an update that put CARB and GAS
    // back would go unnoticed.
    gDb.exec(u"UPDATE tblCars SET sCarCarb_typ = 'FI', sCarFuel_typ = 'NITRO' WHERE lCar_id = ?"_s,
             {id});
    CarValues changed;
    changed.name = u"Dragster"_s;
    changed.number = u"8"_s;
    // Null must replace the 2400 stored before: an update clears a value and does not skip it.
    changed.weight = NullValue();
    changed.notes = NullValue();
    changed.carryForward = false;
    CarUpdate(gDb, id, changed);
    const Record updated = row();
    QCOMPARE(updated.text(u"sCar_nm"_s), u"Dragster"_s);
    QVERIFY(updated.isNull(u"iCarWeight_val"_s));
    QVERIFY(updated.isNull(u"sCarNotes_tx"_s));
    QCOMPARE(updated.value(u"lCarryForward_info"_s).toInt(), 0);
    QCOMPARE(updated.text(u"sCarCarb_typ"_s), u"FI"_s);
    QCOMPARE(updated.text(u"sCarFuel_typ"_s), u"NITRO"_s);
}

// Saving into a car deleted meanwhile must not pass for a save.
void TestCarRecord::updateOfAMissingCarIsAnError()
{
    // Taken before the call, to show that the failed update neither changed a row nor added the
    // missing car.
    const QString before = TestSupport::Dump(gDb);
    CarValues car;
    car.name = u"Ghost"_s;
    try {
        CarUpdate(gDb, 999, car);
        QFAIL("the update of no car passed");
    } catch (const DataError& error) {
        // The number tells a missing car from other database errors, which would throw the same
        // type.
        QCOMPARE(error.number(), kErrItemNotFound);
    }
    QCOMPARE(TestSupport::Dump(gDb), before);
}

void TestCarRecord::deleteRule_data()
{
    // A car may go when it has no runs, no expenses and is not the last one. Each refusing row but
    // "both" breaks one of these conditions alone.
    QTest::addColumn<int>("runs");
    QTest::addColumn<int>("expenses");
    QTest::addColumn<int>("cars");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("free, two cars") << 0 << 0 << 2 << true;
    QTest::newRow("a run") << 1 << 0 << 2 << false;
    QTest::newRow("an expense") << 0 << 1 << 2 << false;
    QTest::newRow("both") << 2 << 1 << 3 << false;
    QTest::newRow("the only car") << 0 << 0 << 1 << false;
    QTest::newRow("free, three cars") << 0 << 0 << 3 << true;
}

// The rule, and the delete that asks it again: a car it forbids keeps its
// row, runs and expenses.
void TestCarRecord::deleteRule()
{
    QFETCH(int, runs);
    QFETCH(int, expenses);
    QFETCH(int, cars);
    QFETCH(bool, allowed);
    // Removes the car the database comes with, so that the number of cars is exactly the row's.
    gDb.exec(u"DELETE FROM tblCars"_s);
    // Ids run from 1 to cars; car 1 is the one to be deleted.
    for (int car = 1; car <= cars; ++car)
        gDb.exec(u"INSERT INTO tblCars (lCar_id, sCar_nm) VALUES (?, ?)"_s,
                 {car, u"Car %1"_s.arg(car)});
    for (int i = 0; i < runs; ++i)
        gDb.exec(u"INSERT INTO tblRuns (lCar_id) VALUES (1)"_s);
    for (int i = 0; i < expenses; ++i)
        gDb.exec(u"INSERT INTO tblExpenses (lCar_id) VALUES (1)"_s);
    // Another car's runs and expenses change nothing.
    gDb.exec(u"INSERT INTO tblRuns (lCar_id) VALUES (77)"_s);
    // No row in tblCars has the id 77, so these two records do not alter the number of cars.
    gDb.exec(u"INSERT INTO tblExpenses (lCar_id) VALUES (77)"_s);

    QCOMPARE(CarDeleteAllowed(gDb, 1), allowed);
    const QString before = TestSupport::Dump(gDb);
    // The delete answers with the same yes or no as the rule, and a refusal is no exception.
    QCOMPARE(CarDelete(gDb, 1), allowed);
    if (!allowed) {
        QCOMPARE(TestSupport::Dump(gDb), before);
        return;
    }
    QCOMPARE(CarCount(gDb), qint64(cars - 1));
    QVERIFY(!gDb.scalar(u"SELECT 1 FROM tblCars WHERE lCar_id = 1"_s).isValid());
    // The allowed rows give car 1 no runs, so the one left is car 77's.
    QCOMPARE(gDb.scalar(u"SELECT COUNT(*) FROM tblRuns"_s).toInt(), 1);
    // The row with three cars proves this: two remain, so the refusal cannot come from the rule
    // about the last car.
    QVERIFY(!CarDeleteAllowed(gDb, 1)); // a car that is gone cannot go again
}

// A deleted car's maintenance items and car setups stay.
void TestCarRecord::deleteKeepsMaintenanceAndSetups()
{
    // Car 2 joins the car already there and has neither runs nor expenses, so the delete is
    // allowed although other tables still name it.
    gDb.runScript(u"INSERT INTO tblCars (lCar_id, sCar_nm) VALUES (2, 'Altered');"
                  "INSERT INTO tblMaintenance (lCar_id) VALUES (2);"
                  "INSERT INTO tblCarSetup (lRun_id, lCar_id, sSetup_cat) VALUES (5, 2, 'DA')"_s);
    QVERIFY(CarDelete(gDb, 2));
    QCOMPARE(gDb.scalar(u"SELECT COUNT(*) FROM tblMaintenance WHERE lCar_id = 2"_s).toInt(), 1);
    QCOMPARE(gDb.scalar(u"SELECT COUNT(*) FROM tblCarSetup WHERE lCar_id = 2"_s).toInt(), 1);
    // What remains is the car the fresh database came with.
    QCOMPARE(CarCount(gDb), qint64(1));
}

QTEST_GUILESS_MAIN(TestCarRecord)
#include "tst_carrecord.moc"
