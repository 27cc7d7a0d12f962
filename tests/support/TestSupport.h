#pragma once

#include "data/Database.h"
#include "data/RunFilter.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

using Qt::Literals::StringLiterals::operator""_s;

// Shared set-up of the test programs.
namespace TestSupport {

// Points the per-user data folder at a fresh temporary folder, names the
// application and fixes the locale, as the program does at start. Call from
// initTestCase().
void InitEnvironment();

// The temporary folder that stands for the user's data folder.
QString DataHome();

// The template database the build made.
QString TemplateFile();

// A copy of the template at dir/name; returns its path.
QString CopyTemplate(const QString& dir, const QString& name = u"Tarmigo.mdb"_s);

// The template as the program brings it current on first start: upgraded
// once per test program, then only copied.
QString UpgradedTemplateFile();

// The database of one test function: a fresh copy of the template in the
// program's own place (DatabasePath()), opened as gDb. Make it in init() and
// drop it in cleanup(), so no test sees another's rows and the order of the
// tests never matters. Needs InitEnvironment() first.
class FreshDatabase {
public:
    enum class Schema {
        Current,  // upgraded, as the program runs on it
        Template, // the template as the build made it, before any upgrade
    };
    explicit FreshDatabase(Schema schema = Schema::Current);
    ~FreshDatabase();
    FreshDatabase(const FreshDatabase&) = delete;
    FreshDatabase& operator=(const FreshDatabase&) = delete;

    Database& db() { return gDb; }
    const QString& path() const { return m_path; }

private:
    QString m_path;
};

// Every table with its declared columns, one "table.column declaration" line
// each, and its indexes, "table index name (columns)", in name order: the
// schema as a text a review can read.
QString SchemaListing(Database& db);

// How SQLite would run the statement: the lines of EXPLAIN QUERY PLAN, one
// a line, such as "SEARCH tblRuns USING INDEX idxRunsCarDate (lCar_id=?)".
QString QueryPlan(Database& db, const QString& sql, const QVariantList& params = {});

// The schema and every row of every table, for before/after comparisons.
QString Dump(Database& db);

// Writes bytes into a text column of the row whose keyColumn is key, as a
// program that does not write UTF-8 would (a Windows code page).
void TextBytesStore(Database& db, const QString& table, const QString& column,
                    const QString& keyColumn, qint64 key, const QByteArray& bytes);

// A column's value as the file holds it, its kind and its bytes in hex
// ("text 436166E9"), for byte-for-byte checks.
QString StoredBytes(Database& db, const QString& table, const QString& column,
                    const QString& keyColumn, qint64 key);
// What StoredBytes gives for a text of these bytes.
QString StoredTextBytes(const QByteArray& bytes);

// The text of each page of a PDF file, as pdftotext reads it (its -layout
// form); empty when the file cannot be read.
QStringList PdfPageTexts(const QString& path);

// A run filter condition on a number column, compared exactly: what the
// filter window makes of "field op value".
FilterCondition NumberCondition(const QString& field, FilterOp op, double value);

} // namespace TestSupport
