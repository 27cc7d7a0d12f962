#include "app/Application.h"
#include "app/Main.h"
#include "app/Startup.h"
#include "data/Database.h"
#include "data/Lookup.h"
#include "data/Message.h"
#include "data/SchemaUpgrade.h"
#include "tests/support/CutShort.h"
#include "tests/support/FilePermissions.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowKit.h"
#include "ui/common/Edition.h"
#include "ui/common/EntryHelpers.h"
#include "ui/common/Help.h"
#include "ui/common/frmSplash.h"
#include "ui/main/frmMain.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// A clock that moves on by a fixed step each time it is read.
class FakeClock : public MonotonicClock {
public:
    FakeClock(qint64 start, qint64 step)
        : m_now(start)
        , m_step(step)
    {}
    qint64 nowMs() const override
    {
        const qint64 now = m_now;
        m_now += m_step;
        return now;
    }
    void jump(qint64 ms) { m_now += ms; }
    qint64 peek() const { return m_now; }

private:
    mutable qint64 m_now;
    qint64 m_step;
};

// Answers every box like a script does, and notes what stood on the screen
// the moment each one would have appeared.
class ScreenAtReport {
public:
    struct Seen {
        MsgRequest request;
        bool splashVisible = false;
        bool busyPointer = false;
    };
    ScreenAtReport()
    {
        MsgSetPresenter([this](const MsgRequest& request) {
            Seen seen{request, false, QGuiApplication::overrideCursor() != nullptr};
            for (QWidget* window : QApplication::topLevelWidgets())
                if (qobject_cast<frmSplash*>(window) && window->isVisible())
                    seen.splashVisible = true;
            shown.push_back(seen);
            return MsgDefaultAnswer(request);
        });
    }
    ~ScreenAtReport() { MsgSetPresenter({}); }
    ScreenAtReport(const ScreenAtReport&) = delete;
    ScreenAtReport& operator=(const ScreenAtReport&) = delete;

    std::vector<Seen> shown;
};

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An older file whose upgrade was cut short in its last one-time step: the
// steps before it are done and the copy from before them is kept. With
// stuck set, the step meets the same obstacle again.
void HalfUpgradedFile(bool stuck)
{
    TestSupport::CopyTemplate(DataFolder());
    Database db;
    db.open(DatabasePath());
    // A column the last step adds is there already, so that step fails.
    db.exec(u"ALTER TABLE tblCars ADD COLUMN Custom1 TEXT"_s);
    QVERIFY_THROWS_EXCEPTION(DataError, SchemaUpgrade(db, DatabasePath() + u".bak"_s));
    QVERIFY(TableExists(db, u"tblCarSetup"_s));
    QVERIFY(!TableExists(db, u"tblMaintenance"_s));
    if (!stuck)
        db.exec(u"ALTER TABLE tblCars DROP COLUMN Custom1"_s);
    db.close();
}

// A current database in the data folder whose cars are Blue Thunder, the
// default, and the others named.
void CarsInstall(const QStringList& others)
{
    QVERIFY(QDir().mkpath(DataFolder()));
    TestSupport::CopyTemplate(DataFolder());
    Database db;
    db.open(DatabasePath());
    SchemaUpgrade(db, QString());
    db.exec(u"UPDATE tblCars SET bDefault_fl = 0"_s);
    db.exec(u"INSERT INTO tblCars (sCar_nm, bDefault_fl) VALUES ('Blue Thunder', -1)"_s);
    for (const QString& car : others)
        db.exec(u"INSERT INTO tblCars (sCar_nm, bDefault_fl) VALUES (?, 0)"_s, {car});
}

// The start of the report that another Tarmigo runs with the database.
QString RunningWords()
{
    return u"Tarmigo is already running with your database\r    "_s +
           QDir::toNativeSeparators(DatabasePath()) + u"\r"_s;
}

QList<QWidget*> VisibleWindows()
{
    QList<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            windows << window;
    return windows;
}

// Whether a second start would find the program's lock held.
bool LockHeld()
{
    const int fd =
        ::open(QFile::encodeName(ProgramLockPath()).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

// An object whose event handling fails the way a broken handler would.
class Failing : public QObject {
public:
    int handled = 0;
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw DataError(3265, kDataSource, u"Item not found in this collection."_s);
        ++handled;
        return QObject::event(event);
    }
};

} // namespace

class TestMain : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    void cleanup();

    void freshInstallShowsTheMainWindow();
    void missingTemplateEndsWithoutAWindow();
    void unopenableDatabaseEndsStartup_data();
    void unopenableDatabaseEndsStartup();
    void nothingBesideWhatIsNoFile_data();
    void nothingBesideWhatIsNoFile();
    void failedUpgradeIsReportedAndEndsStartup();
    void badFileKeepsTheBackup_data();
    void badFileKeepsTheBackup();
    void splashKeyPressDoesNotEndStartup();
    void startupStepsInOrder_data();
    void startupStepsInOrder();

    void minimumSplashTime_data();
    void minimumSplashTime();
    void slowStartNeedsNoWait();
    void waitRunsTheEventLoop();

    void laterErrorIsReportedAndProgramGoesOn();
    void secondProgramIsTurnedAway_data();
    void secondProgramIsTurnedAway();
    void oneProgramPerDatabaseFile();
    void lockNoOneHoldsIsTakenOver_data();
    void lockNoOneHoldsIsTakenOver();
    void lockPlaceThatCannotBeALockIsSaid_data();
    void lockPlaceThatCannotBeALockIsSaid();
    void lockIsHeldUntilTheLastWriteAside_data();
    void lockIsHeldUntilTheLastWriteAside();
    void choicesOnABusyFileEndWithinOneWait_data();
    void choicesOnABusyFileEndWithinOneWait();

    void isTextControl_data();
    void isTextControl();

private:
    MainOptions FastOptions(FakeClock& clock) const;
};

void TestMain::init()
{
    QDir(DataFolder()).removeRecursively();
    // As a new start has it: no main window has loaded yet.
    HelpOnReportsSet(true);
}

void TestMain::cleanup()
{
    gDb.close();
    MakeWritable(DataFolder());
    MakeWritable(DatabasePath());
    QVERIFY(!frmSplash::Current());
}

MainOptions TestMain::FastOptions(FakeClock& clock) const
{
    MainOptions options;
    options.clock = &clock;
    options.busyTimeoutMs = 200;
    return options;
}

void TestMain::freshInstallShowsTheMainWindow()
{
    FakeClock clock(0, 1000);
    MainOptions options = FastOptions(clock);
    QStringList statuses;
    options.splashShown = [&](frmSplash& splash) {
        QVERIFY(splash.isVisible());
        statuses << splash.SSRibbonVersion->text() << splash.Status();
    };
    MsgScript script;
    std::unique_ptr<frmMain> main = Main(options);
    QVERIFY(main);
    QVERIFY(script.shown().empty());
    QCOMPARE(statuses, (QStringList{u"Version 6.0"_s, u"Loading your view and associated run "
                                                      "information..."_s}));
    QVERIFY(main->isVisible());
    QCOMPARE(VisibleWindows(), QList<QWidget*>{main.get()});
    QVERIFY(!main->FormLoading());
    QCOMPARE(main->LastCommand(), u"ID_Runs"_s);
    // Installed from the template and brought up to date in the same start.
    QVERIFY(gDb.isOpen());
    QCOMPARE(gDb.path(), DatabasePath());
    QVERIFY(TableExists(gDb, u"tblCarSetup"_s));
    // The running program's lock lies beside the database.
    QCOMPARE(QDir(DataFolder()).entryList(QDir::Files),
             (QStringList{u"Tarmigo.mdb"_s, u"Tarmigo.mdb.lock"_s}));
}

void TestMain::missingTemplateEndsWithoutAWindow()
{
    QTemporaryDir program;
    FakeClock clock(0, 1000);
    MainOptions options = FastOptions(clock);
    options.templatePath = program.filePath(u"Upgrade/Tarmigo.mdb"_s);
    MsgScript script;
    QVERIFY(!Main(options));
    QCOMPARE(script.shown().size(), size_t(1));
    const QString text = script.shown().front().text;
    QVERIFY(text.startsWith(u"Error installing database for the first time.\r"_s));
    QVERIFY(text.contains(u"    "_s + options.templatePath + QLatin1Char('\r')));
    QVERIFY(text.contains(u"    "_s + DatabasePath() + QLatin1Char('\r')));
    QVERIFY(VisibleWindows().isEmpty());
    QVERIFY(QDir(DataFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestMain::unopenableDatabaseEndsStartup_data()
{
    QTest::addColumn<bool>("locked");
    QTest::newRow("not a database") << false;
    QTest::newRow("held by another program") << true;
}

void TestMain::unopenableDatabaseEndsStartup()
{
    QFETCH(bool, locked);
    QVERIFY(QDir().mkpath(DataFolder()));
    if (locked) {
        TestSupport::CopyTemplate(DataFolder());
    } else {
        QFile junk(DatabasePath());
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(4096, 'x'));
    }
    const QByteArray before = [] {
        QFile file(DatabasePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    {
        // Another program holds the file.
        Database other;
        if (locked) {
            other.open(DatabasePath());
            other.exec(u"BEGIN EXCLUSIVE"_s);
        }

        FakeClock clock(0, 1000);
        ScreenAtReport screen;
        QVERIFY(!Main(FastOptions(clock)));
        QCOMPARE(screen.shown.size(), size_t(1));
        QCOMPARE(screen.shown.front().request.title, std::optional<QString>(u"DataOpen()"_s));
        // The report is not shown under the busy pointer.
        QVERIFY(!screen.shown.front().busyPointer);
        QVERIFY(VisibleWindows().isEmpty());
        QVERIFY(!gDb.isOpen());
        other.close();
    }
    QFile after(DatabasePath());
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);
}

void TestMain::nothingBesideWhatIsNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");
    QTest::newRow("a pipe") << u"pipe"_s
                            << u"It is not an ordinary file but a device, a pipe or a socket."_s;
    QTest::newRow("a folder") << u"folder"_s << u"It is a folder, not a file."_s;
}

// The database a link to what is no file (a device, such as /dev/null, a
// pipe, a folder): the start refuses it and leaves nothing beside it, not
// even its lock.
void TestMain::nothingBesideWhatIsNoFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(kind);
    if (kind == u"pipe")
        QVERIFY(::mkfifo(QFile::encodeName(target).constData(), 0600) == 0);
    else
        QVERIFY(QDir().mkpath(target));
    QVERIFY(QDir().mkpath(DataFolder()));
    QVERIFY(QFile::link(target, DatabasePath()));

    const auto entries = [](const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot);
    };
    FakeClock clock(0, 1000);
    MsgScript script;
    QStringList atReport;
    script.showWith([&](const MsgRequest&, MsgResult answer) {
        atReport = entries(elsewhere.path());
        return answer;
    });
    QVERIFY(!Main(FastOptions(clock)));
    QCOMPARE(script.shown().size(), size_t(1));
    QVERIFY2(script.texts().front().contains(why), qPrintable(script.texts().front()));
    QCOMPARE(atReport, QStringList{kind});
    QCOMPARE(entries(elsewhere.path()), QStringList{kind});
    QCOMPARE(entries(DataFolder()), QStringList{u"Tarmigo.mdb"_s});
}

void TestMain::failedUpgradeIsReportedAndEndsStartup()
{
    QVERIFY(QDir().mkpath(DataFolder()));
    HalfUpgradedFile(true);

    FakeClock clock(0, 1000);
    ScreenAtReport screen;
    QVERIFY(!Main(FastOptions(clock)));
    QCOMPARE(screen.shown.size(), size_t(1));
    const ScreenAtReport::Seen& report = screen.shown.front();
    QCOMPARE(report.request.title, std::optional<QString>(u"SchemaUpgrade()"_s));
    QVERIFY(report.request.text.startsWith(u"Error # "_s));
    // The splash stays on top: a report under it could not be seen.
    QVERIFY(!report.splashVisible);
    QVERIFY(!report.busyPointer);
    // The main window had loaded: its help serves from here on.
    QVERIFY(!report.request.help);
    QVERIFY(VisibleWindows().isEmpty());
    QVERIFY(!frmMain::Instance());
    QVERIFY(!gDb.isOpen());
}

void TestMain::badFileKeepsTheBackup_data()
{
    QTest::addColumn<QString>("kind");
    // Empty: start-up goes on to the main window.
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("words");
    // The report carries the engine's own text as its detail.
    QTest::addColumn<bool>("engine");
    const QString refused = u"' cannot serve as your Tarmigo database. "_s;
    const QString bak = u"Tarmigo.mdb.bak'"_s;
    QTest::newRow("zero bytes") << "empty"
                                << "DataOpen()"
                                << QStringList{refused + u"It is empty, not a database."_s, bak}
                                << false;
    QTest::newRow("random bytes") << "random"
                                  << "DataOpen()"
                                  << QStringList{refused + u"It is not a database."_s, bak}
                                  << false;
    QTest::newRow("truncated")
        << "truncated"
        << "DataOpen()"
        << QStringList{refused + u"It is cut short: part of the database is missing."_s, bak}
        << false;
    QTest::newRow("another program's database")
        << "foreign"
        << "DataOpen()"
        << QStringList{refused + u"It is not a Tarmigo database: it lacks the tables tblRuns, "
                                 "tblCars"_s,
                       bak}
        << false;
    QTest::newRow("core table missing")
        << "table missing"
        << "DataOpen()"
        << QStringList{refused + u"It is not a Tarmigo database: it lacks the table tblEvents."_s,
                       bak}
        << false;
    QTest::newRow("read-only file") << "read-only file"
                                    << "DataOpen()" << QStringList{u"' is read-only."_s} << true;
    QTest::newRow("read-only folder")
        << "read-only folder"
        << "DataOpen()"
        << QStringList{u"' is read-only. Its folder does not let Tarmigo create files"_s} << true;
    QTest::newRow("column missing")
        << "column missing"
        << "Main()"
        << QStringList{u"Tarmigo could not read your records from the database '"_s,
                       u"': a table or column that Tarmigo needs is missing from it."_s}
        << true;
    QTest::newRow("half-upgraded") << "half-upgraded" << QString() << QStringList() << false;
    QTest::newRow("half-upgraded, cut short again")
        << "stuck"
        << "SchemaUpgrade()"
        << QStringList{u"could not bring the database"_s,
                       u"The step that failed changed nothing."_s, bak}
        << true;
}

void TestMain::badFileKeepsTheBackup()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QStringList, words);
    QFETCH(bool, engine);
    QVERIFY(QDir().mkpath(DataFolder()));
    const QString path = DatabasePath();
    const QString backup = path + u".bak"_s;
    if (kind == u"empty") {
        QVERIFY(WriteBytes(path, QByteArray()));
    } else if (kind == u"random") {
        QByteArray noise(64 * 1024, Qt::Uninitialized);
        QRandomGenerator random(11);
        random.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
        QVERIFY(WriteBytes(path, noise));
    } else if (kind == u"truncated") {
        TestSupport::CopyTemplate(DataFolder());
        QVERIFY(QFile::resize(path, QFileInfo(path).size() / 2));
    } else if (kind == u"foreign") {
        QVERIFY(WriteBytes(path, QByteArray()));
        Database other;
        other.open(path);
        other.exec(u"CREATE TABLE notes (x TEXT)"_s);
        other.close();
    } else if (kind == u"table missing") {
        TestSupport::CopyTemplate(DataFolder());
        Database damaged;
        damaged.open(path);
        damaged.exec(u"DROP TABLE tblEvents"_s);
        damaged.close();
    } else if (kind == u"column missing") {
        // Current in every step, so nothing is copied, but the car list
        // cannot be read.
        TestSupport::CopyTemplate(DataFolder());
        Database damaged;
        damaged.open(path);
        SchemaUpgrade(damaged, QString());
        damaged.exec(u"ALTER TABLE tblCars DROP COLUMN sCar_nm"_s);
        damaged.close();
    } else if (kind.startsWith(u"read-only")) {
        TestSupport::CopyTemplate(DataFolder());
    } else {
        HalfUpgradedFile(kind == u"stuck");
    }
    // The copy an earlier start kept; the cut-short upgrade kept its own.
    if (!QFile::exists(backup))
        QVERIFY(WriteBytes(backup, FileBytes(TestSupport::TemplateFile())));
    const QByteArray backupBefore = FileBytes(backup);
    const QByteArray fileBefore = FileBytes(path);
    if (kind == u"read-only file")
        QVERIFY(MakeReadOnly(path));
    if (kind == u"read-only folder")
        QVERIFY(MakeReadOnly(DataFolder()));

    FakeClock clock(0, 1000);
    MsgScript script;
    std::unique_ptr<frmMain> main;
    {
        const ObeyFilePermissions obey;
        main = Main(FastOptions(clock));
    }
    MakeWritable(DataFolder());
    MakeWritable(path);

    if (title.isEmpty()) {
        QVERIFY(script.shown().empty());
        QVERIFY(main && main->isVisible());
        QVERIFY(TableExists(gDb, u"tblMaintenance"_s));
        QCOMPARE(gDb.scalar(u"PRAGMA user_version"_s).toInt(), 0);
    } else {
        QVERIFY(!main);
        QVERIFY(VisibleWindows().isEmpty());
        QCOMPARE(script.shown().size(), size_t(1));
        const MsgRequest& report = script.shown().front();
        QCOMPARE(report.title, std::optional<QString>(title));
        QVERIFY2(report.text.contains(QDir::toNativeSeparators(path)), qPrintable(report.text));
        for (const QString& word : words)
            QVERIFY2(report.text.contains(word), qPrintable(report.text));
        // The engine's own words stay at hand behind the racer's.
        QCOMPARE(!report.detail.isEmpty(), engine);
        // No window is there yet to open the help from.
        QCOMPARE(report.help, title == u"DataOpen()");
        if (title == u"DataOpen()")
            QCOMPARE(FileBytes(path), fileBefore);
    }
    main.reset();
    gDb.close();
    QCOMPARE(FileBytes(backup), backupBefore);
    // No temporary copy or journal is left behind.
    QCOMPARE(QDir(DataFolder()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{u"Tarmigo.mdb"_s, u"Tarmigo.mdb.bak"_s}));
}

void TestMain::splashKeyPressDoesNotEndStartup()
{
    FakeClock clock(0, 1000);
    MainOptions options = FastOptions(clock);
    options.splashShown = [](frmSplash& splash) {
        QTest::keyClick(&splash, Qt::Key_Escape);
        QVERIFY(!splash.isVisible());
        // Later progress still lands on it, unseen.
        SplashStatus(u"Loading Cars..."_s);
        QCOMPARE(splash.Status(), u"Loading Cars..."_s);
        QVERIFY(!splash.isVisible());
    };
    MsgScript script;
    std::unique_ptr<frmMain> main = Main(options);
    QVERIFY(main);
    QVERIFY(main->isVisible());
    QVERIFY(script.shown().empty());
    // After start-up there is no splash to write to.
    SplashStatus(u"Loading Cars..."_s);
    QCOMPARE(VisibleWindows(), QList<QWidget*>{main.get()});
}

void TestMain::startupStepsInOrder_data()
{
    // How long the work between the open and the load takes, and the load.
    QTest::addColumn<qint64>("slowSteps");
    QTest::addColumn<qint64>("slowLoad");
    QTest::newRow("quick") << qint64(0) << qint64(0);
    QTest::newRow("steps 2 s") << qint64(2000) << qint64(0);
    QTest::newRow("steps 10 s") << qint64(10000) << qint64(0);
    QTest::newRow("load 2.5 s") << qint64(0) << qint64(2500);
    QTest::newRow("load 5 s") << qint64(0) << qint64(5000);
}

void TestMain::startupStepsInOrder()
{
    QFETCH(qint64, slowSteps);
    QFETCH(qint64, slowLoad);
    const qint64 opened = 500000;
    const qint64 step = 250;
    FakeClock clock(opened, step);
    MainOptions options = FastOptions(clock);
    // What stood on the screen as each progress text was written.
    struct Seen {
        QString status;
        bool busyPointer = false;
        bool mainLoaded = false;
        bool upgraded = false;
        qint64 clock = 0;
    };
    std::vector<Seen> written;
    auto note = [&](const QString& status) {
        written.push_back({status, QGuiApplication::overrideCursor() != nullptr,
                           frmMain::Instance() != nullptr,
                           gDb.isOpen() && TableExists(gDb, u"tblCarSetup"_s), clock.peek()});
    };
    // The texts as they came on the status line, and when.
    std::vector<std::pair<QString, qint64>> shown;
    options.splashShown = [&](frmSplash& splash) {
        QVERIFY(splash.isVisible());
        QCOMPARE(splash.SSRibbonVersion->text(), u"Version 6.0"_s);
        note(splash.Status());
        shown.emplace_back(splash.Status(), clock.peek());
        connect(&splash, &frmSplash::statusChanged, &splash, note);
        connect(&splash, &frmSplash::statusShown, &splash,
                [&](const QString& status) { shown.emplace_back(status, clock.peek()); });
        clock.jump(slowSteps);
    };
    qint64 loadDone = 0;
    options.loaded = [&] {
        clock.jump(slowLoad);
        loadDone = clock.peek();
    };
    MsgScript script;
    std::unique_ptr<frmMain> main = Main(options);
    QVERIFY(main);
    QVERIFY(script.shown().empty());
    const qint64 shownAt = clock.peek();

    QStringList statuses;
    for (const Seen& s : written)
        statuses << s.status;
    QCOMPARE(statuses,
             (QStringList{u"Loading your view and associated run information..."_s,
                          u"Updating Tarmigo Database..."_s, u"Loading Views..."_s,
                          u"Loading Events..."_s, u"Loading Tracks..."_s, u"Loading Cars..."_s,
                          u"Loading Runs..."_s, u"Updating Notes..."_s, u"Please wait..."_s}));
    // The busy pointer stands from the open until the main window is shown.
    for (const Seen& s : written)
        QVERIFY2(s.busyPointer, qPrintable(s.status));
    QVERIFY(!QGuiApplication::overrideCursor());
    // The main window is loaded, hidden, before the upgrade, which runs
    // before its lists are filled.
    QVERIFY(!written[0].mainLoaded);
    QVERIFY(written[1].mainLoaded);
    QVERIFY(!written[1].upgraded);
    QVERIFY(written[2].upgraded);

    // No step waits for a text to be read: the lists begin to load as soon
    // as the steps before are done, and the window shows when 3 s have
    // passed since the open or the work is done, whichever is later, and no
    // later. Each look at the clock moves it on a step.
    const qint64 listsAfter = written[2].clock - opened;
    QVERIFY2(listsAfter <= slowSteps + 4 * step, qPrintable(QString::number(listsAfter)));
    const qint64 due = std::max(opened + 3000, loadDone);
    QVERIFY2(shownAt >= due && shownAt <= due + 2 * step,
             qPrintable(QString::number(shownAt - opened)));

    // The start's own texts came on the line first, each standing a quarter
    // of the minimum before the next replaced it; the others followed in
    // the order written, some overtaken. On a quick start the last one came
    // too, while the start waited for the minimum.
    QVERIFY(shown.size() >= 2);
    QCOMPARE(shown[0].first, statuses[0]);
    QCOMPARE(shown[1].first, statuses[1]);
    for (size_t i = 1; i < std::min<size_t>(shown.size(), 3); ++i)
        QVERIFY2(shown[i].second - shown[i - 1].second >= 750, qPrintable(shown[i].first));
    qsizetype from = 0;
    for (const auto& [status, at] : shown) {
        from = statuses.indexOf(status, from);
        QVERIFY2(from >= 0, qPrintable(status));
    }
    if (slowSteps == 0 && slowLoad == 0)
        QCOMPARE(shown.back().first, u"Please wait..."_s);
    // Shown, and the splash gone.
    QVERIFY(main->isVisible());
    QVERIFY(!frmSplash::Current());
    QCOMPARE(VisibleWindows(), QList<QWidget*>{main.get()});
}

void TestMain::minimumSplashTime_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("step");
    const qint64 day = 24 * 3600 * 1000;
    QTest::newRow("midday") << day / 2 << qint64(400);
    // A time-of-day clock would start again at 0 two seconds in.
    QTest::newRow("23:59:58") << day - 2000 << qint64(400);
    QTest::newRow("coarse clock") << qint64(0) << qint64(1700);
}

void TestMain::minimumSplashTime()
{
    QFETCH(qint64, start);
    QFETCH(qint64, step);
    FakeClock clock(start, step);
    const int waits = WaitMinimum(clock, start, 3000);
    QVERIFY(waits > 0);
    // The last reading that ended the wait lies 3 s or more after the start,
    // and less than one step beyond.
    const qint64 ended = clock.peek() - step;
    QVERIFY2(ended - start >= 3000, qPrintable(QString::number(ended - start)));
    QVERIFY(ended - start < 3000 + step);
}

void TestMain::slowStartNeedsNoWait()
{
    // The clocks move a little on each reading, so a wait made by mistake
    // ends, and fails below, instead of hanging the test: at 10 ms a reading
    // a 3 s wait takes some 30 s in real time.
    FakeClock clock(5000, 100);
    clock.jump(10000);
    QCOMPARE(WaitMinimum(clock, 5000, 3000), 0);

    // Through start-up: steps that take 10 s leave nothing to wait for.
    FakeClock startClock(0, 10);
    MainOptions options = FastOptions(startClock);
    options.splashShown = [&](frmSplash&) { startClock.jump(10000); };
    QElapsedTimer real;
    real.start();
    std::unique_ptr<frmMain> main = Main(options);
    QVERIFY(main);
    QVERIFY2(real.elapsed() < 10000, qPrintable(QString::number(real.elapsed())));
}

void TestMain::waitRunsTheEventLoop()
{
    SteadyClock clock;
    bool delivered = false;
    QTimer::singleShot(0, [&] { delivered = true; });
    QElapsedTimer real;
    real.start();
    const qint64 start = clock.nowMs();
    QVERIFY(WaitMinimum(clock, start, 250) > 0);
    QVERIFY(real.elapsed() >= 240);
    QVERIFY(delivered);
}

void TestMain::laterErrorIsReportedAndProgramGoesOn()
{
    Failing failing;
    MsgScript script;
    QEvent failure(QEvent::User);
    QVERIFY(!QCoreApplication::sendEvent(&failing, &failure));
    QCOMPARE(script.shown().size(), size_t(1));
    QVERIFY(script.shown().front().text.contains(u"Error # 3265"_s));
    // The next event is handled as usual.
    QEvent next(QEvent::Type(QEvent::User + 1));
    QCoreApplication::sendEvent(&failing, &next);
    QCOMPARE(failing.handled, 1);
    QVERIFY(!ReportUnexpected([]() -> bool { throw std::runtime_error("disk on fire"); }));
    QCOMPARE(script.shown().size(), size_t(2));
    QVERIFY(script.shown().back().text.endsWith(u"disk on fire"_s));
    // A handler with no result is reported the same way.
    bool ran = false;
    ReportUnexpected([&] {
        ran = true;
        throw DataError(3021, kDataSource, u"No current record."_s);
    });
    QVERIFY(ran);
    QCOMPARE(script.shown().size(), size_t(3));
    QVERIFY(script.shown().back().text.startsWith(u"Error # 3021\r\n"_s));
    // Each report names the program in its title.
    for (const MsgRequest& box : script.shown())
        QCOMPARE(box.title.value_or(QString()), ProgramTitle());
}

void TestMain::secondProgramIsTurnedAway_data()
{
    QTest::addColumn<bool>("installed");
    QTest::newRow("the database there") << true;
    QTest::newRow("the first start still installing") << false;
}

// While one Tarmigo runs, a second one on the same data folder says so and
// ends, writing nothing: not a copy, not a journal, not the database.
void TestMain::secondProgramIsTurnedAway()
{
    QFETCH(bool, installed);
    QVERIFY(QDir().mkpath(DataFolder()));
    if (installed)
        TestSupport::CopyTemplate(DataFolder());
    const std::unique_ptr<ProgramLock> first = ProgramLockTake();
    QVERIFY(first && first->held());
    const QStringList files = QDir(DataFolder()).entryList(QDir::Files | QDir::Hidden);
    const QByteArray bytes = FileBytes(DatabasePath());

    FakeClock clock(0, 1000);
    MsgScript script;
    QVERIFY(!Main(FastOptions(clock)));
    QCOMPARE(script.shown().size(), size_t(1));
    const MsgRequest& box = script.shown().front();
    QVERIFY2(box.text.startsWith(RunningWords()), qPrintable(box.text));
    QVERIFY(box.text.contains(u"switch to the Tarmigo window that is open."_s));
    QVERIFY(VisibleWindows().isEmpty());
    QVERIFY(!gDb.isOpen());
    QCOMPARE(QDir(DataFolder()).entryList(QDir::Files | QDir::Hidden), files);
    QCOMPARE(FileBytes(DatabasePath()), bytes);
}

// Two data folders whose databases are links to one file: the program of
// the one keeps the program of the other away, as for one folder.
void TestMain::oneProgramPerDatabaseFile()
{
    QTemporaryDir elsewhere;
    const QString file = TestSupport::CopyTemplate(elsewhere.path(), u"records.mdb"_s);
    QVERIFY(QDir().mkpath(DataFolder()));
    QVERIFY(QFile::link(file, DatabasePath()));
    const QString otherFolder = elsewhere.filePath(u"other data"_s);
    QVERIFY(QDir().mkpath(otherFolder));
    const QString otherLink = QDir(otherFolder).filePath(u"Tarmigo.mdb"_s);
    QVERIFY(QFile::link(file, otherLink));
    QCOMPARE(ProgramLockPath(), ProgramLockPathOf(otherLink));

    FakeClock clock(0, 1000);
    {
        auto other = ProgramLockTake(ProgramLockPathOf(otherLink), otherLink);
        QVERIFY(other && other->held());
        MsgScript script;
        QVERIFY(!Main(FastOptions(clock)));
        QCOMPARE(script.shown().size(), size_t(1));
        QVERIFY(script.texts().front().startsWith(RunningWords()));
        QVERIFY(!gDb.isOpen());
    }
    MsgScript script;
    std::unique_ptr<frmMain> main = Main(FastOptions(clock));
    QVERIFY(main);
    QCOMPARE(script.texts(), QStringList());
    QVERIFY(QFile::exists(file + u".lock"_s));
    QVERIFY(!ProgramLockTake(ProgramLockPathOf(otherLink), otherLink));
    QCOMPARE(script.shown().size(), size_t(1));
}

void TestMain::lockNoOneHoldsIsTakenOver_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("left by a killed Tarmigo") << u"killed"_s;
    QTest::newRow("killed before its content was written") << u"empty"_s;
    QTest::newRow("garbage") << u"garbage"_s;
    QTest::newRow("naming a program that runs") << u"running pid"_s;
}

// A lock file that no running Tarmigo holds never turns the racer away,
// whatever it holds: the next start takes it over, holds it while it runs
// and lets it go at its end.
void TestMain::lockNoOneHoldsIsTakenOver()
{
    QFETCH(QString, kind);
    QVERIFY(QDir().mkpath(DataFolder()));
    if (kind == u"killed") {
        QVERIFY(CutShort::LockLeftByAKill(ProgramLockPath()));
    } else if (kind == u"empty") {
        QVERIFY(WriteBytes(ProgramLockPath(), QByteArray()));
    } else if (kind == u"garbage") {
        QByteArray noise(300, Qt::Uninitialized);
        QRandomGenerator random(5);
        random.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
        QVERIFY(WriteBytes(ProgramLockPath(), noise));
    } else {
        // As a lock of an earlier release names its program: this one runs.
        const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QVERIFY(
            WriteBytes(ProgramLockPath(), QByteArray::number(QCoreApplication::applicationPid()) +
                                              '\n' + program.toUtf8() + '\n' +
                                              QSysInfo::machineHostName().toUtf8() + '\n'));
    }
    QVERIFY(QFile::exists(ProgramLockPath()));

    FakeClock clock(0, 1000);
    std::unique_ptr<frmMain> main;
    {
        MsgScript script;
        main = Main(FastOptions(clock));
        QVERIFY(main);
        QCOMPARE(script.texts(), QStringList());
    }
    {
        MsgScript script;
        QVERIFY(!ProgramLockTake());
        QCOMPARE(script.shown().size(), size_t(1));
        QVERIFY(script.texts().front().startsWith(RunningWords()));
    }
    main.reset();
    QVERIFY(!QFile::exists(ProgramLockPath()));
    MsgScript script;
    const std::unique_ptr<ProgramLock> next = ProgramLockTake();
    QVERIFY(next && next->held());
    QCOMPARE(script.texts(), QStringList());
}

void TestMain::lockPlaceThatCannotBeALockIsSaid_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("words");
    const QString link = u"It is a link, not a file."_s;
    const QString special = u"It is not an ordinary file but a device, a pipe or a socket."_s;
    QTest::newRow("a folder") << u"folder"_s << u"It is a folder, not a file."_s;
    QTest::newRow("a file Tarmigo may not open")
        << u"no rights"_s << u"Tarmigo is not allowed to open it."_s;
    QTest::newRow("a link to a file of the racer's") << u"link"_s << link;
    QTest::newRow("a link to a device") << u"link to a device"_s << link;
    QTest::newRow("a pipe") << u"pipe"_s << special;
    QTest::newRow("a second name of a file of the racer's")
        << u"hard link"_s
        << u"It is a file with another name as well (a hard link), which may be one of your "
           "own files."_s;
}

// What stands where the lock goes and cannot be one is said as what it is,
// never as a Tarmigo that runs; the start ends and changes nothing, least of
// all a file of the racer's that it leads to.
void TestMain::lockPlaceThatCannotBeALockIsSaid()
{
    QFETCH(QString, kind);
    QFETCH(QString, words);
    QVERIFY(QDir().mkpath(DataFolder()));
    TestSupport::CopyTemplate(DataFolder());
    const QString lock = ProgramLockPath();
    const QString racers = QDir(DataFolder()).filePath(u"notes.txt"_s);
    QVERIFY(WriteBytes(racers, "Cool air, 10.51\n"));
    const QByteArray lockPath = QFile::encodeName(lock);
    if (kind == u"folder") {
        QVERIFY(QDir().mkpath(lock + u"/inside"_s));
    } else if (kind == u"no rights") {
        QVERIFY(WriteBytes(lock, "12\n"));
        QVERIFY(QFile::setPermissions(lock, QFileDevice::Permissions()));
    } else if (kind == u"link") {
        QVERIFY(QFile::link(racers, lock));
    } else if (kind == u"link to a device") {
        QVERIFY(QFile::link(u"/dev/null"_s, lock));
    } else if (kind == u"pipe") {
        QVERIFY(::mkfifo(lockPath.constData(), 0644) == 0);
    } else {
        QVERIFY(::link(QFile::encodeName(racers).constData(), lockPath.constData()) == 0);
    }
    const QByteArray bytes = FileBytes(DatabasePath());

    FakeClock clock(0, 1000);
    MsgScript script;
    {
        const ObeyFilePermissions obey;
        QVERIFY(!Main(FastOptions(clock)));
    }
    QFile::setPermissions(lock, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(script.shown().size(), size_t(1));
    const QString text = script.texts().front();
    QVERIFY2(!text.contains(u"already running"_s), qPrintable(text));
    QVERIFY2(text.contains(u"\r    "_s + QDir::toNativeSeparators(lock) + u"\r"_s + words),
             qPrintable(text));
    QVERIFY(VisibleWindows().isEmpty());
    QVERIFY(!gDb.isOpen());
    QCOMPARE(FileBytes(DatabasePath()), bytes);
    QCOMPARE(FileBytes(racers), QByteArray("Cool air, 10.51\n"));
    if (kind == u"folder")
        QVERIFY(QFileInfo::exists(lock + u"/inside"_s));
    else if (kind == u"no rights")
        QCOMPARE(FileBytes(lock), QByteArray("12\n"));
    else if (kind.startsWith(u"link"_s))
        QVERIFY(QFileInfo(lock).isSymLink());
}

void TestMain::lockIsHeldUntilTheLastWriteAside_data()
{
    QTest::addColumn<bool>("kept"); // the other program lets go within the busy wait
    QTest::newRow("the choice written at the end") << true;
    QTest::newRow("the choice lost to the other program") << false;
}

// The racer chooses a car while another program holds a write lock on the
// database, and quits at once. The program's lock stays until the choice is
// written or has failed, so no second Tarmigo opens the file under it; a
// choice that could not be kept is said in plain words before the end.
void TestMain::lockIsHeldUntilTheLastWriteAside()
{
    QFETCH(bool, kept);
    CarsInstall({u"Rail"_s});
    const auto defaultCar = [] {
        Database db;
        db.open(DatabasePath());
        return db.scalar(u"SELECT sCar_nm FROM tblCars WHERE bDefault_fl <> 0"_s).toString();
    };
    FakeClock clock(0, 1000);
    MainOptions options = FastOptions(clock);
    options.busyTimeoutMs = kept ? 5000 : 200;
    std::unique_ptr<frmMain> main = Main(options);
    QVERIFY(main);
    TestSupport::WindowDriver ui(main.get());
    bool heldAtReport = false;
    ui.boxes().showWith([&heldAtReport](const MsgRequest&, MsgResult answer) {
        heldAtReport = LockHeld();
        return answer;
    });

    // The other program: a write lock (readers go on) until the program ends.
    std::promise<void> holding;
    std::promise<void> ending;
    std::atomic<bool> heldWhilePending = false;
    std::thread other([&, path = DatabasePath()] {
        Database holder;
        holder.open(path);
        holder.exec(u"BEGIN IMMEDIATE"_s);
        holding.set_value();
        ending.get_future().wait();
        // Long enough for the end to have let go of everything it would.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        heldWhilePending = LockHeld();
        holder.exec(u"ROLLBACK"_s);
        holder.close();
    });
    bool ended = false;
    const auto joined = qScopeGuard([&] {
        if (!ended)
            ending.set_value();
        if (other.joinable())
            other.join();
    });
    holding.get_future().wait();
    QVERIFY(ui.choose(u"ID_CarList"_s, u"Rail"_s));
    QVERIFY(main->close());
    ended = true;
    ending.set_value();
    MainEnd(std::move(main));
    QVERIFY(!QFile::exists(ProgramLockPath()));
    QVERIFY(!gDb.isOpen());
    other.join();
    if (kept) {
        QVERIFY(heldWhilePending);
        QCOMPARE(ui.boxes().texts(), QStringList());
        QCOMPARE(defaultCar(), u"Rail"_s);
    } else {
        QCOMPARE(ui.boxes().shown().size(), size_t(1));
        QVERIFY(heldAtReport);
        QCOMPARE(ui.boxes().texts().front(),
                 u"'Rail' could not be kept as the car to open at the next start: another "
                 "program is using the database.\r\nClose the other program that uses it, then "
                 "try again."_s);
        QCOMPARE(defaultCar(), u"Blue Thunder"_s);
    }
}

void TestMain::choicesOnABusyFileEndWithinOneWait_data()
{
    QTest::addColumn<QStringList>("cars"); // chosen in turn
    QTest::addColumn<QString>("notKept");  // the car the one message names; empty for none
    QTest::newRow("the last one new")
        << QStringList{u"Rail"_s, u"Blue Thunder"_s, u"Comet"_s} << u"Comet"_s;
    QTest::newRow("back to the one kept")
        << QStringList{u"Rail"_s, u"Comet"_s, u"Blue Thunder"_s} << QString();
}

// Another program holds the database for writing; the racer picks three
// cars and quits. The quit waits at most one busy wait, and at most one
// message names a car: the last one chosen, when its choice was really
// lost. A second start meanwhile is told that Tarmigo is ending.
void TestMain::choicesOnABusyFileEndWithinOneWait()
{
    QFETCH(QStringList, cars);
    QFETCH(QString, notKept);
    CarsInstall({u"Rail"_s, u"Comet"_s});
    constexpr int kWaitMs = 400;
    FakeClock clock(0, 1000);
    MainOptions options = FastOptions(clock);
    options.busyTimeoutMs = kWaitMs;
    std::unique_ptr<frmMain> main = Main(options);
    QVERIFY(main);
    TestSupport::WindowDriver ui(main.get());
    QStringList secondStart;
    ui.boxes().showWith([&secondStart](const MsgRequest&, MsgResult answer) {
        const MsgScript second;
        if (!ProgramLockTake())
            secondStart = second.texts();
        return answer;
    });
    Database other;
    other.open(DatabasePath());
    other.exec(u"BEGIN IMMEDIATE"_s);

    for (const QString& car : cars)
        QVERIFY(ui.choose(u"ID_CarList"_s, car));
    QVERIFY(ui.boxes().texts().isEmpty());
    QVERIFY(main->close());
    QElapsedTimer ending;
    ending.start();
    MainEnd(std::move(main));
    const qint64 tookMs = ending.elapsed();
    QVERIFY2(tookMs < kWaitMs * 3 / 2, qPrintable(QString::number(tookMs)));
    if (notKept.isEmpty()) {
        QCOMPARE(ui.boxes().texts(), QStringList());
    } else {
        QCOMPARE(ui.boxes().texts(),
                 QStringList{u"'"_s + notKept +
                             u"' could not be kept as the car to open at the next start: "
                             "another program is using the database.\r\nClose the other "
                             "program that uses it, then try again."_s});
        QCOMPARE(secondStart.size(), 1);
        QVERIFY2(secondStart.front().startsWith(u"Tarmigo is ending with your database\r"_s),
                 qPrintable(secondStart.front()));
    }
    other.exec(u"ROLLBACK"_s);
    QCOMPARE(other.scalar(u"SELECT sCar_nm FROM tblCars WHERE bDefault_fl <> 0"_s),
             QVariant(u"Blue Thunder"_s));
}

void TestMain::isTextControl_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("text");
    QTest::newRow("text box") << u"line"_s << true;
    QTest::newRow("masked date box") << u"masked"_s << true;
    QTest::newRow("rich text box") << u"rich"_s << true;
    QTest::newRow("notes box") << u"plain"_s << true;
    QTest::newRow("combo box") << u"combo"_s << false;
    // The focus of an editable combo box is the combo box itself, not its
    // inner text field, and a combo box is no text control.
    QTest::newRow("editable combo box") << u"editcombo"_s << false;
    QTest::newRow("list box") << u"list"_s << false;
    QTest::newRow("nothing") << QString() << false;
}

void TestMain::isTextControl()
{
    QFETCH(QString, kind);
    QFETCH(bool, text);
    std::unique_ptr<QWidget> control;
    if (kind == u"line") {
        control = std::make_unique<QLineEdit>();
    } else if (kind == u"masked") {
        auto date = std::make_unique<QLineEdit>();
        date->setInputMask(u"99/99/9999"_s);
        control = std::move(date);
    } else if (kind == u"rich") {
        control = std::make_unique<QTextEdit>();
    } else if (kind == u"plain") {
        control = std::make_unique<QPlainTextEdit>();
    } else if (kind == u"combo" || kind == u"editcombo") {
        auto combo = std::make_unique<QComboBox>();
        combo->setEditable(kind == u"editcombo");
        control = std::move(combo);
    } else if (kind == u"list") {
        control = std::make_unique<QListWidget>();
    }
    if (kind == u"editcombo") {
        control->show();
        control->activateWindow();
        control->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(control.get()));
        QCOMPARE(QApplication::focusWidget(), control.get());
    }
    QCOMPARE(IsTextControl(control.get()), text);
}

int main(int argc, char* argv[])
{
    TarmigoApplication app(argc, argv);
    TestMain test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_main.moc"
