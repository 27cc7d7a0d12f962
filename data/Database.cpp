#include "data/Database.h"

#include "calc/DateText.h"
#include "calc/NumberText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>
#include <QUrl>

#include <sqlite3.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

Database gDb;

const QString kEngineSource = u"SQLite"_s;
const QString kDataSource = u"Tarmigo"_s;

namespace {

// SQLite's result codes for a broken key.
constexpr int kSqliteConstraint = 19;
constexpr int kSqliteConstraintPrimaryKey = 1555;
constexpr int kSqliteConstraintUnique = 2067;

// Values reach SQLite in the stored forms: yes/no as -1 and 0, dates and
// times as ISO texts, whole numbers as integers, so that a text column
// compared with 12.0 matches "12".
QVariant StoredForm(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return value;
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return SqlYesNo(value.toBool());
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QTime:
        return value.toTime().toString(u"HH:mm:ss"_s);
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            throw DataError(kErrBadNumber, kDataSource,
                            u"A number out of range cannot be stored."_s);
        if (d == std::trunc(d) && std::fabs(d) < 9.0e15)
            return static_cast<qint64>(d);
        return d;
    }
    default:
        return value;
    }
}

std::shared_ptr<const Record::Columns> ColumnsOf(const QSqlRecord& rec)
{
    auto columns = std::make_shared<Record::Columns>();
    for (int i = 0; i < rec.count(); ++i) {
        const QString name = rec.fieldName(i);
        columns->names << name;
        // Where a result names a column twice, the first one answers.
        columns->index.insert(name.toLower(), columns->index.value(name.toLower(), i));
        columns->exact.insert(name, columns->index.value(name.toLower()));
    }
    return columns;
}

int NextConnectionNumber()
{
    static int number = 0;
    return ++number;
}

// SQLite's file layer takes paths of at most this many bytes.
constexpr qsizetype kSqliteMaxPath = 512;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteIoError = 10;
constexpr int kSqlitePermission = 3;
constexpr int kSqliteReadOnlyDirectory = 1544;
// The journal of a change cut short could not be removed once undone.
constexpr int kSqliteIoErrDelete = 2570;

// A failed open in a racer's words, naming the file; the engine's text is
// the detail. writing: the failure came from the write check.
DataError OpenFailure(int code, const QString& path, const QString& engineText, bool writing)
{
    const int primary = code & 0xff;
    int number = primary;
    QString text;
    if (code == kSqliteIoErrDelete) {
        number = kErrReadOnly;
        text = u"The database '%1' is read-only. Its folder does not let Tarmigo remove files, "
               "and a change to it that was cut short cannot be undone until it does."_s;
    } else if (primary == kErrReadOnly || (writing && primary == kErrCantOpen)) {
        // A write needs a journal file beside the database: a folder that
        // takes no new files makes the database read-only too.
        number = kErrReadOnly;
        text = u"The database '%1' is read-only."_s;
        if (code == kSqliteReadOnlyDirectory || primary == kErrCantOpen)
            text += u" Its folder does not let Tarmigo create files, which every change needs."_s;
    } else if (primary == kErrNotADatabase) {
        text = u"The file '%1' is not a database: it is damaged or belongs to another program."_s;
    } else if (primary == kErrCorrupt) {
        text = u"The database '%1' is damaged."_s;
    } else if (primary == kErrBusy || primary == kSqliteLocked) {
        number = kErrBusy;
        text = u"The database '%1' is in use by another program."_s;
    } else if (primary == kErrDiskFull) {
        text = u"The disk that holds the database '%1' is full."_s;
    } else {
        text = u"The database '%1' cannot be opened."_s;
        if (QFile::encodeName(QFileInfo(path).absoluteFilePath()).size() > kSqliteMaxPath)
            text += u" Its path is longer than the %1 characters the database engine takes."_s.arg(
                kSqliteMaxPath);
        else if (const QString words = EngineProblemWords(code);
                 primary != kErrCantOpen && !words.isEmpty())
            text += u" The reason: "_s + words + u'.';
    }
    return DataError(number, kEngineSource, text.arg(QDir::toNativeSeparators(path)), engineText);
}

} // namespace

DataError::DataError(int number, QString source, QString description, QString detail)
    : m_number(number)
    , m_source(std::move(source))
    , m_description(std::move(description))
    , m_detail(std::move(detail))
    , m_what(u"Error %1 (%2): %3"_s.arg(number).arg(m_source, m_description).toUtf8())
{}

bool DataError::isDuplicateKey() const
{
    return m_number == kErrDuplicateKey;
}

int Record::Columns::indexOf(const QString& name) const
{
    // Most callers spell the name as the schema does; that needs no copy.
    const auto it = exact.constFind(name);
    return it != exact.constEnd() ? it.value() : index.value(name.toLower(), -1);
}

Record::Record(std::shared_ptr<const Columns> columns, QVariantList values)
    : m_columns(std::move(columns))
    , m_values(std::move(values))
{}

QVariant Record::value(const QString& name) const
{
    const int i = m_columns ? m_columns->indexOf(name) : -1;
    if (i < 0)
        throw DataError(kErrItemNotFound, kDataSource,
                        u"Item not found in this collection: %1"_s.arg(name));
    return m_values.value(i);
}

QString Record::text(const QString& name) const
{
    const QVariant v = value(name);
    return v.isNull() ? QString() : v.toString();
}

std::optional<double> Record::number(const QString& name) const
{
    const QVariant v = value(name);
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return v.toDouble();
    default:
        return NumberStrict(v.toString());
    }
}

bool Record::yesNo(const QString& name) const
{
    return ReadYesNo(value(name));
}

std::optional<QDate> Record::date(const QString& name) const
{
    const QVariant v = value(name);
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    const QString text = v.toString().trimmed();
    // The stored form, with a time after it in files of older releases.
    if (text.size() > 10 && text.at(4) == u'-' && (text.at(10) == u' ' || text.at(10) == u'T'))
        return DateRead(QStringView(text).left(10));
    return DateRead(text);
}

std::optional<QTime> Record::time(const QString& name) const
{
    const QVariant v = value(name);
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    if (v.metaType().id() == QMetaType::QTime)
        return v.toTime();
    const QString text = v.toString().trimmed();
    // Older releases kept a time of day with the date 1899-12-30 before it.
    if (text.size() > 11 && text.at(4) == u'-' && (text.at(10) == u' ' || text.at(10) == u'T'))
        return TimeRead(QStringView(text).mid(11));
    return TimeRead(text);
}

qint64 Record::key(const QString& name) const
{
    return ReadKey(value(name)).value_or(0);
}

Database::~Database()
{
    // Only the handle goes; the process end releases the file (Qt's own
    // connection registry may already be gone here).
    m_db.reset();
}

void Database::open(const QString& path, int busyTimeoutMs)
{
    const QFileInfo info(path);
    const QString native = QDir::toNativeSeparators(path);
    if (path.isEmpty() || !info.exists())
        throw DataError(kErrCantOpen, kDataSource, u"Could not find file '%1'."_s.arg(native));
    if (!info.isFile())
        throw DataError(kErrCantOpen, kDataSource, u"'%1' is not a file."_s.arg(native));

    const QString name = u"tarmigo-%1"_s.arg(NextConnectionNumber());
    std::optional<DataError> error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        // mode=rw: open the file that is there, never create one.
        db.setDatabaseName(
            QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded) +
            u"?mode=rw"_s);
        db.setConnectOptions(u"QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1"_s.arg(busyTimeoutMs));
        if (!db.open()) {
            const QSqlError e = db.lastError();
            error = OpenFailure(e.nativeErrorCode().toInt(), path, e.databaseText(), false);
        } else {
            // A file that is not a database, a damaged one or one that
            // another program holds fails on its first read. SQLite opens a
            // write-protected file, or one in a folder that takes no new
            // files, without a word: only a real write shows it. The write
            // stores the value that is there, and is rolled back.
            QSqlQuery q(db);
            bool writing = false;
            bool ok = q.exec(u"SELECT count(*) FROM sqlite_schema"_s) &&
                      q.exec(u"BEGIN IMMEDIATE"_s) && q.exec(u"PRAGMA user_version"_s) && q.next();
            if (ok) {
                const qint64 version = q.value(0).toLongLong();
                q.finish();
                writing = true;
                ok = q.exec(u"PRAGMA user_version = %1"_s.arg(version));
            }
            if (!ok) {
                const QSqlError e = q.lastError();
                error = OpenFailure(e.nativeErrorCode().toInt(), path, e.databaseText(), writing);
            }
            QSqlQuery(db).exec(u"ROLLBACK"_s);
        }
        if (error)
            db.close();
    }
    if (error) {
        QSqlDatabase::removeDatabase(name);
        throw *error;
    }

    // The new file replaces the old one only once it is known to work.
    close();
    m_db = QSqlDatabase::database(name, false);
    m_name = name;
    m_path = path;
    m_depth = 0;
}

void Database::close()
{
    if (!m_db)
        return;
    m_db->close();
    m_db.reset();
    QSqlDatabase::removeDatabase(m_name);
    m_name.clear();
    m_path.clear();
    m_depth = 0;
}

QSqlDatabase& Database::connection()
{
    if (!m_db)
        throw DataError(kErrCantOpen, kDataSource, u"No database is open."_s);
    return *m_db;
}

void Database::fail(const QSqlError& error)
{
    const int code = error.nativeErrorCode().toInt();
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    const bool duplicate =
        code == kSqliteConstraintPrimaryKey || code == kSqliteConstraintUnique ||
        ((code & 0xff) == kSqliteConstraint &&
         (text.contains(u"UNIQUE constraint failed"_s) || text.contains(u"PRIMARY KEY"_s)));
    throw DataError(duplicate ? kErrDuplicateKey : code, kEngineSource, text);
}

QSqlQuery Database::run(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        fail(q.lastError());
    for (const QVariant& p : params)
        q.addBindValue(StoredForm(p));
    if (!q.exec())
        fail(q.lastError());
    return q;
}

std::shared_ptr<const Record::Columns> Database::columnsOf(const QString& sql,
                                                           const QSqlRecord& rec)
{
    // The names are compared, so a statement whose columns follow the schema
    // ("SELECT *") is never answered with an older list.
    const auto cached = m_columns.constFind(sql);
    if (cached != m_columns.constEnd() && (*cached)->names.size() == rec.count()) {
        bool same = true;
        for (int i = 0; same && i < rec.count(); ++i)
            same = (*cached)->names.at(i) == rec.fieldName(i);
        if (same)
            return *cached;
    }
    if (m_columns.size() >= 512)
        m_columns.clear();
    auto columns = ColumnsOf(rec);
    m_columns.insert(sql, columns);
    return columns;
}

int Database::exec(const QString& sql, const QVariantList& params)
{
    return run(sql, params).numRowsAffected();
}

qint64 Database::insert(const QString& sql, const QVariantList& params)
{
    return run(sql, params).lastInsertId().toLongLong();
}

void Database::forEach(const QString& sql, const QVariantList& params,
                       const std::function<void(const Record&)>& each)
{
    QSqlQuery q = run(sql, params);
    const auto columns = columnsOf(sql, q.record());
    const int n = static_cast<int>(columns->names.size());
    while (q.next()) {
        QVariantList values;
        values.reserve(n);
        for (int i = 0; i < n; ++i)
            values << q.value(i);
        each(Record(columns, std::move(values)));
    }
    if (q.lastError().isValid())
        fail(q.lastError());
}

RecordSet Database::query(const QString& sql, const QVariantList& params)
{
    RecordSet rows;
    forEach(sql, params, [&rows](const Record& r) { rows.push_back(r); });
    return rows;
}

std::optional<Record> Database::first(const QString& sql, const QVariantList& params)
{
    std::optional<Record> row;
    // Only the first row is read; the statement ends with the query.
    QSqlQuery q = run(sql, params);
    if (q.next()) {
        const auto columns = columnsOf(sql, q.record());
        QVariantList values;
        for (int i = 0; i < columns->names.size(); ++i)
            values << q.value(i);
        row = Record(columns, std::move(values));
    } else if (q.lastError().isValid()) {
        fail(q.lastError());
    }
    return row;
}

QVariant Database::scalar(const QString& sql, const QVariantList& params)
{
    const auto row = first(sql, params);
    return row ? row->value(0) : QVariant();
}

void Database::runScript(const QString& script)
{
    Transaction tx(*this);
    for (const QString& statement : SplitSqlScript(script))
        exec(statement);
    tx.commit();
}

QStringList Database::tables()
{
    QStringList names;
    for (const Record& r : query(u"SELECT name FROM sqlite_schema WHERE type = 'table' AND "
                                 "name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"_s))
        names << r.value(0).toString();
    return names;
}

std::optional<QString> Database::tableName(const QString& name)
{
    const QVariant found =
        scalar(u"SELECT name FROM sqlite_schema WHERE type = 'table' AND "
               "name = ? COLLATE NOCASE AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"_s,
               {name});
    if (!found.isValid() || name.isEmpty())
        return std::nullopt;
    return found.toString();
}

QStringList Database::columns(const QString& table)
{
    QStringList names;
    for (const Record& r : query(u"SELECT name FROM pragma_table_info(?) ORDER BY cid"_s, {table}))
        names << r.value(0).toString();
    return names;
}

std::vector<ColumnInfo> Database::columnInfo(const QString& table)
{
    std::vector<ColumnInfo> columns;
    const auto name = tableName(table);
    if (!name)
        return columns;
    // The collation is not in the pragma; SQLite gives it to its C callers.
    sqlite3* handle = nullptr;
    const QVariant native = connection().driver()->handle();
    if (native.isValid() && qstrcmp(native.typeName(), "sqlite3*") == 0)
        handle = *static_cast<sqlite3* const*>(native.constData());
    const QByteArray tableUtf8 = name->toUtf8();
    forEach(u"SELECT name, type, \"notnull\", dflt_value, pk, hidden "
            "FROM pragma_table_xinfo(?) ORDER BY cid"_s,
            {*name}, [&](const Record& r) {
                // Hidden columns of virtual tables are no columns of a copy.
                if (r.value(5).toInt() == 1)
                    return;
                ColumnInfo column;
                column.name = r.value(0).toString();
                column.type = r.value(1).toString();
                column.notNull = r.value(2).toInt() != 0;
                column.defaultValue = r.value(3).isNull() ? QString() : r.value(3).toString();
                column.primaryKey = r.value(4).toInt() != 0;
                column.collation = u"BINARY"_s;
                const char* collation = nullptr;
                int autoIncrement = 0;
                if (handle && sqlite3_table_column_metadata(handle, "main", tableUtf8.constData(),
                                                            column.name.toUtf8().constData(),
                                                            nullptr, &collation, nullptr, nullptr,
                                                            &autoIncrement) == SQLITE_OK) {
                    if (collation)
                        column.collation = QString::fromUtf8(collation);
                    column.autoIncrement = autoIncrement != 0;
                }
                columns.push_back(std::move(column));
            });
    return columns;
}

std::optional<QString> Database::columnName(const QString& table, const QString& column)
{
    const QVariant found = scalar(
        u"SELECT name FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"_s, {table, column});
    if (!found.isValid() || column.isEmpty())
        return std::nullopt;
    return found.toString();
}

QString Database::requireTable(const QString& table)
{
    if (auto name = tableName(table))
        return *name;
    throw DataError(kErrItemNotFound, kDataSource, u"The table '%1' does not exist."_s.arg(table));
}

QString Database::requireColumn(const QString& table, const QString& column)
{
    if (auto name = columnName(table, column))
        return *name;
    throw DataError(kErrItemNotFound, kDataSource,
                    u"The table '%1' has no column '%2'."_s.arg(table, column));
}

Transaction::Transaction(Database& db)
    : m_db(db)
    , m_level(db.m_depth + 1)
{
    m_db.exec(m_level == 1 ? u"BEGIN IMMEDIATE"_s : u"SAVEPOINT tx%1"_s.arg(m_level));
    m_db.m_depth = m_level;
}

void Transaction::commit()
{
    if (m_done)
        return;
    m_db.exec(m_level == 1 ? u"COMMIT"_s : u"RELEASE tx%1"_s.arg(m_level));
    m_done = true;
    m_db.m_depth = m_level - 1;
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    try {
        if (m_level == 1) {
            m_db.exec(u"ROLLBACK"_s);
        } else {
            m_db.exec(u"ROLLBACK TO tx%1"_s.arg(m_level));
            m_db.exec(u"RELEASE tx%1"_s.arg(m_level));
        }
    } catch (const DataError&) {
        // SQLite has already ended a transaction it could not keep.
    }
    m_db.m_depth = m_level - 1;
}

ReadSnapshot::ReadSnapshot(Database& db)
    : m_db(db)
{
    if (m_db.m_depth > 0)
        return;
    m_db.exec(u"BEGIN"_s);
    m_began = true;
    m_db.m_depth = 1;
}

ReadSnapshot::~ReadSnapshot()
{
    if (!m_began)
        return;
    try {
        m_db.exec(u"COMMIT"_s);
    } catch (const DataError&) {
        // SQLite has already ended a transaction it could not keep.
    }
    m_db.m_depth = 0;
}

namespace {

// What an engine failure means for the user and what to do about it.
struct EngineProblem {
    QString words;
    QString remedy;
};

EngineProblem EngineProblemOf(int number)
{
    switch (number & 0xff) {
    case kErrBusy:
    case kSqliteLocked:
        return {u"another program is using the database"_s,
                u"Close the other program that uses it, then try again."_s};
    case kErrReadOnly:
        return {u"the database or its folder is read-only"_s,
                u"Let Tarmigo write to the database and its folder again, then try again."_s};
    case kSqliteIoError:
        return {u"the disk could not be read or written"_s,
                u"Check that the disk is there and works, then try again."_s};
    case kErrCorrupt:
    case kErrNotADatabase:
        return {u"the database file is damaged"_s,
                u"Restore your last backup of it (File, Restore Database)."_s};
    case kErrDiskFull:
        return {u"the disk is full"_s, u"Make room on the disk, then try again."_s};
    case kSqlitePermission:
        return {u"access to the file was refused"_s,
                u"Let Tarmigo write to the database and its folder again, then try again."_s};
    case kErrCantOpen:
        return {u"the file could not be opened"_s,
                u"Check that the database's folder is there and Tarmigo may write to it, then "
                "try again."_s};
    default:
        return {};
    }
}

} // namespace

QString EngineProblemWords(int number)
{
    return EngineProblemOf(number).words;
}

QString EngineProblemRemedy(int number)
{
    return EngineProblemOf(number).remedy;
}

QString SqliteVersion(Database& db)
{
    if (db.isOpen())
        return db.scalar(u"SELECT sqlite_version()"_s).toString();
    const QString name = u"tarmigo-%1"_s.arg(NextConnectionNumber());
    QString version;
    {
        QSqlDatabase scratch = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        scratch.setDatabaseName(u":memory:"_s);
        if (scratch.open()) {
            QSqlQuery query(scratch);
            if (query.exec(u"SELECT sqlite_version()"_s) && query.next())
                version = query.value(0).toString();
        }
        scratch.close();
    }
    QSqlDatabase::removeDatabase(name);
    return version;
}

QString SqlName(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), u"\"\""_s);
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString SqlColumnList(const QStringList& names)
{
    QStringList quoted;
    quoted.reserve(names.size());
    for (const QString& name : names)
        quoted << SqlName(name);
    return quoted.join(u", "_s);
}

bool ReadYesNo(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return false;
    if (value.metaType().id() == QMetaType::QString)
        return value.toString().trimmed().toDouble() != 0.0;
    return value.toDouble() != 0.0;
}

std::optional<qint64> ReadKey(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::Double: {
        const double d = value.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15)
            return static_cast<qint64>(d);
        return std::nullopt;
    }
    default: {
        bool ok = false;
        const qint64 k = value.toString().trimmed().toLongLong(&ok);
        return ok ? std::optional(k) : std::nullopt;
    }
    }
}

QVariant NullValue()
{
    return QVariant::fromValue(nullptr);
}

QStringList SplitSqlScript(const QString& script)
{
    QStringList statements;
    QString current;
    const int n = static_cast<int>(script.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = script.at(i);
        const QChar next = i + 1 < n ? script.at(i + 1) : QChar();
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            while (i < n && script.at(i) != QLatin1Char('\n'))
                ++i;
            current += QLatin1Char('\n');
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            i += 2;
            while (i + 1 < n &&
                   !(script.at(i) == QLatin1Char('*') && script.at(i + 1) == QLatin1Char('/')))
                ++i;
            ++i;
            current += QLatin1Char(' ');
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') ||
                   c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            current += c;
            for (++i; i < n; ++i) {
                current += script.at(i);
                if (script.at(i) == close) {
                    // A doubled quote stays inside the literal.
                    if (close != QLatin1Char(']') && i + 1 < n && script.at(i + 1) == close) {
                        current += script.at(++i);
                        continue;
                    }
                    break;
                }
            }
        } else if (c == QLatin1Char(';')) {
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}
