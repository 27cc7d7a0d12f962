#include "data/ColumnCatalogue.h"

#include "data/Schema.h"

using namespace Qt::StringLiterals;

const QString kRunListKey = u"ID_Runs"_s;
const QString kCatalogueTable = u"tblListViewColumns"_s;

namespace {

QVariant TextOrNull(const QString& text)
{
    return text.isNull() ? NullValue() : QVariant(text);
}

} // namespace

const QStringList& CatalogueColumns()
{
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
    row.width = r.value(u"lColumnWidth"_s);
    row.visible = r.yesNo(u"bVisible_fl"_s);
    row.lookup = r.yesNo(u"bLookup_fl"_s);
    row.lookupTable = r.text(u"sLookupTable_nm"_s);
    row.lookupField = r.text(u"sLookupField_nm"_s);
    return row;
}

bool CatalogueRowAdd(Database& db, const CatalogueRow& row)
{
    return db.exec(u"INSERT OR IGNORE INTO tblListViewColumns (%1) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s.arg(
                       SqlColumnList(CatalogueColumns())),
                   {row.id, row.order, TextOrNull(row.viewId), TextOrNull(row.fieldName),
                    TextOrNull(row.header), TextOrNull(row.displayFormat), TextOrNull(row.dataType),
                    TextOrNull(row.alignment), row.width.isValid() ? row.width : NullValue(),
                    SqlYesNo(row.visible), SqlYesNo(row.lookup), TextOrNull(row.lookupTable),
                    TextOrNull(row.lookupField)}) > 0;
}

ColumnCatalogue ColumnCatalogue::Read(Database& db, const QString& listKey)
{
    ColumnCatalogue c;
    db.forEach(u"SELECT %1 FROM tblListViewColumns WHERE sView_id = ? "
               "ORDER BY lOrder, lLVC_id"_s.arg(SqlColumnList(CatalogueColumns())),
               {listKey}, [&c](const Record& r) {
                   CatalogueRow row = CatalogueRowOf(r);
                   const int i = static_cast<int>(c.m_rows.size());
                   c.m_byId.insert(row.id, i);
                   const QString field = row.fieldName.toLower();
                   if (!c.m_byField.contains(field))
                       c.m_byField.insert(field, i);
                   c.m_rows.push_back(std::move(row));
               });
    return c;
}

const CatalogueRow* ColumnCatalogue::byId(qint64 id) const
{
    const auto it = m_byId.constFind(id);
    return it == m_byId.constEnd() ? nullptr : &m_rows[static_cast<size_t>(it.value())];
}

const CatalogueRow* ColumnCatalogue::byField(const QString& fieldName) const
{
    const auto it = m_byField.constFind(fieldName.toLower());
    return it == m_byField.constEnd() ? nullptr : &m_rows[static_cast<size_t>(it.value())];
}
