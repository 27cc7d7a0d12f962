/*
 * Keeps each user view as a pair: a row of tblViews and the layout table it names, whose rows
 * point into the column catalogue by lLVC_id. ViewSave and ViewDelete do their checks and writes
 * inside one Transaction and commit as the last step, so a refusal midway leaves row and table in
 * step. Both take a table for the view's own only when IsCustomViewTable accepts its name and
 * TableNamedByView finds no other row with it. ViewLayoutItems reads a layout back, joined to the
 * catalogue for the field names.
 */
#include "data/Views.h"

#include "data/ColumnCatalogue.h"
#include "data/ToolbarLists.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

const QString kCustomPrefix = u"tblCustomView"_s;
// At most five digits, which the pattern in IsCustomViewTable must admit: a table it did not match
// would be neither rebuilt nor dropped.
constexpr int kMostCustomTables = 32767;

[[noreturn]] void Refuse(int number, const QString& description)
{
    throw DataError(number, kDataSource, description);
}

struct ViewRow {
    QString name;
    QString table;
    bool readOnly = false;
};

std::optional<ViewRow> ViewRowRead(Database& db, qint64 viewId)
{
    const auto row = db.first(
        u"SELECT sView_desc, sTable_nm, bReadOnlyView_fl FROM tblViews WHERE lView_id = ?"_s,
        {viewId});
    if (!row)
        return std::nullopt;
    return ViewRow{row->text(u"sView_desc"_s), row->text(u"sTable_nm"_s),
                   row->yesNo(u"bReadOnlyView_fl"_s)};
}

// ViewSave and ViewDelete pass the view's own key to ask about the others; CustomViewTableName
// passes 0, the key ViewSave keeps for "not saved yet".
bool TableNamedByView(Database& db, const QString& table, qint64 exceptViewId)
{
    return db.scalar(u"SELECT count(*) FROM tblViews WHERE sTable_nm = ? AND lView_id <> ?"_s,
                     {table, exceptViewId})
               .toLongLong() > 0;
}

} // namespace

bool IsCustomViewTable(const QString& name)
{
    // Takes tblCustomView7 and TBLCUSTOMVIEW12, but not tblCustomView0 or tblCustomView07.
    static const QRegularExpression form(u"^tblCustomView[1-9][0-9]{0,4}$"_s,
                                         QRegularExpression::CaseInsensitiveOption);
    return form.match(name).hasMatch();
}

QString CustomViewTableName(Database& db)
{
    for (int n = 1; n <= kMostCustomTables; ++n) {
        const QString name = kCustomPrefix + QString::number(n);
        // A row may name a table that does not exist. Its number counts as taken too, or two views
        // would end up sharing one layout. Gaps are filled: with 1 and 3 taken, the answer is 2.
        if (!db.tableName(name) && !TableNamedByView(db, name, 0))
            return name;
    }
    Refuse(kErrItemNotFound, u"Every custom view table name is taken."_s);
}

std::vector<LayoutItem> ViewLayoutItems(Database& db, const QString& layoutTable,
                                        const QString& listKey)
{
    // Table and column names cannot be bound as values, so the names looked up in the schema go
    // into the SQL text, quoted by SqlName.
    const QString t = db.requireTable(layoutTable);
    std::vector<LayoutItem> items;
    const auto add = [&items](const Record& r) {
        items.push_back({r.key(u"lLVC_id"_s), r.text(u"sColumnHeader"_s), r.text(u"sFieldName"_s)});
    };
    if (t.compare(kCatalogueTable, Qt::CaseInsensitive) == 0) {
        db.forEach(u"SELECT lLVC_id, sColumnHeader, sFieldName FROM tblListViewColumns "
                   "WHERE sView_id = ? ORDER BY lOrder, lLVC_id"_s,
                   {listKey}, add);
        return items;
    }
    QStringList c;
    // The order here fixes the placeholders below: %1 is the table, then %2 to %5 are these four
    // in turn.
    for (const char* column : {"lLVC_id", "lOrder", "sView_id", "sColumnHeader"})
        c << SqlName(db.requireColumn(t, QLatin1String(column)));
    const QString q = SqlName(t);
    // The inner join drops layout rows whose id the catalogue lacks. All names go in with a single
    // arg call, so a percent sign inside one is not taken for a placeholder.
    db.forEach(u"SELECT %1.%2 AS lLVC_id, %1.%5 AS sColumnHeader, c.sFieldName AS sFieldName "
               "FROM %1 JOIN tblListViewColumns AS c ON c.lLVC_id = %1.%2 "
               "WHERE %1.%4 = ? ORDER BY %1.%3, %1.%2"_s.arg(q, c[0], c[1], c[2], c[3]),
               {listKey}, add);
    return items;
}

// When several rows match, the lowest key wins.
std::optional<qint64> ViewIdByName(Database& db, const QString& name)
{
    // Outer blanks ignored on both sides; NOCASE compares without case.
    const QVariant id = db.scalar(
        u"SELECT lView_id FROM tblViews WHERE trim(sView_desc) = ? COLLATE NOCASE ORDER BY lView_id"_s,
        {name.trimmed()});
    return ReadKey(id);
}

SavedView ViewSave(Database& db, qint64 viewId, const QString& name,
                   const std::vector<qint64>& columnIds, bool makeDefault)
{
    Transaction work(db);
    SavedView saved;
    if (viewId == 0) {
        if (name.trimmed().isEmpty())
            Refuse(kErrItemNotFound, u"A view needs a name."_s);
        if (ViewIdByName(db, name))
            Refuse(kErrDuplicateKey, u"A view named '%1' already exists."_s.arg(name.trimmed()));
        // Picked before the row is inserted, since the row must already name its table; the table
        // itself is made further down.
        saved.table = CustomViewTableName(db);
        saved.id = db.insert(u"INSERT INTO tblViews (sView_desc, sTable_nm, bReadOnlyView_fl, "
                             "bDefault_fl) VALUES (?, ?, 0, 0)"_s,
                             {name, saved.table});
    } else {
        const std::optional<ViewRow> view = ViewRowRead(db, viewId);
        if (!view)
            Refuse(kErrItemNotFound, u"No view has the key %1."_s.arg(viewId));
        if (view->readOnly)
            Refuse(kErrReadOnly, u"The view '%1' came with the program and cannot be "
                                 "changed."_s.arg(view->name));
        saved.id = viewId;
        // A custom table of its own is rebuilt; anything else (the catalogue,
        // a delivered layout, a table another view shares) stays as it is.
        if (IsCustomViewTable(view->table) && !TableNamedByView(db, view->table, viewId)) {
            saved.table = view->table;
        } else {
            // If views 5 and 8 both name tblCustomView3, saving 5 moves it to a free table and 8
            // keeps its layout.
            saved.table = CustomViewTableName(db);
            db.exec(u"UPDATE tblViews SET sTable_nm = ? WHERE lView_id = ?"_s,
                    {saved.table, viewId});
        }
    }

    const QString t = SqlName(saved.table);
    // True only when a view's own table is rebuilt; a newly picked name has no table yet. SQLite
    // undoes DROP and CREATE with the transaction, so the old layout survives a later failure.
    if (db.tableName(saved.table))
        db.exec(u"DROP TABLE %1"_s.arg(t));
    db.exec(u"CREATE TABLE %1 (lLVC_id INTEGER PRIMARY KEY, lOrder INTEGER, "
            "sView_id TEXT COLLATE NOCASE, sColumnHeader TEXT COLLATE NOCASE, "
            "bVisible_fl INTEGER NOT NULL DEFAULT 0)"_s.arg(t));
    // By key: a column the catalogue no longer has is left out; a column
    // listed twice is kept once, at its first place.
    int position = 0;
    for (const qint64 id : columnIds) {
        // The primary key on lLVC_id makes a repeated id count 0, as does an id the catalogue
        // lacks. Only a row really added moves the position, so lOrder has no gaps: with 99
        // unknown, the ids 7, 99, 7, 4 give 7 the order 10 and 4 the order 20.
        const int added =
            db.exec(u"INSERT OR IGNORE INTO %1 (lLVC_id, lOrder, sView_id, sColumnHeader, "
                    "bVisible_fl) SELECT lLVC_id, ?, sView_id, sColumnHeader, ? "
                    "FROM tblListViewColumns WHERE lLVC_id = ?"_s.arg(t),
                    {(position + 1) * 10, SqlYesNo(true), id});
        position += added;
    }
    if (makeDefault)
        DefaultViewSet(db, saved.table);
    work.commit();
    return saved;
}

bool ViewDelete(Database& db, qint64 viewId)
{
    Transaction work(db);
    const std::optional<ViewRow> view = ViewRowRead(db, viewId);
    if (!view)
        return false;
    if (view->readOnly)
        Refuse(kErrReadOnly, u"The view '%1' came with the program and cannot be "
                             "deleted."_s.arg(view->name));
    // A custom table that is already gone does not stop the view's row from being deleted.
    if (IsCustomViewTable(view->table) && !TableNamedByView(db, view->table, viewId))
        if (const auto table = db.tableName(view->table))
            db.exec(u"DROP TABLE %1"_s.arg(SqlName(*table)));
    db.exec(u"DELETE FROM tblViews WHERE lView_id = ?"_s, {viewId});
    work.commit();
    return true;
}
