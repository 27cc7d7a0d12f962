#include "data/Database.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    void cleanup();

    void openFailsCleanly_data();
    void openFailsCleanly();
    void openLockedFileFails();
    void failedOpenKeepsTheOpenDatabase();
    void duplicateKeyIsMapped_data();
    void duplicateKeyIsMapped();
    void otherErrorsCarryTheEngineText();
    void valuesAreBoundAsTheyAre();
    void storedForms();
    void numberOutOfRangeIsRefused();
    void failedTransactionLeavesNothing();
    void nestedTransactionRollsBackItsPartOnly();
    void readSnapshotNestsWithTransactions();
    void scriptSplitting();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    Database m_db;
    QString m_path;
};

void TestDatabase::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = TestSupport::CopyTemplate(m_dir->path());
    m_db.open(m_path);
}

void TestDatabase::cleanup()
{
    m_db.close();
    m_dir.reset();
}

void TestDatabase::openFailsCleanly_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("number");
    QTest::newRow("missing file") << "missing" << kErrCantOpen;
    QTest::newRow("folder") << "folder" << kErrCantOpen;
    QTest::newRow("not a database") << "text" << kErrNotADatabase;
}

void TestDatabase::openFailsCleanly()
{
    QFETCH(QString, kind);
    QFETCH(int, number);
    const QString path = m_dir->filePath(QStringLiteral("other.mdb"));
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("text")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("Date,Run,ET\n07/04/2003,1,10.123\n").repeated(200));
    }
    Database db;
    try {
        db.open(path);
        QFAIL("the open succeeded");
    } catch (const DataError& e) {
        QCOMPARE(e.number(), number);
        QVERIFY(e.description().contains(path));
    }
    QVERIFY(!db.isOpen());
    // The open never creates a database where there was none.
    if (kind == QLatin1String("missing"))
        QVERIFY(!QFile::exists(path));
    QCOMPARE(QSqlDatabase::connectionNames().size(), 1); // only m_db's
}

void TestDatabase::openLockedFileFails()
{
    // Another program holds the file exclusively.
    {
        QSqlDatabase other =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(m_path);
        QVERIFY(other.open());
        QSqlQuery lock(other);
        QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        Database db;
        try {
            db.open(m_path, 50);
            QFAIL("the open succeeded");
        } catch (const DataError& e) {
            QCOMPARE(e.number(), kErrBusy);
            QVERIFY(e.description().contains(QLatin1String("in use")));
        }
        QVERIFY(!db.isOpen());
        lock.exec(QStringLiteral("ROLLBACK"));
        lock.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
}

void TestDatabase::failedOpenKeepsTheOpenDatabase()
{
    QVERIFY_THROWS_EXCEPTION(DataError, m_db.open(m_dir->filePath(QStringLiteral("none.mdb"))));
    QVERIFY(m_db.isOpen());
    QCOMPARE(m_db.path(), m_path);
    QCOMPARE(m_db.scalar(QStringLiteral("SELECT count(*) FROM tblViews")).toInt(), 4);
}

void TestDatabase::duplicateKeyIsMapped_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("counter key")
        << "INSERT INTO tblRunType (lRunType_id, sRunType_nm) VALUES (1, 'Again')";
    QTest::newRow("catalogue key") << "INSERT INTO tblListViewColumns (lLVC_id) VALUES (67)";
    QTest::newRow("layout key") << "INSERT INTO tbl14MileView (lLVC_id) VALUES (67)";
    QTest::newRow("unique index") << "INSERT INTO tblOpponent (sOpponent_nm) VALUES ('Jones')";
}

void TestDatabase::duplicateKeyIsMapped()
{
    QFETCH(QString, sql);
    m_db.exec(QStringLiteral("CREATE UNIQUE INDEX idxOpponentName ON tblOpponent (sOpponent_nm)"));
    m_db.exec(QStringLiteral("INSERT INTO tblOpponent (sOpponent_nm) VALUES ('JONES')"));
    try {
        m_db.exec(sql);
        QFAIL("the statement succeeded");
    } catch (const DataError& e) {
        QCOMPARE(e.number(), kErrDuplicateKey);
        QVERIFY(e.isDuplicateKey());
        QCOMPARE(e.source(), kEngineSource);
    }
}

void TestDatabase::otherErrorsCarryTheEngineText()
{
    try {
        m_db.exec(QStringLiteral("UPDATE tblNowhere SET x = 1"));
        QFAIL("the statement succeeded");
    } catch (const DataError& e) {
        QVERIFY(!e.isDuplicateKey());
        QVERIFY(e.number() != 0);
        QCOMPARE(e.source(), kEngineSource);
        QVERIFY2(e.description().contains(QLatin1String("no such table")),
                 qPrintable(e.description()));
    }
}

void TestDatabase::valuesAreBoundAsTheyAre()
{
    const QString name = QStringLiteral("O'Brien's \"Nitro\" -- ; DROP TABLE tblCars");
    const qint64 key =
        m_db.insert(QStringLiteral("INSERT INTO tblOpponent (sOpponent_nm) VALUES (?)"), {name});
    QCOMPARE(
        m_db.scalar(QStringLiteral("SELECT sOpponent_nm FROM tblOpponent WHERE lOpponent_id = ?"),
                    {key})
            .toString(),
        name);
    QCOMPARE(m_db.scalar(QStringLiteral("SELECT count(*) FROM tblCars")).toInt(), 1);
}

void TestDatabase::storedForms()
{
    m_db.exec(
        QStringLiteral("INSERT INTO tblRuns (lRun_id, bFullRun_fl, dtRun_dt, dtRun_tm, sLane_nm, "
                       "sRunNotes_tx, iDialIn_val) VALUES (1, ?, ?, ?, ?, ?, ?)"),
        {true, QDate(2003, 7, 4), QTime(13, 5, 9), QString(QLatin1String("")), NullValue(), 10.5});
    const auto run = m_db.first(QStringLiteral("SELECT * FROM tblRuns WHERE lRun_id = 1"));
    QVERIFY(run);
    // Yes is -1, so that yes sorts before no.
    QCOMPARE(run->value(QStringLiteral("bFullRun_fl")).toInt(), -1);
    QVERIFY(ReadYesNo(run->value(QStringLiteral("BFULLRUN_FL"))));
    QCOMPARE(run->value(QStringLiteral("dtRun_dt")).toString(), QStringLiteral("2003-07-04"));
    QCOMPARE(run->value(QStringLiteral("dtRun_tm")).toString(), QStringLiteral("13:05:09"));
    // The empty text and Null stay apart.
    QVERIFY(!run->isNull(QStringLiteral("sLane_nm")));
    QVERIFY(run->isNull(QStringLiteral("sRunNotes_tx")));
    QCOMPARE(run->value(QStringLiteral("iDialIn_val")).toDouble(), 10.5);
    QVERIFY_THROWS_EXCEPTION(DataError, run->value(QStringLiteral("sNoSuchColumn")));
    // A column named twice answers by its first place.
    const auto both = m_db.first(QStringLiteral("SELECT 1 AS x, 2 AS X"));
    QCOMPARE(both->value(QStringLiteral("x")).toInt(), 1);
}

void TestDatabase::numberOutOfRangeIsRefused()
{
    for (double bad : {std::nan(""), HUGE_VAL}) {
        QVERIFY_THROWS_EXCEPTION(
            DataError, m_db.exec(QStringLiteral("UPDATE tblCars SET sCar_num = ?"), {bad}));
    }
    QCOMPARE(m_db.scalar(QStringLiteral("SELECT sCar_num FROM tblCars")).toString(),
             QStringLiteral("1"));
}

void TestDatabase::failedTransactionLeavesNothing()
{
    const QString before = TestSupport::Dump(m_db);
    try {
        Transaction tx(m_db);
        m_db.exec(QStringLiteral("INSERT INTO tblOpponent (sOpponent_nm) VALUES ('Smith')"));
        m_db.exec(QStringLiteral("ALTER TABLE tblCars ADD COLUMN sExtra TEXT"));
        m_db.exec(QStringLiteral("UPDATE tblCars SET sCar_nm = 'Changed'"));
        m_db.exec(QStringLiteral("INSERT INTO tblRunType (lRunType_id) VALUES (1)")); // duplicate
        tx.commit();
        QFAIL("the transaction committed");
    } catch (const DataError& e) {
        QVERIFY(e.isDuplicateKey());
    }
    QCOMPARE(m_db.transactionDepth(), 0);
    QCOMPARE(TestSupport::Dump(m_db), before);
}

void TestDatabase::nestedTransactionRollsBackItsPartOnly()
{
    Transaction outer(m_db);
    m_db.exec(QStringLiteral("INSERT INTO tblOpponent (sOpponent_nm) VALUES ('Kept')"));
    {
        Transaction inner(m_db);
        m_db.exec(QStringLiteral("INSERT INTO tblOpponent (sOpponent_nm) VALUES ('Dropped')"));
    }
    outer.commit();
    QCOMPARE(m_db.scalar(QStringLiteral("SELECT group_concat(sOpponent_nm) FROM tblOpponent"))
                 .toString(),
             QStringLiteral("Kept"));
}

// A write inside a snapshot becomes a savepoint and is kept; a snapshot
// inside a transaction leaves the transaction in charge of the outcome.
void TestDatabase::readSnapshotNestsWithTransactions()
{
    const QString names = QStringLiteral("SELECT group_concat(sOpponent_nm) FROM tblOpponent");
    {
        const ReadSnapshot snapshot(m_db);
        QCOMPARE(m_db.transactionDepth(), 1);
        Transaction write(m_db);
        m_db.exec(QStringLiteral("INSERT INTO tblOpponent (sOpponent_nm) VALUES ('Kept')"));
        write.commit();
    }
    QCOMPARE(m_db.transactionDepth(), 0);
    QCOMPARE(m_db.scalar(names).toString(), QStringLiteral("Kept"));
    {
        Transaction outer(m_db);
        m_db.exec(QStringLiteral("INSERT INTO tblOpponent (sOpponent_nm) VALUES ('Dropped')"));
        {
            const ReadSnapshot snapshot(m_db);
            QCOMPARE(m_db.scalar(QStringLiteral("SELECT count(*) FROM tblOpponent")).toInt(), 2);
        }
        QCOMPARE(m_db.transactionDepth(), 1);
    }
    QCOMPARE(m_db.transactionDepth(), 0);
    QCOMPARE(m_db.scalar(names).toString(), QStringLiteral("Kept"));
}

void TestDatabase::scriptSplitting()
{
    const QStringList statements =
        SplitSqlScript(QStringLiteral("-- a comment; with a semicolon\n"
                                      "INSERT INTO t VALUES ('a;b', 'it''s');\n"
                                      "/* block; comment */ UPDATE \"odd;name\" SET x = 1;;\n"
                                      "SELECT 1"));
    QCOMPARE(statements.size(), 3);
    QCOMPARE(statements.at(0), QStringLiteral("INSERT INTO t VALUES ('a;b', 'it''s')"));
    QCOMPARE(statements.at(1), QStringLiteral("UPDATE \"odd;name\" SET x = 1"));
    QCOMPARE(statements.at(2), QStringLiteral("SELECT 1"));
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
