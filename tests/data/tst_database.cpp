#include "data/Database.h"
#include "tests/support/TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <thread>

using namespace Qt::StringLiterals;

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
    void pageCacheHoldsALedgerWithoutMapping();
    void duplicateKeyIsMapped_data();
    void duplicateKeyIsMapped();
    void otherErrorsCarryTheEngineText();
    void valuesAreBoundAsTheyAre();
    void resultColumnsFollowTheSchema();
    void storedForms();
    void textThatIsNotUtf8IsKeptAsStored_data();
    void textThatIsNotUtf8IsKeptAsStored();
    void numberOutOfRangeIsRefused();
    void failedTransactionLeavesNothing();
    void nestedTransactionRollsBackItsPartOnly();
    void readSnapshotNestsWithTransactions();
    void writeInsideSnapshotIsRefused();
    void failedCommitLeavesNoTransactionOpen();
    void scriptSplitting();
    void statementReadInsideItsOwnRows();
    void keptStatementsForgottenDuringARead();
    void wrongParameterCountIsRefused();
    void rowsReadInPlace();
    void fullDiskIsSaid();
    void keptValuesFollowTheirTables_data();
    void keptValuesFollowTheirTables();
    void schemaNamesFollowTheSchema();
    void keptValuesFollowATriggerAddedLater();
    void readsWaitOnlyForWhatIsWrittenAside();
    void writesAsideKeepTheirOrder();
    void failedWriteAsideIsToldWhereItWasAsked();
    void failedWriteAsideIsToldBeforeTheClose_data();
    void failedWriteAsideIsToldBeforeTheClose();
    void writesAsideOfAKindOnABusyFile_data();
    void writesAsideOfAKindOnABusyFile();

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

// A racer's expense ledger and its date index (some 6 MB at 100,000
// expenses) stay in the connection's page cache between reads; nothing is
// read through a mapping, whose read error would end the program.
void TestDatabase::pageCacheHoldsALedgerWithoutMapping()
{
    QCOMPARE(m_db.scalar(u"PRAGMA cache_size"_s).toLongLong(), -8192);
    QCOMPARE(m_db.scalar(u"PRAGMA mmap_size"_s).toLongLong(), 0);
}

void TestDatabase::openFailsCleanly_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("words");
    QTest::newRow("missing file") << "missing" << kErrCantOpen << "Could not find file";
    QTest::newRow("folder") << "folder" << kErrCantOpen << "is not a file";
    QTest::newRow("not a database") << "text" << kErrNotADatabase << "is not a database";
    // The engine refused it with no word of why.
    QTest::newRow("path too long for the engine")
        << "long" << kErrCantOpen << "Its path is longer than the 512 characters";
}

void TestDatabase::openFailsCleanly()
{
    QFETCH(QString, kind);
    QFETCH(int, number);
    QFETCH(QString, words);
    QString path = m_dir->filePath(u"other.mdb"_s);
    if (kind == u"long"_s) {
        const QString folder = m_dir->filePath(QStringList(6, QString(100, u'd')).join(u'/'));
        QVERIFY(QDir().mkpath(folder));
        path = TestSupport::CopyTemplate(folder);
    } else if (kind == u"folder"_s) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == u"text"_s) {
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
        QVERIFY2(e.description().contains(words), qPrintable(e.description()));
    }
    QVERIFY(!db.isOpen());
    // The open never creates a database where there was none.
    if (kind == u"missing"_s)
        QVERIFY(!QFile::exists(path));
}

void TestDatabase::openLockedFileFails()
{
    // Another program holds the file exclusively.
    m_db.exec(u"BEGIN EXCLUSIVE"_s);
    Database db;
    try {
        db.open(m_path, 50);
        QFAIL("the open succeeded");
    } catch (const DataError& e) {
        QCOMPARE(e.number(), kErrBusy);
        QVERIFY(e.description().contains(u"in use"_s));
    }
    QVERIFY(!db.isOpen());
    m_db.exec(u"ROLLBACK"_s);
}

void TestDatabase::failedOpenKeepsTheOpenDatabase()
{
    QVERIFY_THROWS_EXCEPTION(DataError, m_db.open(m_dir->filePath(u"none.mdb"_s)));
    QVERIFY(m_db.isOpen());
    QCOMPARE(m_db.path(), m_path);
    QCOMPARE(m_db.scalar(u"SELECT count(*) FROM tblViews"_s).toInt(), 4);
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
    m_db.exec(u"CREATE UNIQUE INDEX idxOpponentName ON tblOpponent (sOpponent_nm)"_s);
    m_db.exec(u"INSERT INTO tblOpponent (sOpponent_nm) VALUES ('JONES')"_s);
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
        m_db.exec(u"UPDATE tblNowhere SET x = 1"_s);
        QFAIL("the statement succeeded");
    } catch (const DataError& e) {
        QVERIFY(!e.isDuplicateKey());
        QVERIFY(e.number() != 0);
        QCOMPARE(e.source(), kEngineSource);
        QVERIFY2(e.description().contains(u"no such table"_s), qPrintable(e.description()));
    }
}

void TestDatabase::valuesAreBoundAsTheyAre()
{
    const QString name = u"O'Brien's \"Nitro\" -- ; DROP TABLE tblCars"_s;
    const qint64 key = m_db.insert(u"INSERT INTO tblOpponent (sOpponent_nm) VALUES (?)"_s, {name});
    QCOMPARE(m_db.scalar(u"SELECT sOpponent_nm FROM tblOpponent WHERE lOpponent_id = ?"_s, {key})
                 .toString(),
             name);
    QCOMPARE(m_db.scalar(u"SELECT count(*) FROM tblCars"_s).toInt(), 1);
}

// The same statement text after a change of the table reads the new columns.
void TestDatabase::resultColumnsFollowTheSchema()
{
    const QString all = u"SELECT * FROM tblOpponent"_s;
    m_db.exec(u"INSERT INTO tblOpponent (sOpponent_nm) VALUES ('Night Train')"_s);
    QVERIFY(!m_db.first(all)->has(u"sCity_nm"_s));
    m_db.exec(u"ALTER TABLE tblOpponent ADD COLUMN sCity_nm TEXT"_s);
    m_db.exec(u"UPDATE tblOpponent SET sCity_nm = 'Tulsa'"_s);
    QCOMPARE(m_db.first(all)->value(u"sCity_nm"_s).toString(), u"Tulsa"_s);
    QCOMPARE(m_db.query(all).front().value(u"scity_NM"_s).toString(), u"Tulsa"_s);
}

void TestDatabase::storedForms()
{
    m_db.exec(u"INSERT INTO tblRuns (lRun_id, bFullRun_fl, dtRun_dt, dtRun_tm, sLane_nm, "
              "sRunNotes_tx, iDialIn_val) VALUES (1, ?, ?, ?, ?, ?, ?)"_s,
              {true, QDate(2003, 7, 4), QTime(13, 5, 9), u""_s, NullValue(), 10.5});
    const auto run = m_db.first(u"SELECT * FROM tblRuns WHERE lRun_id = 1"_s);
    QVERIFY(run);
    // Yes is -1, so that yes sorts before no.
    QCOMPARE(run->value(u"bFullRun_fl"_s).toInt(), -1);
    QVERIFY(ReadYesNo(run->value(u"BFULLRUN_FL"_s)));
    QCOMPARE(run->value(u"dtRun_dt"_s).toString(), u"2003-07-04"_s);
    QCOMPARE(run->value(u"dtRun_tm"_s).toString(), u"13:05:09"_s);
    // The empty text and Null stay apart.
    QVERIFY(!run->isNull(u"sLane_nm"_s));
    QVERIFY(run->isNull(u"sRunNotes_tx"_s));
    QCOMPARE(run->value(u"iDialIn_val"_s).toDouble(), 10.5);
    QVERIFY_THROWS_EXCEPTION(DataError, run->value(u"sNoSuchColumn"_s));
    // A column named twice answers by its first place.
    const auto both = m_db.first(u"SELECT 1 AS x, 2 AS X"_s);
    QCOMPARE(both->value(u"x"_s).toInt(), 1);
}

void TestDatabase::textThatIsNotUtf8IsKeptAsStored_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");
    QTest::newRow("Windows-1252") << QByteArray("Caf\xE9\r\nNew plugs") << false;
    QTest::newRow("a character cut short") << QByteArray("Tyres \xC3") << false;
    QTest::newRow("UTF-8 with a replacement character")
        << QByteArray("caf\xC3\xA9 \xEF\xBF\xBD") << true;
}

// A text another program wrote in its own code page reads as text (with
// U+FFFD for what is not UTF-8) and, as stored, goes back byte for byte.
void TestDatabase::textThatIsNotUtf8IsKeptAsStored()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    m_db.exec(u"INSERT INTO tblRuns (lRun_id) VALUES (1), (2)"_s);
    TestSupport::TextBytesStore(m_db, u"tblRuns"_s, u"sRunNotes_tx"_s, u"lRun_id"_s, 1, bytes);
    const auto run = m_db.first(u"SELECT lRun_id, sRunNotes_tx FROM tblRuns WHERE lRun_id = 1"_s);
    QCOMPARE(run->text(u"sRunNotes_tx"_s), QString::fromUtf8(bytes));
    const QVariant stored = run->stored(u"sRunNotes_tx"_s);
    QCOMPARE(stored.metaType() == QMetaType::fromType<TextBytes>(), !utf8);
    QCOMPARE(run->stored(0), run->value(0));
    // Read as a text, it is what the row reads.
    QCOMPARE(stored.toString(), QString::fromUtf8(bytes));
    m_db.exec(u"UPDATE tblRuns SET sRunNotes_tx = ? WHERE lRun_id = 2"_s, {stored});
    QCOMPARE(TestSupport::StoredBytes(m_db, u"tblRuns"_s, u"sRunNotes_tx"_s, u"lRun_id"_s, 2),
             TestSupport::StoredTextBytes(bytes));
}

void TestDatabase::numberOutOfRangeIsRefused()
{
    for (double bad : {std::nan(""), HUGE_VAL}) {
        QVERIFY_THROWS_EXCEPTION(DataError, m_db.exec(u"UPDATE tblCars SET sCar_num = ?"_s, {bad}));
    }
    QCOMPARE(m_db.scalar(u"SELECT sCar_num FROM tblCars"_s).toString(), u"1"_s);
}

void TestDatabase::failedTransactionLeavesNothing()
{
    const QString before = TestSupport::Dump(m_db);
    try {
        Transaction tx(m_db);
        m_db.exec(u"INSERT INTO tblOpponent (sOpponent_nm) VALUES ('Smith')"_s);
        m_db.exec(u"ALTER TABLE tblCars ADD COLUMN sExtra TEXT"_s);
        m_db.exec(u"UPDATE tblCars SET sCar_nm = 'Changed'"_s);
        m_db.exec(u"INSERT INTO tblRunType (lRunType_id) VALUES (1)"_s); // duplicate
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
    m_db.exec(u"INSERT INTO tblOpponent (sOpponent_nm) VALUES ('Kept')"_s);
    {
        Transaction inner(m_db);
        m_db.exec(u"INSERT INTO tblOpponent (sOpponent_nm) VALUES ('Dropped')"_s);
    }
    outer.commit();
    QCOMPARE(m_db.scalar(u"SELECT group_concat(sOpponent_nm) FROM tblOpponent"_s).toString(),
             u"Kept"_s);
}

// A snapshot inside a transaction leaves the transaction in charge of the
// outcome.
void TestDatabase::readSnapshotNestsWithTransactions()
{
    const QString names = u"SELECT group_concat(sOpponent_nm) FROM tblOpponent"_s;
    m_db.exec(u"INSERT INTO tblOpponent (sOpponent_nm) VALUES ('Kept')"_s);
    {
        Transaction outer(m_db);
        m_db.exec(u"INSERT INTO tblOpponent (sOpponent_nm) VALUES ('Dropped')"_s);
        {
            const ReadSnapshot snapshot(m_db);
            QCOMPARE(m_db.scalar(u"SELECT count(*) FROM tblOpponent"_s).toInt(), 2);
            // Here the transaction, not the snapshot, ends what is written.
            m_db.exec(u"INSERT INTO tblOpponent (sOpponent_nm) VALUES ('Dropped too')"_s);
        }
        QCOMPARE(m_db.transactionDepth(), 1);
    }
    QCOMPARE(m_db.transactionDepth(), 0);
    QCOMPARE(m_db.scalar(names).toString(), u"Kept"_s);
}

// The end of a snapshot cannot report a failed COMMIT, so nothing inside
// one may write; reads go on, and writes once it has ended.
void TestDatabase::writeInsideSnapshotIsRefused()
{
    const QString count = u"SELECT count(*) FROM tblOpponent"_s;
    {
        const ReadSnapshot snapshot(m_db);
        QVERIFY_THROWS_EXCEPTION(DataError, Transaction refused(m_db));
        QVERIFY_THROWS_EXCEPTION(
            DataError, m_db.exec(u"INSERT INTO tblOpponent (sOpponent_nm) VALUES ('No')"_s));
        QCOMPARE(m_db.scalar(count).toInt(), 0);
        QCOMPARE(m_db.transactionDepth(), 1);
    }
    QCOMPARE(m_db.transactionDepth(), 0);
    Transaction write(m_db);
    m_db.exec(u"INSERT INTO tblOpponent (sOpponent_nm) VALUES ('Yes')"_s);
    write.commit();
    QCOMPARE(m_db.scalar(count).toInt(), 1);
}

// A COMMIT that another program's SHARED lock holds back fails; the
// transaction is rolled back, not left open under the next save.
void TestDatabase::failedCommitLeavesNoTransactionOpen()
{
    m_db.open(m_path, 100);
    const QString names = u"SELECT group_concat(sOpponent_nm) FROM tblOpponent"_s;
    {
        Database reader;
        reader.open(m_path);
        const ReadSnapshot snapshot(reader);
        QCOMPARE(reader.scalar(names), QVariant(QMetaType::fromType<QString>()));
        Transaction tx(m_db);
        m_db.exec(u"INSERT INTO tblOpponent (sOpponent_nm) VALUES ('Lost')"_s);
        try {
            tx.commit();
            QFAIL("the commit went past another program's lock");
        } catch (const DataError& e) {
            QCOMPARE(e.number() & 0xff, kErrBusy);
        }
    }
    QCOMPARE(m_db.transactionDepth(), 0);
    Transaction next(m_db);
    m_db.exec(u"INSERT INTO tblOpponent (sOpponent_nm) VALUES ('Saved')"_s);
    next.commit();
    Database other;
    other.open(m_path);
    QCOMPARE(other.scalar(names).toString(), u"Saved"_s);
}

void TestDatabase::scriptSplitting()
{
    const QStringList statements =
        SplitSqlScript(u"-- a comment; with a semicolon\n"
                       "INSERT INTO t VALUES ('a;b', 'it''s');\n"
                       "/* block; comment */ UPDATE \"odd;name\" SET x = 1;;\n"
                       "SELECT 1"_s);
    QCOMPARE(statements.size(), 3);
    QCOMPARE(statements.at(0), u"INSERT INTO t VALUES ('a;b', 'it''s')"_s);
    QCOMPARE(statements.at(1), u"UPDATE \"odd;name\" SET x = 1"_s);
    QCOMPARE(statements.at(2), u"SELECT 1"_s);
}

// The same statement asked for again while its rows are being read gets a
// use of its own; the outer read goes on where it was.
void TestDatabase::statementReadInsideItsOwnRows()
{
    for (const QString& name : {u"A"_s, u"B"_s, u"C"_s})
        m_db.exec(u"INSERT INTO tblOpponent (sOpponent_nm) VALUES (?)"_s, {name});
    const QString sql = u"SELECT sOpponent_nm FROM tblOpponent WHERE sOpponent_nm >= ? "
                        "ORDER BY sOpponent_nm"_s;
    QStringList outer, inner;
    m_db.forEach(sql, {u"A"_s}, [&](const Record& r) {
        outer << r.text(u"sOpponent_nm"_s);
        inner << m_db.scalar(sql, {u"B"_s}).toString();
    });
    QCOMPARE(outer, (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    QCOMPARE(inner, (QStringList{u"B"_s, u"B"_s, u"B"_s}));
    // Done with, the statement takes new values.
    QCOMPARE(m_db.scalar(sql, {u"C"_s}).toString(), u"C"_s);
}

// The kept statements start afresh when there are many; one whose rows are
// being read is kept until its read ends.
void TestDatabase::keptStatementsForgottenDuringARead()
{
    for (const QString& name : {u"A"_s, u"B"_s, u"C"_s})
        m_db.exec(u"INSERT INTO tblOpponent (sOpponent_nm) VALUES (?)"_s, {name});
    QStringList read;
    m_db.forEachRow(u"SELECT sOpponent_nm FROM tblOpponent ORDER BY sOpponent_nm"_s, {},
                    [&](const RowView& row) {
                        read << row.text(0);
                        if (read.size() == 1)
                            for (int i = 0; i < 300; ++i)
                                m_db.scalar(u"SELECT %1"_s.arg(i));
                    });
    QCOMPARE(read, (QStringList{u"A"_s, u"B"_s, u"C"_s}));
}

void TestDatabase::wrongParameterCountIsRefused()
{
    const QString sql = u"SELECT count(*) FROM tblCars WHERE lCar_id > ?"_s;
    for (const QVariantList& params : {QVariantList{}, QVariantList{1, 2}}) {
        try {
            m_db.scalar(sql, params);
            QFAIL("the statement ran");
        } catch (const DataError& e) {
            QCOMPARE(e.source(), kEngineSource);
            QCOMPARE(e.description(), u"Parameter count mismatch"_s);
        }
    }
    QCOMPARE(m_db.scalar(sql, {0}).toInt(), 1);
}

// The bulk reads take each value in the kind SQLite holds it in; Record
// gets the same values as QVariants, Null of the text type.
void TestDatabase::rowsReadInPlace()
{
    const QString sql = u"SELECT 12, 2.5, 'Naïve', NULL, x'00ff', '' "_s;
    int rows = 0;
    m_db.forEachRow(sql, {}, [&rows](const RowView& r) {
        ++rows;
        QCOMPARE(r.count(), 6);
        QCOMPARE(r.kind(0), RowView::Kind::Integer);
        QCOMPARE(r.integer(0), 12);
        QCOMPARE(r.kind(1), RowView::Kind::Real);
        QCOMPARE(r.real(1), 2.5);
        QCOMPARE(r.kind(2), RowView::Kind::Text);
        QCOMPARE(r.utf8(2), QByteArrayView("Na\xc3\xafve"));
        QCOMPARE(r.text(2), u"Naïve"_s);
        QVERIFY(r.isNull(3));
        QVERIFY(r.text(3).isNull());
        QCOMPARE(r.kind(4), RowView::Kind::Blob);
        QCOMPARE(r.value(4).toByteArray(), QByteArray("\x00\xff", 2));
        QCOMPARE(r.kind(5), RowView::Kind::Text);
        QVERIFY(!r.text(5).isNull());
    });
    QCOMPARE(rows, 1);
    const auto record = m_db.first(sql);
    QCOMPARE(record->value(0).metaType(), QMetaType::fromType<qlonglong>());
    QCOMPARE(record->value(1).metaType(), QMetaType::fromType<double>());
    QVERIFY(record->value(3).isNull());
    QCOMPARE(record->value(3).metaType(), QMetaType::fromType<QString>());
}

// A write the disk has no room for fails with SQLite's code for a full disk,
// which the reports put in a racer's words; nothing of it stays.
void TestDatabase::fullDiskIsSaid()
{
    const qint64 pages = m_db.scalar(u"PRAGMA page_count"_s).toLongLong();
    m_db.scalar(u"PRAGMA max_page_count = %1"_s.arg(pages));
    const QString before = TestSupport::Dump(m_db);
    try {
        Transaction tx(m_db);
        for (int i = 0; i < 50; ++i)
            m_db.exec(u"INSERT INTO tblOpponent (sOpponent_nm) VALUES (?)"_s,
                      {QString(4000, u'x') + QString::number(i)});
        tx.commit();
        QFAIL("the rows found room");
    } catch (const DataError& e) {
        QCOMPARE(e.number(), kErrDiskFull);
        QCOMPARE(e.source(), kEngineSource);
        QCOMPARE(e.description(), u"database or disk is full"_s);
        QCOMPARE(EngineProblemWords(e.number()), u"the disk is full"_s);
    }
    QCOMPARE(m_db.transactionDepth(), 0);
    QCOMPARE(TestSupport::Dump(m_db), before);
}

void TestDatabase::keptValuesFollowTheirTables_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("readAgain");
    QTest::newRow("nothing") << "" << false;
    QTest::newRow("a write to another table") << "other" << false;
    QTest::newRow("a write to the table") << "write" << true;
    QTest::newRow("a delete of every row") << "delete" << true;
    QTest::newRow("a write rolled back") << "rollback" << true;
    QTest::newRow("a savepoint rolled back") << "savepoint" << true;
    QTest::newRow("another program's commit") << "program" << true;
    QTest::newRow("the schema") << "schema" << true;
    QTest::newRow("the database opened again") << "reopen" << true;
    QTest::newRow("a write aside to the table") << "aside" << true;
    QTest::newRow("a write aside to another table") << "aside other" << false;
}

// A value read from tables is kept until one of them may have changed.
void TestDatabase::keptValuesFollowTheirTables()
{
    QFETCH(QString, change);
    QFETCH(bool, readAgain);
    int reads = 0;
    const auto names = [this, &reads] {
        return m_db.cached<QStringList>(
            u"names"_s, {u"tblOpponent"_s}, std::function<QStringList()>([this, &reads] {
                ++reads;
                QStringList all;
                for (const Record& r : m_db.query(u"SELECT sOpponent_nm FROM tblOpponent"_s))
                    all << r.text(u"sOpponent_nm"_s);
                return all;
            }));
    };
    m_db.exec(u"INSERT INTO tblOpponent (sOpponent_nm) VALUES ('First')"_s);
    QCOMPARE(*names(), QStringList{u"First"_s});
    QCOMPARE(*names(), QStringList{u"First"_s});
    QCOMPARE(reads, 1);

    if (change == u"other") {
        m_db.exec(u"UPDATE tblCars SET sCar_nm = 'Other'"_s);
    } else if (change == u"write") {
        m_db.exec(u"INSERT INTO tblOpponent (sOpponent_nm) VALUES ('Second')"_s);
    } else if (change == u"delete") {
        m_db.exec(u"DELETE FROM tblOpponent"_s);
    } else if (change == u"rollback") {
        // Read while the write stood, then rolled back.
        {
            Transaction tx(m_db);
            m_db.exec(u"INSERT INTO tblOpponent (sOpponent_nm) VALUES ('Dropped')"_s);
            QCOMPARE(names()->size(), 2);
        }
        reads = 1;
    } else if (change == u"savepoint") {
        Transaction outer(m_db);
        {
            Transaction inner(m_db);
            m_db.exec(u"INSERT INTO tblOpponent (sOpponent_nm) VALUES ('Dropped')"_s);
            QCOMPARE(names()->size(), 2);
        }
        reads = 1;
        QCOMPARE(*names(), QStringList{u"First"_s});
        outer.commit();
    } else if (change == u"program") {
        Database other;
        other.open(m_path);
        other.exec(u"UPDATE tblOpponent SET sOpponent_nm = 'Renamed'"_s);
        other.close();
    } else if (change == u"schema") {
        m_db.exec(u"CREATE TABLE tblNew (x INTEGER)"_s);
    } else if (change == u"reopen") {
        m_db.close();
        m_db.open(m_path);
    } else if (change == u"aside") {
        // Asked for while the write is still under way, the value waits for it.
        m_db.writeAside({u"tblOpponent"_s},
                        [](Database& db) {
                            std::this_thread::sleep_for(std::chrono::milliseconds(100));
                            db.exec(u"UPDATE tblOpponent SET sOpponent_nm = 'Aside'"_s);
                        },
                        nullptr, {});
        QCOMPARE(*names(), QStringList{u"Aside"_s});
    } else if (change == u"aside other") {
        // Our own commit on the other connection is no other program's.
        m_db.writeAside({u"tblCars"_s},
                        [](Database& db) { db.exec(u"UPDATE tblCars SET sCar_nm = 'Aside'"_s); },
                        nullptr, {});
        m_db.asideWait();
    }
    QStringList expected;
    for (const Record& r : m_db.query(u"SELECT sOpponent_nm FROM tblOpponent"_s))
        expected << r.text(u"sOpponent_nm"_s);
    QCOMPARE(*names(), expected);
    QCOMPARE(reads, readAgain ? 2 : 1);
}

// The names the schema probes keep follow every change of the schema, also
// one rolled back.
void TestDatabase::schemaNamesFollowTheSchema()
{
    QCOMPARE(m_db.tableName(u"TBLNEW"_s), std::nullopt);
    {
        Transaction tx(m_db);
        m_db.exec(u"CREATE TABLE tblNew (lNew_id INTEGER)"_s);
        QCOMPARE(m_db.tableName(u"TBLNEW"_s), std::optional(u"tblNew"_s));
        QCOMPARE(m_db.columnName(u"tblnew"_s, u"LNEW_ID"_s), std::optional(u"lNew_id"_s));
        m_db.exec(u"ALTER TABLE tblNew ADD COLUMN sName_nm TEXT"_s);
        QCOMPARE(m_db.columns(u"tblNew"_s), (QStringList{u"lNew_id"_s, u"sName_nm"_s}));
    }
    QCOMPARE(m_db.tableName(u"tblNew"_s), std::nullopt);
    QCOMPARE(m_db.columns(u"tblNew"_s), QStringList());
    QVERIFY(!m_db.tables().contains(u"tblNew"_s));
    m_db.exec(u"CREATE TABLE tblNew (lOther_id INTEGER)"_s);
    QCOMPARE(m_db.columns(u"tblNew"_s), QStringList{u"lOther_id"_s});
}

// A trigger added after a statement was first prepared makes SQLite
// re-prepare it; what the trigger writes is followed as well.
void TestDatabase::keptValuesFollowATriggerAddedLater()
{
    const QString rename = u"UPDATE tblOpponent SET sOpponent_nm = ?"_s;
    m_db.exec(rename, {u"Before"_s});
    const auto carNames = [this] {
        return *m_db.cached<QString>(
            u"car names"_s, {u"tblCars"_s}, std::function<QString()>([this] {
                return m_db.scalar(u"SELECT group_concat(sCar_nm) FROM tblCars"_s).toString();
            }));
    };
    m_db.exec(u"CREATE TRIGGER trgRename AFTER UPDATE ON tblOpponent "
              "BEGIN UPDATE tblCars SET sCar_nm = 'Renamed'; END"_s);
    m_db.exec(u"INSERT INTO tblOpponent (sOpponent_nm) VALUES ('One')"_s);
    QCOMPARE(carNames(), u"My Car"_s);
    Transaction tx(m_db);
    m_db.exec(rename, {u"After"_s});
    QCOMPARE(carNames(), u"Renamed"_s);
    tx.commit();
}

// A read of a table written aside waits for the write; a read of another
// table, or one inside a read that already holds the file, does not.
void TestDatabase::readsWaitOnlyForWhatIsWrittenAside()
{
    const auto opponents = [this] {
        return m_db.scalar(u"SELECT count(*) FROM tblOpponent"_s).toInt();
    };
    const auto kept = [this, &opponents] {
        return *m_db.cached<int>(u"opponents"_s, {u"tblOpponent"_s},
                                 std::function<int()>(opponents));
    };
    const int before = opponents();
    std::promise<void> go;
    std::shared_future<void> released = go.get_future().share();
    std::atomic<bool> written = false;
    m_db.writeAside({u"tblOpponent"_s},
                    [released, &written](Database& db) {
                        released.wait_for(std::chrono::seconds(10));
                        db.exec(u"INSERT INTO tblOpponent (sOpponent_nm) VALUES ('Aside')"_s);
                        written = true;
                    },
                    nullptr, {});

    m_db.scalar(u"SELECT count(*) FROM tblTracks"_s);
    QVERIFY(!written);
    {
        const ReadSnapshot snapshot(m_db);
        m_db.scalar(u"SELECT count(*) FROM tblTracks"_s);
        QCOMPARE(opponents(), before);
        // Not kept: it is read again once the write is done.
        QCOMPARE(kept(), before);
    }
    QVERIFY(!written);
    go.set_value();
    QCOMPARE(opponents(), before + 1);
    QVERIFY(written);
    QCOMPARE(kept(), before + 1);
}

// Writes aside land in the order asked, before a later transaction of the
// connection, and in the file before it is closed.
void TestDatabase::writesAsideKeepTheirOrder()
{
    const auto name = [](Database& db) {
        return db.scalar(u"SELECT sCar_nm FROM tblCars WHERE lCar_id = 1"_s).toString();
    };
    for (const char* text : {"First", "Second"})
        m_db.writeAside({u"tblCars"_s},
                        [text](Database& db) {
                            db.exec(u"UPDATE tblCars SET sCar_nm = ? WHERE lCar_id = 1"_s,
                                    {QString::fromLatin1(text)});
                        },
                        nullptr, {});
    {
        Transaction tx(m_db);
        QCOMPARE(name(m_db), u"Second"_s);
        m_db.exec(u"UPDATE tblCars SET sCar_nm = 'Third' WHERE lCar_id = 1"_s);
        tx.commit();
    }
    m_db.asideWait();
    QCOMPARE(name(m_db), u"Third"_s);

    m_db.writeAside({u"tblCars"_s},
                    [](Database& db) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(50));
                        db.exec(u"UPDATE tblCars SET sCar_nm = 'Fourth' WHERE lCar_id = 1"_s);
                    },
                    nullptr, {});
    m_db.close();
    Database reader;
    reader.open(m_path);
    QCOMPARE(name(reader), u"Fourth"_s);
}

// A write aside that fails is told on the thread that asked for it, through
// its event loop, while the object it named lives; the file keeps nothing of it.
void TestDatabase::failedWriteAsideIsToldWhereItWasAsked()
{
    QObject context;
    QStringList told;
    const auto failing = [](Database& db) {
        db.exec(u"UPDATE tblCars SET sCar_nm = 'Half' WHERE lCar_id = 1"_s);
        db.exec(u"UPDATE tblNoSuchTable SET x = 1"_s);
    };
    const auto tell = [&told, &context](const DataError& e) {
        QCOMPARE(QThread::currentThread(), context.thread());
        told << e.description();
    };
    m_db.writeAside({u"tblCars"_s}, failing, &context, tell);
    m_db.asideWait();
    QVERIFY(told.isEmpty());
    QTRY_COMPARE(told.size(), 1);
    QVERIFY2(told.front().contains(u"tblNoSuchTable"_s), qPrintable(told.front()));
    QCOMPARE(m_db.scalar(u"SELECT sCar_nm FROM tblCars WHERE lCar_id = 1"_s),
             QVariant(u"My Car"_s));

    {
        QObject gone;
        m_db.writeAside({u"tblCars"_s}, failing, &gone, tell);
        m_db.asideWait();
    }
    QTest::qWait(50);
    QCOMPARE(told.size(), 1);
}

void TestDatabase::failedWriteAsideIsToldBeforeTheClose_data()
{
    QTest::addColumn<bool>("reopen"); // the connection opens a file again rather than closing
    QTest::newRow("closed") << false;
    QTest::newRow("opened again") << true;
}

// A write aside that fails while the connection closes, as at the program's
// end, is told before the close returns, on the thread that asked, while its
// object lives; a write asked without one is told all the same. Each is told
// once.
void TestDatabase::failedWriteAsideIsToldBeforeTheClose()
{
    QFETCH(bool, reopen);
    QObject context;
    QStringList told;
    const auto failing = [](const char* table) {
        return [table](Database& db) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            db.exec(u"UPDATE %1 SET x = 1"_s.arg(QString::fromLatin1(table)));
        };
    };
    const auto tell = [&told](const DataError& e) {
        QCOMPARE(QThread::currentThread(), QCoreApplication::instance()->thread());
        told << e.description();
    };
    m_db.writeAside({u"tblCars"_s}, failing("tblFirst"), &context, tell);
    m_db.writeAside({u"tblCars"_s}, failing("tblSecond"), nullptr, tell);
    if (reopen)
        m_db.open(m_path);
    else
        m_db.close();
    QCOMPARE(told.size(), 2);
    QVERIFY2(told.at(0).contains(u"tblFirst"_s), qPrintable(told.at(0)));
    QVERIFY2(told.at(1).contains(u"tblSecond"_s), qPrintable(told.at(1)));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(told.size(), 2);
}

void TestDatabase::writesAsideOfAKindOnABusyFile_data()
{
    QTest::addColumn<QString>("last"); // the name the last write of the kind gives the car
    QTest::addColumn<QStringList>("told");
    QTest::newRow("the last is lost") << u"Third"_s << QStringList{u"Third"_s};
    // The racer took the choice back: the file holds it already.
    QTest::newRow("the last is what the file holds") << u"My Car"_s << QStringList();
}

// Another program holds the file for writing while three writes of a kind
// are asked for and the connection closes, as the racer picks three cars
// and quits. A newer write takes the place of an older one: only the last
// one's failure is told, and only when it lost something; the close waits
// for them together no longer than one busy wait.
void TestDatabase::writesAsideOfAKindOnABusyFile()
{
    QFETCH(QString, last);
    QFETCH(QStringList, told);
    constexpr int kWaitMs = 400;
    m_db.open(m_path, kWaitMs);
    Database other;
    other.open(m_path);
    other.exec(u"BEGIN IMMEDIATE"_s);
    QStringList failed;
    for (const QString& name : {u"First"_s, u"Second"_s, last}) {
        const Database::AsideKind kind{u"car name"_s, [name](Database& file) {
                                           return file.scalar(u"SELECT sCar_nm FROM tblCars "
                                                              "WHERE lCar_id = 1"_s) == name;
                                       }};
        m_db.writeAside(
            {u"tblCars"_s},
            [name](Database& db) {
                db.exec(u"UPDATE tblCars SET sCar_nm = ? WHERE lCar_id = 1"_s, {name});
            },
            nullptr, [name, &failed](const DataError&) { failed << name; }, kind);
        // The first one waits for the file by the time the others come.
        if (name == u"First")
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    QElapsedTimer closing;
    closing.start();
    m_db.close();
    const qint64 tookMs = closing.elapsed();
    QCOMPARE(failed, told);
    QVERIFY2(tookMs < kWaitMs * 3 / 2, qPrintable(QString::number(tookMs)));
    QCOMPARE(other.scalar(u"SELECT sCar_nm FROM tblCars WHERE lCar_id = 1"_s),
             QVariant(u"My Car"_s));
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
