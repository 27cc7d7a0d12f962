/*
 * Checks that the nozzle column names built from group and place match the schema's list.
 */
#include "calc/tuneup/Nozzles.h"
#include "data/Schema.h"

#include <QSet>
#include <QTest>

using namespace TuneUp;

class TestNozzleColumns : public QObject {
    Q_OBJECT
private slots:
    void everyPlaceHasItsOwnSchemaColumn();
};

void TestNozzleColumns::everyPlaceHasItsOwnSchemaColumn()
{
    QSet<QString> named;
    for (int group = 1; group <= kNozzleGroups; ++group)
        for (int place = 1; place <= kNozzlePlaces; ++place)
            named.insert(NozzleColumn(group, place));
    // The set merges equal names, so two places sharing a column would make the count fall short.
    QCOMPARE(named.size(), kNozzleGroups * kNozzlePlaces);
    const QStringList& schema = NozzleColumns();
    QCOMPARE(named, QSet<QString>(schema.begin(), schema.end()));
}

QTEST_APPLESS_MAIN(TestNozzleColumns)
#include "tst_nozzlecolumns.moc"
