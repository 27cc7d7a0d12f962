#include "app/Startup.h"
#include "data/Database.h"
#include "data/DatabaseFile.h"
#include "data/Lookup.h"
#include "data/Message.h"
#include "tests/support/CutShort.h"
#include "tests/support/FilePermissions.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// The database steps of start-up, as the program takes them.
std::optional<InstallOutcome> OpenAndUpgrade()
{
    const std::optional<InstallOutcome> outcome = StartupOpen();
    if (outcome)
        StartupUpgrade(*outcome);
    return outcome;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    void cleanup();

    void firstStartInstallsAndUpgrades();
    void laterStartKeepsTheFile();
    void olderFileIsUpgradedWithACopyKept();
    void missingTemplateEndsStartup();
    void installFailureSaysWhy_data();
    void installFailureSaysWhy();
    void unreadableDatabaseEndsStartup();
    void linkToAMissingFileIsNoFirstStart_data();
    void linkToAMissingFileIsNoFirstStart();
    void saveCutShortIsUndoneAtStart_data();
    void saveCutShortIsUndoneAtStart();
    void onlyTheProgramsOwnCopiesGo_data();
    void onlyTheProgramsOwnCopiesGo();
    void journalOfAnotherDatabaseIsNoSilentDamage();
    void saveCutShortInAReadOnlyFolderIsNotCalledDamaged();
};

void TestStartup::init()
{
    QDir(DataFolder()).removeRecursively();
}

void TestStartup::cleanup()
{
    gDb.close();
}

void TestStartup::firstStartInstallsAndUpgrades()
{
    QVERIFY(DatabasePath().startsWith(TestSupport::DataHome()));
    QVERIFY(!QFile::exists(DatabasePath()));
    MsgScript script;
    QCOMPARE(OpenAndUpgrade(), std::optional(InstallOutcome::Installed));
    QVERIFY(script.shown().empty());
    QVERIFY(gDb.isOpen());
    QCOMPARE(gDb.path(), DatabasePath());
    QVERIFY(TableExists(gDb, u"tblMaintenance"_s));
    QVERIFY(TableExists(gDb, u"tblCarSetup"_s));
    // A file fresh from the template needs no safety copy, and the copy
    // leaves no temporary file behind.
    QCOMPARE(QDir(DataFolder()).entryList(QDir::Files), QStringList{u"Tarmigo.mdb"_s});
}

void TestStartup::laterStartKeepsTheFile()
{
    QCOMPARE(OpenAndUpgrade(), std::optional(InstallOutcome::Installed));
    gDb.exec(u"INSERT INTO tblTracks (sTrack_nm) VALUES ('Home Raceway')"_s);
    gDb.close();
    QCOMPARE(OpenAndUpgrade(), std::optional(InstallOutcome::Present));
    QCOMPARE(gDb.scalar(u"SELECT sTrack_nm FROM tblTracks"_s).toString(), u"Home Raceway"_s);
    QVERIFY(!QFile::exists(DatabasePath() + u".bak"_s));
}

void TestStartup::olderFileIsUpgradedWithACopyKept()
{
    QVERIFY(QDir().mkpath(DataFolder()));
    TestSupport::CopyTemplate(DataFolder());
    QCOMPARE(OpenAndUpgrade(), std::optional(InstallOutcome::Present));
    QVERIFY(TableExists(gDb, u"tblCarSetup"_s));
    const QString backup = DatabasePath() + u".bak"_s;
    QVERIFY(QFile::exists(backup));
    Database old;
    old.open(backup);
    QVERIFY(!TableExists(old, u"tblCarSetup"_s));
    old.close();
}

void TestStartup::missingTemplateEndsStartup()
{
    QTemporaryDir dir;
    const QString templatePath = dir.filePath(u"Upgrade/Tarmigo.mdb"_s);
    MsgScript script;
    QCOMPARE(DatabaseInstall(templatePath, DatabasePath()), InstallOutcome::Failed);
    QCOMPARE(script.shown().size(), size_t(1));
    const MsgRequest& box = script.shown().front();
    QCOMPARE(box.text, u"Error installing database for the first time.\r"
                       "Failed to copy file:\r    "_s +
                           templatePath + u"\rto:\r    "_s + DatabasePath() +
                           u"\rThe template database is missing.\r\rProgram Ending."_s);
    // The system's own reason stands behind the racer's.
    QCOMPARE(box.detail, QString::fromLocal8Bit(std::strerror(ENOENT)));
    QCOMPARE(box.icon, MsgIcon::Critical);
    QVERIFY(!box.title); // the program's title
    QVERIFY(!QFile::exists(DatabasePath()));
    QVERIFY(QDir(DataFolder()).entryList(QDir::Files).isEmpty());
}

void TestStartup::installFailureSaysWhy_data()
{
    QTest::addColumn<QString>("readOnly"); // the folder that takes no new file
    QTest::addColumn<QString>("words");
    QTest::newRow("data folder") << DataFolder()
                                 << u"' takes no new file. Tarmigo is not allowed "
                                    "to write there."_s;
    QTest::newRow("its parent") << TestSupport::DataHome()
                                << u"' cannot be made. Tarmigo is not allowed to write there."_s;
}

void TestStartup::installFailureSaysWhy()
{
    QFETCH(QString, readOnly);
    QFETCH(QString, words);
    if (readOnly == DataFolder())
        QVERIFY(QDir().mkpath(DataFolder()));
    QVERIFY(MakeReadOnly(readOnly));
    const auto writable = qScopeGuard([&readOnly] { MakeWritable(readOnly); });
    MsgScript script;
    {
        const ObeyFilePermissions obey;
        QCOMPARE(DatabaseInstall(TestSupport::TemplateFile(), DatabasePath()),
                 InstallOutcome::Failed);
    }
    QCOMPARE(script.shown().size(), size_t(1));
    const MsgRequest& box = script.shown().front();
    const QString folder = QDir::toNativeSeparators(DataFolder());
    QVERIFY2(box.text.contains(u"\rThe folder '"_s + folder + words + u"\r\rProgram Ending."_s),
             qPrintable(box.text));
    QCOMPARE(box.detail, QString::fromLocal8Bit(std::strerror(EACCES)));
    QVERIFY(!QFile::exists(DatabasePath()));
}

void TestStartup::unreadableDatabaseEndsStartup()
{
    QVERIFY(QDir().mkpath(DataFolder()));
    QFile junk(DatabasePath());
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    MsgScript script;
    QVERIFY(!StartupOpen());
    QVERIFY(!gDb.isOpen());
    QCOMPARE(script.shown().size(), size_t(1));
    QCOMPARE(script.shown().front().title, std::optional<QString>(u"DataOpen()"_s));
    QVERIFY(script.shown().front().text.startsWith(u"Error # 3343\r\n"_s)); // not a Tarmigo file
    // The file is the user's: start-up never replaces it.
    QCOMPARE(QFileInfo(DatabasePath()).size(), qint64(4096));
}

void TestStartup::linkToAMissingFileIsNoFirstStart_data()
{
    QTest::addColumn<QString>("kind");
    // Where the link leads, under a mount point, and what the report says
    // after it; {data} stands for the data folder's link.
    QTest::addColumn<QString>("leadsTo");
    QTest::addColumn<QString>("why");
    QTest::newRow("the file not there")
        << u"file"_s << u"drive/Tarmigo.mdb"_s << u"there is no such file."_s;
    QTest::newRow("its folder not there") << u"folder"_s << u"drive/racing/Tarmigo.mdb"_s
                                          << u"the folder '{m}/drive/racing' is not there."_s;
    QTest::newRow("through a second link")
        << u"chained"_s << u"drive/Tarmigo.mdb"_s << u"there is no such file."_s;
    QTest::newRow("a 'folder' that is a file")
        << u"file as folder"_s << u"drive/notes.txt/Tarmigo.mdb"_s
        << u"'{m}/drive/notes.txt' is a file, not a folder."_s;
    // The data folder a link to a folder on the drive: a relative target
    // counts from the folder the link really lies in.
    QTest::newRow("relative, in a linked data folder")
        << u"linked folder"_s << u"drive/usb/Tarmigo.mdb"_s << u"there is no such file."_s;
    QTest::newRow("a link to itself") << u"self"_s << QString() << u"{db}"_s;
    QTest::newRow("two links in a loop") << u"two"_s << QString() << u"{db}"_s;
    QTest::newRow("a folder link that loops") << u"folder loop"_s << QString() << u"{m}/loop"_s;
}

// The database a link that leads to no file (a drive not mounted, a loop of
// links): the start says where the links lead and why no file is there, and
// ends, without a new database anywhere that the racer's runs would go into.
void TestStartup::linkToAMissingFileIsNoFirstStart()
{
    QFETCH(QString, kind);
    QFETCH(QString, leadsTo);
    QFETCH(QString, why);
    QTemporaryDir mount;
    const QString m = mount.path();
    QVERIFY(QDir().mkpath(mount.filePath(u"drive/usb"_s)));
    QVERIFY(QFile(mount.filePath(u"drive/notes.txt"_s)).open(QIODevice::WriteOnly));
    const QString db = DatabasePath();
    const auto unlinked = qScopeGuard([] { QFile::remove(DataFolder()); });
    if (kind == u"linked folder") {
        QVERIFY(QDir().mkpath(QFileInfo(DataFolder()).absolutePath()));
        QVERIFY(QDir().mkpath(mount.filePath(u"drive/Tarmigo"_s)));
        QVERIFY(QFile::link(mount.filePath(u"drive/Tarmigo"_s), DataFolder()));
        QVERIFY(QFile::link(u"../usb/Tarmigo.mdb"_s, db));
    } else {
        QVERIFY(QDir().mkpath(DataFolder()));
    }
    if (kind == u"chained") {
        QVERIFY(QFile::link(mount.filePath(leadsTo), mount.filePath(u"current.mdb"_s)));
        QVERIFY(QFile::link(mount.filePath(u"current.mdb"_s), db));
    } else if (kind == u"self") {
        QVERIFY(QFile::link(u"Tarmigo.mdb"_s, db));
    } else if (kind == u"two") {
        QVERIFY(QFile::link(db, mount.filePath(u"other.mdb"_s)));
        QVERIFY(QFile::link(mount.filePath(u"other.mdb"_s), db));
    } else if (kind == u"folder loop") {
        QVERIFY(QFile::link(mount.filePath(u"loop"_s), mount.filePath(u"loop"_s)));
        QVERIFY(QFile::link(mount.filePath(u"loop/Tarmigo.mdb"_s), db));
    } else if (kind != u"linked folder") {
        QVERIFY(QFile::link(mount.filePath(leadsTo), db));
    }
    const auto listing = [&m] {
        QStringList all =
            QDir(DataFolder())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QDirIterator it(m, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            all << it.next();
        all.sort();
        return all;
    };
    const QStringList before = listing();

    MsgScript script;
    QCOMPARE(StartupOpen(), std::nullopt);
    QVERIFY(!gDb.isOpen());
    QCOMPARE(script.shown().size(), size_t(1));
    const MsgRequest& box = script.shown().front();
    QCOMPARE(box.title, std::optional<QString>(u"DataOpen()"_s));
    const auto native = [&](QString text) {
        return QDir::toNativeSeparators(text.replace(u"{m}"_s, m).replace(u"{db}"_s, db));
    };
    const QString link = u"'"_s + native(db) + u"' is a link"_s;
    const QString expected =
        leadsTo.isEmpty()
            ? link + u", and the links lead round in a loop at '"_s + native(why) +
                  u"': they never reach a file."_s
            : link + u" to '"_s + native(u"{m}/"_s + leadsTo) + u"', and "_s + native(why);
    QVERIFY2(box.text.contains(expected), qPrintable(box.text + u"\n"_s + expected));
    // Nothing made, neither where the links lead nor beside them.
    QCOMPARE(listing(), before);
}

void TestStartup::saveCutShortIsUndoneAtStart_data()
{
    QTest::addColumn<int>("save");
    for (int i = 0; i < CutShort::Saves().size(); ++i)
        QTest::newRow(qPrintable(CutShort::Saves().at(i).name)) << i;
}

// A kill in the middle of a save leaves the file with its journal: the next
// start finds the records as they were before that save, and says nothing.
void TestStartup::saveCutShortIsUndoneAtStart()
{
    QFETCH(int, save);
    QVERIFY(QDir().mkpath(DataFolder()));
    const QString before = CutShort::DatabaseMake(DatabasePath());
    QVERIFY(CutShort::SaveKilled(DatabasePath(), CutShort::Saves().at(save)));
    const QString journal = DatabasePath() + u"-journal"_s;
    QVERIFY(QFile::exists(journal));

    MsgScript script;
    const std::optional<InstallOutcome> outcome = OpenAndUpgrade();
    QCOMPARE(script.texts(), QStringList());
    QCOMPARE(outcome, std::optional(InstallOutcome::Present));
    QCOMPARE(gDb.scalar(u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
    QCOMPARE(TestSupport::Dump(gDb), before);
    QVERIFY(!QFile::exists(journal));
}

void TestStartup::onlyTheProgramsOwnCopiesGo_data()
{
    QTest::addColumn<QString>("name");
    // A staged copy of the program's own, of the file named: what a kill
    // while it was being written left behind, with name added.
    QTest::addColumn<QString>("stagedBeside");
    QTest::addColumn<bool>("backup"); // taken with Back Up Database...
    const auto racers = {u"Tarmigo.mdb.backup"_s,
                         u"Tarmigo.mdb.Backup"_s,
                         u"Tarmigo.mdb.171226"_s,
                         u"Tarmigo.mdb.sunday"_s,
                         u"Tarmigo.mdb.before"_s,
                         u"Tarmigo.mdb.copy01"_s,
                         u"Tarmigo.mdb.bak.backup"_s,
                         u"Tarmigo.mdb.backup-journal"_s,
                         u"Tarmigo.mdb.bak.sunday-wal"_s,
                         u"Tarmigo.mdb.aBcDeF"_s,
                         u"Tarmigo.mdb.bak"_s,
                         u"my.mdb.aBcDeF"_s};
    for (const QString& name : racers)
        QTest::newRow(qPrintable(name)) << name << QString() << false;
    QTest::newRow("a backup into the data folder") << u"Tarmigo.mdb.backup"_s << QString() << true;
    QTest::newRow("staged database") << QString() << u"Tarmigo.mdb"_s << false;
    QTest::newRow("staged database's journal") << u"-journal"_s << u"Tarmigo.mdb"_s << false;
    QTest::newRow("staged safety copy") << QString() << u"Tarmigo.mdb.bak"_s << false;
    QTest::newRow("staged safety copy's wal") << u"-wal"_s << u"Tarmigo.mdb.bak"_s << false;
}

// A racer may keep copies of the database in the data folder under any name:
// no start removes or changes one. What a kill left of the program's own
// staged copies goes.
void TestStartup::onlyTheProgramsOwnCopiesGo()
{
    QFETCH(QString, name);
    QFETCH(QString, stagedBeside);
    QFETCH(bool, backup);
    QVERIFY(QDir().mkpath(DataFolder()));
    const QDir folder(DataFolder());
    QStringList files;
    if (!stagedBeside.isEmpty()) {
        const QString staged =
            FileCopyBeside(TestSupport::TemplateFile(), folder.filePath(stagedBeside), kErrCantOpen)
                .keep();
        files << staged;
        if (!name.isEmpty())
            files << staged + name;
    } else if (backup) {
        QVERIFY(OpenAndUpgrade());
        DatabaseCopyTo(gDb, folder.filePath(name));
        gDb.close();
        files << folder.filePath(name);
    } else {
        files << folder.filePath(name);
    }
    QHash<QString, QByteArray> bytes;
    for (const QString& file : files) {
        if (!QFile::exists(file)) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file.toUtf8().repeated(100));
        }
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        bytes.insert(file, in.readAll());
    }

    for (int start = 0; start < 2; ++start) {
        MsgScript script;
        QVERIFY(OpenAndUpgrade());
        QCOMPARE(script.texts(), QStringList());
        gDb.close();
    }
    for (const QString& file : files) {
        if (!stagedBeside.isEmpty()) {
            QVERIFY2(!QFile::exists(file), qPrintable(file));
            continue;
        }
        QFile in(file);
        QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(file));
        QCOMPARE(in.readAll(), bytes.value(file));
    }
}

// A journal that another database left, put beside the racer's file, is not
// the file's own, yet SQLite undoes what it holds into the file: the start
// finds the file damaged and says so, with the kept copy, before the
// program writes anything.
void TestStartup::journalOfAnotherDatabaseIsNoSilentDamage()
{
    QVERIFY(QDir().mkpath(DataFolder()));
    CutShort::DatabaseMake(DatabasePath());
    {
        Database own;
        own.open(DatabasePath());
        own.exec(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                 "INSERT INTO tblExpenses (dtExpense_dt, cExpense_amt, sExpenseNotes_tx) "
                 "SELECT '2026-05-01', i * 10000, hex(randomblob(90)) FROM n"_s);
        own.close();
    }
    QVERIFY(QFile::copy(DatabasePath(), BackupPathOf(DatabasePath())));
    QTemporaryDir elsewhere;
    const QString other = elsewhere.filePath(u"other.mdb"_s);
    CutShort::DatabaseMake(other);
    QVERIFY(CutShort::SaveKilled(other, CutShort::Saves().at(3)));
    QVERIFY(QFile::rename(other + u"-journal"_s, DatabasePath() + u"-journal"_s));

    MsgScript script;
    QCOMPARE(StartupOpen(), std::nullopt);
    QVERIFY(!gDb.isOpen());
    QCOMPARE(script.shown().size(), size_t(1));
    const MsgRequest& box = script.shown().front();
    QCOMPARE(box.title, std::optional<QString>(u"DataOpen()"_s));
    QVERIFY2(box.text.contains(u"' cannot serve as your Tarmigo database. It is damaged"_s),
             qPrintable(box.text));
    QVERIFY2(box.text.contains(QDir::toNativeSeparators(BackupPathOf(DatabasePath()))),
             qPrintable(box.text));
}

// A save cut short in a folder that has since turned read-only cannot be
// undone yet: the start says the folder is read-only, not that the file is
// damaged, and the next start with the folder writable undoes it.
void TestStartup::saveCutShortInAReadOnlyFolderIsNotCalledDamaged()
{
    QVERIFY(QDir().mkpath(DataFolder()));
    const QString before = CutShort::DatabaseMake(DatabasePath());
    QVERIFY(CutShort::SaveKilled(DatabasePath(), CutShort::Saves().at(1)));
    QVERIFY(MakeReadOnly(DataFolder()));
    const auto writable = qScopeGuard([] { MakeWritable(DataFolder()); });
    {
        MsgScript script;
        const ObeyFilePermissions obey;
        QCOMPARE(StartupOpen(), std::nullopt);
        QCOMPARE(script.shown().size(), size_t(1));
        const QString text = script.shown().front().text;
        QVERIFY2(text.contains(u"' is read-only. Its folder does not let Tarmigo remove files"_s),
                 qPrintable(text));
        QVERIFY(!text.contains(u"damaged"_s));
    }
    MakeWritable(DataFolder());
    MsgScript script;
    QCOMPARE(OpenAndUpgrade(), std::optional(InstallOutcome::Present));
    QCOMPARE(script.texts(), QStringList());
    QCOMPARE(TestSupport::Dump(gDb), before);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
