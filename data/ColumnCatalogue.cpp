/*
 * Reads the grid column catalogue, tblListViewColumns, and writes rows and edits to it.
 * CatalogueColumns gives the column list that the reads and CatalogueRowAdd share, and
 * CatalogueRowOf turns a record into a row by column name. ColumnCatalogue::Read caches the rows
 * of one list with two indexes, from which byId and byField answer. For the editor,
 * CatalogueFieldsProblems judges an edit against the stored row; CatalogueFieldsSave does not
 * judge it again, so the check has to come first.
 */
#include "data/ColumnCatalogue.h"

#include "calc/DisplayFormat.h"
#include "data/Schema.h"

using namespace Qt::StringLiterals;

const QString kRunListKey = u"ID_Runs"_s;
const QString kCatalogueTable = u"tblListViewColumns"_s;

namespace {

// Tests isNull, not isEmpty: a null QString is stored as Null, while an empty text that is not
// null stays an empty text.
QVariant TextOrNull(const QString& text)
{
    return text.isNull() ? NullValue() : QVariant(text);
}

} // namespace

const QStringList& CatalogueColumns()
{
    // CatalogueRowAdd binds its values in this order, so a column added or moved here needs the
    // same change there, with its placeholder.
    static const QStringList columns{u"lLVC_id"_s,        u"lOrder"_s,        u"sView_id"_s,
                                     u"sFieldName"_s,     u"sColumnHeader"_s, u"sDisplayFormat"_s,
                                     u"sDataType"_s,      u"sAlignment"_s,    u"lColumnWidth"_s,
                                     u"bVisible_fl"_s,    u"bLookup_fl"_s,    u"sLookupTable_nm"_s,
                                     u"sLookupField_nm"_s};
    return columns;
}

CatalogueRow CatalogueRowOf(const Record& r)
{
    CatalogueRow row;
    row.id = r.key(u"lLVC_id"_s);
    row.order = static_cast<qint32>(r.key(u"lOrder"_s));
    row.viewId = r.text(u"sView_id"_s);
    row.fieldName = r.text(u"sFieldName"_s);
    row.header = r.text(u"sColumnHeader"_s);
    row.displayFormat = r.text(u"sDisplayFormat"_s);
    row.dataType = r.text(u"sDataType"_s);
    row.alignment = r.text(u"sAlignment"_s);
    // Kept as a variant, so that a Null width stays apart from a number.
    row.width = r.value(u"lColumnWidth"_s);
    row.visible = r.yesNo(u"bVisible_fl"_s);
    row.lookup = r.yesNo(u"bLookup_fl"_s);
    row.lookupTable = r.text(u"sLookupTable_nm"_s);
    row.lookupField = r.text(u"sLookupField_nm"_s);
    return row;
}

bool CatalogueRowAdd(Database& db, const CatalogueRow& row)
{
    // With OR IGNORE, SQLite skips a row that breaks a uniqueness rule, such as an id already
    // taken, instead of failing; the count is then 0 and the result false.
    return db.exec(u"INSERT OR IGNORE INTO tblListViewColumns (%1) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s.arg(
                       SqlColumnList(CatalogueColumns())),
                   {row.id, row.order, TextOrNull(row.viewId), TextOrNull(row.fieldName),
                    TextOrNull(row.header), TextOrNull(row.displayFormat), TextOrNull(row.dataType),
                    TextOrNull(row.alignment), row.width.isValid() ? row.width : NullValue(),
                    SqlYesNo(row.visible), SqlYesNo(row.lookup), TextOrNull(row.lookupTable),
                    TextOrNull(row.lookupField)}) > 0;
}

// The cache key contains listKey, so each list has an entry of its own. The catalogue is returned
// by value, so the caller's does not depend on how long the cached one lives.
ColumnCatalogue ColumnCatalogue::Read(Database& db, const QString& listKey)
{
    // Kept until the catalogue is written: every grid load reads it.
    return *db.cached<ColumnCatalogue>(
        u"catalogue|"_s + listKey, {kCatalogueTable}, std::function<ColumnCatalogue()>([&] {
            ColumnCatalogue c;
            // Rows that share an lOrder follow their ids, so the order is the same at each read.
            db.forEach(u"SELECT %1 FROM tblListViewColumns WHERE sView_id = ? "
                       "ORDER BY lOrder, lLVC_id"_s.arg(SqlColumnList(CatalogueColumns())),
                       {listKey}, [&c](const Record& r) {
                           CatalogueRow row = CatalogueRowOf(r);
                           // Taken before the row is pushed, this is the position the row will
                           // get. The indexes hold positions rather than pointers, because
                           // pointers would go stale when the vector grows or the catalogue is
                           // copied.
                           const int i = static_cast<int>(c.m_rows.size());
                           c.m_byId.insert(row.id, i);
                           const QString field = row.fieldName.toLower();
                           // The first row of a field wins: if two rows name it, byField finds the
                           // one that comes first in the catalogue's order, while byId still
                           // reaches both.
                           if (!c.m_byField.contains(field))
                               c.m_byField.insert(field, i);
                           c.m_rows.push_back(std::move(row));
                       });
            return c;
        }));
}

// The pointer leads into this catalogue's own rows, so it must not be used after the catalogue is
// gone; nullptr when no row has the id.
const CatalogueRow* ColumnCatalogue::byId(qint64 id) const
{
    const auto it = m_byId.constFind(id);
    return it == m_byId.constEnd() ? nullptr : &m_rows[static_cast<size_t>(it.value())];
}

const CatalogueRow* ColumnCatalogue::byField(const QString& fieldName) const
{
    // The index was filled with lower-case names, so the name asked for is lowered too; without
    // that, mixed-case names would not be found.
    const auto it = m_byField.constFind(fieldName.toLower());
    return it == m_byField.constEnd() ? nullptr : &m_rows[static_cast<size_t>(it.value())];
}

// --- the field catalogue editor ----------------------------------------------

namespace {

constexpr qint64 kMostWidth = 100000;

QString WidthText(const QVariant& width)
{
    if (width.isNull() || !width.isValid())
        return QString();
    return width.toString();
}

} // namespace

std::vector<CatalogueRow> CatalogueRowsAll(Database& db)
{
    std::vector<CatalogueRow> rows;
    // Takes in the rows of all lists, in rowid order rather than by lOrder.
    db.forEach(u"SELECT %1 FROM tblListViewColumns ORDER BY rowid"_s.arg(
                   SqlColumnList(CatalogueColumns())),
               {}, [&rows](const Record& r) { rows.push_back(CatalogueRowOf(r)); });
    return rows;
}

std::optional<CatalogueRow> CatalogueRowRead(Database& db, qint64 id)
{
    const auto r = db.first(u"SELECT %1 FROM tblListViewColumns WHERE lLVC_id = ?"_s.arg(
                                SqlColumnList(CatalogueColumns())),
                            {id});
    if (!r)
        return std::nullopt;
    return CatalogueRowOf(*r);
}

const QStringList& CatalogueDataTypes()
{
    static const QStringList words{u"Text"_s, u"Number"_s, u"Date"_s, u"Time"_s, u"Boolean"_s};
    return words;
}

const QStringList& CatalogueAlignments()
{
    static const QStringList words{u"L"_s, u"R"_s, u"C"_s};
    return words;
}

// Only a value that differs from the stored one is judged, so a row that already holds an unusual
// value can still have its other fields edited. Each bad field adds one message; an empty list
// means that nothing stands against the edit.
QStringList CatalogueFieldsProblems(const CatalogueRow& stored, const CatalogueFieldsEdit& edit)
{
    QStringList problems;
    if (edit.dataType != stored.dataType && !CatalogueDataTypes().contains(edit.dataType))
        problems << u"The data type must be one of %1, not '%2'."_s.arg(
            CatalogueDataTypes().join(u", "_s), edit.dataType);
    if (edit.alignment != stored.alignment && !CatalogueAlignments().contains(edit.alignment))
        problems << u"The alignment must be L (left), R (right) or C (centre), not '%1'."_s.arg(
            edit.alignment);
    if (edit.width.trimmed() != WidthText(stored.width)) {
        const QString width = edit.width.trimmed();
        bool whole = false;
        const qint64 n = width.toLongLong(&whole);
        // An empty width passes and is stored as Null. "12.5" fails because it is not whole, "0"
        // and "100001" because they are out of range.
        if (!width.isEmpty() && (!whole || n < 1 || n > kMostWidth))
            problems << u"The width must be a whole number from 1 to %1, not '%2'."_s.arg(
                QString::number(kMostWidth), edit.width);
    }
    if (edit.displayFormat != stored.displayFormat) {
        const QString format = edit.displayFormat.trimmed();
        // Compared without regard to case, so "yes/no" passes as "Yes/No" does.
        const bool yesNo = format.compare(u"Yes/No"_s, Qt::CaseInsensitive) == 0 ||
                           format.compare(u"On/Off"_s, Qt::CaseInsensitive) == 0 ||
                           format.compare(u"True/False"_s, Qt::CaseInsensitive) == 0;
        if (!format.isEmpty() && !yesNo && !IsNumberPattern(format))
            problems << u"The grid cannot show the format '%1': use a number pattern such as "
                        "###,##0.000, or Yes/No, On/Off or True/False for a yes/no column, or "
                        "nothing."_s.arg(edit.displayFormat);
    }
    return problems;
}

bool CatalogueFieldsSave(Database& db, qint64 id, const CatalogueFieldsEdit& edit)
{
    // Trimmed as CatalogueFieldsProblems trims them, so blanks alone become Null; the header, data
    // type and alignment are written as given.
    const QString format = edit.displayFormat.trimmed();
    const QString width = edit.width.trimmed();
    Transaction work(db);
    const int changed =
        db.exec(u"UPDATE tblListViewColumns SET sColumnHeader = ?, sDisplayFormat = ?, "
                "sDataType = ?, sAlignment = ?, lColumnWidth = ? WHERE lLVC_id = ?"_s,
                {edit.header, format.isEmpty() ? NullValue() : QVariant(format),
                 edit.dataType.isEmpty() ? NullValue() : QVariant(edit.dataType),
                 edit.alignment.isEmpty() ? NullValue() : QVariant(edit.alignment),
                 width.isEmpty() ? NullValue() : QVariant(width.toLongLong()), id});
    work.commit();
    // SQLite counts a matched row even when its new values equal the old, so false means that no
    // row has the id.
    return changed > 0;
}
