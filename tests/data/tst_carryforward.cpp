#include "data/CarryForward.h"
#include "data/RecordRead.h"
#include "data/Schema.h"
#include "tests/support/RunFixture.h"
#include "tests/support/TestSupport.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

class TestCarryForward : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    void cleanup() { m_db.reset(); }

    void writesEveryCarriedColumnTrimmed();
    void leavesTheCarsOwnColumns();
    void carGoneIsNoFailure();
    void refusedStatementWritesNothing();

private:
    // Every column of the groups with a text of its own: " <column> ".
    static QHash<QString, QVariant> Marked();
    std::unique_ptr<RunFixture> m_db;
};

void TestCarryForward::init()
{
    m_db = std::make_unique<RunFixture>();
    // Car 7 holds a tune-up and a history the carry must not touch.
    gDb.exec(u"UPDATE tblCars SET sCarNotes_tx = 'old notes', sBaseJet = '78', "
             "sHatNozzle1_val = '0.025', sCarCarb_typ = 'FI', sCarFuel_typ = 'NITRO', "
             "iCarWeight_val = 1800, lCarryForward_info = -1, sJet1_val = 'old' "
             "WHERE lCar_id = 7"_s);
}

QHash<QString, QVariant> TestCarryForward::Marked()
{
    QHash<QString, QVariant> texts;
    for (const QStringList& group : CarryBackGroups())
        for (const QString& column : group)
            texts.insert(column, u" "_s + column + u" "_s);
    return texts;
}

void TestCarryForward::writesEveryCarriedColumnTrimmed()
{
    QHash<QString, QVariant> texts = Marked();
    texts[u"sJet1_val"_s] = u"  "_s;            // blanks alone: the empty text
    texts[u"sNitro_val"_s] = QString();         // none: the empty text, never Null
    texts[u"sEngine_desc"_s] = u"Bob's 540 "_s; // an apostrophe survives
    texts[u"sTirePressure_val"_s] = u"4.5 "_s;  // as the box shows a carried value
    CarryBackWrite(gDb, 7, texts);

    const std::optional<Record> car = CarRead(gDb, 7);
    QVERIFY(car);
    qsizetype written = 0;
    for (const QStringList& group : CarryBackGroups())
        for (const QString& column : group) {
            QVERIFY2(!car->isNull(column), qPrintable(column));
            QCOMPARE(car->text(column), texts.value(column).toString().trimmed());
            ++written;
        }
    // Notes, the setup with the throttle stops, the custom fields.
    QCOMPARE(written, 1 + SetupColumns().size() + CustomColumns().size());
    QCOMPARE(car->text(u"sEngine_desc"_s), u"Bob's 540"_s);
    QCOMPARE(car->text(u"sTirePressure_val"_s), u"4.5"_s);
    QCOMPARE(car->text(u"sThrottleStop4_val"_s), u"sThrottleStop4_val"_s);
    // The other car is left alone.
    QVERIFY(CarRead(gDb, 8)->isNull(u"sEngine_desc"_s));
}

void TestCarryForward::leavesTheCarsOwnColumns()
{
    QHash<QString, QVariant> texts = Marked();
    // Even when the caller hands them over.
    for (const QString& column :
         BaseTuneColumns() + NozzleColumns() + QStringList{u"sCar_nm"_s, u"sCarCarb_typ"_s})
        texts.insert(column, u"x"_s);
    CarryBackWrite(gDb, 7, texts);
    const std::optional<Record> car = CarRead(gDb, 7);
    QCOMPARE(car->text(u"sCar_nm"_s), u"Dragster"_s);
    QCOMPARE(car->text(u"sBaseJet"_s), u"78"_s);
    QCOMPARE(car->text(u"sHatNozzle1_val"_s), u"0.025"_s);
    QVERIFY(car->isNull(u"sBaseADR"_s));
    QCOMPARE(car->text(u"sCarCarb_typ"_s), u"FI"_s);
    QCOMPARE(car->text(u"sCarFuel_typ"_s), u"NITRO"_s);
    QCOMPARE(car->key(u"iCarWeight_val"_s), qint64(1800));
    QVERIFY(car->yesNo(u"lCarryForward_info"_s));
}

void TestCarryForward::carGoneIsNoFailure()
{
    const QString before = TestSupport::Dump(gDb);
    CarryBackWrite(gDb, 99, Marked());
    QCOMPARE(TestSupport::Dump(gDb), before);
}

void TestCarryForward::refusedStatementWritesNothing()
{
    // The last statement is refused: the six before it are undone too.
    gDb.exec(u"CREATE TRIGGER refuse BEFORE UPDATE OF Custom1 ON tblCars "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    const QString before = TestSupport::Dump(gDb);
    QVERIFY_THROWS_EXCEPTION(DataError, CarryBackWrite(gDb, 7, Marked()));
    QCOMPARE(TestSupport::Dump(gDb), before);
    QCOMPARE(CarRead(gDb, 7)->text(u"sCarNotes_tx"_s), u"old notes"_s);
}

QTEST_MAIN(TestCarryForward)
#include "tst_carryforward.moc"
