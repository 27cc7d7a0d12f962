#pragma once

#include "data/Database.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

// The column catalogue, tblListViewColumns: one row per column a grid can
// show. Every read and write of it goes through CatalogueRow.

// The list key of the run list, carried by its catalogue and layout rows.
extern const QString kRunListKey;
// The catalogue itself, which can serve as a view's layout.
extern const QString kCatalogueTable;

// The catalogue's columns, in their stored order.
const QStringList& CatalogueColumns();

// One row of tblListViewColumns. A null text (QString()) is a Null column;
// the empty text is stored as such.
struct CatalogueRow {
    qint64 id = 0;
    qint32 order = 0;
    QString viewId;
    QString fieldName;
    QString header;
    QString displayFormat;
    QString dataType;
    QString alignment;
    QVariant width; // Null for no width
    bool visible = false;
    bool lookup = false;
    QString lookupTable;
    QString lookupField;
};

// The row a record of CatalogueColumns() holds.
CatalogueRow CatalogueRowOf(const Record& record);

// Adds the row unless the catalogue already has its key; true when it was added.
bool CatalogueRowAdd(Database& db, const CatalogueRow& row);

// The catalogue rows of one list, read once, in ascending lOrder.
class ColumnCatalogue {
public:
    static ColumnCatalogue Read(Database& db, const QString& listKey = kRunListKey);

    const std::vector<CatalogueRow>& rows() const { return m_rows; }
    const CatalogueRow* byId(qint64 id) const;
    // The first row in lOrder that names the field (names compare without case).
    const CatalogueRow* byField(const QString& fieldName) const;

private:
    std::vector<CatalogueRow> m_rows;
    QHash<qint64, int> m_byId;
    QHash<QString, int> m_byField;
};
