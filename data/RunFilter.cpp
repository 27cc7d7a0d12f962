/*
 * Turns the filter rows a user typed into checked conditions, and those into a WHERE clause over
 * tblRuns with bound values. RunFilterRead checks each row and returns either all the conditions
 * with a description or only the problems. RunFilterWhere then lets a ConditionWriter write each
 * condition, and adds the car, event and track of the context. SQL text and parameter list grow
 * side by side, so the order of writing is the order of binding. Values are matched as the grid
 * shows them: numbers by their rounding, dates by whole days, look-ups by name.
 */
#include "data/RunFilter.h"

#include "calc/DateText.h"
#include "calc/DisplayFormat.h"
#include "calc/NumberText.h"
#include "data/RunContext.h"
#include "data/Schema.h"

#include <QDate>
#include <QTime>

#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

struct OpText {
    FilterOp op;
    const char16_t* text;
};
// The one table behind the operator list, the reading of an operator and its text; its order is
// the order in which FilterOperatorTexts offers them.
constexpr OpText kOps[] = {{FilterOp::Between, u"Between"}, {FilterOp::Equal, u"="},
                           {FilterOp::LessEqual, u"<="},    {FilterOp::GreaterEqual, u">="},
                           {FilterOp::Less, u"<"},          {FilterOp::Greater, u">"}};

// Never a null QString: the data layer binds that as NULL.
QString Bindable(const QString& text)
{
    return text.isNull() ? u""_s : text;
}

// The decimals a display pattern shows at most: those of a value that has
// more than any pattern keeps.
int PatternDecimals(const QString& pattern)
{
    // -1 means that no number of decimals is known; the writer then compares the stored value
    // exactly.
    if (pattern.isEmpty() || !IsNumberPattern(pattern))
        return -1;
    // 1/9 is 0.111..., so each decimal place the pattern allows shows a 1: none is dropped as a
    // trailing zero and none is lost to rounding up. A pattern of 0.00 gives 0.11, hence 2.
    const QString shown = FormatNumber(1.0 / 9.0, pattern);
    // Only a point followed by a digit counts, so a point in other text of the pattern is passed
    // over.
    for (qsizetype i = 0; i + 1 < shown.size(); ++i) {
        if (shown[i] != u'.' || !shown[i + 1].isDigit())
            continue;
        int decimals = 0;
        while (i + 1 + decimals < shown.size() && shown[i + 1 + decimals].isDigit())
            ++decimals;
        return decimals;
    }
    return 0;
}

// A null value means an empty entry only while problem is empty too; an unreadable entry also
// leaves it null. Look at problem first.
struct ValueRead {
    QVariant value; // null for an empty value
    QString problem;
};

// Case and outer blanks do not matter: " YES " reads as true. The message quotes the text as it
// was typed.
ValueRead BooleanRead(const QString& text)
{
    const QString word = text.trimmed().toLower();
    if (word.isEmpty())
        return {};
    for (const char16_t* yes : {u"yes", u"true", u"on", u"-1", u"1"})
        if (word == QStringView(yes))
            return {true, {}};
    for (const char16_t* no : {u"no", u"false", u"off", u"0"})
        if (word == QStringView(no))
            return {false, {}};
    return {{}, u"\"%1\" is not one of Yes, No, True, False, On, Off."_s.arg(text)};
}

// Text keeps its outer blanks, since they may be part of what is searched; a look-up name is
// trimmed, as the statements trim the stored names. Empty input gives an empty, non-null string
// for these two kinds and a null value for the others, which is how later steps tell an empty cell
// from a text comparison.
ValueRead ValueOf(FilterKind kind, const QString& text)
{
    const QString trimmed = text.trimmed();
    switch (kind) {
    case FilterKind::Text:
        return {Bindable(text), {}};
    case FilterKind::Lookup:
        return {Bindable(trimmed), {}};
    case FilterKind::Boolean:
        return BooleanRead(text);
    case FilterKind::Number:
        if (trimmed.isEmpty())
            return {};
        if (const auto n = NumberStrict(trimmed))
            return {*n, {}};
        return {{}, u"\"%1\" is not a number."_s.arg(text)};
    case FilterKind::Date:
        if (trimmed.isEmpty())
            return {};
        if (const auto d = DateRead(trimmed))
            return {*d, {}};
        return {{}, u"\"%1\" is not a date (month/day/year)."_s.arg(text)};
    case FilterKind::Time:
        if (trimmed.isEmpty())
            return {};
        if (const auto t = TimeRead(trimmed))
            return {*t, {}};
        return {{}, u"\"%1\" is not a time of day (such as 9:30 AM)."_s.arg(text)};
    }
    return {};
}

bool ComparesText(FilterKind kind)
{
    return kind == FilterKind::Text || kind == FilterKind::Lookup;
}

// How a value stands in the description: texts between single quotes.
QString DescribedValue(FilterKind kind, const QString& text)
{
    return ComparesText(kind) ? u"'"_s + text + u"'"_s : text;
}

// The look-up of a field: its table and name column as the schema spells
// them; none when the catalogue names what the database lacks.
struct LookupNames {
    QString table, key, name;
};

std::optional<LookupNames> LookupOf(Database& db, const QString& table, const QString& key,
                                    const QString& name)
{
    // Each step needs the one before: without a table, neither column is asked for. A partly
    // resolved look-up counts as none.
    const auto t = table.isEmpty() ? std::nullopt : db.tableName(table);
    const auto k = t ? db.columnName(*t, key) : std::nullopt;
    const auto n = t && !name.isEmpty() ? db.columnName(*t, name) : std::nullopt;
    if (!t || !k || !n)
        return std::nullopt;
    return LookupNames{*t, *k, *n};
}

// --- the statement -----------------------------------------------------------

struct Bound {
    double value;
    bool inclusive; // a value equal to it shows as the rounded value
};

// The range of stored values that show as the value does with the decimals:
// the display rounds half away from zero, so a value exactly half-way shows
// as the one farther from zero.
std::pair<Bound, Bound> ShownRange(double value, int decimals)
{
    // Example with one decimal: 1.25 shows as 1.3, so the range runs from 1.25, included, to 1.35,
    // which already shows as 1.4. Below zero the sides swap: for -1.3 it runs from -1.35,
    // excluded, to -1.25, included. For 0 both ends are excluded.
    const QString pattern = decimals > 0 ? u"0."_s + QString(decimals, u'0') : QString(u"0"_s);
    const double shown = NumberStrict(FormatNumber(value, pattern)).value_or(value);
    const double half = 0.5 * std::pow(10.0, -decimals);
    // Through the plain text, so the bound is the double a typed value reads as.
    const auto tidy = [](double x) { return NumberStrict(NumberPlain(x)).value_or(x); };
    const double low = tidy(shown - half);
    const double high = tidy(shown + half);
    return {Bound{low, low >= 0}, Bound{high, high < 0}};
}

class ConditionWriter {
public:
    // Keeps references only: the database and the parameter list have to outlive the writer, and
    // each write() appends to that list.
    ConditionWriter(Database& db, QVariantList& params)
        : m_db(db)
        , m_params(params)
    {}

    QString write(const FilterCondition& c)
    {
        // Names cannot be bound like values, so they go into the text after a look-up in the
        // schema and quoting by SqlName.
        const QString field = u"tblRuns."_s + SqlName(m_db.requireColumn(kRunsTable, c.field));
        const bool between = c.op == FilterOp::Between;
        // In SQL a comparison with NULL is never true, so empty cells need IS NULL. A "Between"
        // with one empty end does not get this far, as RunFilterRead reports it. Text kinds are
        // left out because their empty value is an empty string.
        if (!ComparesText(c.kind) && c.value1.isNull() &&
            (c.op == FilterOp::Equal || (between && c.value2.isNull())))
            return field + u" IS NULL"_s;
        switch (c.kind) {
        case FilterKind::Text:
            // COALESCE makes a NULL cell equal to an empty text, so "=" with nothing typed finds
            // both. NOCASE folds only the ASCII letters.
            return plain(u"COALESCE(%1, '') COLLATE NOCASE"_s.arg(field), c);
        // The run holds a key while the user gives a name, so a subquery fetches the name for each
        // run. A key without a row, or with a NULL name, yields the empty text and is found by an
        // empty name.
        case FilterKind::Lookup: {
            const QString table = m_db.requireTable(c.lookupTable);
            const QString key = m_db.requireColumn(table, c.field);
            const QString name = m_db.requireColumn(table, c.lookupName);
            // The name the grid shows: the first row of the table that has the key.
            return plain(u"COALESCE((SELECT TRIM(l.%1) FROM %2 AS l WHERE l.%3 = %4 ORDER BY "
                         "l.rowid LIMIT 1), '') COLLATE NOCASE"_s.arg(SqlName(name), SqlName(table),
                                                                      SqlName(key), field),
                         c);
        }
        // A NULL cell stays NULL through the comparison and the minus, so it matches neither Yes
        // nor No; only the empty value handled above finds it.
        case FilterKind::Boolean:
            // Yes is -1 and sorts before no, whatever non-zero value says yes.
            return plain(u"-(%1 <> 0)"_s.arg(field), c,
                         [](const QVariant& v) { return QVariant(SqlYesNo(v.toBool())); });
        // Bound as text of fixed width, which sorts as the times do: 9:30 AM becomes 09:30:00.
        // Without the leading zero it would sort after 10:00:00.
        case FilterKind::Time:
            return plain(field, c, [](const QVariant& v) {
                return QVariant(v.toTime().toString(u"HH:mm:ss"_s));
            });
        case FilterKind::Date:
            return dates(field, c);
        case FilterKind::Number:
            // Without known decimals there is no rounding to imitate, so the value itself is
            // compared.
            return c.decimals < 0 ? plain(field, c) : numbers(field, c);
        }
        return QString();
    }

private:
    // Appends the value to the parameters: the pieces of one condition are
    // written one statement after the other, in the order they read.
    QString compare(const QString& expr, const char16_t* op, const QVariant& value)
    {
        m_params << value;
        return expr + u' ' + QString::fromUtf16(op) + u" ?"_s;
    }

    // The value as it is bound; unchanged without a conversion.
    using Bind = std::function<QVariant(const QVariant&)>;

    QString plain(const QString& expr, const FilterCondition& c, const Bind& convert = {})
    {
        const auto bind = [&convert](const QVariant& v) { return convert ? convert(v) : v; };
        switch (c.op) {
        case FilterOp::Between: {
            // Built in a statement of its own because compare() also appends a parameter: C++ does
            // not fix which operand of + is evaluated first, and two calls in one expression could
            // bind the ends the wrong way round. Both ends are included, and a low end above the
            // high one finds nothing.
            const QString low = compare(expr, u">=", bind(c.value1));
            return low + u" AND "_s + compare(expr, u"<=", bind(c.value2));
        }
        case FilterOp::Equal:
            return compare(expr, u"=", bind(c.value1));
        case FilterOp::LessEqual:
            return compare(expr, u"<=", bind(c.value1));
        case FilterOp::GreaterEqual:
            return compare(expr, u">=", bind(c.value1));
        case FilterOp::Less:
            return compare(expr, u"<", bind(c.value1));
        case FilterOp::Greater:
            return compare(expr, u">", bind(c.value1));
        }
        return QString();
    }

    // A date matches the whole day, whatever time a stored value carries.
    QString dates(const QString& field, const FilterCondition& c)
    {
        // Gives ISO text (year-month-day), which sorts by time. A stored value with a time of day
        // is longer than the bare day, so it sorts after that day and before the next one.
        const auto day = [](const QVariant& v, int add) {
            return QVariant(v.toDate().addDays(add).toString(Qt::ISODate));
        };
        switch (c.op) {
        case FilterOp::Between: {
            const QString low = compare(field, u">=", day(c.value1, 0));
            // The upper end is the day after, excluded, so the whole last day is inside.
            return low + u" AND "_s + compare(field, u"<", day(c.value2, 1));
        }
        case FilterOp::Equal: {
            const QString low = compare(field, u">=", day(c.value1, 0));
            return low + u" AND "_s + compare(field, u"<", day(c.value1, 1));
        }
        case FilterOp::LessEqual:
            // "<=" against the day itself would lose the values of that day that carry a time.
            return compare(field, u"<", day(c.value1, 1));
        case FilterOp::GreaterEqual:
            return compare(field, u">=", day(c.value1, 0));
        case FilterOp::Less:
            return compare(field, u"<", day(c.value1, 0));
        case FilterOp::Greater:
            // ">" against the day itself would let in values of that same day that carry a time.
            return compare(field, u">=", day(c.value1, 1));
        }
        return QString();
    }

    // A number matches the runs whose value shows as it does in the grid.
    QString numbers(const QString& field, const FilterCondition& c)
    {
        // The range of the first value serves every operator; only "Between" needs a second range,
        // for its upper end. "=" with 1.3 at one decimal becomes >= 1.25 AND < 1.35.
        const auto [low1, high1] = ShownRange(c.value1.toDouble(), c.decimals);
        const auto atLeast = [&](Bound low) {
            return compare(field, low.inclusive ? u">=" : u">", low.value);
        };
        const auto atMost = [&](Bound high) {
            return compare(field, high.inclusive ? u"<=" : u"<", high.value);
        };
        switch (c.op) {
        case FilterOp::Between: {
            const QString low = atLeast(low1);
            // From 1.2 to 1.4 at one decimal: >= 1.15 AND < 1.45, the low end of the first range
            // and the high end of the second.
            return low + u" AND "_s + atMost(ShownRange(c.value2.toDouble(), c.decimals).second);
        }
        case FilterOp::Equal: {
            const QString low = atLeast(low1);
            return low + u" AND "_s + atMost(high1);
        }
        case FilterOp::LessEqual:
            return atMost(high1);
        case FilterOp::GreaterEqual:
            return atLeast(low1);
        case FilterOp::Less:
            // The opposite of atLeast: an end that shows as the value is left out, one that does
            // not is let in. "< 1.3" becomes < 1.25, but "< -1.3" becomes <= -1.35, since -1.35
            // shows as -1.4.
            return compare(field, low1.inclusive ? u"<" : u"<=", low1.value);
        case FilterOp::Greater:
            // Likewise the opposite of atMost: "> 1.3" becomes >= 1.35.
            return compare(field, high1.inclusive ? u">" : u">=", high1.value);
        }
        return QString();
    }

    Database& m_db;
    QVariantList& m_params;
};

} // namespace

const QStringList& FilterOperatorTexts()
{
    // Built at the first call and kept, so the returned reference stays valid.
    static const QStringList texts = [] {
        QStringList list;
        for (const OpText& o : kOps)
            list << QString::fromUtf16(o.text);
        return list;
    }();
    return texts;
}

std::optional<FilterOp> FilterOpRead(const QString& text)
{
    // The match is exact: "between" or a text with blanks around it gives none.
    for (const OpText& o : kOps)
        if (text == QStringView(o.text))
            return o.op;
    return std::nullopt;
}

QString FilterOpText(FilterOp op)
{
    for (const OpText& o : kOps)
        if (o.op == op)
            return QString::fromUtf16(o.text);
    return QString();
}

FilterKind FilterKindOf(const ColumnCatalogue& catalogue, const QString& field,
                        const QString& dataType)
{
    if (dataType == u"Text"_s) {
        // A text field counts as a look-up only when the catalogue has a row for it that says so.
        const CatalogueRow* row = catalogue.byField(field);
        return row && row->lookup ? FilterKind::Lookup : FilterKind::Text;
    }
    if (dataType == u"Date"_s)
        return FilterKind::Date;
    if (dataType == u"Time"_s)
        return FilterKind::Time;
    if (dataType == u"Boolean"_s)
        return FilterKind::Boolean;
    // Any other data type, an empty or unknown one included, is treated as a number.
    return FilterKind::Number;
}

bool FilterOpAllowed(FilterKind kind, FilterOp op)
{
    // The other operators would compare names by the alphabet; RunFilterRead reports them as a
    // problem.
    return kind != FilterKind::Lookup || op == FilterOp::Equal;
}

QStringList FilterLookupNames(Database& db, const ColumnCatalogue& catalogue, const QString& field)
{
    const CatalogueRow* row = catalogue.byField(field);
    if (!row || !row->lookup)
        return {};
    // The field's name serves twice: as the column in the runs and as the key column of the
    // look-up table.
    const auto lookup = LookupOf(db, row->lookupTable, field, row->lookupField);
    if (!lookup)
        return {};
    QStringList names;
    // The WHERE drops blank names and NULL ones alike, as a comparison with NULL is not true.
    db.forEach(u"SELECT DISTINCT TRIM(%1) AS n FROM %2 WHERE TRIM(%1) <> '' ORDER BY n COLLATE "
               "NOCASE"_s.arg(SqlName(lookup->name), SqlName(lookup->table)),
               {}, [&names](const Record& r) { names << r.value(0).toString(); });
    names.removeDuplicates();
    return names;
}

// A row's problems are collected rather than stopping at the first, so the user sees them
// together. Each carries the index of its row in entries.
FilterReading RunFilterRead(Database& db, const ColumnCatalogue& catalogue,
                            const std::vector<FilterEntry>& entries)
{
    FilterReading reading;
    QStringList pieces;
    for (size_t i = 0; i < entries.size(); ++i) {
        const FilterEntry& e = entries[i];
        QStringList problems;
        const auto field = e.field.isEmpty() ? std::nullopt : db.columnName(kRunsTable, e.field);
        const auto op = FilterOpRead(e.op);
        const FilterKind kind = FilterKindOf(catalogue, e.field, e.dataType);
        if (!field)
            problems << u"The runs have no field \"%1\"."_s.arg(e.field);
        if (!op)
            problems << u"\"%1\" is not an operator."_s.arg(e.op);
        else if (!FilterOpAllowed(kind, *op))
            problems << u"Names can only be compared with \"=\"."_s;

        FilterCondition c;
        // With an unknown field or operator the reading goes on with the typed name and Equal, so
        // the values are checked as well. Such a row already has a problem and never becomes a
        // condition.
        c.field = field.value_or(e.field);
        c.kind = kind;
        c.op = op.value_or(FilterOp::Equal);
        const bool between = c.op == FilterOp::Between;
        const ValueRead first = ValueOf(kind, e.value1);
        // Text left in the second value is ignored unless the operator is "Between".
        const ValueRead second = between ? ValueOf(kind, e.value2) : ValueRead();
        const QString prefix1 = between ? u"Value 1: "_s : QString();
        if (!first.problem.isEmpty())
            problems << prefix1 + first.problem;
        if (!second.problem.isEmpty())
            problems << u"Value 2: "_s + second.problem;
        c.value1 = first.value;
        c.value2 = second.value;

        // An empty value finds the runs whose cell is empty: a text compares
        // as the empty text; other kinds only as "=" (or both ends of "Between").
        const bool empty1 = first.problem.isEmpty() && c.value1.isNull();
        // An unreadable value is null as well; asking for the problem first keeps it from being
        // reported as empty too.
        const bool empty2 = between && second.problem.isEmpty() && c.value2.isNull();
        // True only where an empty value has a meaning: "=" with nothing, or "Between" with both
        // ends empty. For ">" with nothing it is false, and the check below reports it.
        const bool isEmpty = c.op == FilterOp::Equal ? empty1 : between && empty1 && empty2;
        if (!ComparesText(kind) && op && !isEmpty) {
            // One end given and the other empty: name the empty one.
            if (between && empty1 != empty2)
                problems << (empty1 ? u"Value 1 is empty."_s : u"Value 2 is empty."_s);
            else if (!between && empty1)
                problems << u"\"%1\" needs a value."_s.arg(e.op);
        }

        // The decimals come from the column's display pattern, so the filter rounds as the grid
        // does.
        if (kind == FilterKind::Number)
            if (const CatalogueRow* row = catalogue.byField(e.field))
                c.decimals = PatternDecimals(row->displayFormat);
        if (kind == FilterKind::Lookup) {
            const CatalogueRow* row = catalogue.byField(e.field);
            const auto lookup =
                row ? LookupOf(db, row->lookupTable, e.field, row->lookupField) : std::nullopt;
            if (!lookup) {
                problems << u"The names of this column cannot be read: the table or column "
                            "its look-up names is missing."_s;
            } else {
                c.lookupTable = lookup->table;
                c.lookupName = lookup->name;
                const QString name = c.value1.toString();
                // An empty name is let through, as it finds the runs without one. Any other has to
                // exist, compared trimmed and without regard to case as in the writer; a misspelt
                // name is reported here instead of silently finding no runs.
                if (!name.isEmpty() &&
                    !db.first(u"SELECT 1 FROM %1 WHERE TRIM(%2) = ? COLLATE NOCASE LIMIT 1"_s.arg(
                                  SqlName(lookup->table), SqlName(lookup->name)),
                              {name}))
                    problems << u"No %1 is named \"%2\"."_s.arg(e.caption.trimmed(), name);
            }
        }

        if (!problems.isEmpty()) {
            for (const QString& p : problems)
                reading.problems.push_back({static_cast<int>(i), p});
            // Leaves the row out of both the description and the conditions.
            continue;
        }
        // The description repeats the values as typed, not as read. An empty text compares as a
        // text, so it appears as '' and not as "is empty".
        if (!ComparesText(kind) && isEmpty)
            pieces << e.caption + u" is empty"_s;
        else if (between)
            pieces << e.caption + u" Between "_s + DescribedValue(kind, e.value1) + u" AND "_s +
                          DescribedValue(kind, e.value2);
        else
            pieces << e.caption + u' ' + e.op + u' ' + DescribedValue(kind, e.value1);
        reading.conditions.push_back(std::move(c));
    }
    // All or nothing: one bad row discards the good ones too, so a filter never runs with part of
    // what was asked.
    if (reading.problems.empty())
        reading.description = pieces.join(u", "_s);
    else
        reading.conditions.clear();
    return reading;
}

QString RunFilterWhere(Database& db, const RunContext& context, QVariantList& params)
{
    // Appends to params without clearing it, so parameters of SQL that precedes this clause have
    // to be there already. Each part adds its values as it is written: conditions first, then car,
    // event and track.
    QStringList parts;
    ConditionWriter writer(db, params);
    for (const FilterCondition& c : context.filter.conditions)
        parts << writer.write(c);
    // Present even without conditions, so the clause is never empty. Unlike event and track, a car
    // of 0 does not mean all.
    parts << u"tblRuns.lCar_id = ?"_s;
    params << context.carId;
    if (context.eventId != 0) {
        parts << u"tblRuns.lEvent_id = ?"_s;
        params << context.eventId;
    }
    if (context.trackId != 0) {
        // The track is reached through the run's event, so a run without an event drops out as
        // soon as a track is chosen.
        parts << u"tblRuns.lEvent_id IN (SELECT lEvent_id FROM tblEvents WHERE lTrack_id = ?)"_s;
        params << context.trackId;
    }
    return parts.join(u" AND "_s);
}

FilterStatement RunFilterStatement(Database& db, const RunContext& context)
{
    FilterStatement statement;
    // An inactive filter gives an empty statement, whatever conditions it still holds.
    if (!context.filter.active)
        return statement;
    statement.sql =
        u"SELECT * FROM tblRuns WHERE "_s + RunFilterWhere(db, context, statement.params);
    return statement;
}

bool RunFilterFindsRuns(Database& db, const RunContext& context)
{
    // Does not look at the filter's active flag, so conditions can be tried out before they are
    // switched on. LIMIT 1 ends the search at the first run found.
    QVariantList params;
    const QString where = RunFilterWhere(db, context, params);
    return db.first(u"SELECT 1 FROM tblRuns WHERE "_s + where + u" LIMIT 1"_s, params).has_value();
}
