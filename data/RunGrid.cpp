#include "data/RunGrid.h"

#include "calc/DisplayFormat.h"
#include "calc/NumberText.h"
#include "data/Lookup.h"
#include "data/Message.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString kRuns = u"tblRuns"_s;
const QString kCrLf = u"\r\n"_s;

bool IsYesNoField(const QString& field)
{
    return field.size() > 1 && field.at(0) == u'b' && field.at(1).isUpper();
}

bool IsDateField(const QString& field)
{
    return field.size() > 2 && field.startsWith(u"dt"_s) && field.at(2).isUpper();
}

const char* const kLayoutColumns[] = {"lLVC_id", "lOrder", "bVisible_fl"};

// What keeps a table from serving as a view's layout: it is missing or lacks
// a layout column. A failure of the database itself is thrown.
std::optional<QString> LayoutDefect(Database& db, const ViewInfo& view)
{
    const auto table = db.tableName(view.table);
    if (!table)
        return u"The layout table \"%1\" of the view \"%2\" is missing."_s.arg(view.table,
                                                                               view.name);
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
    if (dataType == u"Date"_s || dataType == u"Time"_s)
        return GridType::Date;
    if (dataType == u"Boolean"_s)
        return GridType::Boolean;
    return GridType::Text;
}

GridAlign GridAlignOf(const QString& alignment)
{
    if (alignment == u"R"_s)
        return GridAlign::Right;
    if (alignment == u"C"_s)
        return GridAlign::Centre;
    return GridAlign::Left;
}

int GridWidthOf(const QVariant& columnWidth)
{
    if (columnWidth.isNull() || !columnWidth.isValid())
        return 0;
    const double w = columnWidth.toDouble();
    return w > 0 ? static_cast<int>(std::lround(w * 1.2)) : 0;
}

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
    const QString t = db.requireTable(layoutTable);
    const QString id = db.requireColumn(t, QLatin1String(kLayoutColumns[0]));
    const QString order = db.requireColumn(t, QLatin1String(kLayoutColumns[1]));
    const QString visible = db.requireColumn(t, QLatin1String(kLayoutColumns[2]));
    std::vector<qint64> ids;
    db.forEach(u"SELECT %1 FROM %2 WHERE %3 <> 0 ORDER BY %4"_s.arg(
                   SqlName(id), SqlName(t), SqlName(visible), SqlName(order)),
               {}, [&ids](const Record& r) { ids.push_back(ReadKey(r.value(0)).value_or(0)); });
    return ids;
}

ResolvedView ViewResolve(Database& db, qint64 viewId)
{
    const std::vector<ViewInfo> views = ViewsRead(db);
    ResolvedView result;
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
    for (const ViewInfo& v : views)
        if (v.readOnly && v.isDefault)
            candidates.push_back(&v);
    for (const ViewInfo& v : views)
        if (v.readOnly && !v.isDefault)
            candidates.push_back(&v);
    for (const ViewInfo* v : candidates) {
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
    result.layoutIds = ViewLayoutIds(db, kCatalogueTable);
    if (result.problem)
        *result.problem += u"\r\nAll columns of the catalogue are shown instead."_s;
    return result;
}

// --- columns -----------------------------------------------------------------

QList<GridColumn> RunGridColumns(const ColumnCatalogue& catalogue,
                                 const std::vector<qint64>& layoutIds, bool filterActive)
{
    QList<GridColumn> columns;
    GridColumn key;
    key.caption = u"Key"_s;
    key.name = u"lRun_id"_s;
    key.type = GridType::Number;
    key.shown = false;
    columns << key;

    for (const qint64 id : layoutIds)
        if (const CatalogueRow* row = catalogue.byId(id))
            columns << GridColumnOf(*row);

    if (filterActive) {
        const struct {
            const char* name;
            int position;
        } wanted[] = {{"lRun_num", 1}, {"lEvent_id", 4}};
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
        if (name.isEmpty())
            return std::nullopt;
        return m_db.tableName(name);
    }
    std::optional<QString> column(const QString& table, const QString& name)
    {
        auto it = m_columns.find(table);
        if (it == m_columns.end()) {
            QHash<QString, QString> names;
            for (const QString& c : m_db.columns(table))
                names.insert(c.toLower(), c);
            it = m_columns.insert(table, names);
        }
        const auto found = it->constFind(name.toLower());
        if (name.isEmpty() || found == it->constEnd())
            return std::nullopt;
        return found.value();
    }

private:
    Database& m_db;
    QHash<QString, QHash<QString, QString>> m_columns;
};

} // namespace

RunRowBuilder::RunRowBuilder(Database& db, const ColumnCatalogue& catalogue,
                             const QList<GridColumn>& columns)
{
    SchemaNames schema(db);
    QHash<QString, int> lookupIndex; // "table|look|find" -> m_lookups
    for (const GridColumn& column : columns) {
        ColumnRule rule;
        rule.numberColumn = column.type == GridType::Number;
        const CatalogueRow* row = catalogue.byField(column.name);
        if (auto field = schema.column(kRuns, column.name)) {
            rule.field = *field;
        } else {
            rule.rule = Rule::Missing;
            m_missingFields << column.name;
            m_rules.push_back(rule);
            continue;
        }
        if (row && row->lookup) {
            rule.rule = Rule::Lookup;
            const auto table = schema.table(row->lookupTable);
            const auto look = table ? schema.column(*table, column.name) : std::nullopt;
            const auto find = table ? schema.column(*table, row->lookupField) : std::nullopt;
            if (!table || !look || !find) {
                m_problems << (!table
                                   ? LookupParameterLine(LookupParameter::Table, row->lookupTable)
                               : !look
                                   ? LookupParameterLine(LookupParameter::Look, column.name)
                                   : LookupParameterLine(LookupParameter::Find, row->lookupField));
                rule.rule = Rule::Missing;
            } else {
                const QString id = *table + u'|' + *look + u'|' + *find;
                auto it = lookupIndex.constFind(id);
                if (it == lookupIndex.constEnd()) {
                    LookupTable lookup;
                    // The first row in the table's own order answers, as a
                    // single look-up does.
                    db.forEach(u"SELECT %1, %2 FROM %3 ORDER BY rowid"_s.arg(
                                   SqlName(*look), SqlName(*find), SqlName(*table)),
                               {}, [&lookup](const Record& r) {
                                   const auto key = ReadKey(r.value(0));
                                   if (key && !lookup.names.contains(*key)) {
                                       const QVariant name = r.value(1);
                                       lookup.names.insert(*key, name.isNull() ? QString()
                                                                               : name.toString());
                                   }
                               });
                    it = lookupIndex.insert(id, static_cast<int>(m_lookups.size()));
                    m_lookups.push_back(std::move(lookup));
                }
                rule.lookup = it.value();
            }
        } else if (IsYesNoField(rule.field)) {
            rule.rule = Rule::YesNo;
            rule.typedCell = column.type == GridType::Boolean;
            rule.format = column.format;
        } else if (IsDateField(rule.field) || column.type == GridType::Date) {
            rule.rule = Rule::DateTime;
            rule.typedCell = column.type == GridType::Date;
        } else if (row && !row->displayFormat.isEmpty() && IsNumberPattern(row->displayFormat)) {
            rule.rule = Rule::NumberPattern;
        }
        m_rules.push_back(rule);
    }
}

QStringList RunRowBuilder::selectList() const
{
    QStringList list;
    for (const ColumnRule& rule : m_rules)
        list << (rule.field.isEmpty() ? QString() : SqlName(rule.field));
    return list;
}

namespace {

// A tab inside a value would show as a wide gap: it stands as a blank, as in
// the row text.
QString ShownText(QString text)
{
    text.replace(u'\t', u' ');
    return text;
}

} // namespace

void RunRowBuilder::attach(GridTable& table)
{
    for (LookupTable& lookup : m_lookups) {
        lookup.interned.clear();
        for (auto it = lookup.names.cbegin(); it != lookup.names.cend(); ++it)
            if (!it.value().isEmpty())
                lookup.interned.insert(it.key(), table.intern(ShownText(it.value())));
    }
}

GridCell RunRowBuilder::cellOf(GridTable& table, const ColumnRule& rule,
                               const QVariant& value) const
{
    if (value.isNull() || !value.isValid())
        return GridCell();
    const int type = value.metaType().id();
    const bool isNumber =
        type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::Double;
    switch (rule.rule) {
    case Rule::Missing:
        return GridCell();
    case Rule::Lookup: {
        const auto key = ReadKey(value);
        if (!key)
            return GridCell();
        const LookupTable& lookup = m_lookups[static_cast<size_t>(rule.lookup)];
        const auto it = lookup.interned.constFind(*key);
        return it == lookup.interned.constEnd() ? GridCell() : GridCell::text(it.value());
    }
    case Rule::YesNo: {
        const bool yes = ReadYesNo(value);
        if (rule.typedCell)
            return GridCell::number(SqlYesNo(yes));
        return GridCell::text(table.intern(YesNoText(yes, rule.format)));
    }
    case Rule::DateTime:
        if (!isNumber) {
            const QString text = value.toString();
            if (const auto parts = DateTextParts(text)) {
                const double stamp = DateStamp(*parts);
                return rule.typedCell ? GridCell::number(stamp)
                                      : GridCell::text(table.intern(DateStampText(stamp)));
            }
            return text.isEmpty() ? GridCell() : GridCell::text(table.intern(ShownText(text)));
        }
        return GridCell::text(table.intern(NumberPlain(value.toDouble())));
    case Rule::Plain:
    case Rule::NumberPattern:
        if (isNumber)
            return GridCell::number(value.toDouble());
        {
            const QString text = value.toString();
            if (text.isEmpty() || (rule.numberColumn && NonFiniteText(text)))
                return GridCell();
            // A text that reads as a number takes the column's pattern.
            if (rule.rule == Rule::NumberPattern)
                if (const auto n = NumberStrict(text))
                    return GridCell::number(*n);
            return GridCell::text(table.intern(ShownText(text)));
        }
    }
    return GridCell();
}

void RunRowBuilder::append(GridTable& table, const QVariantList& values) const
{
    const int row = table.appendRow();
    const int n = std::min(static_cast<int>(m_rules.size()), table.columnCount());
    for (int c = 0; c < n; ++c)
        table.setCell(row, c, cellOf(table, m_rules[static_cast<size_t>(c)], values.value(c)));
}

void RunRowBuilder::append(GridTable& table, const Record& values) const
{
    const int row = table.appendRow();
    const int n = std::min({static_cast<int>(m_rules.size()), table.columnCount(), values.count()});
    for (int c = 0; c < n; ++c)
        table.setCell(row, c, cellOf(table, m_rules[static_cast<size_t>(c)], values.value(c)));
}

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

QString RunGridStatement(Database& db, const RunContext& context, const QStringList& selectList,
                         QVariantList& params)
{
    params.clear();
    QStringList list;
    for (const QString& name : selectList)
        list << (name.isEmpty() ? u"NULL"_s : u"tblRuns."_s + name);
    const QString select = list.join(u", "_s);
    if (context.filter.active)
        return u"SELECT %1 FROM tblRuns WHERE %2 ORDER BY tblRuns.dtRun_dt, tblRuns.dtRun_tm"_s.arg(
            select, RunFilterWhere(db, context, params));
    QString sql = u"SELECT %1 FROM tblRuns"_s.arg(select);
    if (context.trackId != 0)
        sql += u" JOIN tblEvents ON tblEvents.lEvent_id = tblRuns.lEvent_id"_s;
    sql += u" WHERE"_s;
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
    const ReadSnapshot snapshot(db);
    if (layoutIds) {
        data.view.view.id = context.viewId;
        data.view.layoutIds = *layoutIds;
    } else {
        data.view = ViewResolve(db, context.viewId);
    }

    const ColumnCatalogue catalogue = ColumnCatalogue::Read(db);
    data.columns = RunGridColumns(catalogue, data.view.layoutIds, context.filter.active);
    RunRowBuilder builder(db, catalogue, data.columns);
    data.catalogueProblems = builder.problems();
    data.missingFields = builder.missingFields();

    data.table = GridTable(static_cast<int>(data.columns.size()));
    builder.attach(data.table);
    try {
        QVariantList params;
        const QString sql = RunGridStatement(db, context, builder.selectList(), params);
        db.forEach(sql, params, [&](const Record& r) { builder.append(data.table, r); });
    } catch (const DataError& e) {
        // A refused statement (a filter on a column that is gone) leaves the
        // columns standing.
        data.rowsFailure = e;
        data.table.clearRows();
    }
    data.table.squeeze();
    return data;
}

} // namespace

RunGridData RunGridRead(Database& db, const RunContext& context)
{
    return RunGridReadWith(db, context, nullptr);
}

RunGridData RunGridRead(Database& db, const RunContext& context,
                        const std::vector<qint64>& layoutIds)
{
    return RunGridReadWith(db, context, &layoutIds);
}

QStringList GridRowCells(Database& db, const QList<GridColumn>& columns, const Record& run)
{
    const ColumnCatalogue catalogue = ColumnCatalogue::Read(db);
    RunRowBuilder builder(db, catalogue, columns);
    CatalogueProblemsReport(builder.problems(), builder.missingFields(), u"GridRowTextBuild()"_s);
    GridTable table(static_cast<int>(columns.size()));
    builder.attach(table);
    builder.append(table, builder.valuesOf(run));
    QStringList cells;
    for (int c = 0; c < table.columnCount(); ++c)
        cells << GridCellText(columns[c], table.cell(0, c), table);
    return cells;
}

QString GridRowTextBuild(Database& db, const QList<GridColumn>& columns, const Record& run)
{
    QStringList cells = GridRowCells(db, columns, run);
    for (QString& cell : cells)
        cell.replace(u'\t', u' ');
    return cells.join(u'\t');
}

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

std::optional<QString> RunNotes(Database& db, qint64 runId)
{
    const auto row =
        db.first(u"SELECT lRun_id, sRunNotes_tx FROM tblRuns WHERE lRun_id = ?"_s, {runId});
    if (!row)
        return std::nullopt;
    return row->value(1).toString();
}

bool RunDelete(Database& db, qint64 runId)
{
    Transaction work(db);
    const int deleted = db.exec(u"DELETE FROM tblRuns WHERE lRun_id = ?"_s, {runId});
    work.commit();
    return deleted > 0;
}
