#include "app/Startup.h"
#include "data/Database.h"
#include "data/Lookup.h"
#include "data/Message.h"
#include "tests/support/CutShort.h"
#include "tests/support/FilePermissions.h"
#include "tests/support/TestSupport.h"

#include <QDir>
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
    void saveCutShortIsUndoneAtStart_data();
    void saveCutShortIsUndoneAtStart();
    void leftoversOfCopiesAreRemoved();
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

// A kill while a copy was being made leaves the copy under its temporary
// name, as big as the database: the next start removes those, and nothing
// else.
void TestStartup::leftoversOfCopiesAreRemoved()
{
    QVERIFY(QDir().mkpath(DataFolder()));
    const QStringList leftovers{u"Tarmigo.mdb.aBcDeF"_s, u"Tarmigo.mdb.aBcDeF-journal"_s,
                                u"Tarmigo.mdb.bak.QwErTy"_s, u"Tarmigo.mdb.bak.QwErTy-journal"_s,
                                u"Tarmigo.mdb.Zx9Yw8-wal"_s};
    const QStringList others{
        u"Tarmigo.mdb.bak"_s,     u"Tarmigo.mdb.lock"_s,           u"Tarmigo.mdb.aBcDe"_s,
        u"Tarmigo.mdb.aBcDeFg"_s, u"Tarmigo.mdb.bak.QwErTy.old"_s, u"my.mdb.aBcDeF"_s,
        u"Tarmigo.mdb.a-cDeF"_s,  u"Tarmigo.mdb.bak.bak.QwErTy"_s};
    for (const QString& name : leftovers + others) {
        QFile file(QDir(DataFolder()).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    MsgScript script;
    QCOMPARE(OpenAndUpgrade(), std::optional(InstallOutcome::Installed));
    QCOMPARE(script.texts(), QStringList());
    QStringList expected = others;
    expected << u"Tarmigo.mdb"_s;
    expected.sort();
    QCOMPARE(QDir(DataFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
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
