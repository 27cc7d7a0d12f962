#pragma once

// The data layer speaks to SQLite through its own C API: one connection,
// statements prepared once and kept, values bound, never spliced into SQL.
//
// How the data layer fails. Every function takes the Database it works on;
// none reaches for gDb itself. Three kinds, one rule each:
//
// 1. Thrown: a failure of the database (the engine refused, the file is
//    locked, a name the schema lacks, a row's column that is not there) is a
//    DataError, which carries SQLite's extended result code. That is every
//    member of Database, Transaction and ReadSnapshot, and every read and
//    write built on them. Nothing is shown here: the window that started the
//    action catches it, its Transaction rolls back, and it reports
//    (ErrorMessage, DuplicateRecordCheck, ReportUnexpected in ui/common).
// 2. Reported: a few helpers tell the user of wrong arguments themselves,
//    through MsgShow, and give a harmless answer, because windows call them
//    that way: TableDelCheck (false), TableLookup (the empty text),
//    LookupParametersReport, CatalogueProblemsReport and the grid row texts
//    (GridRowTextBuild, GridRowCells). A database failure still throws.
// 3. Returned: what a caller decides how to show comes back as a value:
//    std::optional for "no such row or name" (first, tableName, RunNotes ...),
//    why a file cannot serve as a Tarmigo database (TarmigoFileProblem),
//    and the problems of a grid load (ViewResolve's problem, RunGridRead's
//    rowsFailure, catalogue problems and missing fields), which the window
//    reports once per session.

#include <QByteArrayView>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVariantList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

class QObject;
struct sqlite3;
struct sqlite3_stmt;

// The error of a database operation: a number, the component that raised it
// and a description. Engine errors carry SQLite's result code, except a
// broken unique key, which carries kErrDuplicateKey. Where the description
// says in a racer's words what went wrong, the engine's own text is kept as
// the detail.
class DataError : public std::exception {
public:
    DataError(int number, QString source, QString description, QString detail = QString());

    int number() const { return m_number; }
    const QString& source() const { return m_source; }
    const QString& description() const { return m_description; }
    const QString& detail() const { return m_detail; }
    bool isDuplicateKey() const;
    const char* what() const noexcept override { return m_what.constData(); }

private:
    int m_number;
    QString m_source;
    QString m_description;
    QString m_detail;
    QByteArray m_what;
};

constexpr int kErrDuplicateKey = 3022;
constexpr int kErrItemNotFound = 3265;
// SQLite's own result codes that the open reports.
constexpr int kErrBusy = 5;
constexpr int kErrReadOnly = 8;
constexpr int kErrCantOpen = 14;
constexpr int kErrNotADatabase = 26;
constexpr int kErrCorrupt = 11;
constexpr int kErrDiskFull = 13;
// A value its column cannot take (SQLite's "datatype mismatch").
constexpr int kErrBadNumber = 20;

// The sources of errors: SQLite itself, or the program's own data layer.
extern const QString kEngineSource;
extern const QString kDataSource;

// A stored text exactly as the file holds it, for one that is not UTF-8 (a
// file made elsewhere, in its own code page): a QString cannot hold such
// bytes. Bound, it is written back byte for byte, as a text.
struct TextBytes {
    QByteArray bytes;
};

// One row of a result: values by position or by column name (names compare
// without case). A Null column reads as a null QVariant; the typed getters
// read a column as the program stores it and say what Null gives.
class Record {
public:
    struct Columns {
        QStringList names;
        QHash<QString, int> index; // lower-case name -> position
        QHash<QString, int> exact; // name as the result spells it -> position
        int indexOf(const QString& name) const;
    };

    Record() = default;
    // textBytes: the bytes of the texts among values that are not UTF-8, by
    // position.
    Record(std::shared_ptr<const Columns> columns, QVariantList values,
           QHash<int, QByteArray> textBytes = {});

    int count() const { return static_cast<int>(m_values.size()); }
    QString name(int i) const { return m_columns ? m_columns->names.value(i) : QString(); }
    bool has(const QString& name) const { return m_columns && m_columns->indexOf(name) >= 0; }
    QVariant value(int i) const { return m_values.value(i); }
    // A column the row does not have is a programming fault: DataError.
    QVariant value(const QString& name) const;
    bool isNull(const QString& name) const { return value(name).isNull(); }
    // The value as the file holds it, to be written back unchanged: value(),
    // except a text that is not UTF-8, which comes as TextBytes.
    QVariant stored(int i) const;
    QVariant stored(const QString& name) const;

    // Typed reads of a column. A column the row does not have throws, as value() does.
    // Text: Null gives the empty text.
    QString text(const QString& name) const;
    // A number (a text column read strictly, blanks around allowed); none for
    // Null or a value that is no number.
    std::optional<double> number(const QString& name) const;
    // Yes/no: any non-zero value is yes; Null is no.
    bool yesNo(const QString& name) const;
    // A date (stored "yyyy-mm-dd", a time after it ignored); none for Null or
    // a value that is no date.
    std::optional<QDate> date(const QString& name) const;
    // A time of day (stored "hh:mm:ss", a date before it ignored); none for
    // Null or a value that is no time.
    std::optional<QTime> time(const QString& name) const;
    // A key or count: a whole number, stored as a number or as its text;
    // 0, which no record has, for Null or anything else.
    qint64 key(const QString& name) const;

private:
    std::shared_ptr<const Columns> m_columns;
    QVariantList m_values;
    QHash<int, QByteArray> m_textBytes;
};

using RecordSet = std::vector<Record>;

// A column as the engine reports it: PRAGMA table_xinfo, and the collation
// SQLite keeps for it.
struct ColumnInfo {
    QString name;
    QString type;      // the declared type: "TEXT", "INTEGER", "REAL", or empty
    QString collation; // "BINARY" unless declared otherwise
    bool notNull = false;
    QString defaultValue; // the DEFAULT expression as written; null for none
    bool primaryKey = false;
    bool autoIncrement = false;
};

// One row of a result as the statement holds it, read in place: values by
// position in the type SQLite keeps them in, with no QVariant per value.
// The bulk reads (grids, the ledger) take rows this way. Valid only inside
// the call that hands it out.
class RowView {
public:
    enum class Kind { Null, Integer, Real, Text, Blob };

    int count() const;
    Kind kind(int i) const;
    bool isNull(int i) const { return kind(i) == Kind::Null; }
    // A whole number or a real one as SQLite reads it; only for those kinds.
    qint64 integer(int i) const;
    double real(int i) const;
    // A text's UTF-8 bytes, valid until the next row; only for a text.
    QByteArrayView utf8(int i) const;
    // Any value as a text (a number in SQLite's own form); Null gives the
    // empty text.
    QString text(int i) const;
    // The value as Record holds it.
    QVariant value(int i) const;

    // A value's kind and content from one look at the column, for reads
    // that take every value of many rows.
    struct Field {
        Kind kind = Kind::Null;
        qint64 integer = 0;
        double real = 0;
        QByteArrayView utf8; // a text's (or a blob's) bytes, valid until the next row
    };
    Field field(int i) const;

private:
    friend class Database;
    explicit RowView(sqlite3_stmt* statement)
        : m_statement(statement)
    {}
    sqlite3_stmt* m_statement;
};

// The one connection of the program to its database file. Every statement
// takes its values as bound parameters; every failure is thrown as DataError.
class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing database file for reading and writing, never
    // creating one, and probes it at once: a missing file, a file that is not
    // a database, a damaged, a locked or a read-only one (the file or its
    // folder) fails here, said in a racer's words with the path. Opened to
    // read only, it is probed with a read alone, so that it opens while
    // another program is writing.
    enum class Use { ReadWrite, ReadOnly };
    void open(QString path, int busyTimeoutMs = 5000, Use use = Use::ReadWrite);
    void close();
    bool isOpen() const { return m_handle != nullptr; }
    const QString& path() const { return m_path; }
    // How long a statement waits for another program's lock on the file.
    int busyTimeoutMs() const;
    void setBusyTimeout(int ms);

    // Runs one statement; returns the number of rows it changed.
    int exec(const QString& sql, const QVariantList& params = {});
    // Runs an INSERT; returns the key the database gave the new row.
    qint64 insert(const QString& sql, const QVariantList& params = {});
    RecordSet query(const QString& sql, const QVariantList& params = {});
    // Calls each for every row without keeping them all.
    void forEach(const QString& sql, const QVariantList& params,
                 const std::function<void(const Record&)>& each);
    // The same, each row read in place (RowView): for long results.
    void forEachRow(const QString& sql, const QVariantList& params,
                    const std::function<void(const RowView&)>& each);
    std::optional<Record> first(const QString& sql, const QVariantList& params = {});
    // First column of the first row; an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Runs a script of statements separated by semicolons, in one transaction.
    void runScript(const QString& script);

    // Schema probes; names compare without case. Each is read once and kept
    // until the schema changes.
    QStringList tables();
    std::optional<QString> tableName(const QString& name);
    QStringList columns(const QString& table);
    // The columns of a table with their declarations, in their order; a
    // missing table gives none.
    std::vector<ColumnInfo> columnInfo(const QString& table);
    std::optional<QString> columnName(const QString& table, const QString& column);
    // The schema's spelling of a name; a name it lacks is an item-not-found error.
    QString requireTable(const QString& table);
    QString requireColumn(const QString& table, const QString& column);

    // A value read from the named tables (and the schema), kept under the
    // key until one of those tables is written, the schema changes, a
    // transaction rolls back, another program commits to the file or the
    // database is opened again; then `read` runs again. A read that throws
    // keeps nothing.
    template<typename T>
    std::shared_ptr<const T> cached(const QString& key, const QStringList& tables,
                                    const std::function<T()>& read)
    {
        return cached<T>(key, std::function<T(QStringList&)>([&](QStringList& dependsOn) {
                             dependsOn << tables;
                             return read();
                         }));
    }
    // The same for a read that names the tables it reads as it goes.
    template<typename T>
    std::shared_ptr<const T> cached(const QString& key,
                                    const std::function<T(QStringList& tables)>& read)
    {
        const auto value = cachedValue(QLatin1StringView(typeid(T).name()) + u'|' + key,
                                       [&read](QStringList& tables) -> std::shared_ptr<const void> {
                                           return std::make_shared<const T>(read(tables));
                                       });
        return std::static_pointer_cast<const T>(value);
    }

    // Writes a consistent copy of the database into the (empty or new) file
    // at path by SQLite's online backup, page by page, while the program
    // keeps its connection.
    void backupTo(const QString& path);

    int transactionDepth() const { return m_depth; }

    // A small write whose loss in a power cut costs nothing but itself, such
    // as a choice kept for the next start: done off the calling thread, on a
    // connection of its own, in the order asked, each in a transaction of
    // its own with the file's full sync, so the caller never waits for the
    // disk. Until it is done this connection waits for it before a statement
    // that reads or writes one of `tables` (a transaction of this connection
    // that already holds the file sees the file as it was), and before a
    // transaction, a backup, an open and a close. A failure goes to `failed`
    // on the thread that uses this connection, through its event loop, while
    // `context` lives (always, without a context); one not told yet when
    // this connection closes or opens another file is told before close()
    // or open() goes on.
    //
    // A write of a kind takes the place of one of its kind that has not
    // begun, and the failure of one under way is then not told: a newer
    // choice replaces an older one. `held` is asked on the writing thread
    // after a write of the kind failed, with a connection of its own opened
    // to read the file: whether the file holds already what the write was to
    // make (a choice taken back), so that nothing was lost and nothing is
    // told. When this connection closes, the writes still to come wait for
    // the file together no longer than one would.
    struct AsideKind {
        QString name;
        std::function<bool(Database&)> held;
    };
    void writeAside(const QStringList& tables, std::function<void(Database&)> write,
                    QObject* context, std::function<void(const DataError&)> failed,
                    AsideKind kind = {});
    // Returns once every write asked of writeAside is done.
    void asideWait();

    // Told of each statement of this connection as it runs, with its
    // values: the benchmarks time SQLite's own read of what a command ran.
    using StatementWatch = std::function<void(const QString& sql, const QVariantList& params)>;
    void setStatementWatch(StatementWatch watch);

private:
    friend class Transaction;
    friend class ReadSnapshot;
    struct State;
    class Lease;

    sqlite3* connection();
    std::shared_ptr<const void>
    cachedValue(const QString& key,
                const std::function<std::shared_ptr<const void>(QStringList& tables)>& read);
    // A change that no table's mark can follow: every kept value goes.
    void forgetAll();
    // Another connection's commit since the last look forgets everything,
    // unless it was one of this connection's writes aside.
    void externalChangesCheck();
    // Waits until the writes aside to any of the tables are done, unless
    // this connection holds the file: a statement must see them.
    void asideWaitBefore(const std::vector<QByteArray>& tables);
    // The same for the writes aside to any table, before what may see or
    // write any of them (a transaction, a backup).
    void asideWaitBeforeAny();
    // Lets every write aside end and tells its failures (writeAside), before
    // the connection closes or opens another file.
    void asideFinish();

    sqlite3* m_handle = nullptr;
    std::unique_ptr<State> m_state;
    QString m_path;
    int m_depth = 0;
};

// One unit of work: rolled back unless committed. Nested units become
// savepoints of the outer transaction.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& m_db;
    int m_level;
    bool m_done = false;
};

// Several reads that must see one state of the file, such as the catalogue,
// the look-ups and the runs of one grid load; SQLite's SHARED lock is taken
// once, not per statement. Inside a transaction it adds nothing. Only for
// reads: a Transaction or a statement that writes inside a snapshot of its
// own throws, since the snapshot's end could not report a failed COMMIT.
class ReadSnapshot {
public:
    explicit ReadSnapshot(Database& db);
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    Database& m_db;
    bool m_began = false;
};

// The open database of the program.
extern Database gDb;

// A table or column name quoted for SQL. Only names checked against the
// schema, or the program's own, ever reach it.
QString SqlName(const QString& name);

// Names quoted and joined by ", " for a select list or a column list.
QString SqlColumnList(const QStringList& names);

// What an engine error means for the user, in a few words ("the disk is
// full"); empty for an error that has no plainer words. Keyed by SQLite's
// result code (its extended codes fall under their primary one).
QString EngineProblemWords(int number);
// What the user can do about it, one sentence ("Make room on the disk, then
// try again."); empty where EngineProblemWords is.
QString EngineProblemRemedy(int number);

// The version of the database engine, for the system information: asked of
// the database when it is open, else of the library itself.
QString SqliteVersion(Database& db);

// Why the database engine cannot serve, in a racer's words; none when it
// can. The SQLite library found at run time must start and be no older than
// the one the program was built with.
std::optional<QString> DatabaseEngineProblem();

// Yes/no values are stored as -1 and 0; any non-zero value reads as yes.
inline int SqlYesNo(bool yes)
{
    return yes ? -1 : 0;
}
bool ReadYesNo(const QVariant& value);
// A whole number stored as a number or as its text; none for Null, a
// fraction or anything else.
std::optional<qint64> ReadKey(const QVariant& value);

// The Null value of the look-ups and the record helpers, as opposed to an
// invalid QVariant, which stands for a value never assigned.
QVariant NullValue();

// The statements of a script, split at semicolons outside quotes and comments.
QStringList SplitSqlScript(const QString& script);
