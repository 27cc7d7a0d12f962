/*
 * Pins down the layout of an entry in lines of 17 characters and the joining of entries into one
 * text. An entry starts with "#" and the car number, ends with the value and has dots between
 * them; where not even one dot would fit, head and value get lines of their own. The formatting
 * test compares the whole entry first and then the width of its lines.
 */
#include "calc/PageLeadin.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestPageLeadin : public QObject {
    Q_OBJECT
private slots:
    void format_data();
    void format();
    void add_data();
    void add();
};

void TestPageLeadin::format_data()
{
    QTest::addColumn<QString>("carNum");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("entry");
    QTest::newRow("fits on one line") << u"12"_s << u"ET: 7.543"_s << u"#12.....ET: 7.543"_s;
    // Head 6 and value 10 make 16, which leaves the one dot a single line needs.
    QTest::newRow("one dot is room enough")
        << u"12345"_s << u"ET: 9.8765"_s << u"#12345.ET: 9.8765"_s;
    QTest::newRow("empty number") << QString() << u"TS: 1.250"_s << u"#.......TS: 1.250"_s;
    QTest::newRow("exactly 17: two lines")
        << u"123456"_s << u"ET: 10.123"_s << u"#123456..........\n.......ET: 10.123"_s;
    QTest::newRow("too long: two lines")
        << u"1234567"_s << u"Jet: 0.0625"_s << u"#1234567.........\n......Jet: 0.0625"_s;
    QTest::newRow("empty value") << u"12"_s << QString() << u"#12.............."_s;
    // A head or value longer than a line once asked for a negative count of
    // dots; each is wrapped on lines of 17 instead.
    QTest::newRow("head of 17 characters")
        << u"1234567890123456"_s << u"ET: 7.5"_s << u"#1234567890123456\n..........ET: 7.5"_s;
    QTest::newRow("head longer than a line")
        << u"12345678901234567890"_s << u"Pill: 0.19"_s
        << u"#1234567890123456\n7890.............\n.......Pill: 0.19"_s;
    // The value's 22 characters are cut from the right end: 17 fill the last line, and the first 5
    // follow 12 dots. A long head is cut from the left instead.
    QTest::newRow("value longer than a line")
        << u"7"_s << u"TS: 1.2345678901234567"_s
        << u"#7...............\n............TS: 1\n.2345678901234567"_s;
}

void TestPageLeadin::format()
{
    QFETCH(QString, carNum);
    QFETCH(QString, value);
    QFETCH(QString, entry);
    const QString formatted = FormatPageLeadin(carNum, value);
    QCOMPARE(formatted, entry);
    // The rows spell out lines of 17, so a changed kPageLeadinWidth fails here even if the
    // formatting follows it.
    for (const QString& line : formatted.split(u'\n'))
        QCOMPARE(line.size(), kPageLeadinWidth);
}

// Whether a line feed is written depends on the leadin being empty, not on the entry.
void TestPageLeadin::add_data()
{
    QTest::addColumn<QString>("leadin");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("result");
    QTest::newRow("first entry, no line feed before it") << QString() << u"a"_s << u"a"_s;
    QTest::newRow("next entry after a line feed") << u"a"_s << u"b\nc"_s << u"a\nb\nc"_s;
    QTest::newRow("an empty entry still adds its line feed") << u"a"_s << QString() << u"a\n"_s;
}

void TestPageLeadin::add()
{
    QFETCH(QString, leadin);
    QFETCH(QString, entry);
    QFETCH(QString, result);
    QCOMPARE(PageLeadinAdd(leadin, entry), result);
}

QTEST_APPLESS_MAIN(TestPageLeadin)
#include "tst_pageleadin.moc"
