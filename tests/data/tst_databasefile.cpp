#include "data/DatabaseFile.h"

#include "data/SchemaUpgrade.h"
#include "tests/support/BadFiles.h"
#include "tests/support/CutShort.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files of a folder, for "nothing was left behind".
QStringList Files(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

struct stat Status(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        qWarning("no status of %s", qPrintable(path));
    return info;
}

// A group other than the test's own that it may give a file to; none when
// the system lets it give none.
std::optional<gid_t> OtherGroup(const QString& scratch)
{
    std::vector<gid_t> candidates(64);
    const int count = ::getgroups(static_cast<int>(candidates.size()), candidates.data());
    candidates.resize(static_cast<std::size_t>(std::max(count, 0)));
    candidates.push_back(100); // "users", which root may give
    const QByteArray name = QFile::encodeName(scratch);
    for (const gid_t group : candidates)
        if (group != ::getegid() && ::chown(name.constData(), static_cast<uid_t>(-1), group) == 0)
            return group;
    return std::nullopt;
}

// The access list of a file as getfacl writes it, users and groups by
// number.
QString AccessList(const QString& path)
{
    QProcess getfacl;
    getfacl.start(u"getfacl"_s, {u"--omit-header"_s, u"--numeric"_s, u"--absolute-names"_s, path});
    getfacl.waitForFinished();
    return QString::fromLocal8Bit(getfacl.readAllStandardOutput());
}

// Gives a file the access list setfacl reads from spec; the system's
// complaint when it cannot.
QString AccessListSet(const QString& path, const QString& spec)
{
    QProcess setfacl;
    setfacl.start(u"setfacl"_s, {u"-m"_s, spec, path});
    if (!setfacl.waitForFinished())
        return u"setfacl did not run (tools/deps.sh installs it)"_s;
    return setfacl.exitCode() == 0 ? QString()
                                   : QString::fromLocal8Bit(setfacl.readAllStandardError());
}

// Two named users who may read and write, a named group that may read, the
// owning group only read: what a racer sets to share the records.
const QString kSharedList = u"u:12345:rw,u:12346:rw,g:12347:r,g::r,o::-"_s;

// While set, the system refuses the rights given to the program's staged
// copies with this error, as a drive of another system's kind does: the
// mode (chmod) or the access list (setxattr).
std::atomic<int> gModeRefused = 0;
std::atomic<int> gListRefused = 0;

bool IsStaged(const char* path)
{
    return std::strstr(path, ".~tarmigo-staging~") != nullptr;
}

} // namespace

extern "C" int chmod(const char* path, mode_t mode) noexcept
{
    using Chmod = int (*)(const char*, mode_t);
    static const auto system = reinterpret_cast<Chmod>(::dlsym(RTLD_NEXT, "chmod"));
    if (const int refused = gModeRefused; refused != 0 && IsStaged(path)) {
        errno = refused;
        return -1;
    }
    return system(path, mode);
}

extern "C" int setxattr(const char* path, const char* name, const void* value, size_t size,
                        int flags) noexcept
{
    using Setxattr = int (*)(const char*, const char*, const void*, size_t, int);
    static const auto system = reinterpret_cast<Setxattr>(::dlsym(RTLD_NEXT, "setxattr"));
    if (const int refused = gListRefused; refused != 0 && IsStaged(path)) {
        errno = refused;
        return -1;
    }
    return system(path, name, value, size, flags);
}

class TestDatabaseFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    void cleanup();

    void templateIsATarmigoFile();
    void ownCheckReadsLessThanChosen_data();
    void ownCheckReadsLessThanChosen();
    void badFileIsRefusedAndNothingChanges_data();
    void badFileIsRefusedAndNothingChanges();
    void backupThenRestoreRoundTrips();
    void restoreThroughALinkWritesTheLinkedFile();
    void restoreKeepsWhoMayUseTheFile_data();
    void restoreKeepsWhoMayUseTheFile();
    void accessListStaysWithTheFile();
    void rightsThatCannotBeGivenReplaceNothing_data();
    void rightsThatCannotBeGivenReplaceNothing();
    void failedRestorePutsTheDatabaseBackWithItsRights_data();
    void failedRestorePutsTheDatabaseBackWithItsRights();
    void backUpKeepsThePlaceAndWhoMayUseIt_data();
    void backUpKeepsThePlaceAndWhoMayUseIt();
    void backUpClearsWhatAKillLeftOfItsCopy();
    void onlyTheProgramsOwnLeftoversGo_data();
    void onlyTheProgramsOwnLeftoversGo();
    void copyWithASaveCutShortIsRestoredAsBeforeIt_data();
    void copyWithASaveCutShortIsRestoredAsBeforeIt();
    void copyLargerThanTheFreeSpaceIsRefused();
    void copyAnOlderUpgradeLeftHalfDoneIsRefused();
    void olderCopyIsUpgradedBeforeItTakesThePlace();
    void copyKeptByAnotherToolIsTaken();
    void theDatabaseInUseIsNeitherTargetNorSource();
    void failureAfterTheOpenIsSaidForTheUser_data();
    void failureAfterTheOpenIsSaidForTheUser();

private:
    QString bakPath() const { return m_live + u".bak"_s; }
    std::unique_ptr<QTemporaryDir> m_dir;   // the data folder
    std::unique_ptr<QTemporaryDir> m_other; // where the user keeps copies
    QString m_live;
    Database m_db;
};

void TestDatabaseFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_other = std::make_unique<QTemporaryDir>();
    m_live = TestSupport::CopyTemplate(m_dir->path());
    m_db.open(m_live);
    SchemaUpgrade(m_db, QString());
    m_db.exec(u"INSERT INTO tblCars (lCar_id, sCar_nm) VALUES (7, 'Dragster')"_s);
    m_db.exec(u"INSERT INTO tblRuns (lRun_id, lCar_id, i14Mile_et, sRunNotes_tx) VALUES "
              "(1, 7, 10.512, 'Cool air'), (2, 7, 10.498, 'It''s hot')"_s);
}

void TestDatabaseFile::cleanup()
{
    m_db.close();
    m_dir.reset();
    m_other.reset();
}

void TestDatabaseFile::templateIsATarmigoFile()
{
    QCOMPARE(TarmigoFileProblem(TestSupport::TemplateFile()), std::nullopt);
    QCOMPARE(TarmigoFileProblem(m_live), std::nullopt);
}

void TestDatabaseFile::ownCheckReadsLessThanChosen_data()
{
    // What the check finds in a file: as the program's own database at a
    // start, and as a file chosen for a restore. Empty: nothing.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("the template") << "template" << QString() << QString();
    QTest::newRow("empty") << "empty"
                           << "It is empty, not a database."
                           << "It is empty, not a database.";
    QTest::newRow("a layout table gone")
        << "layout gone"
        << "It is not a Tarmigo database: it lacks the table tblProView."
        << "It is not a Tarmigo database: it lacks the table tblProView.";
    // The page of an index: only the engine's own check reads it.
    QTest::newRow("damaged index page") << "damaged page" << QString() << "It is damaged";
    // The user's own trigger does not keep the program from starting.
    QTest::newRow("a trigger") << "trigger" << QString() << "trigger 'trgWipe'";
    // The open reports a lock of the own database, with the wait it allows.
    QTest::newRow("held by another program")
        << "locked" << QString() << "It is in use by another program.";
}

void TestDatabaseFile::ownCheckReadsLessThanChosen()
{
    QFETCH(QString, kind);
    QFETCH(QString, own);
    QFETCH(QString, chosen);
    QString path = m_other->filePath(u"chosen.mdb"_s);
    if (kind == u"empty" || kind == u"trigger") {
        path = BadFiles::Make(kind, m_other->path());
    } else {
        TestSupport::CopyTemplate(m_other->path(), u"chosen.mdb"_s);
        Database db;
        db.open(path);
        if (kind == u"layout gone") {
            db.exec(u"DROP TABLE tblProView"_s);
        } else if (kind == u"damaged page") {
            const qint64 page = db.scalar(u"SELECT rootpage FROM sqlite_schema "
                                          "WHERE name = 'idxRunsCarDate'"_s)
                                    .toLongLong();
            const qint64 size = db.scalar(u"PRAGMA page_size"_s).toLongLong();
            db.close();
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.seek((page - 1) * size));
            file.write(QByteArray(static_cast<qsizetype>(size), '\xA5'));
        }
        db.close();
    }
    // Another program holds the file.
    Database holder;
    if (kind == u"locked") {
        holder.open(path);
        holder.exec(u"BEGIN EXCLUSIVE"_s);
    }
    const auto ownProblem = TarmigoFileProblem(path, FileCheck::Own);
    const auto chosenProblem = TarmigoFileProblem(path, FileCheck::Chosen);
    holder.close();
    QCOMPARE(ownProblem.value_or(QString()).left(own.size()), own);
    QCOMPARE(ownProblem.has_value(), !own.isEmpty());
    QVERIFY2(chosenProblem.value_or(QString()).contains(chosen),
             qPrintable(chosenProblem.value_or(QString())));
    QCOMPARE(chosenProblem.has_value(), !chosen.isEmpty());
}

void TestDatabaseFile::badFileIsRefusedAndNothingChanges_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("because");
    for (const BadFiles::Kind& kind : BadFiles::Kinds())
        QTest::newRow(qPrintable(kind.name)) << kind.name << kind.because;
}

// Each file is refused with its reason before the database in use is
// touched: the live file and its .bak stay byte for byte, no copy is left
// behind, and the database stays open.
void TestDatabaseFile::badFileIsRefusedAndNothingChanges()
{
    QFETCH(QString, kind);
    QFETCH(QString, because);
    QFile::copy(m_live, bakPath());
    m_db.close();
    const QByteArray live = Bytes(m_live);
    const QByteArray bak = Bytes(bakPath());
    m_db.open(m_live);
    const QStringList before = Files(m_dir->path());
    const QString chosen = BadFiles::Make(kind, m_other->path());

    QVERIFY(TarmigoFileProblem(chosen));
    QVERIFY2(TarmigoFileProblem(chosen)->contains(because),
             qPrintable(*TarmigoFileProblem(chosen)));
    try {
        RestoreFile restore(chosen, m_live);
        QFAIL("the file was taken");
    } catch (const DataError& error) {
        QCOMPARE(error.number(), kErrNotTarmigoFile);
        QVERIFY2(error.description().contains(because), qPrintable(error.description()));
    }
    QCOMPARE(Files(m_dir->path()), before);
    QVERIFY(m_db.isOpen());
    QCOMPARE(m_db.scalar(u"SELECT count(*) FROM tblRuns"_s).toInt(), 2);
    m_db.close();
    QCOMPARE(Bytes(m_live), live);
    QCOMPARE(Bytes(bakPath()), bak);
}

// A copy written while the database is open brings back every row when it
// is restored; the data it replaced is kept in the .bak.
void TestDatabaseFile::backupThenRestoreRoundTrips()
{
    const QString copy = QDir(m_other->path()).filePath(u"tarmigo.mdb"_s);
    QFile::copy(TestSupport::TemplateFile(), copy); // an older copy there is replaced
    DatabaseCopyTo(m_db, copy);
    const QString saved = TestSupport::Dump(m_db);
    QCOMPARE(TarmigoFileProblem(copy), std::nullopt);

    m_db.exec(u"DELETE FROM tblRuns WHERE lRun_id = 2"_s);
    m_db.exec(u"UPDATE tblCars SET sCar_nm = 'Altered'"_s);
    const QString replaced = TestSupport::Dump(m_db);
    QCOMPARE(Files(m_other->path()), QStringList{u"tarmigo.mdb"_s});

    {
        RestoreFile restore(copy, m_live);
        restore.install(m_db, bakPath());
    }
    QVERIFY(m_db.isOpen());
    QCOMPARE(m_db.path(), m_live);
    QCOMPARE(TestSupport::Dump(m_db), saved);
    Database bak;
    bak.open(bakPath());
    QCOMPARE(TestSupport::Dump(bak), replaced);
    bak.close();
    QCOMPARE(Files(m_dir->path()), (QStringList{u"Tarmigo.mdb"_s, u"Tarmigo.mdb.bak"_s}));
    // The chosen file itself is left as it was.
    QCOMPARE(Files(m_other->path()), QStringList{u"tarmigo.mdb"_s});
}

// With the database a link to a file elsewhere, a restore writes the file
// the link leads to, staged beside it: the link stays, and later saves reach
// that file. What a kill left of such a staged copy goes at the next start.
void TestDatabaseFile::restoreThroughALinkWritesTheLinkedFile()
{
    const QString copy = m_other->filePath(u"tarmigo.mdb"_s);
    DatabaseCopyTo(m_db, copy);
    m_db.close();
    QTemporaryDir elsewhere;
    const QString file = elsewhere.filePath(u"records.mdb"_s);
    QVERIFY(QFile::rename(m_live, file));
    QVERIFY(QFile::link(file, m_live));
    m_db.open(m_live);
    m_db.exec(u"DELETE FROM tblRuns"_s);

    {
        RestoreFile restore(copy, m_live);
        restore.install(m_db, bakPath());
    }
    QCOMPARE(QFileInfo(m_live).symLinkTarget(), file);
    QCOMPARE(m_db.scalar(u"SELECT count(*) FROM tblRuns"_s).toInt(), 2);
    m_db.exec(u"UPDATE tblCars SET sCar_nm = 'Later' WHERE lCar_id = 7"_s);
    const QString now = TestSupport::Dump(m_db);
    m_db.close();
    {
        Database linked;
        linked.open(file);
        QCOMPARE(TestSupport::Dump(linked), now);
    }
    QCOMPARE(Files(elsewhere.path()), QStringList{u"records.mdb"_s});
    QCOMPARE(Files(m_dir->path()), (QStringList{u"Tarmigo.mdb"_s, u"Tarmigo.mdb.bak"_s}));

    const QString leftover = FileCopyBeside(copy, file, kErrCantOpen).keep();
    QFile kept(elsewhere.filePath(u"records.mdb.backup"_s));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.close();
    StagingLeftoversRemove(m_live);
    QVERIFY(!QFile::exists(leftover));
    QCOMPARE(Files(elsewhere.path()), (QStringList{u"records.mdb"_s, u"records.mdb.backup"_s}));
}

void TestDatabaseFile::restoreKeepsWhoMayUseTheFile_data()
{
    QTest::addColumn<uint>("mode");
    QTest::addColumn<bool>("linked"); // the database a link to the file
    QTest::newRow("shared with a group") << 0664u << false;
    QTest::newRow("read by all") << 0644u << false;
    QTest::newRow("the racer's alone") << 0600u << false;
    QTest::newRow("shared, through a link") << 0660u << true;
}

// A restore puts other records in the database's place, not other rights:
// a file shared with a second account stays shared, in its group.
void TestDatabaseFile::restoreKeepsWhoMayUseTheFile()
{
    QFETCH(uint, mode);
    QFETCH(bool, linked);
    const QString copy = m_other->filePath(u"tarmigo.mdb"_s);
    DatabaseCopyTo(m_db, copy);
    QString file = m_live;
    QTemporaryDir elsewhere;
    if (linked) {
        m_db.close();
        file = elsewhere.filePath(u"records.mdb"_s);
        QVERIFY(QFile::rename(m_live, file));
        QVERIFY(QFile::link(file, m_live));
        m_db.open(m_live);
    }
    const std::optional<gid_t> group = OtherGroup(file);
    QVERIFY(::chmod(QFile::encodeName(file).constData(), mode) == 0);
    {
        RestoreFile restore(copy, m_live);
        restore.install(m_db, bakPath());
    }
    QCOMPARE(m_db.scalar(u"SELECT count(*) FROM tblRuns"_s).toInt(), 2);
    QCOMPARE(Status(file).st_mode & 07777, mode);
    if (group)
        QCOMPARE(Status(file).st_gid, *group);
    if (linked)
        QVERIFY(QFileInfo(m_live).isSymLink());
}

// A database and a copy kept before that named users and groups share
// through an access list keep the list when a restore and a Back Up put
// other records in them: no one loses access, the owning group gains none.
// A copy kept before without a list gets none, whatever list the folder
// gives its new files.
void TestDatabaseFile::accessListStaysWithTheFile()
{
    const QString copy = m_other->filePath(u"tarmigo.mdb"_s);
    const QString plain = m_other->filePath(u"plain.mdb"_s);
    DatabaseCopyTo(m_db, copy);
    DatabaseCopyTo(m_db, plain);
    for (const QString& file : {m_live, copy}) {
        const QString refused = AccessListSet(file, kSharedList);
        if (refused.contains(u"not supported"_s))
            QSKIP("The file system of the temporary folder keeps no access lists.");
        QVERIFY2(refused.isEmpty(), qPrintable(refused));
    }
    QCOMPARE(AccessListSet(m_other->path(), u"d:u:12348:rw"_s), QString());
    const QString live = AccessList(m_live);
    const QString kept = AccessList(copy);
    const QString none = AccessList(plain);
    QVERIFY2(!none.contains(u"12348"_s), qPrintable(none));
    QVERIFY2(live.contains(u"user:12345:rw-"_s) && live.contains(u"group::r--"_s),
             qPrintable(live));

    {
        RestoreFile restore(copy, m_live);
        restore.install(m_db, bakPath());
    }
    m_db.exec(u"DELETE FROM tblRuns WHERE lRun_id = 2"_s);
    DatabaseCopyTo(m_db, copy);
    DatabaseCopyTo(m_db, plain);
    QCOMPARE(AccessList(m_live), live);
    QCOMPARE(AccessList(copy), kept);
    QCOMPARE(AccessList(plain), none);
    Database backedUp;
    backedUp.open(copy);
    QCOMPARE(backedUp.scalar(u"SELECT count(*) FROM tblRuns"_s).toInt(), 1);
}

void TestDatabaseFile::rightsThatCannotBeGivenReplaceNothing_data()
{
    QTest::addColumn<bool>("restore"); // else a Back Up
    QTest::addColumn<bool>("list");    // the access list refused, else the mode
    QTest::newRow("Back Up, the mode") << false << false;
    QTest::newRow("Back Up, the access list") << false << true;
    QTest::newRow("restore, the mode") << true << false;
    QTest::newRow("restore, the access list") << true << true;
}

// Where the system will not give the copy the rights of the file it is to
// replace, nothing is replaced, and the racer is told why: the records
// never reach the file with other rights.
void TestDatabaseFile::rightsThatCannotBeGivenReplaceNothing()
{
    QFETCH(bool, restore);
    QFETCH(bool, list);
    const QString copy = m_other->filePath(u"tarmigo.mdb"_s);
    DatabaseCopyTo(m_db, copy);
    const QString file = restore ? m_live : copy;
    QVERIFY(::chmod(QFile::encodeName(file).constData(), 0640) == 0);
    if (list) {
        const QString refused = AccessListSet(file, kSharedList);
        if (refused.contains(u"not supported"_s))
            QSKIP("The file system of the temporary folder keeps no access lists.");
        QVERIFY2(refused.isEmpty(), qPrintable(refused));
    }
    m_db.exec(u"DELETE FROM tblRuns"_s);
    const QString rights = AccessList(file);
    m_db.close();
    const QByteArray bytes = Bytes(file);
    m_db.open(m_live);

    (list ? gListRefused : gModeRefused) = list ? ENOTSUP : EPERM;
    const auto given = qScopeGuard([] { gModeRefused = gListRefused = 0; });
    try {
        if (restore) {
            RestoreFile restoring(copy, m_live);
            restoring.install(m_db, bakPath());
        } else {
            DatabaseCopyTo(m_db, copy);
        }
        QFAIL("replaced without its rights");
    } catch (const DataError& error) {
        QCOMPARE(error.number(), kErrCopyPlace);
        const QString why = list ? u"the file system there cannot keep them"_s
                                 : u"Tarmigo is not allowed to give them"_s;
        QCOMPARE(error.description(), u"The copy could not be given the rights of '"_s +
                                          QDir::toNativeSeparators(file) +
                                          u"' (who may read and change it): "_s + why +
                                          u". It has not been replaced."_s);
    }
    QVERIFY(m_db.isOpen());
    QCOMPARE(m_db.scalar(u"SELECT count(*) FROM tblRuns"_s).toInt(), 0);
    m_db.close();
    QCOMPARE(Bytes(file), bytes);
    QCOMPARE(AccessList(file), rights);
    QCOMPARE(Files(m_other->path()), QStringList{u"tarmigo.mdb"_s});
    const QStringList data{u"Tarmigo.mdb"_s, u"Tarmigo.mdb.bak"_s};
    QCOMPARE(Files(m_dir->path()), restore ? data : data.mid(0, 1));
}

void TestDatabaseFile::failedRestorePutsTheDatabaseBackWithItsRights_data()
{
    QTest::addColumn<uint>("mode");
    QTest::addColumn<bool>("list");
    QTest::newRow("read by the group") << 0640u << false;
    QTest::newRow("shared with a group") << 0664u << false;
    QTest::newRow("shared through an access list") << 0640u << true;
}

// The restored file takes the database's place, and then cannot be opened
// (another program took hold of it): the database that was there goes back
// in its place from the copy just kept, with its records and its rights.
void TestDatabaseFile::failedRestorePutsTheDatabaseBackWithItsRights()
{
    QFETCH(uint, mode);
    QFETCH(bool, list);
    const QString copy = m_other->filePath(u"tarmigo.mdb"_s);
    DatabaseCopyTo(m_db, copy);
    m_db.exec(u"DELETE FROM tblRuns WHERE lRun_id = 1"_s);
    const QString before = TestSupport::Dump(m_db);
    QVERIFY(::chmod(QFile::encodeName(m_live).constData(), mode) == 0);
    if (list) {
        const QString refused = AccessListSet(m_live, kSharedList);
        if (refused.contains(u"not supported"_s))
            QSKIP("The file system of the temporary folder keeps no access lists.");
        QVERIFY2(refused.isEmpty(), qPrintable(refused));
    }
    const QString rights = AccessList(m_live);
    // With a list, the group's bits are those of its mask.
    const uint bits = Status(m_live).st_mode & 07777;
    constexpr int kShortWaitMs = 100;
    m_db.open(m_live, kShortWaitMs);

    RestoreFile restore(copy, m_live);
    const QStringList staged =
        QDir(m_dir->path()).entryList({u"*.~tarmigo-staging~*"_s}, QDir::Files);
    QCOMPARE(staged.size(), 1);
    Database other;
    other.open(m_dir->filePath(staged.front()));
    other.exec(u"BEGIN IMMEDIATE"_s);
    QVERIFY_THROWS_EXCEPTION(DataError, restore.install(m_db, bakPath()));
    other.exec(u"ROLLBACK"_s);
    other.close();

    QVERIFY(m_db.isOpen());
    QCOMPARE(TestSupport::Dump(m_db), before);
    QCOMPARE(Status(m_live).st_mode & 07777, bits);
    QCOMPARE(AccessList(m_live), rights);
    QCOMPARE(Files(m_dir->path()), (QStringList{u"Tarmigo.mdb"_s, u"Tarmigo.mdb.bak"_s}));
}

void TestDatabaseFile::backUpKeepsThePlaceAndWhoMayUseIt_data()
{
    QTest::addColumn<uint>("mode");
    QTest::addColumn<QString>("chosen"); // how the chosen name leads to the copy kept before
    QTest::newRow("shared with a group") << 0664u << u"file"_s;
    QTest::newRow("read by the group") << 0640u << u"file"_s;
    QTest::newRow("through a link") << 0660u << u"link"_s;
    QTest::newRow("through a relative link in a linked folder") << 0644u << u"relative"_s;
}

// A Back Up over a copy kept before writes the records into that copy's
// file, wherever links lead to it: the links stay links, and the file keeps
// who may use it (its mode and its group).
void TestDatabaseFile::backUpKeepsThePlaceAndWhoMayUseIt()
{
    QFETCH(uint, mode);
    QFETCH(QString, chosen);
    QTemporaryDir usb;
    QVERIFY(QDir().mkpath(usb.filePath(u"sub"_s)));
    const QString file = usb.filePath(u"tarmigo.mdb"_s);
    QVERIFY(QFile::copy(TestSupport::TemplateFile(), file));
    QString path = file;
    QString link;
    if (chosen == u"link") {
        path = m_other->filePath(u"tarmigo.mdb"_s);
        link = file;
    } else if (chosen == u"relative") {
        // The relative target counts from usb/sub, where the link lies.
        QVERIFY(QFile::link(usb.filePath(u"sub"_s), m_other->filePath(u"backups"_s)));
        path = m_other->filePath(u"backups/current.mdb"_s);
        link = u"../tarmigo.mdb"_s;
    }
    if (!link.isEmpty())
        QVERIFY(QFile::link(link, path));
    const std::optional<gid_t> group = OtherGroup(file);
    QVERIFY(::chmod(QFile::encodeName(file).constData(), mode) == 0);
    const QStringList others = Files(m_other->path());
    const QStringList beside = Files(usb.path());
    const QString leadsTo = QFileInfo(path).symLinkTarget();

    DatabaseCopyTo(m_db, path);
    Database copy;
    copy.open(file);
    QCOMPARE(TestSupport::Dump(copy), TestSupport::Dump(m_db));
    copy.close();
    QCOMPARE(Status(file).st_mode & 07777, mode);
    if (group)
        QCOMPARE(Status(file).st_gid, *group);
    if (!link.isEmpty()) {
        QVERIFY(QFileInfo(path).isSymLink());
        QCOMPARE(QFileInfo(path).symLinkTarget(), leadsTo);
    }
    QCOMPARE(Files(m_other->path()), others);
    QCOMPARE(Files(usb.path()), beside);
}

// A kill in the middle of a Back Up leaves the copy's temporary file and its
// journal beside the target: the next Back Up to that target takes them away,
// and nothing that is not the program's own.
void TestDatabaseFile::backUpClearsWhatAKillLeftOfItsCopy()
{
    const QString target = m_other->filePath(u"tarmigo.mdb"_s);
    m_db.close();
    QVERIFY(CutShort::BackUpKilled(m_live, target));
    const QStringList left = Files(m_other->path());
    QCOMPARE(left.size(), 2);
    QVERIFY2(left.at(0).startsWith(u"tarmigo.mdb."_s), qPrintable(left.join(u' ')));
    QCOMPARE(left.at(1), left.at(0) + u"-journal"_s);
    // The racer's own, whatever their names: a copy of another name, and
    // what a kill left of a Back Up to another file.
    const QStringList racers{u"tarmigo.mdb.old"_s, u"other.mdb"_s + left.at(0).mid(11)};
    for (const QString& name : racers) {
        QFile file(m_other->filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8());
    }

    m_db.open(m_live);
    DatabaseCopyTo(m_db, target);
    QCOMPARE(Files(m_other->path()), (QStringList{racers.at(1), u"tarmigo.mdb"_s, racers.at(0)}));
    QCOMPARE(TarmigoFileProblem(target), std::nullopt);
    for (const QString& name : racers)
        QCOMPARE(Bytes(m_other->filePath(name)), name.toUtf8());
}

void TestDatabaseFile::onlyTheProgramsOwnLeftoversGo_data()
{
    QTest::addColumn<QString>("tail"); // after the target's name and the program's mark
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("removed");
    for (const QString& tail :
         {u"ABC"_s, u"ABCDE"_s, u"ABCDEFG"_s, u"ABCDEFGHIJKLMNO"_s, u"ABCDE-journal"_s,
          u"ABCDEF.mdb"_s, u"ABC-EF"_s, u"ABCDEF-journal2"_s})
        QTest::newRow(qPrintable(u"near-name "_s + tail)) << tail << u"racer"_s << false;
    QTest::newRow("of the program's shape, another user's")
        << u"ABCDEF"_s << u"other user"_s << false;
    QTest::newRow("a second name of a racer's file") << u"ABCDEF"_s << u"hard link"_s << false;
    QTest::newRow("a copy another Tarmigo is writing") << u"ABCDEF"_s << u"writing"_s << false;
    QTest::newRow("the journal of a copy being written")
        << u"ABCDEF-journal"_s << u"writing"_s << false;
    QTest::newRow("what a kill left") << u"aB3dE9"_s << u"left"_s << true;
    QTest::newRow("what a kill left, its journal") << u"ABCDEF-journal"_s << u"left"_s << true;
}

// Beside a Back Up's target and in the data folder, only what a kill left
// of the program's own copies goes: names of exactly its shape, ordinary
// files of this user's with no other name, that no other Tarmigo is
// writing. Near-names, another user's files, a racer's file under a second
// name and a copy being written stay.
void TestDatabaseFile::onlyTheProgramsOwnLeftoversGo()
{
    QFETCH(QString, tail);
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    if (kind == u"other user" && ::geteuid() != 0)
        QSKIP("Only root can make a file that another user owns.");
    const QString target = m_other->filePath(u"tarmigo.mdb"_s);
    DatabaseCopyTo(m_db, target); // a copy kept before, to be replaced
    const QString mark = u".~tarmigo-staging~"_s;
    std::vector<std::unique_ptr<StagedCopy>> writing;
    QStringList made;
    for (const QString& beside : {target, m_live}) {
        const QString path = beside + mark + tail;
        if (kind == u"writing") {
            // The other Tarmigo's copy, locked as the program locks it.
            writing.push_back(std::make_unique<StagedCopy>(beside));
            const QString copy = writing.back()->path();
            made << (tail.endsWith(u"-journal"_s) ? copy + u"-journal"_s : copy);
        } else {
            made << path;
        }
        const QString file = made.back();
        if (kind == u"hard link") {
            const QString racers = beside + u".sunday"_s;
            QFile own(racers);
            QVERIFY(own.open(QIODevice::WriteOnly));
            own.write("Sunday's runs");
            own.close();
            QVERIFY(::link(QFile::encodeName(racers).constData(),
                           QFile::encodeName(file).constData()) == 0);
        } else if (!QFile::exists(file)) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file.toUtf8());
        }
        if (kind == u"other user")
            QVERIFY(::chown(QFile::encodeName(file).constData(), 12345, 12345) == 0);
    }
    QHash<QString, QByteArray> bytes;
    for (const QString& file : made)
        bytes.insert(file, Bytes(file));

    DatabaseCopyTo(m_db, target);
    StagingLeftoversRemove(m_live);
    QCOMPARE(TarmigoFileProblem(target), std::nullopt);
    for (const QString& file : made) {
        QCOMPARE(QFile::exists(file), !removed);
        if (!removed)
            QCOMPARE(Bytes(file), bytes.value(file));
    }
}

void TestDatabaseFile::copyWithASaveCutShortIsRestoredAsBeforeIt_data()
{
    QTest::addColumn<int>("save");
    for (int i = 0; i < CutShort::Saves().size(); ++i)
        QTest::newRow(qPrintable(CutShort::Saves().at(i).name)) << i;
}

// A copy whose last save was cut short comes with its journal: it is
// restored as it was before that save, and the chosen file and its journal
// are left as they were.
void TestDatabaseFile::copyWithASaveCutShortIsRestoredAsBeforeIt()
{
    QFETCH(int, save);
    const QString chosen = m_other->filePath(u"tarmigo.mdb"_s);
    const QString before = CutShort::DatabaseMake(chosen);
    QVERIFY(CutShort::SaveKilled(chosen, CutShort::Saves().at(save)));
    const QString journal = chosen + u"-journal"_s;
    const QByteArray chosenBytes = Bytes(chosen);
    const QByteArray journalBytes = Bytes(journal);
    QVERIFY(!journalBytes.isEmpty());

    {
        RestoreFile restore(chosen, m_live);
        restore.install(m_db, bakPath());
    }
    QCOMPARE(m_db.scalar(u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
    QCOMPARE(TestSupport::Dump(m_db), before);
    QCOMPARE(Files(m_dir->path()), (QStringList{u"Tarmigo.mdb"_s, u"Tarmigo.mdb.bak"_s}));
    QCOMPARE(Bytes(chosen), chosenBytes);
    QCOMPARE(Bytes(journal), journalBytes);
}

// A file of any size can be chosen; one the disk has no room for is refused
// before a byte is copied.
void TestDatabaseFile::copyLargerThanTheFreeSpaceIsRefused()
{
    const QString huge = m_other->filePath(u"huge.mdb"_s);
    QVERIFY(QFile::copy(TestSupport::TemplateFile(), huge));
    QVERIFY(QFile(huge).setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    // A sparse file: it takes no room of its own.
    const qint64 free = QStorageInfo(m_dir->path()).bytesAvailable();
    QVERIFY(QFile::resize(huge, free + 64 * 1024 * 1024));
    const QString chosen = m_other->filePath(u"tarmigo.mdb"_s);
    QVERIFY(QFile::link(huge, chosen));
    const QStringList before = Files(m_dir->path());
    try {
        RestoreFile restore(chosen, m_live);
        QFAIL("the file was taken");
    } catch (const DataError& error) {
        QCOMPARE(error.number(), kErrDiskFull);
        QVERIFY2(error.description().startsWith(u"It is larger ("_s),
                 qPrintable(error.description()));
        QVERIFY2(error.description().contains(u"than the free space"_s),
                 qPrintable(error.description()));
    }
    QCOMPARE(Files(m_dir->path()), before);
    QCOMPARE(m_db.scalar(u"SELECT count(*) FROM tblRuns"_s).toInt(), 2);
}

// An older release changed a file step by step; one whose upgrade was cut
// short cannot take this release's changes. It is refused in plain words,
// the engine's own kept behind them.
void TestDatabaseFile::copyAnOlderUpgradeLeftHalfDoneIsRefused()
{
    const QString chosen = TestSupport::CopyTemplate(m_other->path(), u"old.mdb"_s);
    {
        Database db;
        db.open(chosen);
        db.exec(u"ALTER TABLE tblCars ADD COLUMN sBaseADR TEXT"_s);
        db.close();
    }
    const QStringList before = Files(m_dir->path());
    try {
        RestoreFile restore(chosen, m_live);
        QFAIL("the file was taken");
    } catch (const DataError& error) {
        QCOMPARE(error.number(), kErrNotTarmigoFile);
        QCOMPARE(error.description(),
                 u"It cannot be brought up to date for this release of Tarmigo: an earlier "
                 "update of it was cut short and left part of its changes in it."_s);
        QCOMPARE(error.detail(), u"duplicate column name: sBaseADR"_s);
    }
    QCOMPARE(Files(m_dir->path()), before);
}

// A copy from an older release takes the database's place already upgraded;
// the upgrade keeps no copy of its own, so the .bak is the replaced data.
void TestDatabaseFile::olderCopyIsUpgradedBeforeItTakesThePlace()
{
    const QString older = TestSupport::CopyTemplate(m_other->path(), u"old.mdb"_s);
    const QByteArray olderBytes = Bytes(older);
    const QString current = TestSupport::SchemaListing(m_db);
    const QString replaced = TestSupport::Dump(m_db);

    RestoreFile restore(older, m_live);
    restore.install(m_db, bakPath());
    QCOMPARE(TestSupport::SchemaListing(m_db), current);
    QCOMPARE(m_db.scalar(u"SELECT count(*) FROM tblRuns"_s).toInt(), 0);
    QCOMPARE(m_db.scalar(u"PRAGMA journal_mode"_s).toString(), u"delete"_s);
    QCOMPARE(SchemaUpgrade(m_db, bakPath()).stepsActed, QList<int>{});
    Database bak;
    bak.open(bakPath());
    QCOMPARE(TestSupport::Dump(bak), replaced);
    bak.close();
    QCOMPARE(Bytes(older), olderBytes);
}

// A copy that another SQLite tool left in its write-ahead mode is taken, and
// becomes one self-contained file again.
void TestDatabaseFile::copyKeptByAnotherToolIsTaken()
{
    const QString copy = QDir(m_other->path()).filePath(u"tarmigo.mdb"_s);
    DatabaseCopyTo(m_db, copy);
    {
        Database other;
        other.open(copy);
        QCOMPARE(other.scalar(u"PRAGMA journal_mode = WAL"_s).toString(), u"wal"_s);
        other.exec(u"UPDATE tblCars SET sCar_nm = 'Altered'"_s);
        other.close();
    }
    QCOMPARE(TarmigoFileProblem(copy), std::nullopt);
    RestoreFile restore(copy, m_live);
    restore.install(m_db, bakPath());
    QCOMPARE(m_db.scalar(u"SELECT sCar_nm FROM tblCars WHERE lCar_id = 7"_s).toString(),
             u"Altered"_s);
    QCOMPARE(m_db.scalar(u"PRAGMA journal_mode"_s).toString(), u"delete"_s);
    QCOMPARE(Files(m_dir->path()), (QStringList{u"Tarmigo.mdb"_s, u"Tarmigo.mdb.bak"_s}));
}

void TestDatabaseFile::theDatabaseInUseIsNeitherTargetNorSource()
{
    const QByteArray live = Bytes(m_live);
    try {
        DatabaseCopyTo(m_db, QDir(m_dir->path()).filePath(u"./Tarmigo.mdb"_s));
        QFAIL("copied over itself");
    } catch (const DataError& error) {
        QVERIFY(error.description().contains(u"in use"_s));
    }
    try {
        RestoreFile restore(m_live, m_live);
        QFAIL("restored from itself");
    } catch (const DataError& error) {
        QCOMPARE(error.number(), kErrNotTarmigoFile);
    }
    QCOMPARE(m_db.scalar(u"SELECT count(*) FROM tblRuns"_s).toInt(), 2);
    QCOMPARE(Files(m_dir->path()), QStringList{u"Tarmigo.mdb"_s});
    m_db.close();
    QCOMPARE(Bytes(m_live), live);
}

QTEST_MAIN(TestDatabaseFile)
void TestDatabaseFile::failureAfterTheOpenIsSaidForTheUser_data()
{
    QTest::addColumn<bool>("upgrade");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("words");
    QTest::newRow("disk full in the upgrade")
        << true << 13 << "database or disk is full"
        << "could not bring the database '%1' up to date: the disk is full. The step that failed "
           "changed nothing. The last copy Tarmigo kept of your records is '%1.bak'.";
    QTest::newRow("read-only in the upgrade")
        << true << 8 << "attempt to write a readonly database"
        << "up to date: the database or its folder is read-only.";
    QTest::newRow("column missing at the load")
        << false << 1 << "no such column: sCar_nm"
        << "could not read your records from the database '%1': a table or column that "
           "Tarmigo needs is missing from it.";
}

// The engine's text alone never reaches the user: the report names the
// file and says what is wrong, and keeps the engine's text behind it.
void TestDatabaseFile::failureAfterTheOpenIsSaidForTheUser()
{
    QFETCH(bool, upgrade);
    QFETCH(int, number);
    QFETCH(QString, engine);
    QFETCH(QString, words);
    QFile::copy(m_live, bakPath());
    const DataError said = DatabaseFailure(DataError(number, kEngineSource, engine), m_live,
                                           upgrade ? DatabaseWork::Upgrade : DatabaseWork::Load);
    QVERIFY2(said.description().contains(words.arg(QDir::toNativeSeparators(m_live))),
             qPrintable(said.description()));
    QCOMPARE(said.detail(), engine);
    QCOMPARE(said.number(), number);
}

#include "tst_databasefile.moc"
