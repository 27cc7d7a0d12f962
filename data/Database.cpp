#include "data/Database.h"

#include "calc/DateText.h"
#include "calc/NumberText.h"
#include "data/AsideWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

Database gDb;

const QString kEngineSource = u"SQLite"_s;
const QString kDataSource = u"Tarmigo"_s;

namespace {

// Whatever reads a kept note as a text gets what a read gives (U+FFFD for
// what is not UTF-8), never nothing.
[[maybe_unused]] const bool kTextBytesAsText = QMetaType::registerConverter<TextBytes, QString>(
    [](const TextBytes& text) { return QString::fromUtf8(text.bytes); });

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

// SQLite's file layer takes paths of at most this many bytes.
constexpr qsizetype kSqliteMaxPath = 512;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteIoError = 10;
constexpr int kSqlitePermission = 3;
constexpr int kSqliteReadOnlyDirectory = 1544;
// The hot journal could not be removed once rolled back (SQLITE_IOERR_DELETE).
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

Record::Record(std::shared_ptr<const Columns> columns, QVariantList values,
               QHash<int, QByteArray> textBytes)
    : m_columns(std::move(columns))
    , m_values(std::move(values))
    , m_textBytes(std::move(textBytes))
{}

QVariant Record::stored(int i) const
{
    if (const auto bytes = m_textBytes.constFind(i); bytes != m_textBytes.cend())
        return QVariant::fromValue(TextBytes{*bytes});
    return value(i);
}

QVariant Record::stored(const QString& name) const
{
    const int i = m_columns ? m_columns->indexOf(name) : -1;
    if (i < 0)
        return value(name); // throws
    return stored(i);
}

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

// --- the engine ------------------------------------------------------------------

namespace {

// SQLite's authorizer codes of statements that change the schema.
bool ChangesSchema(int action)
{
    switch (action) {
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_TEMP_VIEW:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_ALTER_TABLE:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_VTABLE:
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        return true;
    default:
        return false;
    }
}

// SQLite folds only ASCII letters when it compares names.
QByteArray AsciiLower(QByteArrayView name)
{
    QByteArray lower(name.data(), name.size());
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

QString AsciiLower(const QString& name)
{
    QString lower = name;
    for (QChar& c : lower)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() - u'A' + u'a');
    return lower;
}

QString EngineText(sqlite3* handle, int code)
{
    return handle ? QString::fromUtf8(sqlite3_errmsg(handle))
                  : QString::fromUtf8(sqlite3_errstr(code));
}

// A failed statement as the data layer throws it: a broken key is the
// duplicate-key error, any other failure SQLite's extended code.
[[noreturn]] void Fail(int code, const QString& text)
{
    const bool duplicate =
        code == kSqliteConstraintPrimaryKey || code == kSqliteConstraintUnique ||
        ((code & 0xff) == kSqliteConstraint &&
         (text.contains(u"UNIQUE constraint failed"_s) || text.contains(u"PRIMARY KEY"_s)));
    throw DataError(duplicate ? kErrDuplicateKey : code, kEngineSource, text);
}

// Binds one value in its stored form. A null text, a null byte array and
// Null itself are SQL's Null; other values go as their kind.
int Bind(sqlite3_stmt* statement, int at, const QVariant& given)
{
    const QVariant value = StoredForm(given);
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(statement, at);
    if (value.metaType() == QMetaType::fromType<TextBytes>()) {
        const QByteArray& bytes = static_cast<const TextBytes*>(value.constData())->bytes;
        return sqlite3_bind_text64(statement, at, bytes.constData(),
                                   static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    }
    switch (value.metaType().id()) {
    case QMetaType::QString: {
        const QString* text = static_cast<const QString*>(value.constData());
        if (text->isNull())
            return sqlite3_bind_null(statement, at);
        return sqlite3_bind_text16(statement, at, text->utf16(), static_cast<int>(text->size() * 2),
                                   SQLITE_TRANSIENT);
    }
    case QMetaType::QByteArray: {
        const QByteArray* bytes = static_cast<const QByteArray*>(value.constData());
        if (bytes->isNull())
            return sqlite3_bind_null(statement, at);
        return sqlite3_bind_blob64(statement, at, bytes->constData(),
                                   static_cast<sqlite3_uint64>(bytes->size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Double:
        return sqlite3_bind_double(statement, at, value.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return sqlite3_bind_int64(statement, at, value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        if (value.toULongLong() <= static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            return sqlite3_bind_int64(statement, at, value.toLongLong());
        break;
    default:
        break;
    }
    const QString text = value.toString();
    return sqlite3_bind_text16(statement, at, text.utf16(), static_cast<int>(text.size() * 2),
                               SQLITE_TRANSIENT);
}

// What a statement does besides reading, told by SQLite's authorizer while
// the statement is prepared, and again at each re-prepare after a change of
// the schema (a trigger added since may write more tables): which tables it
// writes, whether it changes the schema or rolls back to a savepoint (a
// whole rollback is told by the rollback hook).
struct Effects {
    std::vector<QByteArray> tables;  // written, lower case
    std::vector<QByteArray> touched; // read or written, lower case
    bool schema = false;
    bool rollback = false;
    // The authorizer was asked at all: during a step, only a re-prepare asks.
    bool told = false;
};

// Kept values and what they depend on, on a clock that moves at every
// change: a value is good while nothing it depends on changed after it was
// read.
struct ChangeWatch {
    struct Kept {
        std::vector<QByteArray> tables;
        quint64 readAt = 0;
        std::shared_ptr<const void> value;
    };
    // The statement being prepared or stepped (a step may re-prepare it),
    // for the authorizer.
    Effects* preparing = nullptr;
    quint64 clock = 1;
    quint64 forgottenAt = 0;
    QHash<QByteArray, quint64> writtenAt;
    QHash<QString, Kept> kept;
    qint64 dataVersion = -1;

    void forget()
    {
        forgottenAt = ++clock;
        kept.clear();
    }
    void written(const Effects& effects)
    {
        if (effects.schema || effects.rollback)
            forget();
        for (const QByteArray& table : effects.tables)
            writtenAt.insert(table, ++clock);
    }
};

int Authorize(void* context, int action, const char* first, const char*, const char*, const char*)
{
    Effects* effects = static_cast<ChangeWatch*>(context)->preparing;
    if (!effects)
        return SQLITE_OK;
    effects->told = true;
    const auto note = [first](std::vector<QByteArray>& tables) {
        QByteArray table = AsciiLower(QByteArrayView(first));
        if (std::find(tables.begin(), tables.end(), table) == tables.end())
            tables.push_back(std::move(table));
    };
    if ((action == SQLITE_READ || action == SQLITE_INSERT || action == SQLITE_UPDATE ||
         action == SQLITE_DELETE) &&
        first)
        note(effects->touched);
    if (ChangesSchema(action)) {
        effects->schema = true;
    } else if ((action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE) &&
               first) {
        note(effects->tables);
    } else if (action == SQLITE_SAVEPOINT && first && qstrcmp(first, "ROLLBACK") == 0) {
        effects->rollback = true;
    }
    return SQLITE_OK;
}

void RolledBack(void* context)
{
    static_cast<ChangeWatch*>(context)->forget();
}

constexpr qsizetype kMostStatements = 256;

[[noreturn]] void SnapshotWriteRefuse()
{
    throw DataError(SQLITE_MISUSE, kDataSource,
                    u"A change was asked for inside a read-only snapshot; nothing was written."_s);
}

} // namespace

struct Database::State {
    struct Statement {
        sqlite3_stmt* handle = nullptr;
        bool busy = false;
        Effects effects;
        // The result's column names as the last call found them, and how
        // often SQLite had prepared the statement again by then.
        std::vector<QByteArray> names;
        std::shared_ptr<const Record::Columns> columns;
        int reprepared = -1;
    };
    // Statements prepared once, by their text; a statement asked for while
    // it is being stepped through (a read inside a read's callback) is
    // prepared afresh for that use.
    QHash<QString, std::shared_ptr<Statement>> statements;
    ChangeWatch watch;
    int busyTimeoutMs = 5000;
    // A ReadSnapshot of its own is open: its COMMIT would hide a failed
    // write, so none is taken.
    bool snapshot = false;
    // The writes aside of this connection's file; made at the first.
    std::unique_ptr<AsideWriter> aside;
    Database::StatementWatch statementWatch;

    void finalizeAll()
    {
        for (const std::shared_ptr<Statement>& statement : std::as_const(statements)) {
            sqlite3_finalize(statement->handle);
            statement->handle = nullptr;
        }
        statements.clear();
    }
};

// One statement in use: taken from the kept ones (or prepared), bound,
// stepped, and reset for the next use when the lease ends.
class Database::Lease {
public:
    Lease(Database& db, const QString& sql, const QVariantList& params);
    ~Lease() { release(); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    sqlite3_stmt* handle() const { return m_statement->handle; }
    // Steps once: true for a row, false when the statement is done.
    bool step();
    std::shared_ptr<const Record::Columns> columns();

private:
    void release();

    Database& m_db;
    sqlite3* m_connection;
    std::shared_ptr<State::Statement> m_statement;
    bool m_own = false;
    bool m_stepped = false;
};

Database::Lease::Lease(Database& db, const QString& sql, const QVariantList& params)
    : m_db(db)
    , m_connection(db.connection())
{
    State& state = *db.m_state;
    if (state.statementWatch)
        state.statementWatch(sql, params);
    const auto found = state.statements.constFind(sql);
    if (found != state.statements.constEnd() && !(*found)->busy) {
        m_statement = *found;
    } else {
        auto statement = std::make_shared<State::Statement>();
        const QByteArray text = sql.toUtf8();
        const char* tail = nullptr;
        state.watch.preparing = &statement->effects;
        const int rc =
            sqlite3_prepare_v3(m_connection, text.constData(), static_cast<int>(text.size()),
                               SQLITE_PREPARE_PERSISTENT, &statement->handle, &tail);
        state.watch.preparing = nullptr;
        if (rc != SQLITE_OK) {
            sqlite3_finalize(statement->handle);
            Fail(rc, EngineText(m_connection, rc));
        }
        if (tail && !QByteArrayView(tail).trimmed().isEmpty()) {
            sqlite3_finalize(statement->handle);
            throw DataError(SQLITE_MISUSE, kEngineSource,
                            u"Unable to execute multiple statements at a time"_s);
        }
        if (found == state.statements.constEnd()) {
            if (state.statements.size() >= kMostStatements) {
                // Texts built from data (views, filters) are many; the kept
                // ones start afresh.
                for (auto it = state.statements.begin(); it != state.statements.end();) {
                    if ((*it)->busy) {
                        ++it;
                        continue;
                    }
                    sqlite3_finalize((*it)->handle);
                    (*it)->handle = nullptr;
                    it = state.statements.erase(it);
                }
            }
            state.statements.insert(sql, statement);
        } else {
            m_own = true;
        }
        m_statement = std::move(statement);
    }
    m_statement->busy = true;
    m_db.asideWaitBefore(m_statement->effects.touched);

    sqlite3_stmt* st = m_statement->handle;
    if (state.snapshot && st && !sqlite3_stmt_readonly(st)) {
        release();
        SnapshotWriteRefuse();
    }
    const int expected = st ? sqlite3_bind_parameter_count(st) : 0;
    if (params.size() != expected) {
        release();
        throw DataError(SQLITE_RANGE, kEngineSource, u"Parameter count mismatch"_s);
    }
    for (int i = 0; i < expected; ++i) {
        int rc = SQLITE_OK;
        try {
            rc = Bind(st, i + 1, params[i]);
        } catch (...) {
            release();
            throw;
        }
        if (rc != SQLITE_OK) {
            const QString text = EngineText(m_connection, rc);
            release();
            Fail(rc, text);
        }
    }
}

void Database::Lease::release()
{
    if (!m_statement)
        return;
    if (sqlite3_stmt* st = m_statement->handle) {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (m_own) {
            sqlite3_finalize(st);
            m_statement->handle = nullptr;
        }
    }
    m_statement->busy = false;
    m_statement.reset();
}

bool Database::Lease::step()
{
    sqlite3_stmt* st = m_statement->handle;
    if (!st)
        return false;
    // A re-prepare within the step tells the authorizer what the statement
    // now does; those effects replace the ones of the first prepare.
    ChangeWatch& watch = m_db.m_state->watch;
    Effects reprepared;
    watch.preparing = &reprepared;
    const int rc = sqlite3_step(st);
    watch.preparing = nullptr;
    if (reprepared.told)
        m_statement->effects = std::move(reprepared);
    if (!m_stepped) {
        m_stepped = true;
        // Whatever came of it: a failed write may have changed part of a table.
        m_db.m_state->watch.written(m_statement->effects);
    }
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    Fail(rc, EngineText(m_connection, rc));
}

std::shared_ptr<const Record::Columns> Database::Lease::columns()
{
    // The names are compared whenever SQLite has prepared the statement again
    // for a changed schema, so a statement whose columns follow the schema
    // ("SELECT *") never answers with an older list.
    State::Statement& statement = *m_statement;
    const int reprepared = sqlite3_stmt_status(statement.handle, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (statement.columns && statement.reprepared == reprepared)
        return statement.columns;
    statement.reprepared = reprepared;
    const int n = sqlite3_column_count(statement.handle);
    bool same = statement.columns && static_cast<int>(statement.names.size()) == n;
    for (int i = 0; same && i < n; ++i)
        same = statement.names[static_cast<size_t>(i)] ==
               QByteArrayView(sqlite3_column_name(statement.handle, i));
    if (same)
        return statement.columns;
    auto columns = std::make_shared<Record::Columns>();
    statement.names.clear();
    for (int i = 0; i < n; ++i) {
        const char* raw = sqlite3_column_name(statement.handle, i);
        statement.names.emplace_back(raw);
        const QString name = QString::fromUtf8(raw);
        columns->names << name;
        // Where a result names a column twice, the first one answers.
        columns->index.insert(name.toLower(), columns->index.value(name.toLower(), i));
        columns->exact.insert(name, columns->index.value(name.toLower()));
    }
    statement.columns = columns;
    return columns;
}

int RowView::count() const
{
    return sqlite3_column_count(m_statement);
}

RowView::Kind RowView::kind(int i) const
{
    switch (sqlite3_column_type(m_statement, i)) {
    case SQLITE_INTEGER:
        return Kind::Integer;
    case SQLITE_FLOAT:
        return Kind::Real;
    case SQLITE_TEXT:
        return Kind::Text;
    case SQLITE_BLOB:
        return Kind::Blob;
    default:
        return Kind::Null;
    }
}

qint64 RowView::integer(int i) const
{
    return sqlite3_column_int64(m_statement, i);
}

double RowView::real(int i) const
{
    return sqlite3_column_double(m_statement, i);
}

QByteArrayView RowView::utf8(int i) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, i));
    return QByteArrayView(text, sqlite3_column_bytes(m_statement, i));
}

QString RowView::text(int i) const
{
    switch (kind(i)) {
    case Kind::Null:
        return QString();
    case Kind::Integer:
        return QString::number(integer(i));
    case Kind::Real:
        return QVariant(real(i)).toString();
    case Kind::Text:
        break;
    case Kind::Blob: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement, i));
        return QString::fromUtf8(bytes, sqlite3_column_bytes(m_statement, i));
    }
    }
    const QByteArrayView bytes = utf8(i);
    return QString::fromUtf8(bytes.data(), bytes.size());
}

RowView::Field RowView::field(int i) const
{
    // One call finds the column; the value's own accessors then cost
    // little. The connection serves one thread, so the value may be read.
    sqlite3_value* value = sqlite3_column_value(m_statement, i);
    Field f;
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        f.kind = Kind::Integer;
        f.integer = sqlite3_value_int64(value);
        break;
    case SQLITE_FLOAT:
        f.kind = Kind::Real;
        f.real = sqlite3_value_double(value);
        break;
    case SQLITE_TEXT:
        f.kind = Kind::Text;
        f.utf8 = QByteArrayView(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                                sqlite3_value_bytes(value));
        break;
    case SQLITE_BLOB:
        f.kind = Kind::Blob;
        f.utf8 = QByteArrayView(static_cast<const char*>(sqlite3_value_blob(value)),
                                sqlite3_value_bytes(value));
        break;
    default:
        break;
    }
    return f;
}

QVariant RowView::value(int i) const
{
    switch (kind(i)) {
    case Kind::Null:
        // As a text column that holds nothing: null, and of the text type.
        return QVariant(QMetaType::fromType<QString>());
    case Kind::Integer:
        return QVariant(static_cast<qlonglong>(integer(i)));
    case Kind::Real:
        return QVariant(real(i));
    case Kind::Text:
        return text(i);
    case Kind::Blob:
        break;
    }
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement, i));
    return QByteArray(bytes, sqlite3_column_bytes(m_statement, i));
}

Database::Database()
    : m_state(std::make_unique<State>())
{}

Database::~Database()
{
    close();
}

namespace {

// The most the connection's page cache holds, KiB. SQLite's own default
// (2 MiB) cannot hold the expense ledger of a racer's years and its date
// index, which are read in date order, so every open of the ledger read its
// pages from the kernel again. The cache fills only as pages are read: a
// small file costs what it holds. No memory-mapped reads: a read error on a
// mapped file (a drive pulled out) ends the program with a signal instead of
// a message.
constexpr int kPageCacheKiB = 8 * 1024;

// Runs one statement of the open's probe; the engine's code, SQLITE_OK for
// success. value receives the first column of a row.
int Probe(sqlite3* handle, const char* sql, qint64* value = nullptr)
{
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW && value)
            *value = sqlite3_column_int64(statement, 0);
        if (rc == SQLITE_ROW || rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

} // namespace

void Database::open(QString path, int busyTimeoutMs, Use use)
{
    // The writes aside go to the file they were asked for.
    asideFinish();
    const QFileInfo info(path);
    const QString native = QDir::toNativeSeparators(path);
    if (path.isEmpty() || !info.exists())
        throw DataError(kErrCantOpen, kDataSource, u"Could not find file '%1'."_s.arg(native));
    if (!info.isFile())
        throw DataError(kErrCantOpen, kDataSource, u"'%1' is not a file."_s.arg(native));

    // Without SQLITE_OPEN_CREATE: the file that is there, never a new one.
    // The connection serves one thread: SQLITE_OPEN_NOMUTEX, no mutex around
    // each call.
    sqlite3* handle = nullptr;
    const QByteArray file = QFile::encodeName(info.absoluteFilePath());
    const int access = use == Use::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    int rc = sqlite3_open_v2(file.constData(), &handle,
                             access | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
    std::optional<DataError> error;
    if (rc != SQLITE_OK) {
        error = OpenFailure(rc, path, EngineText(handle, rc), false);
    } else {
        sqlite3_extended_result_codes(handle, 1);
        sqlite3_busy_timeout(handle, busyTimeoutMs);
        // The page cache of kPageCacheKiB, and no mapped reads whatever the
        // library was built with.
        Probe(handle,
              QByteArray("PRAGMA cache_size = -" + QByteArray::number(kPageCacheKiB)).constData());
        Probe(handle, "PRAGMA mmap_size = 0");
        // A file that is not a database, a damaged one or one that another
        // program holds fails on its first read. SQLite opens a
        // write-protected file, or one in a folder that takes no new files,
        // without a word: only a real write shows it. The write stores the
        // value that is there, and is rolled back.
        bool writing = false;
        qint64 version = 0;
        rc = Probe(handle, "SELECT count(*) FROM sqlite_schema");
        if (rc == SQLITE_OK && use == Use::ReadWrite)
            rc = Probe(handle, "BEGIN IMMEDIATE");
        if (rc == SQLITE_OK)
            rc = Probe(handle, "PRAGMA user_version", &version);
        if (rc == SQLITE_OK && use == Use::ReadWrite) {
            writing = true;
            rc = Probe(
                handle,
                QByteArray("PRAGMA user_version = " + QByteArray::number(version)).constData());
        }
        if (rc != SQLITE_OK)
            error = OpenFailure(sqlite3_extended_errcode(handle), path, EngineText(handle, rc),
                                writing);
        if (!sqlite3_get_autocommit(handle))
            Probe(handle, "ROLLBACK");
    }
    if (error) {
        sqlite3_close_v2(handle);
        throw *error;
    }

    // The new file replaces the old one only once it is known to work.
    close();
    m_handle = handle;
    m_path = path;
    m_depth = 0;
    m_state->busyTimeoutMs = busyTimeoutMs;
    sqlite3_set_authorizer(m_handle, Authorize, &m_state->watch);
    sqlite3_rollback_hook(m_handle, RolledBack, &m_state->watch);
}

int Database::busyTimeoutMs() const
{
    return m_state->busyTimeoutMs;
}

void Database::setBusyTimeout(int ms)
{
    m_state->busyTimeoutMs = ms;
    if (m_handle)
        sqlite3_busy_timeout(m_handle, ms);
}

void Database::close()
{
    asideFinish();
    m_state->finalizeAll();
    m_state->watch.forget();
    m_state->watch.writtenAt.clear();
    m_state->watch.dataVersion = -1;
    if (!m_handle)
        return;
    // sqlite3_close_v2: a statement still stepped through (a close inside a
    // read) keeps the connection as a zombie until it is finalized.
    sqlite3_close_v2(m_handle);
    m_handle = nullptr;
    m_path.clear();
    m_depth = 0;
    m_state->snapshot = false;
}

sqlite3* Database::connection()
{
    if (!m_handle)
        throw DataError(kErrCantOpen, kDataSource, u"No database is open."_s);
    return m_handle;
}

int Database::exec(const QString& sql, const QVariantList& params)
{
    Lease lease(*this, sql, params);
    lease.step();
    return sqlite3_changes(m_handle);
}

qint64 Database::insert(const QString& sql, const QVariantList& params)
{
    Lease lease(*this, sql, params);
    lease.step();
    return sqlite3_last_insert_rowid(m_handle);
}

void Database::forEachRow(const QString& sql, const QVariantList& params,
                          const std::function<void(const RowView&)>& each)
{
    Lease lease(*this, sql, params);
    const RowView row(lease.handle());
    while (lease.step())
        each(row);
}

namespace {

Record RecordOf(const std::shared_ptr<const Record::Columns>& columns, const RowView& row)
{
    const int n = static_cast<int>(columns->names.size());
    QVariantList values;
    values.reserve(n);
    QHash<int, QByteArray> textBytes;
    for (int i = 0; i < n; ++i) {
        // One look at each value, taken as RowView::value takes it.
        const RowView::Field field = row.field(i);
        switch (field.kind) {
        case RowView::Kind::Null:
            values << QVariant(QMetaType::fromType<QString>());
            break;
        case RowView::Kind::Integer:
            values << QVariant(static_cast<qlonglong>(field.integer));
            break;
        case RowView::Kind::Real:
            values << QVariant(field.real);
            break;
        case RowView::Kind::Text:
            values << QString::fromUtf8(field.utf8);
            // Bytes that are not UTF-8 read as U+FFFD; only those are kept aside.
            if (!field.utf8.isValidUtf8())
                textBytes.insert(i, field.utf8.toByteArray());
            break;
        case RowView::Kind::Blob:
            values << row.value(i);
            break;
        }
    }
    return Record(columns, std::move(values), std::move(textBytes));
}

} // namespace

void Database::forEach(const QString& sql, const QVariantList& params,
                       const std::function<void(const Record&)>& each)
{
    Lease lease(*this, sql, params);
    const RowView row(lease.handle());
    std::shared_ptr<const Record::Columns> columns;
    while (lease.step()) {
        if (!columns)
            columns = lease.columns();
        each(RecordOf(columns, row));
    }
}

RecordSet Database::query(const QString& sql, const QVariantList& params)
{
    RecordSet rows;
    forEach(sql, params, [&rows](const Record& r) { rows.push_back(r); });
    return rows;
}

std::optional<Record> Database::first(const QString& sql, const QVariantList& params)
{
    // Only the first row is read; the statement is reset with the lease.
    Lease lease(*this, sql, params);
    if (!lease.step())
        return std::nullopt;
    return RecordOf(lease.columns(), RowView(lease.handle()));
}

QVariant Database::scalar(const QString& sql, const QVariantList& params)
{
    Lease lease(*this, sql, params);
    if (!lease.step() || sqlite3_column_count(lease.handle()) == 0)
        return QVariant();
    return RowView(lease.handle()).value(0);
}

void Database::runScript(const QString& script)
{
    Transaction tx(*this);
    for (const QString& statement : SplitSqlScript(script))
        exec(statement);
    tx.commit();
}

void Database::forgetAll()
{
    m_state->watch.forget();
}

void Database::externalChangesCheck()
{
    // PRAGMA data_version changes only when another connection commits.
    const qint64 version = scalar(u"PRAGMA data_version"_s).toLongLong();
    ChangeWatch& watch = m_state->watch;
    if (watch.dataVersion != version) {
        // A write aside of our own forgot what it writes when it was asked
        // for; any other commit forgets everything. (Another program's commit
        // in the same moment as one of ours goes unseen: one program keeps
        // the file.)
        const bool ours = m_state->aside && m_state->aside->takeCommitted();
        if (!ours && watch.dataVersion >= 0)
            forgetAll();
        watch.dataVersion = version;
    }
}

void Database::writeAside(const QStringList& tables, std::function<void(Database&)> write,
                          QObject* context, std::function<void(const DataError&)> failed,
                          AsideKind kind)
{
    connection();
    if (!m_state->aside)
        m_state->aside = std::make_unique<AsideWriter>(m_path, m_state->busyTimeoutMs);
    AsideWriter::Job job;
    for (const QString& table : tables)
        job.tables.push_back(AsciiLower(table).toUtf8());
    // What was kept of the tables is read again, after the write.
    Effects effects;
    effects.tables = job.tables;
    m_state->watch.written(effects);
    job.write = std::move(write);
    job.context = context;
    job.bound = context != nullptr;
    job.failed = std::move(failed);
    job.kind = std::move(kind.name);
    job.held = std::move(kind.held);
    m_state->aside->post(std::move(job));
}

void Database::asideWait()
{
    if (m_state->aside)
        m_state->aside->wait();
}

void Database::setStatementWatch(StatementWatch watch)
{
    m_state->statementWatch = std::move(watch);
}

namespace {

// Holding the file, a connection would wait for a write that waits for it:
// its reads see the file as its transaction found it.
bool HoldsTheFile(sqlite3* handle)
{
    return sqlite3_txn_state(handle, nullptr) != SQLITE_TXN_NONE;
}

} // namespace

void Database::asideWaitBefore(const std::vector<QByteArray>& tables)
{
    AsideWriter* aside = m_state->aside.get();
    if (aside && m_handle && !HoldsTheFile(m_handle) && aside->pending(tables))
        aside->wait();
}

void Database::asideWaitBeforeAny()
{
    AsideWriter* aside = m_state->aside.get();
    if (aside && m_handle && !HoldsTheFile(m_handle) && aside->pending())
        aside->wait();
}

void Database::asideFinish()
{
    // A failure told here may lead to another write aside: that one is
    // finished too.
    while (m_state->aside) {
        const std::unique_ptr<AsideWriter> aside = std::move(m_state->aside);
        aside->finish();
    }
}

std::shared_ptr<const void>
Database::cachedValue(const QString& key,
                      const std::function<std::shared_ptr<const void>(QStringList& tables)>& read)
{
    connection();
    externalChangesCheck();
    ChangeWatch& state = m_state->watch;
    const auto found = state.kept.constFind(key);
    if (found != state.kept.constEnd() && found->readAt > state.forgottenAt) {
        bool current = true;
        for (const QByteArray& table : found->tables)
            current = current && state.writtenAt.value(table, 0) < found->readAt;
        if (current)
            return found->value;
    }
    ChangeWatch::Kept kept;
    kept.readAt = ++state.clock;
    QStringList tables;
    kept.value = read(tables);
    for (const QString& table : tables)
        kept.tables.push_back(AsciiLower(table).toUtf8());
    // A change during the read (the rollback hook fired) leaves the value unkept, and so
    // does a write aside still to come: a read that holds the file does not
    // wait for it.
    if (kept.readAt > state.forgottenAt &&
        !(m_state->aside && m_state->aside->pending(kept.tables)))
        state.kept.insert(key, kept);
    return kept.value;
}

namespace {

// The tables of the schema: each name by its lower-case form, in the order
// they were made.
struct TableNames {
    QStringList names;
    QHash<QString, QString> byLower;
};

std::shared_ptr<const TableNames> TableNamesRead(Database& db)
{
    return db.cached<TableNames>(u"tables"_s, {}, std::function<TableNames()>([&db] {
                                     TableNames tables;
                                     db.forEachRow(u"SELECT name FROM sqlite_schema WHERE type = "
                                                   "'table' AND name NOT LIKE 'sqlite\\_%' "
                                                   "ESCAPE '\\' ORDER BY rowid"_s,
                                                   {}, [&tables](const RowView& r) {
                                                       const QString name = r.text(0);
                                                       tables.names << name;
                                                       tables.byLower.insert(AsciiLower(name),
                                                                             name);
                                                   });
                                     return tables;
                                 }));
}

} // namespace

QStringList Database::tables()
{
    return TableNamesRead(*this)->names;
}

std::optional<QString> Database::tableName(const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    const auto all = TableNamesRead(*this);
    const auto found = all->byLower.constFind(AsciiLower(name));
    if (found == all->byLower.constEnd())
        return std::nullopt;
    return *found;
}

QStringList Database::columns(const QString& table)
{
    return *cached<QStringList>(
        u"columns|"_s + AsciiLower(table), {}, std::function<QStringList()>([this, &table] {
            QStringList names;
            forEachRow(u"SELECT name FROM pragma_table_info(?) "
                       "ORDER BY cid"_s,
                       {table}, [&names](const RowView& r) { names << r.text(0); });
            return names;
        }));
}

std::vector<ColumnInfo> Database::columnInfo(const QString& table)
{
    std::vector<ColumnInfo> columns;
    const auto name = tableName(table);
    if (!name)
        return columns;
    // The collation is not in the pragma; SQLite gives it to its C callers.
    sqlite3* handle = connection();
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
                if (sqlite3_table_column_metadata(
                        handle, "main", tableUtf8.constData(), column.name.toUtf8().constData(),
                        nullptr, &collation, nullptr, nullptr, &autoIncrement) == SQLITE_OK) {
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
    if (column.isEmpty())
        return std::nullopt;
    const QString wanted = AsciiLower(column);
    for (const QString& name : columns(table))
        if (AsciiLower(name) == wanted)
            return name;
    return std::nullopt;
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

void Database::backupTo(const QString& path)
{
    sqlite3* source = connection();
    asideWaitBeforeAny();
    sqlite3* target = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &target,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX |
                                 SQLITE_OPEN_EXRESCODE,
                             nullptr);
    const auto failure = [&target](int code) {
        const DataError error(code, kEngineSource, EngineText(target, code));
        sqlite3_close_v2(target);
        return error;
    };
    if (rc != SQLITE_OK)
        throw failure(rc);
    sqlite3_extended_result_codes(target, 1);
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup)
        throw failure(sqlite3_extended_errcode(target));
    // SQLITE_BUSY or SQLITE_LOCKED: another program's write holds the
    // pages back for a moment; wait as the busy timeout would.
    constexpr int kWaitMs = 50;
    for (int waited = 0;; waited += kWaitMs) {
        rc = sqlite3_backup_step(backup, -1);
        if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || waited >= m_state->busyTimeoutMs)
            break;
        sqlite3_sleep(kWaitMs);
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw failure(rc);
    if ((rc = sqlite3_close(target)) != SQLITE_OK)
        throw failure(rc);
}

Transaction::Transaction(Database& db)
    : m_db(db)
    , m_level(db.m_depth + 1)
{
    if (m_db.m_state->snapshot)
        SnapshotWriteRefuse();
    // Writes keep the order they were asked in, aside or not.
    if (m_level == 1)
        m_db.asideWaitBeforeAny();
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
        // SQLite's automatic rollback (after SQLITE_FULL, SQLITE_IOERR,
        // SQLITE_NOMEM) has already ended the transaction.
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
    m_db.m_state->snapshot = true;
}

ReadSnapshot::~ReadSnapshot()
{
    if (!m_began)
        return;
    m_db.m_state->snapshot = false;
    try {
        // Only a SHARED lock to give up: nothing was written.
        m_db.exec(u"COMMIT"_s);
    } catch (const DataError&) {
        // SQLite's automatic rollback has already ended the transaction.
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
    return QString::fromLatin1(sqlite3_libversion());
}

std::optional<QString> DatabaseEngineProblem()
{
    if (sqlite3_libversion_number() < SQLITE_VERSION_NUMBER)
        return u"The SQLite library %1 is older than %2, which Tarmigo was built with."_s.arg(
            QString::fromLatin1(sqlite3_libversion()), QStringLiteral(SQLITE_VERSION));
    if (const int rc = sqlite3_initialize(); rc != SQLITE_OK)
        return u"The SQLite library could not start: %1."_s.arg(
            QString::fromUtf8(sqlite3_errstr(rc)));
    return std::nullopt;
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
