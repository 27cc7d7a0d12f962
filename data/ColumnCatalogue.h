#pragma once

#include "data/Database.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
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

// The field catalogue editor's side of the catalogue: every row of every
// list, and the five fields it changes, checked before they are written.

// Every catalogue row, whatever its list key, in the table's stored order.
std::vector<CatalogueRow> CatalogueRowsAll(Database& db);
// The one row with the key; none when no row has it.
std::optional<CatalogueRow> CatalogueRowRead(Database& db, qint64 id);

// The words the grid takes: the five data types and the three alignments,
// compared exactly.
const QStringList& CatalogueDataTypes();
const QStringList& CatalogueAlignments();

// The fields the editor changes, as typed: a header, a display format, a
// data type, an alignment and a width.
struct CatalogueFieldsEdit {
    QString header;
    QString displayFormat;
    QString dataType;
    QString alignment;
    QString width;
};
// Why the typed fields cannot be stored over the row, one line each (empty
// when they can). Only the fields that differ from the row are judged, so an
// old value the editor would refuse does not block a change elsewhere:
// a data type or alignment that is not one of the words above, a width that
// is not a whole number from 1 to 100000 (empty stores no width), a format
// the grid cannot show (only number patterns and the yes/no forms "Yes/No",
// "On/Off" and "True/False" show; a date mask would be silently ignored).
QStringList CatalogueFieldsProblems(const CatalogueRow& stored, const CatalogueFieldsEdit& edit);
// Writes the five fields over the row with the key, in one transaction; an
// empty format or width is stored as Null. False when no row has the key.
// The fields must have passed CatalogueFieldsProblems.
bool CatalogueFieldsSave(Database& db, qint64 id, const CatalogueFieldsEdit& edit);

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
