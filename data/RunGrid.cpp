/*
 * Turns a chosen view into the rows and cells of the run list. The view's layout table gives
 * catalogue ids, these become grid columns, and a row builder settles one rule per column that
 * governs both what is selected and how a fetched value becomes a cell. View, columns and builder
 * are cached together as a plan, while the statement and its bound values are made anew at each
 * load. Rules, columns and selected fields are matched purely by position, so a builder may only
 * fill tables whose columns stand in the order it was made from.
 */
#include "data/RunGrid.h"

#include "calc/DisplayFormat.h"
#include "calc/NumberText.h"
#include "data/Lookup.h"
#include "data/Message.h"
#include "data/Schema.h"

#include <QSet>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Goes by the spelling of the name: a small b followed by a capital, so bVisible_fl passes while b
// and best do not. The length is tested first because reading the second character of a one-letter
// name would be out of range.
bool IsYesNoField(const QString& field)
{
    return field.size() > 1 && field.at(0) == u'b' && field.at(1).isUpper();
}

// The same test for dt and a capital: dtRun_dt passes, dt alone is too short and dtrun fails on
// its third character.
bool IsDateField(const QString& field)
{
    return field.size() > 2 && field.startsWith(u"dt"_s) && field.at(2).isUpper();
}

// ViewLayoutIds picks these by position (id, order, visible), so a changed order here would change
// which column it sorts and filters by.
const char* const kLayoutColumns[] = {"lLVC_id", "lOrder", "bVisible_fl"};

// What keeps a table from serving as a view's layout: it is missing or lacks
// a layout column. A failure of the database itself is thrown.
std::optional<QString> LayoutDefect(Database& db, const ViewInfo& view)
{
    const auto table = db.tableName(view.table);
    if (!table)
        return u"The layout table \"%1\" of the view \"%2\" is missing."_s.arg(view.table,
                                                                               view.name);
    // The first missing column ends the check, so the user is told of one defect at a time.
    for (const char* column : kLayoutColumns)
        if (!db.columnName(*table, QLatin1String(column)))
            return u"The layout table \"%1\" of the view \"%2\" has no column "
                   "\"%3\"."_s.arg(view.table, view.name, QLatin1String(column));
    return std::nullopt;
}

} // namespace

// --- catalogue words ---------------------------------------------------------

GridType GridTypeOf(const QString& dataType)
{
    if (dataType == u"Number"_s)
        return GridType::Number;
    // Dates and times share one grid type; the row builder then gives such a column the date rule
    // even when its name does not begin with dt.
    if (dataType == u"Date"_s || dataType == u"Time"_s)
        return GridType::Date;
    if (dataType == u"Boolean"_s)
        return GridType::Boolean;
    // The words are compared exactly, so an empty, unknown or differently cased word ends up as
    // text.
    return GridType::Text;
}

// Anything but the exact letters R and C, an empty text included, aligns left.
GridAlign GridAlignOf(const QString& alignment)
{
    if (alignment == u"R"_s)
        return GridAlign::Right;
    if (alignment == u"C"_s)
        return GridAlign::Centre;
    return GridAlign::Left;
}

// Scales the catalogue's width by 1.2 and rounds to a whole number: 1000 gives 1200, and 7 gives
// 8.4 and so 8. Null, zero, negative values and texts that are not numbers all give 0.
int GridWidthOf(const QVariant& columnWidth)
{
    if (columnWidth.isNull() || !columnWidth.isValid())
        return 0;
    const double w = columnWidth.toDouble();
    return w > 0 ? static_cast<int>(std::lround(w * 1.2)) : 0;
}

// Fills only what the catalogue row itself tells. The cell form and the look-up names depend on
// the schema and are added later by RunRowBuilder::shape.
GridColumn GridColumnOf(const CatalogueRow& row)
{
    GridColumn c;
    c.name = row.fieldName;
    c.caption = row.header;
    c.dataType = row.dataType;
    c.type = GridTypeOf(row.dataType);
    c.align = GridAlignOf(row.alignment);
    c.widthTwips = GridWidthOf(row.width);
    c.format = row.displayFormat;
    c.shown = true;
    return c;
}

// --- views -------------------------------------------------------------------

std::vector<ViewInfo> ViewsRead(Database& db)
{
    std::vector<ViewInfo> views;
    db.forEach(u"SELECT lView_id, sView_desc, sTable_nm, bReadOnlyView_fl, "
               "bDefault_fl FROM tblViews ORDER BY bReadOnlyView_fl, sView_desc"_s,
               {}, [&views](const Record& r) {
                   views.push_back({r.key(u"lView_id"_s), r.text(u"sView_desc"_s),
                                    r.text(u"sTable_nm"_s), r.yesNo(u"bReadOnlyView_fl"_s),
                                    r.yesNo(u"bDefault_fl"_s)});
               });
    return views;
}

std::vector<qint64> ViewLayoutIds(Database& db, const QString& layoutTable)
{
    // Table and column names cannot be bound as parameters, so the schema's own names are fetched
    // and put through SqlName before they enter the statement.
    const QString t = db.requireTable(layoutTable);
    const QString id = db.requireColumn(t, QLatin1String(kLayoutColumns[0]));
    const QString order = db.requireColumn(t, QLatin1String(kLayoutColumns[1]));
    const QString visible = db.requireColumn(t, QLatin1String(kLayoutColumns[2]));
    std::vector<qint64> ids;
    // Any stored value other than 0 counts as visible, while a null flag fails the comparison and
    // hides the column. An id that does not read as a key becomes 0, which RunGridColumns drops
    // unless the catalogue has a row of that id.
    db.forEach(u"SELECT %1 FROM %2 WHERE %3 <> 0 ORDER BY %4"_s.arg(
                   SqlName(id), SqlName(t), SqlName(visible), SqlName(order)),
               {}, [&ids](const Record& r) { ids.push_back(ReadKey(r.value(0)).value_or(0)); });
    return ids;
}

// Tries the wanted view first, then the delivered views, then the whole catalogue. A view that
// exists but cannot be read leaves a problem text that also names what is shown instead; an id
// that matches no view falls back without any text.
ResolvedView ViewResolve(Database& db, qint64 viewId)
{
    const std::vector<ViewInfo> views = ViewsRead(db);
    ResolvedView result;
    // Points into the list read above, which must therefore stay unchanged until the function
    // returns.
    const ViewInfo* chosen = nullptr;
    for (const ViewInfo& v : views)
        if (v.id == viewId)
            chosen = &v;
    if (chosen) {
        result.problem = LayoutDefect(db, *chosen);
        if (!result.problem) {
            result.view = *chosen;
            result.layoutIds = ViewLayoutIds(db, chosen->table);
            return result;
        }
    }

    // A delivered view whose layout can be read, the default one first.
    std::vector<const ViewInfo*> candidates;
    // Two passes put default views ahead of the others while keeping the order of ViewsRead within
    // each group.
    for (const ViewInfo& v : views)
        if (v.readOnly && v.isDefault)
            candidates.push_back(&v);
    for (const ViewInfo& v : views)
        if (v.readOnly && !v.isDefault)
            candidates.push_back(&v);
    for (const ViewInfo* v : candidates) {
        // A chosen view that gets this far has already failed its layout check, so it is skipped
        // without a second one.
        if (v == chosen || LayoutDefect(db, *v))
            continue;
        result.layoutIds = ViewLayoutIds(db, v->table);
        result.view = *v;
        if (result.problem)
            *result.problem += u"\r\nThe view \"%1\" is shown instead."_s.arg(v->name);
        return result;
    }
    // The catalogue itself serves; if it cannot, that failure is thrown.
    result.view = ViewInfo{0, QString(), kCatalogueTable, true, false};
    // No layout check comes first here, so an error in reading the catalogue table reaches the
    // caller.
    result.layoutIds = ViewLayoutIds(db, kCatalogueTable);
    if (result.problem)
        *result.problem += u"\r\nAll columns of the catalogue are shown instead."_s;
    return result;
}

// --- columns -----------------------------------------------------------------

QList<GridColumn> RunGridColumns(const ColumnCatalogue& catalogue,
                                 const std::vector<qint64>& layoutIds, bool filterActive)
{
    // The hidden key column goes in first, so the run's key is at position 0 whatever the layout
    // holds.
    QList<GridColumn> columns;
    GridColumn key;
    key.caption = u"Key"_s;
    key.name = u"lRun_id"_s;
    key.type = GridType::Number;
    key.shown = false;
    columns << key;

    // Ids the catalogue does not know are passed over, so a layout may outlive catalogue rows it
    // once named. An id listed twice gives two columns.
    for (const qint64 id : layoutIds)
        if (const CatalogueRow* row = catalogue.byId(id))
            columns << GridColumnOf(*row);

    // With a filter in force the run number and event are put in if the layout leaves them out.
    if (filterActive) {
        const struct {
            const char* name;
            int position;
        } wanted[] = {{"lRun_num", 1}, {"lEvent_id", 4}};
        // The run number is handled first, so position 4 for the event already counts it. With the
        // key and two layout columns, the run number goes to 1, making four columns, and the event
        // goes to the end at 4. In a shorter list the position is cut to the list's size, as
        // inserting beyond the end is not allowed.
        for (const auto& w : wanted) {
            const QString name = QLatin1String(w.name);
            const auto first =
                std::find_if(columns.cbegin(), columns.cend(),
                             [&name](const GridColumn& c) { return c.name == name; });
            if (first != columns.cend() && first->shown)
                continue;
            if (const CatalogueRow* row = catalogue.byField(name))
                columns.insert(std::min<qsizetype>(w.position, columns.size()), GridColumnOf(*row));
        }
    }

    // The first catalogue row that names a field governs how its values read.
    for (GridColumn& c : columns)
        if (const CatalogueRow* row = catalogue.byField(c.name))
            c.format = row->displayFormat;
    return columns;
}

// --- rows --------------------------------------------------------------------

namespace {

// The schema's spelling of the columns of tables, each table listed once.
class SchemaNames {
public:
    explicit SchemaNames(Database& db)
        : m_db(db)
    {}
    std::optional<QString> table(const QString& name)
    {
        // A catalogue row may name no look-up table; an empty name counts as missing without
        // asking the database.
        if (name.isEmpty())
            return std::nullopt;
        return m_db.tableName(name);
    }
    std::optional<QString> column(const QString& table, const QString& name)
    {
        return m_db.columnName(table, name);
    }

private:
    Database& m_db;
};

// A tab inside a value would show as a wide gap: it stands as a blank, as in
// the row text.
QString ShownText(QString text)
{
    text.replace(u'\t', u' ');
    return text;
}

// A value as the statement gave it, from the generic record of a run.
RunRowBuilder::Value ValueOf(const QVariant& value, QByteArray& bytes)
{
    // The value's text is made from the caller's buffer, so the buffer must outlive the value and
    // must not be refilled while the value is in use.
    RunRowBuilder::Value v;
    if (!value.isValid() || value.isNull())
        return v;
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        v.kind = RowView::Kind::Integer;
        v.integer = value.toLongLong();
        return v;
    case QMetaType::Double:
    case QMetaType::Float:
        v.kind = RowView::Kind::Real;
        v.real = value.toDouble();
        return v;
    case QMetaType::QString:
        // A variant holding a null string does not itself count as null in Qt 6, so the string is
        // asked directly. An empty string that is not null goes on as an empty text.
        if (static_cast<const QString*>(value.constData())->isNull())
            return v;
        break;
    default:
        break;
    }
    // Every other type is carried as its text form; a QDate, for instance, arrives as
    // year-month-day and is read back by the date rule.
    v.kind = RowView::Kind::Text;
    bytes = value.toString().toUtf8();
    v.utf8 = bytes;
    return v;
}

QString TextOf(const RunRowBuilder::Value& value)
{
    return QString::fromUtf8(value.utf8);
}

// A key as ReadKey reads one: a whole number, stored as a number or as its text.
std::optional<qint64> KeyOf(const RunRowBuilder::Value& value)
{
    switch (value.kind) {
    case RowView::Kind::Integer:
        return value.integer;
    case RowView::Kind::Real:
        return ReadKey(value.real);
    case RowView::Kind::Text:
    case RowView::Kind::Blob:
        return ReadKey(TextOf(value));
    case RowView::Kind::Null:
        break;
    }
    return std::nullopt;
}

// Any number but zero is yes, so 1 and -1 mean the same; null is no.
bool YesOf(const RunRowBuilder::Value& value)
{
    switch (value.kind) {
    case RowView::Kind::Integer:
        return value.integer != 0;
    case RowView::Kind::Real:
        return value.real != 0.0;
    case RowView::Kind::Text:
        return ReadYesNo(TextOf(value));
    case RowView::Kind::Blob:
        return ReadYesNo(QByteArray(value.utf8.data(), value.utf8.size()));
    case RowView::Kind::Null:
        break;
    }
    return false;
}

} // namespace

// Adds exactly one rule for each column, also for those it cannot fill, because a rule's index is
// its column's index everywhere else. The look-up tables are read here in full, so that filling
// rows needs no further queries.
RunRowBuilder::RunRowBuilder(Database& db, const ColumnCatalogue& catalogue,
                             const QList<GridColumn>& columns)
{
    SchemaNames schema(db);
    QHash<QString, std::shared_ptr<const GridLookup>> lookups; // "table|look|find"
    for (const GridColumn& column : columns) {
        ColumnRule rule;
        rule.numberColumn = column.type == GridType::Number;
        const CatalogueRow* row = catalogue.byField(column.name);
        if (auto field = schema.column(kRunsTable, column.name)) {
            rule.field = *field;
        } else {
            // The rule keeps an empty field name, which selectList passes on and RunGridStatement
            // turns into a NULL, holding the column's place.
            rule.rule = Rule::Missing;
            m_missingFields << column.name;
            m_rules.push_back(rule);
            continue;
        }
        if (row && row->lookup) {
            rule.rule = Rule::Lookup;
            // The key column of the look-up table bears the run column's own name; the catalogue's
            // look-up field is the column of names.
            const auto table = schema.table(row->lookupTable);
            const auto look = table ? schema.column(*table, column.name) : std::nullopt;
            const auto find = table ? schema.column(*table, row->lookupField) : std::nullopt;
            if (!table || !look || !find) {
                // Only the first part that fails is reported, in the order table, key column, name
                // column.
                m_problems << (!table
                                   ? LookupParameterLine(LookupParameter::Table, row->lookupTable)
                               : !look
                                   ? LookupParameterLine(LookupParameter::Look, column.name)
                                   : LookupParameterLine(LookupParameter::Find, row->lookupField));
                // The field name stays set, so the column is still selected, but its cells come
                // out empty.
                rule.rule = Rule::Missing;
            } else {
                // Columns that use the same table, key and name column share one loaded set of
                // names.
                const QString id = *table + u'|' + *look + u'|' + *find;
                auto it = lookups.constFind(id);
                if (it == lookups.constEnd()) {
                    // The first row in the table's own order answers, as a
                    // single look-up does; a key without a name shows empty.
                    auto names = std::make_shared<GridLookup>();
                    // Kept apart from the names because a key whose first row has no name must
                    // still shut out later rows: with (5, empty) and then (5, Monza), key 5 shows
                    // empty.
                    QSet<qint64> seen;
                    db.forEachRow(u"SELECT %1, %2 FROM %3 ORDER BY rowid"_s.arg(
                                      SqlName(*look), SqlName(*find), SqlName(*table)),
                                  {}, [&names, &seen](const RowView& r) {
                                      const auto key = KeyOf(r.field(0));
                                      if (!key || seen.contains(*key))
                                          return;
                                      seen.insert(*key);
                                      const QString name = r.text(1);
                                      if (!name.isEmpty())
                                          names->insert(*key, ShownText(name));
                                  });
                    it = lookups.insert(id, names);
                    // Two look-ups may read different columns of one table; the list, which the
                    // plan hands to the cache, names the table once.
                    if (!m_lookupTables.contains(*table))
                        m_lookupTables << *table;
                }
                rule.lookup = it.value();
            }
        } else if (IsYesNoField(rule.field)) {
            // The order of these tests decides: a name of the yes/no form wins over the
            // catalogue's date type, and both win over a number pattern.
            rule.rule = Rule::YesNo;
        } else if (IsDateField(rule.field) || column.type == GridType::Date) {
            rule.rule = Rule::DateTime;
        } else if (row && !row->displayFormat.isEmpty() && IsNumberPattern(row->displayFormat)) {
            rule.rule = Rule::NumberPattern;
        }
        m_rules.push_back(rule);
    }
}

// Gives one entry per rule, empty for a missing field, so callers must not drop the empty ones.
QStringList RunRowBuilder::selectList() const
{
    QStringList list;
    for (const ColumnRule& rule : m_rules)
        list << (rule.field.isEmpty() ? QString() : SqlName(rule.field));
    return list;
}

// Tells the columns how to read the cells this builder makes. Without it a look-up cell would be a
// bare key and a date cell a bare number, since cellOf stores both as numbers.
void RunRowBuilder::shape(QList<GridColumn>& columns) const
{
    const qsizetype n = std::min(columns.size(), static_cast<qsizetype>(m_rules.size()));
    for (qsizetype c = 0; c < n; ++c) {
        const ColumnRule& rule = m_rules[static_cast<size_t>(c)];
        GridColumn& column = columns[c];
        column.form = rule.rule == Rule::Lookup     ? GridCellForm::Lookup
                      : rule.rule == Rule::YesNo    ? GridCellForm::YesNo
                      : rule.rule == Rule::DateTime ? GridCellForm::DateStamp
                                                    : GridCellForm::Type;
        column.lookup = rule.lookup;
    }
}

// Turns one value into a cell by its column's rule. Texts are interned in the table before the
// cell is returned, so the value's own bytes are needed only during the call.
GridCell RunRowBuilder::cellOf(GridTable& table, const ColumnRule& rule, const Value& value) const
{
    if (value.kind == RowView::Kind::Null)
        return GridCell();
    const bool isNumber = value.kind == RowView::Kind::Integer || value.kind == RowView::Kind::Real;
    // Means something only when isNumber holds; for a text value it must not be read.
    const double number =
        value.kind == RowView::Kind::Integer ? static_cast<double>(value.integer) : value.real;
    switch (rule.rule) {
    case Rule::Missing:
        return GridCell();
    case Rule::Lookup: {
        // The key is kept; the name is found when the cell is shown.
        const auto key = KeyOf(value);
        // A key without a name was never put into the look-up, so it gives an empty cell just as
        // an unknown key does.
        if (!key || !rule.lookup->contains(*key))
            return GridCell();
        return GridCell::number(static_cast<double>(*key));
    }
    case Rule::YesNo:
        return GridCell::number(SqlYesNo(YesOf(value)));
    case Rule::DateTime:
        // A text that reads as a date becomes a stamp number; one that does not is kept as it
        // stands, so the user still sees what is stored.
        if (!isNumber) {
            if (const auto parts = DateTextParts(value.utf8))
                return GridCell::number(DateStamp(*parts));
            if (value.utf8.isEmpty())
                return GridCell();
            return value.utf8.contains('\t')
                       ? GridCell::text(table.intern(ShownText(TextOf(value))))
                       : GridCell::text(table.intern(value.utf8));
        }
        // Number cells in this column are read as date stamps, so a stored plain number is kept as
        // text lest it show as some unrelated date.
        return GridCell::text(table.intern(NumberPlain(number)));
    case Rule::Plain:
    case Rule::NumberPattern:
        if (isNumber)
            return GridCell::number(number);
        if (value.utf8.isEmpty())
            return GridCell();
        // Only these columns need the text decoded. In a number column without a pattern, a text
        // that reads as a number still stays text.
        if (rule.numberColumn || rule.rule == Rule::NumberPattern) {
            const QString text = TextOf(value);
            if (rule.numberColumn && NonFiniteText(text))
                return GridCell();
            // A text that reads as a number takes the column's pattern.
            if (rule.rule == Rule::NumberPattern)
                if (const auto n = NumberStrict(text))
                    return GridCell::number(*n);
        }
        // The tab is looked for in the raw bytes, so a text without one is interned directly, with
        // no decoding and encoding again.
        if (value.utf8.contains('\t'))
            return GridCell::text(table.intern(ShownText(TextOf(value))));
        return GridCell::text(table.intern(value.utf8));
    }
    return GridCell();
}

// Takes values in rule order, as valuesOf gives them. The row is added before its cells are set,
// and a list that is too short leaves the remaining cells empty, because value() gives an invalid
// variant past the end.
void RunRowBuilder::append(GridTable& table, const QVariantList& values) const
{
    const int row = table.appendRow();
    const int n = std::min(static_cast<int>(m_rules.size()), table.columnCount());
    // One buffer serves the whole row: each cell is finished before the next value overwrites it.
    QByteArray bytes;
    for (int c = 0; c < n; ++c)
        table.setCell(
            row, c,
            cellOf(table, m_rules[static_cast<size_t>(c)], ValueOf(values.value(c), bytes)));
}

// The path for loading many rows: the fields must come in the order of selectList, and cells are
// written straight into the row.
void RunRowBuilder::append(GridTable& table, const RowView& values) const
{
    const int row = table.appendRow();
    // The smallest of the three counts keeps the loop inside rules, cells and fetched fields
    // alike; with nothing to fill, the row's cells are not asked for.
    const int n = std::min({static_cast<int>(m_rules.size()), table.columnCount(), values.count()});
    // A row's cells stay in place while texts are kept.
    GridCell* cells = n > 0 ? table.rowCells(row) : nullptr;
    for (int c = 0; c < n; ++c)
        cells[c] = cellOf(table, m_rules[static_cast<size_t>(c)], values.field(c));
}

// Picks the values by field name, so the record may hold its fields in any order. A field it lacks
// becomes an invalid variant and hence an empty cell, and the later values keep their places.
QVariantList RunRowBuilder::valuesOf(const Record& run) const
{
    QVariantList values;
    values.reserve(static_cast<qsizetype>(m_rules.size()));
    for (const ColumnRule& rule : m_rules)
        values << (rule.field.isEmpty() || !run.has(rule.field) ? QVariant()
                                                                : run.value(rule.field));
    return values;
}

// --- statement and load ------------------------------------------------------

std::shared_ptr<const RunGridPlan> RunGridPlanRead(Database& db, const RunContext& context,
                                                   const std::vector<qint64>* layoutIds)
{
    // The key holds whether a filter is active but not its conditions: only the former changes the
    // columns, and the conditions enter the statement at each load.
    QString key = u"run grid plan|%1|%2"_s.arg(context.viewId).arg(context.filter.active);
    if (layoutIds)
        for (const qint64 id : *layoutIds)
            key += u'|' + QString::number(id);
    return db.cached<RunGridPlan>(
        key, std::function<RunGridPlan(QStringList&)>([&](QStringList& tables) {
            RunGridPlan plan;
            // The list names the tables the plan is built from; a new source read in here has to
            // be added to it as well.
            tables << u"tblViews"_s << kCatalogueTable;
            if (layoutIds) {
                // With a given layout no view is resolved: only the id is filled in, and there is
                // no problem text.
                plan.view.view.id = context.viewId;
                plan.view.layoutIds = *layoutIds;
            } else {
                // Any view's layout may stand in for the chosen one.
                for (const ViewInfo& view : ViewsRead(db))
                    tables << view.table;
                plan.view = ViewResolve(db, context.viewId);
            }
            const ColumnCatalogue catalogue = ColumnCatalogue::Read(db);
            plan.columns = RunGridColumns(catalogue, plan.view.layoutIds, context.filter.active);
            auto builder = std::make_shared<const RunRowBuilder>(db, catalogue, plan.columns);
            // Must run on the same list the builder was made from, and before the plan is handed
            // out, as the cached plan is shared as const.
            builder->shape(plan.columns);
            // The builder holds the names it read from these tables, so the plan depends on them
            // too.
            tables << builder->lookupTables();
            plan.builder = std::move(builder);
            return plan;
        }));
}

// Builds the load statement and fills params in the order of its question marks. The entries of
// selectList must already be fit for SQL, since they are joined in as they are.
QString RunGridStatement(Database& db, const RunContext& context, const QStringList& selectList,
                         QVariantList& params)
{
    params.clear();
    QStringList list;
    for (const QString& name : selectList)
        list << (name.isEmpty() ? u"NULL"_s : u"tblRuns."_s + name);
    const QString select = list.join(u", "_s);
    // Both texts go into a single arg call, so a percent sign with a digit in a column name is not
    // taken for the place of the condition.
    if (context.filter.active)
        return u"SELECT %1 FROM tblRuns WHERE %2 ORDER BY tblRuns.dtRun_dt, tblRuns.dtRun_tm"_s.arg(
            select, RunFilterWhere(db, context, params));
    QString sql = u"SELECT %1 FROM tblRuns"_s.arg(select);
    // Joined only when a track is wanted; being an inner join, it leaves out runs whose event is
    // not in tblEvents.
    if (context.trackId != 0)
        sql += u" JOIN tblEvents ON tblEvents.lEvent_id = tblRuns.lEvent_id"_s;
    sql += u" WHERE"_s;
    // Each optional condition ends in AND because the car condition always follows. Event 7, no
    // track and car 3 give two placeholders, bound to 7 and then 3.
    if (context.eventId != 0) {
        sql += u" tblRuns.lEvent_id = ? AND"_s;
        params << context.eventId;
    }
    if (context.trackId != 0) {
        sql += u" tblEvents.lTrack_id = ? AND"_s;
        params << context.trackId;
    }
    sql += u" tblRuns.lCar_id = ? ORDER BY tblRuns.dtRun_dt, tblRuns.dtRun_tm"_s;
    params << context.carId;
    return sql;
}

namespace {

RunGridData RunGridReadWith(Database& db, const RunContext& context,
                            const std::vector<qint64>* layoutIds)
{
    RunGridData data;
    // Declared before the plan is read and held until the function returns, so its scope spans
    // both the plan and the rows.
    const ReadSnapshot snapshot(db);
    const std::shared_ptr<const RunGridPlan> plan = RunGridPlanRead(db, context, layoutIds);
    data.view = plan->view;
    data.columns = plan->columns;
    data.catalogueProblems = plan->builder->problems();
    data.missingFields = plan->builder->missingFields();

    data.table = GridTable(static_cast<int>(data.columns.size()));
    // Only the statement and the rows are guarded: a failure while reading the plan goes to the
    // caller, as there would be no columns to show.
    try {
        QVariantList params;
        const QString sql = RunGridStatement(db, context, plan->builder->selectList(), params);
        const RunRowBuilder& builder = *plan->builder;
        db.forEachRow(sql, params, [&](const RowView& r) { builder.append(data.table, r); });
    } catch (const DataError& e) {
        // A refused statement (a filter on a column that is gone) leaves the
        // columns standing.
        data.rowsFailure = e;
        // Rows added before the failure are dropped, so a partly read list cannot pass for the
        // whole one.
        data.table.clearRows();
    }
    return data;
}

} // namespace

// Takes the columns from the view named in the context, with the fallbacks of ViewResolve.
RunGridData RunGridRead(Database& db, const RunContext& context)
{
    return RunGridReadWith(db, context, nullptr);
}

// Shows the given catalogue ids in their order instead of the view's stored layout; car, event,
// track and filter still come from the context.
RunGridData RunGridRead(Database& db, const RunContext& context,
                        const std::vector<qint64>& layoutIds)
{
    return RunGridReadWith(db, context, &layoutIds);
}

// Sends a single run through the same rules as the list, using a table of one row, so its texts
// match what the list shows. Each call reads the catalogue and the look-up tables again and may
// put up a message, which makes it a poor fit for a loop over many runs.
QStringList GridRowCells(Database& db, const QList<GridColumn>& columns, const Record& run)
{
    const ColumnCatalogue catalogue = ColumnCatalogue::Read(db);
    const RunRowBuilder builder(db, catalogue, columns);
    CatalogueProblemsReport(builder.problems(), builder.missingFields(), u"GridRowTextBuild()"_s);
    // The cell forms are set on a copy because the caller's columns are const and may not have
    // been shaped.
    QList<GridColumn> shaped = columns;
    builder.shape(shaped);
    GridTable table(static_cast<int>(columns.size()));
    builder.append(table, builder.valuesOf(run));
    QStringList cells;
    for (int c = 0; c < table.columnCount(); ++c)
        cells << GridCellText(shaped[c], table.cell(0, c), table);
    return cells;
}

QString GridRowTextBuild(Database& db, const QList<GridColumn>& columns, const Record& run)
{
    QStringList cells = GridRowCells(db, columns, run);
    // Formatting may itself have brought in a tab. Without this, the joined line could hold more
    // than the one tab between neighbouring cells and its columns would shift.
    for (QString& cell : cells)
        cell.replace(u'\t', u' ');
    return cells.join(u'\t');
}

// Look-up defects and missing fields are reported separately; the second message comes only when
// there are fields to name and lists them all at once.
void CatalogueProblemsReport(const QStringList& lookupLines, const QStringList& missingFields,
                             const QString& title)
{
    LookupParametersReport(lookupLines);
    if (missingFields.isEmpty())
        return;
    MsgRequest request;
    request.text = u"The run list names fields the runs do not have; their "
                   "columns stay empty:"_s +
                   kCrLf + u"  "_s + missingFields.join(kCrLf + u"  "_s);
    request.title = title;
    request.icon = MsgIcon::Exclamation;
    MsgShow(request);
}

// Nothing is returned when there is no such run, whereas a run with null notes gives an empty
// text; callers can tell the two apart.
std::optional<QString> RunNotes(Database& db, qint64 runId)
{
    const auto row =
        db.first(u"SELECT lRun_id, sRunNotes_tx FROM tblRuns WHERE lRun_id = ?"_s, {runId});
    if (!row)
        return std::nullopt;
    return row->value(1).toString();
}

// False means that no run had this id, which is not an error. If the DELETE throws, commit is not
// reached and the exception goes to the caller.
bool RunDelete(Database& db, qint64 runId)
{
    Transaction work(db);
    const int deleted = db.exec(u"DELETE FROM tblRuns WHERE lRun_id = ?"_s, {runId});
    work.commit();
    return deleted > 0;
}
