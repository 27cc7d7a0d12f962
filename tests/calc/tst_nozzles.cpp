/*
 * Checks nozzle area sums, the column names for nozzle sizes, and the loading and copying of
 * stored sizes. Sizes are texts addressed by group and place, both counted from 1. The area tests
 * build them from a compact notation, then compare a subtotal and diameter for the group shown
 * with the total over the groups. The store test loads one set through a column lookup and copies
 * it to a second that must stay independent.
 */
#include "calc/tuneup/Nozzles.h"

#include <QHash>
#include <QTest>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace TuneUp;

namespace {

// Sizes written as "2:1-8=0.040;3:5=abc": group, place or range of places, text.
NozzleSizes Sizes(const QString& entries)
{
    NozzleSizes sizes;
    // An empty text yields no entries, which leaves the sizes as constructed; the "no nozzles" row
    // relies on this.
    for (const QString& entry : entries.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype colon = entry.indexOf(u':');
        const qsizetype equals = entry.indexOf(u'=');
        const int group = entry.left(colon).toInt();
        const QStringList places = entry.mid(colon + 1, equals - colon - 1).split(u'-');
        // A single place such as "3:5=abc" splits into one part, so first and last are both 5;
        // "2:1-8=0.040" fills places 1 to 8 of group 2.
        const int first = places.first().toInt();
        const int last = places.last().toInt();
        for (int place = first; place <= last; ++place)
            sizes.size(group, place) = entry.mid(equals + 1);
    }
    return sizes;
}

} // namespace

class TestNozzles : public QObject {
    Q_OBJECT
private slots:
    void areas_data();
    void areas();
    void basicEditionComputesNothing();
    void columns_data();
    void columns();
    void loadAndCopy();
};

void TestNozzles::areas_data()
{
    QTest::addColumn<QString>("sizes");
    QTest::addColumn<int>("groupShown");
    // Subtotal and diameter of the group shown, total area and its diameter.
    QTest::addColumn<QStringList>("texts");

    // Eight circles of 0.040 have an area of 8 * pi/4 * 0.0016, or 0.0100531 at seven decimals.
    // The group's diameter is worked out from that rounded area, which is why it reads
    // 0.1131371047 and not 0.1131370850, the value from the unrounded one. The total's diameter is
    // cut to three decimals.
    QTest::newRow("eight hat") << "2:1-8=0.040" << 2
                               << QStringList{u"0.0100531"_s, u"0.113137104732166"_s,
                                              u"0.0100531"_s, u"0.113"_s};
    // The total is summed from unrounded areas: 0.01005310 + 0.00384845 gives 0.0139015, while
    // adding the two rounded subtotals would give 0.0139016.
    QTest::newRow("hat and head, hat shown")
        << "2:1-8=0.040;3:1-4=0.035" << 2
        << QStringList{u"0.0100531"_s, u"0.113137104732166"_s, u"0.0139015"_s, u"0.133"_s};
    QTest::newRow("hat and head, head shown")
        << "2:1-8=0.040;3:1-4=0.035" << 3
        << QStringList{u"0.0038485"_s, u"0.0700004456265335"_s, u"0.0139015"_s, u"0.133"_s};
    // Loaded sizes carry a trailing blank; the groups not shown still count.
    QTest::newRow("blower, hat shown")
        << "1:2-3=0.05 " << 2 << QStringList{u"0"_s, u"0"_s, u"0.003927"_s, u"0.071"_s};
    QTest::newRow("manifold shown")
        << "4:8=0.05;4:1=.05" << 4
        << QStringList{u"0.003927"_s, u"0.0707107607947686"_s, u"0.003927"_s, u"0.071"_s};
    QTest::newRow("no nozzles") << "" << 2 << QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s};
    // Only the four places of 0.040 count, and the diameter of their joint area is twice 0.040, or
    // 0.08.
    QTest::newRow("blank, empty, 0 and junk add nothing")
        << "2:1-4=0.040;2:5= ;2:6=;2:7=0;2:8=abc" << 2
        << QStringList{u"0.0050265"_s, u"0.0799996160716494"_s, u"0.0050265"_s, u"0.08"_s};
    // A size too big to square has no area, and no text rather than "inf".
    QTest::newRow("overflow") << "2:1=1e200;3:1=0.035" << 3
                              << QStringList{u"0.0009621"_s, u"0.0349997680847988"_s, u""_s, u""_s};
}

void TestNozzles::areas()
{
    QFETCH(QString, sizes);
    QFETCH(int, groupShown);
    const std::optional<NozzleAreas> areas = CalcNozzleArea(Sizes(sizes), groupShown, true);
    // QVERIFY leaves the function when there is no result, so the dereferences below are reached
    // only with one.
    QVERIFY(areas);
    QTEST((QStringList{areas->typeArea, areas->typeDiameter, areas->area, areas->diameter}),
          "texts");
}

void TestNozzles::basicEditionComputesNothing()
{
    // These sizes give a result when the last argument is true, so the empty optional comes from
    // the flag alone.
    QVERIFY(!CalcNozzleArea(Sizes(u"2:1-8=0.040"_s), 2, false));
}

void TestNozzles::columns_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("column");
    QTest::newRow("blower 1") << 1 << 1 << "sBlowerNozzle1_val";
    QTest::newRow("hat 5") << 2 << 5 << "sHatNozzle5_val";
    QTest::newRow("head 8") << 3 << 8 << "sHeadNozzle8_val";
    QTest::newRow("manifold 2") << 4 << 2 << "sManifoldNozzle2_val";
    // A group outside 1 to 4 falls back to the blower name instead of failing, unlike the size
    // store, which throws.
    QTest::newRow("any other group") << 0 << 3 << "sBlowerNozzle3_val";
}

void TestNozzles::columns()
{
    QFETCH(int, group);
    QFETCH(int, place);
    QTEST(NozzleColumn(group, place), "column");
}

void TestNozzles::loadAndCopy()
{
    const QHash<QString, QVariant> row{
        {u"sHatNozzle5_val"_s, u"0.040"_s},
        {u"sManifoldNozzle8_val"_s, u"0.035"_s},
        {u"sBlowerNozzle1_val"_s, QVariant()},
    };
    NozzleStore store;
    // For a column the row lacks, value() returns an invalid QVariant, so the loader meets both
    // missing columns and the null one given above.
    store.OldNozzles = LoadNozzles([&](const QString& column) { return row.value(column); });
    // Loading appends a blank to the text; a null or missing column becomes a lone blank, not an
    // empty string.
    QCOMPARE(store.OldNozzles.size(2, 5), u"0.040 "_s);
    QCOMPARE(store.OldNozzles.size(4, 8), u"0.035 "_s);
    QCOMPARE(store.OldNozzles.size(1, 1), u" "_s);
    QCOMPARE(store.OldNozzles.size(3, 3), u" "_s);

    store.CopyNozzlesToNew();
    QCOMPARE(store.NewNozzles, store.OldNozzles);
    // Changing a new size must leave the old one as loaded, so the copy may not share its texts
    // with the source.
    store.NewNozzles.size(2, 5) = u"0.042"_s;
    QCOMPARE(store.OldNozzles.size(2, 5), u"0.040 "_s);

    // A box index off the store is a fault of the caller, never a stray write.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, store.NewNozzles.size(5, 1));
    // Places start at 1, so 0 is out of range just as group 5 is.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, store.NewNozzles.size(1, 0));
}

QTEST_APPLESS_MAIN(TestNozzles)
#include "tst_nozzles.moc"
