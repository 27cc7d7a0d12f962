#pragma once

#include "data/Database.h"

#include <QString>

#include <optional>
#include <vector>

// The views the user keeps: a row of tblViews and its own layout table
// tblCustomView<n>. Each write is one transaction; only tables of that form
// are ever made or dropped, so the catalogue and the delivered layouts are
// out of reach whatever tblViews names.

// True for a name of the form tblCustomView<n> (n from 1, no leading zero;
// case ignored, as the database compares names).
bool IsCustomViewTable(const QString& name);

// The first tblCustomView<n>, n from 1 up to 32767, that no table has and no
// view names; the item-not-found error when every one is taken.
QString CustomViewTableName(Database& db);

// One column of a view as the view editor lists it: the catalogue id, the
// caption kept in the layout table (the catalogue's own for the catalogue)
// and the record column it shows.
struct LayoutItem {
    qint64 id = 0;
    QString header;
    QString fieldName;
};

// Every row of a layout table of the list (the catalogue's rows of the list
// when the table is the catalogue itself) that the catalogue has, in the
// layout's order. A table the schema lacks, or one without the layout
// columns, throws the item-not-found error.
std::vector<LayoutItem> ViewLayoutItems(Database& db, const QString& layoutTable,
                                        const QString& listKey);

// The view that bears the name, case and outer blanks ignored.
std::optional<qint64> ViewIdByName(Database& db, const QString& name);

struct SavedView {
    qint64 id = 0;
    QString table;
};

// Saves the columns, in their order, as a user view: as a new view under the
// name when viewId is 0, else over the user view with that key (its key and
// name stay). The layout table is made afresh, one row per column the
// catalogue has, lOrder 10, 20, 30 ..., all shown; a view whose layout table
// is not a custom table gets a new one (the old table is left alone). With
// makeDefault the view becomes the only default. All in one transaction.
// Refused with a DataError: a new name that another view has
// (kErrDuplicateKey), an empty name, a delivered view, a key no view has.
SavedView ViewSave(Database& db, qint64 viewId, const QString& name,
                   const std::vector<qint64>& columnIds, bool makeDefault);

// Deletes a user view and its layout table, in one transaction; the table is
// dropped only when it is a custom table that no other view names. A
// delivered view is refused (DataError); false when no view has the key.
bool ViewDelete(Database& db, qint64 viewId);
