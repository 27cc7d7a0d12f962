/*
 * Has a second program start work on a file and kills it midway, so that tests meet the leftovers
 * of a crash. SaveKilled(), LockLeftByAKill() and BackUpKilled() differ only in the arguments they
 * pass; RunAndKill() starts the writer, waits for its line "ready" and sends SIGKILL, which leaves
 * it no chance to clean up. DatabaseMake() has to come before the saves, as their statements work
 * on its rows.
 */
#include "tests/support/CutShort.h"

#include "data/Database.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <signal.h>

using namespace Qt::StringLiterals;

namespace CutShort {

namespace {

// Starts the writer, waits until its work is under way and kills it.
bool RunAndKill(const QStringList& arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(TARMIGO_CUTSHORT_CHILD), arguments);
    if (!child.waitForStarted(10000)) {
        qWarning("the writer did not start: %s", qPrintable(child.errorString()));
        return false;
    }
    QByteArray said;
    // Ends at the first whole line, or when 30 seconds pass without output or the writer exits.
    while (!said.contains('\n') && child.waitForReadyRead(30000))
        said += child.readAllStandardOutput();
    const bool ready = said.startsWith("ready");
    if (!ready)
        qWarning("the writer stopped short: %s", said.constData());
    // Not QProcess::kill(): the signal is the same, but said here on purpose.
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    // Only once the process is gone are its files closed and its locks dropped.
    child.waitForFinished(10000);
    return ready;
}

} // namespace

const QList<Save>& Saves()
{
    // The first save keeps the default cache of 2000 pages, so its change stays out of the
    // database file; with 5 pages the others overflow the cache and spill into the file before the
    // commit.
    static const QList<Save> saves{
        {u"the change only in the journal"_s,
         {u"UPDATE tblTracks SET sTrack_nm = 'Renamed' WHERE lTrack_id = 1"_s}},
        {u"pages of the file written over"_s,
         {u"UPDATE tblTracks SET sTrackAddress_tx = lower(sTrackAddress_tx)"_s},
         5},
        {u"the file grown"_s,
         {u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
          "INSERT INTO tblTracks (sTrack_nm, sTrackNotes_tx) "
          "SELECT 'New ' || i, hex(randomblob(200)) FROM n"_s},
         5},
        {u"a table made and filled, as the upgrade does"_s,
         {u"CREATE TABLE tblCarBase AS SELECT lTrack_id, sTrackAddress_tx FROM tblTracks"_s,
          u"ALTER TABLE tblCars ADD COLUMN sSpare_tx TEXT"_s,
          u"DELETE FROM tblTracks WHERE lTrack_id % 3 = 0"_s},
         5},
    };
    return saves;
}

QString DatabaseMake(const QString& path)
{
    QFile::remove(path);
    if (!QFile::copy(TestSupport::UpgradedTemplateFile(), path))
        qFatal("cannot copy the template to %s", qPrintable(path));
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    Database db;
    db.open(path);
    db.exec(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
            "INSERT INTO tblTracks (sTrack_nm, sTrackAddress_tx) "
            "SELECT 'Track ' || i, 'Route ' || i || ' ' || hex(randomblob(60)) FROM n"_s);
    // randomblob() makes other rows on each call, so a test has to compare with this dump and not
    // with a fixed text.
    const QString dump = TestSupport::Dump(db);
    db.close();
    return dump;
}

bool SaveKilled(const QString& path, const Save& save)
{
    return RunAndKill(QStringList{u"journal"_s, path, QString::number(save.cachePages)} +
                      save.statements);
}

bool LockLeftByAKill(const QString& lockPath)
{
    return RunAndKill({u"lock"_s, lockPath});
}

bool BackUpKilled(const QString& path, const QString& target)
{
    return RunAndKill({u"backup"_s, path, target});
}

} // namespace CutShort
