#include "app/Startup.h"
#include "data/Database.h"
#include "data/Lookup.h"
#include "data/Message.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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
    void unreadableDatabaseEndsStartup();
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
    QVERIFY(TableExists(gDb, QStringLiteral("tblMaintenance")));
    QVERIFY(TableExists(gDb, QStringLiteral("tblCarSetup")));
    // A file fresh from the template needs no safety copy, and the copy
    // leaves no temporary file behind.
    QCOMPARE(QDir(DataFolder()).entryList(QDir::Files), QStringList{QStringLiteral("Tarmigo.mdb")});
}

void TestStartup::laterStartKeepsTheFile()
{
    QCOMPARE(OpenAndUpgrade(), std::optional(InstallOutcome::Installed));
    gDb.exec(QStringLiteral("INSERT INTO tblTracks (sTrack_nm) VALUES ('Home Raceway')"));
    gDb.close();
    QCOMPARE(OpenAndUpgrade(), std::optional(InstallOutcome::Present));
    QCOMPARE(gDb.scalar(QStringLiteral("SELECT sTrack_nm FROM tblTracks")).toString(),
             QStringLiteral("Home Raceway"));
    QVERIFY(!QFile::exists(DatabasePath() + QStringLiteral(".bak")));
}

void TestStartup::olderFileIsUpgradedWithACopyKept()
{
    QVERIFY(QDir().mkpath(DataFolder()));
    TestSupport::CopyTemplate(DataFolder());
    QCOMPARE(OpenAndUpgrade(), std::optional(InstallOutcome::Present));
    QVERIFY(TableExists(gDb, QStringLiteral("tblCarSetup")));
    const QString backup = DatabasePath() + QStringLiteral(".bak");
    QVERIFY(QFile::exists(backup));
    Database old;
    old.open(backup);
    QVERIFY(!TableExists(old, QStringLiteral("tblCarSetup")));
    old.close();
}

void TestStartup::missingTemplateEndsStartup()
{
    QTemporaryDir dir;
    const QString templatePath = dir.filePath(QStringLiteral("Upgrade/Tarmigo.mdb"));
    MsgScript script;
    QCOMPARE(DatabaseInstall(templatePath, DatabasePath()), InstallOutcome::Failed);
    QCOMPARE(script.shown().size(), size_t(1));
    const MsgRequest& box = script.shown().front();
    QCOMPARE(box.text, QStringLiteral("Error installing database for the first time.\r"
                                      "Failed to copy file:\r    ") +
                           templatePath + QStringLiteral("\rto:\r    ") + DatabasePath() +
                           QStringLiteral("\r\rProgram Ending."));
    QCOMPARE(box.icon, MsgIcon::Critical);
    QVERIFY(!box.title); // the program's title
    QVERIFY(!QFile::exists(DatabasePath()));
    QVERIFY(QDir(DataFolder()).entryList(QDir::Files).isEmpty());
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
    QCOMPARE(script.shown().front().title, std::optional<QString>(QStringLiteral("DataOpen()")));
    QVERIFY(script.shown().front().text.startsWith(QStringLiteral("Error # 26\r\n")));
    // The file is the user's: start-up never replaces it.
    QCOMPARE(QFileInfo(DatabasePath()).size(), qint64(4096));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
