/*
 * Gives each test a private data folder and database file, and turns database contents and PDF
 * files into text that tests can compare. InitEnvironment() must come first, because the upgraded
 * template and the working database live under its temporary folder. The first FreshDatabase on
 * the current schema pays for one upgrade, and later ones copy the cached file. Set-up failures
 * end the program through qFatal(), since no test could run meaningfully after them.
 */
#include "tests/support/TestSupport.h"

#include "data/DataPaths.h"
#include "data/Schema.h"
#include "data/SchemaUpgrade.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace TestSupport {

namespace {
// Also the sign that InitEnvironment() has run. Destroying it deletes the folder with the
// databases in it.
std::unique_ptr<QTemporaryDir> gHome;
QString gUpgraded;
} // namespace

void InitEnvironment()
{
    gHome = std::make_unique<QTemporaryDir>();
    QVERIFY(gHome->isValid());
    // On Linux, QStandardPaths takes the per-user data location from this variable, so it has to
    // be set before a path is asked for.
    qputenv("XDG_DATA_HOME", QFile::encodeName(gHome->path()));
    QCoreApplication::setApplicationName(u"Tarmigo"_s);
    QCoreApplication::setOrganizationName(QString());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

QString DataHome()
{
    return gHome ? gHome->path() : QString();
}

QString TemplateFile()
{
    return QString::fromUtf8(TARMIGO_TEMPLATE_FILE);
}

QString CopyTemplate(const QString& dir, const QString& name)
{
    const QString path = QDir(dir).filePath(name);
    // QFile::copy() refuses to overwrite, so a file left from an earlier call would make it fail.
    QFile::remove(path);
    if (!QFile::copy(TemplateFile(), path))
        qFatal("cannot copy the template to %s", qPrintable(path));
    // A copy takes over the permissions of its source. A read-only template would otherwise give a
    // database that cannot be written.
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

QString UpgradedTemplateFile()
{
    if (!gHome)
        qFatal("TestSupport::InitEnvironment() must run first (in initTestCase)");
    if (gUpgraded.isEmpty()) {
        const QString path = CopyTemplate(gHome->path(), u"upgraded-template.mdb"_s);
        Database db;
        db.open(path);
        SchemaUpgrade(db, QString());
        db.close();
        // Set only after the upgrade is done and the connection closed, so later copies are made
        // from a finished file.
        gUpgraded = path;
    }
    return gUpgraded;
}

FreshDatabase::FreshDatabase(Schema schema)
{
    if (!gHome)
        qFatal("TestSupport::InitEnvironment() must run first (in initTestCase)");
    // The previous connection may hold the very file that is removed and replaced below.
    gDb.close();
    if (!QDir().mkpath(DataFolder()))
        qFatal("cannot make the data folder %s", qPrintable(DataFolder()));
    m_path = DatabasePath();
    QFile::remove(m_path);
    const QString source = schema == Schema::Current ? UpgradedTemplateFile() : TemplateFile();
    if (!QFile::copy(source, m_path))
        qFatal("cannot copy the template to %s", qPrintable(m_path));
    QFile(m_path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    gDb.open(m_path);
}

FreshDatabase::~FreshDatabase()
{
    gDb.close();
    QFile::remove(m_path);
}

QString SchemaListing(Database& db)
{
    // Sorting the tables here and the indexes in the query makes the listing independent of
    // creation order, so two databases can be compared as text. Columns keep the order in which
    // TableColumnDefs() gives them, and index columns follow seqno, because their order matters to
    // an index.
    QStringList tables = db.tables();
    tables.sort(Qt::CaseInsensitive);
    QStringList lines;
    for (const QString& table : tables) {
        for (const ColumnDef& def : TableColumnDefs(db, table))
            lines << table + QLatin1Char('.') + def.name + QLatin1Char(' ') + def.declaration;
        // Its indexes, but for the key's own.
        for (const Record& index :
             db.query(u"SELECT name, \"unique\" FROM pragma_index_list(?) WHERE origin <> 'pk' "
                      "ORDER BY name"_s,
                      {table})) {
            QStringList columns;
            for (const Record& column : db.query(
                     u"SELECT name FROM pragma_index_info(?) ORDER BY seqno"_s, {index.value(0)}))
                columns << column.value(0).toString();
            lines << table + u" index "_s + index.value(0).toString() + u" ("_s +
                         columns.join(u", "_s) + u')' +
                         (index.value(1).toInt() != 0 ? u" UNIQUE"_s : QString());
        }
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString QueryPlan(Database& db, const QString& sql, const QVariantList& params)
{
    QString plan;
    for (const Record& row : db.query(u"EXPLAIN QUERY PLAN "_s + sql, params))
        plan += row.text(u"detail"_s) + u'\n';
    return plan;
}

void TextBytesStore(Database& db, const QString& table, const QString& column,
                    const QString& keyColumn, qint64 key, const QByteArray& bytes)
{
    // A blob cast to a text keeps its bytes, whatever they are.
    db.exec(u"UPDATE %1 SET %2 = CAST(? AS TEXT) WHERE %3 = ?"_s.arg(
                SqlName(table), SqlName(column), SqlName(keyColumn)),
            {bytes, key});
}

QString StoredBytes(Database& db, const QString& table, const QString& column,
                    const QString& keyColumn, qint64 key)
{
    // Both typeof() and hex() are evaluated by SQLite, so the bytes are never decoded into a
    // QString, which would replace invalid UTF-8. A null column gives "null " with no digits, and
    // a missing row has no value to show.
    return db
        .scalar(u"SELECT typeof(%2) || ' ' || hex(%2) FROM %1 WHERE %3 = ?"_s.arg(
                    SqlName(table), SqlName(column), SqlName(keyColumn)),
                {key})
        .toString();
}

QString StoredTextBytes(const QByteArray& bytes)
{
    // SQLite's hex() writes capitals while toHex() writes small letters, hence toUpper().
    return u"text "_s + QString::fromLatin1(bytes.toHex().toUpper());
}

QString Dump(Database& db)
{
    QString text = SchemaListing(db);
    QStringList tables = db.tables();
    tables.sort(Qt::CaseInsensitive);
    for (const QString& table : tables) {
        text += u"== %1\n"_s.arg(table);
        // The rowid order is stable, so a difference between two dumps comes from the data and not
        // from the scan.
        for (const Record& row :
             db.query(u"SELECT * FROM %1 ORDER BY rowid"_s.arg(SqlName(table)))) {
            QStringList cells;
            for (int i = 0; i < row.count(); ++i) {
                const QVariant v = row.value(i);
                // Keeps a null apart from an empty text, which would both print as nothing.
                cells << (v.isNull() ? u"<null>"_s : v.toString());
            }
            text += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    }
    return text;
}

QStringList PdfPageTexts(const QString& path)
{
    const QString tool = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (tool.isEmpty()) {
        qWarning("pdftotext is missing: tools/deps.sh installs poppler-utils");
        return {};
    }
    QProcess reader;
    reader.start(tool, {u"-layout"_s, path, u"-"_s});
    // A tool that cannot start, runs longer than a minute or exits with an error gives the same
    // empty list as a missing one.
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return {};
    // pdftotext ends each page with a form feed: "A\fB\f" splits into "A", "B" and an empty rest,
    // which is dropped to leave two pages.
    QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split(u'\f');
    // The last page ends in a form feed too.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

FilterCondition NumberCondition(const QString& field, FilterOp op, double value)
{
    FilterCondition c;
    c.field = field;
    c.kind = FilterKind::Number;
    c.op = op;
    c.value1 = value;
    return c;
}

} // namespace TestSupport
