#pragma once

#include "calc/NumberText.h"
#include "calc/prediction/PredictionTypes.h"

#include <QStringList>

#include <vector>

// Setup runs written compactly for test tables: runs separated by ";",
// values by "/", "~" for a Null column. A value keeps its text and reads as a
// number where it wholly is one, as the database layer hands it over.
//   DA runs: "1000/10/6.4; 2000/10.13/6.5"  (DA, 1/4-mile ET, 1/8-mile ET)
//   TS runs: "0.98/10.1/6.3/1.20; ..."       (corr, 1/4-mile ET, 1/8-mile ET, timer)
namespace SetupRowMaker {

inline StoredValue Value(const QString& text)
{
    if (text == u"~")
        return {};
    return {text, NumberStrict(text)};
}

inline std::vector<QStringList> Split(const QString& rowsText, qsizetype columns)
{
    std::vector<QStringList> rows;
    for (const QString& row : rowsText.split(u';', Qt::SkipEmptyParts)) {
        QStringList values = row.trimmed().split(u'/');
        if (values.size() != columns)
            qFatal("a setup run written with %d values: %s", static_cast<int>(values.size()),
                   qPrintable(row));
        rows.push_back(values);
    }
    return rows;
}

inline std::vector<DASetupRow> DA(const QString& rowsText)
{
    std::vector<DASetupRow> rows;
    for (const QStringList& v : Split(rowsText, 3))
        rows.push_back({Value(v[0]), Value(v[1]), Value(v[2])});
    return rows;
}

inline std::vector<TSSetupRow> TS(const QString& rowsText)
{
    std::vector<TSSetupRow> rows;
    for (const QStringList& v : Split(rowsText, 4))
        rows.push_back({Value(v[0]), Value(v[1]), Value(v[2]), Value(v[3])});
    return rows;
}

} // namespace SetupRowMaker
