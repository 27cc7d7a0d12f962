/*
 * Makes files that a restore must turn down and pairs each kind with words from the expected
 * reason. Kinds() holds the list; Make() compares the name it is given with the same strings and
 * builds the file, so a name added to one needs its counterpart in the other. Some kinds are
 * written as bytes, others start from a copy of the template changed through SQL, and the rest are
 * a folder, links or a pipe.
 */
#include "tests/support/BadFiles.h"

#include "data/Database.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace BadFiles {

namespace {

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A copy of the template with the statements run on it.
QString TemplateWith(const QString& path, const QStringList& statements)
{
    // QFile::copy does not overwrite, so an older file has to go first.
    QFile::remove(path);
    QFile::copy(TestSupport::TemplateFile(), path);
    // The copy takes over the template's permissions, which need not let the owner write.
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    Database db;
    db.open(path);
    for (const QString& statement : statements)
        db.exec(statement);
    db.close();
    return path;
}

} // namespace

const QList<Kind>& Kinds()
{
    static const QList<Kind> kinds{
        {u"empty"_s, u"not a database"_s},
        {u"random bytes"_s, u"not a database"_s},
        {u"text file"_s, u"not a database"_s},
        {u"cut short"_s, u"cut short"_s},
        {u"cut at a page's end"_s, u"cut short"_s},
        {u"another program's database"_s, u"not a Tarmigo database"_s},
        {u"core table missing"_s, u"tblListViewColumns"_s},
        {u"fails the integrity check"_s, u"damaged"_s},
        {u"trigger"_s, u"trigger 'trgWipe'"_s},
        {u"view"_s, u"view 'vwRuns'"_s},
        {u"unreadable"_s, u"cannot be read"_s},
        {u"a folder"_s, u"It is a folder, not a file."_s},
        {u"a pipe no one writes to"_s, u"not an ordinary file"_s},
        {u"a link to an endless device"_s, u"not an ordinary file"_s},
    };
    return kinds;
}

// The kinds share the one name chosen.mdb, so dir holds one of them at a time; after the folder
// kind another dir is needed, as QFile::remove takes away no folder. For the failed integrity
// check the index is filled with the names 'Mesa' and 'Alamo', then its stored definition is
// switched to the address column, where the table has 'Route 9' and 'Main St'.
QString Make(const QString& kind, const QString& dir)
{
    const QString path = QDir(dir).filePath(u"chosen.mdb"_s);
    QFile::remove(path);
    if (kind == u"empty") {
        Write(path, {});
    } else if (kind == u"random bytes") {
        QByteArray bytes(8192, Qt::Uninitialized);
        // A fixed seed gives the same 8192 bytes on each run.
        QRandomGenerator generator(7);
        for (char& byte : bytes)
            byte = static_cast<char>(generator.bounded(256));
        Write(path, bytes);
    } else if (kind == u"text file") {
        Write(path, "Lane,ET\nL,10.512\nR,10.498\n");
    } else if (kind == u"cut short") {
        QFile source(TestSupport::TemplateFile());
        source.open(QIODevice::ReadOnly);
        // The extra 100 bytes put the cut inside a page: a template of 40960 bytes in pages of
        // 4096 would give 20580, which is five pages and 100 bytes.
        Write(path, source.read(source.size() / 2 + 100));
    } else if (kind == u"cut at a page's end") {
        QFile source(TestSupport::TemplateFile());
        source.open(QIODevice::ReadOnly);
        const QByteArray bytes = source.readAll();
        // The SQLite header keeps the page size at offset 16, high byte first: 0x10 0x00 gives
        // 4096. The casts stop a signed char from going negative.
        const int pageSize = (static_cast<quint8>(bytes[16]) << 8) | static_cast<quint8>(bytes[17]);
        // What is left is still a whole number of pages, so its length alone does not look wrong.
        Write(path, bytes.left(bytes.size() - pageSize));
    } else if (kind == u"another program's database") {
        Write(path, {});
        Database db;
        db.open(path);
        db.exec(u"CREATE TABLE songs (title TEXT, artist TEXT)"_s);
        db.exec(u"INSERT INTO songs VALUES ('Quarter Mile', 'The Slicks')"_s);
        db.close();
    } else if (kind == u"core table missing") {
        TemplateWith(path, {u"DROP TABLE tblListViewColumns"_s});
    } else if (kind == u"fails the integrity check") {
        // An index whose stored definition no longer matches its entries.
        TemplateWith(path, {u"INSERT INTO tblTracks (sTrack_nm, sTrackAddress_tx) VALUES "
                            "('Mesa', 'Route 9'), ('Alamo', 'Main St')"_s,
                            u"CREATE INDEX idxTrackName ON tblTracks (sTrack_nm)"_s,
                            u"PRAGMA writable_schema = ON"_s,
                            u"UPDATE sqlite_schema SET sql = 'CREATE INDEX idxTrackName ON "
                            "tblTracks (sTrackAddress_tx)' WHERE name = 'idxTrackName'"_s,
                            u"PRAGMA writable_schema = OFF"_s});
    } else if (kind == u"trigger") {
        TemplateWith(path, {u"CREATE TRIGGER trgWipe AFTER INSERT ON tblRuns "
                            "BEGIN DELETE FROM tblCars; END"_s});
    } else if (kind == u"view") {
        TemplateWith(path, {u"CREATE VIEW vwRuns AS SELECT lRun_id FROM tblRuns"_s});
    } else if (kind == u"unreadable") {
        // A link that leads nowhere: nothing can be read from it, also as root.
        QFile::link(QDir(dir).filePath(u"gone.mdb"_s), path);
    } else if (kind == u"a folder") {
        QDir().mkpath(path);
    } else if (kind == u"a pipe no one writes to") {
        // Opened for reading, it would wait for a writer for good.
        if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
            qFatal("cannot make the pipe %s", qPrintable(path));
    } else if (kind == u"a link to an endless device") {
        QFile::link(u"/dev/zero"_s, path);
    } else {
        qFatal("no bad file of kind %s", qPrintable(kind));
    }
    return path;
}

} // namespace BadFiles
