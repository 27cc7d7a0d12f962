/*
 * Checks the entry helpers on two levels. The first part calls functions that turn text, values
 * and key codes into cased names, dates, times, numbers or values for the database, mostly from
 * tables of rows. The second part puts real Qt fields into a small window and drives them with
 * simulated keys, pastes, clicks and focus changes, because several rules act only when a field is
 * entered or left. Those focus tests need a window that can become active. DateOrNull() and
 * NumberOrNull() keep three outcomes apart throughout: a value, a valid Null for an empty field,
 * and no result for input that cannot be read.
 */
#include "ui/common/EntryHelpers.h"

#include "tests/support/TestSupport.h"
#include "tests/support/WindowKit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

// Qt Test finds the private slots by name: initTestCase() runs once before the others, and a slot
// X_data() fills the table from which X() runs once per row. Renaming one slot of such a pair
// without the other leaves the test with nothing to fetch.
class TestEntryHelpers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void properCase_data();
    void properCase();
    void firstCharCheck_data();
    void firstCharCheck();

    void dateFix_data();
    void dateFix();
    void dateOrNull_data();
    void dateOrNull();
    void dateToMaskText_data();
    void dateToMaskText();
    void timeText_data();
    void timeText();
    void valueToMaskText();

    void keyTests_data();
    void keyTests();
    void decimalKeys_data();
    void decimalKeys();
    void numericText_data();
    void numericText();
    void padDecimals_data();
    void padDecimals();

    void placeholder_data();
    void placeholder();
    void textOrNullStoresBlanksAsEmptyText();
    void textOrNullTrimsBlanksOnly_data();
    void textOrNullTrimsBlanksOnly();
    void numberFieldIsReadStrictlyAtSave_data();
    void numberFieldIsReadStrictlyAtSave();
    void intOrZero_data();
    void intOrZero();

    void typedAndPastedNumbers();
    void decimalFieldEnterAndLeave();
    void contextMenuIsNoLeaving();
    void dateFieldCompletesOnLeave();
    void nameFieldCasesOnLeave();
    void focusSelectsWholeText();
    void dateAndTimeBoxesShowTheirWholeText_data();
    void dateAndTimeBoxesShowTheirWholeText();
};

// Runs ahead of every other slot, so the shared test environment is in place before a field or a
// database is created.
void TestEntryHelpers::initTestCase()
{
    TestSupport::InitEnvironment();
}

// A text that starts with a capital or a blank comes back unchanged; otherwise its words are
// recased. So "john MCDONALD", which starts small, becomes "John McDonald", while "JOHN" and
// "Smith jones" stay as they are.
void TestEntryHelpers::properCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cased");
    QTest::newRow("mc") << "john mcdonald"
                        << "John McDonald";
    QTest::newRow("mac") << "mary macintosh"
                         << "Mary MacIntosh";
    QTest::newRow("apostrophe, hyphen") << "o'brien-smith"
                                        << "O'Brien-Smith";
    QTest::newRow("digit first, point") << "1st st. louis"
                                        << "1st St. Louis";
    // The Mac rule does not look at what follows.
    QTest::newRow("mack") << "mack"
                          << "MacK";
    QTest::newRow("mc first, shouting after") << "mcDONALD"
                                              << "McDonald";
    QTest::newRow("shouting later") << "john MCDONALD"
                                    << "John McDonald";
    QTest::newRow("already capital") << "JOHN"
                                     << "JOHN";
    QTest::newRow("capital first") << "Smith jones"
                                   << "Smith jones";
    QTest::newRow("blank first") << " john"
                                 << " john";
    // What follows the letter after an apostrophe decides its case. A blank keeps it small, as in
    // "Don't Stop"; another letter or the end of the text gives a capital, as in "O'Brien" and
    // "Don'T".
    QTest::newRow("apostrophe at the end") << "don't"
                                           << "Don'T";
    QTest::newRow("apostrophe, blank after") << "don't stop"
                                             << "Don't Stop";
    // A line break starts a new word just as a blank does, and both of its characters survive the
    // casing.
    QTest::newRow("new line") << "first\r\nsecond"
                              << "First\r\nSecond";
    QTest::newRow("empty") << ""
                           << "";
}

void TestEntryHelpers::properCase()
{
    QFETCH(QString, text);
    QFETCH(QString, cased);
    QCOMPARE(ProperCase(text), cased);
}

// The check is wider than a test for capital letters: "#" passes, while a small letter and a digit
// do not. Empty text has no first character and gives false.
void TestEntryHelpers::firstCharCheck_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cased");
    QTest::newRow("capital") << "Abc" << true;
    QTest::newRow("small") << "abc" << false;
    QTest::newRow("digit") << "1abc" << false;
    QTest::newRow("mark") << "#1" << true;
    QTest::newRow("empty") << "" << false;
}

void TestEntryHelpers::firstCharCheck()
{
    QFETCH(QString, text);
    QFETCH(bool, cased);
    QCOMPARE(FirstCharCheck(text), cased);
}

// Text that can be read as a date comes back with a two-digit month and day and a four-digit year.
// Anything else comes back unchanged, so what the user typed is not lost.
void TestEntryHelpers::dateFix_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fixed");
    QTest::newRow("two-digit year in a mask") << "01/02/03__"
                                              << "01/02/2003";
    QTest::newRow("short parts") << "1/2/1999"
                                 << "01/02/1999";
    // The century turns between 29 and 30: "12/31/29" becomes 2029 and "01/01/30" becomes 1930.
    // This row and the next hold the two sides of that boundary.
    QTest::newRow("last year of 20xx") << "12/31/29"
                                       << "12/31/2029";
    QTest::newRow("first year of 19xx") << "01/01/30"
                                        << "01/01/1930";
    // February 29 exists in 2004 but not in 2003, so the 2003 row further down keeps its text and
    // is not even padded to two digits.
    QTest::newRow("leap day") << "2/29/2004"
                              << "02/29/2004";
    QTest::newRow("text after the date") << "01/02/2003 x"
                                         << "01/02/2003";
    QTest::newRow("not a date") << "13/45/2003"
                                << "13/45/2003";
    QTest::newRow("no such day") << "2/30/2003"
                                 << "2/30/2003";
    QTest::newRow("no leap day") << "2/29/2003"
                                 << "2/29/2003";
    // Four typed digits are not taken for a short year: 0099 becomes neither 1999 nor 2099, and
    // the text stays as it was.
    QTest::newRow("year not above 1000") << "01/02/0099"
                                         << "01/02/0099";
    QTest::newRow("part typed") << "01/0_/____"
                                << "01/0_/____";
    QTest::newRow("empty mask") << "__/__/____"
                                << "__/__/____";
    QTest::newRow("empty") << ""
                           << "";
}

void TestEntryHelpers::dateFix()
{
    QFETCH(QString, text);
    QFETCH(QString, fixed);
    QCOMPARE(DateFix(text), fixed);
}

// The isDate column says whether there is a result at all, not whether there is a date. It is
// therefore true for empty fields too, whose result is a Null to be stored.
void TestEntryHelpers::dateOrNull_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("isDate");
    QTest::addColumn<QVariant>("stored"); // Null, a date, or invalid for no date
    // QVariant::fromValue(nullptr) is valid yet null, whereas a default-constructed QVariant is
    // invalid. The rows use the first for an empty field and the second where no result is
    // expected.
    const QVariant null = QVariant::fromValue(nullptr);
    const QDate jan2(2003, 1, 2);
    QTest::newRow("Null") << null << true << null;
    QTest::newRow("empty text") << QVariant(u""_s) << true << null;
    QTest::newRow("empty mask") << QVariant(u"__/__/____"_s) << true << null;
    QTest::newRow("mask without prompts") << QVariant(u"//"_s) << true << null;
    QTest::newRow("typed") << QVariant(u"01/02/2003"_s) << true << QVariant(jan2);
    QTest::newRow("two-digit year") << QVariant(u"1/2/03"_s) << true << QVariant(jan2);
    QTest::newRow("stored text") << QVariant(u"2003-01-02"_s) << true << QVariant(jan2);
    QTest::newRow("date value") << QVariant(jan2) << true << QVariant(jan2);
    // What cannot be a date is reported, never stored as Null without a word.
    QTest::newRow("no such day") << QVariant(u"02/30/2003"_s) << false << QVariant();
    QTest::newRow("part typed") << QVariant(u"01/__/____"_s) << false << QVariant();
    QTest::newRow("junk") << QVariant(u"soon"_s) << false << QVariant();
}

void TestEntryHelpers::dateOrNull()
{
    QFETCH(QVariant, value);
    QFETCH(bool, isDate);
    QFETCH(QVariant, stored);

    const auto result = DateOrNull(value);
    QCOMPARE(result.has_value(), isDate);
    // Rows without a result end here, because the checks below dereference the optional.
    if (!isDate)
        return;
    if (stored.isNull()) {
        // Both halves are needed: isNull() is also true for an invalid QVariant, which is not the
        // Null expected here.
        QVERIFY(result->isValid() && result->isNull());
    } else {
        // The type is compared first because toDate() also converts ISO date text, so a result
        // that was still a string could pass the next check.
        QCOMPARE(result->metaType(), QMetaType::fromType<QDate>());
        QCOMPARE(result->toDate(), stored.toDate());
    }
}

// Null, empty text and text that is no date all show the blank mask, so the display alone does not
// tell an unreadable value from a missing one. Stored text has the year first and is shown with
// the month first.
void TestEntryHelpers::dateToMaskText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Null") << QVariant::fromValue(nullptr) << "__/__/____";
    QTest::newRow("empty text") << QVariant(u""_s) << "__/__/____";
    QTest::newRow("not a date") << QVariant(u"tomorrow"_s) << "__/__/____";
    QTest::newRow("date") << QVariant(QDate(2003, 1, 2)) << "01/02/2003";
    QTest::newRow("stored text") << QVariant(u"1999-12-31"_s) << "12/31/1999";
}

void TestEntryHelpers::dateToMaskText()
{
    QFETCH(QVariant, value);
    QFETCH(QString, shown);
    QCOMPARE(DateToMaskText(value), shown);
}

// Times are shown on a 12-hour clock, so the stored "13:05:00" appears as "01:05 PM". Hour 13 is
// valid by itself but not together with PM, and a value that is no time shows the blank mask.
void TestEntryHelpers::timeText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("isTime");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Null") << QVariant::fromValue(nullptr) << false << "__:__ __";
    QTest::newRow("empty mask") << QVariant(u"__:__ __"_s) << false << "__:__ __";
    QTest::newRow("afternoon") << QVariant(u"01:05 PM"_s) << true << "01:05 PM";
    QTest::newRow("stored text") << QVariant(u"13:05:00"_s) << true << "01:05 PM";
    QTest::newRow("midnight") << QVariant(u"12:30 am"_s) << true << "12:30 AM";
    QTest::newRow("noon") << QVariant(QTime(12, 0)) << true << "12:00 PM";
    QTest::newRow("hour 25") << QVariant(u"25:00"_s) << false << "__:__ __";
    QTest::newRow("13 PM") << QVariant(u"13:00 PM"_s) << false << "__:__ __";
    QTest::newRow("minute 60") << QVariant(u"10:60 AM"_s) << false << "__:__ __";
}

void TestEntryHelpers::timeText()
{
    QFETCH(QVariant, value);
    QFETCH(bool, isTime);
    QFETCH(QString, shown);
    // TimeText() is given a string here, so the rows holding a Null or a QTime skip it.
    // TimeToMaskText() below is checked for every row.
    if (value.metaType() == QMetaType::fromType<QString>())
        QCOMPARE(TimeText(value.toString()), isTime);
    QCOMPARE(TimeToMaskText(value), shown);
}

// The empty display follows the field's own input mask. The part after the semicolon names "_" as
// the blank character, so "(999) 999-9999" is shown empty as "(___) ___-____".
void TestEntryHelpers::valueToMaskText()
{
    QLineEdit phone;
    phone.setInputMask(u"(999) 999-9999;_"_s);
    QCOMPARE(ValueToMaskText(QVariant::fromValue(nullptr), &phone), u"(___) ___-____"_s);
    QCOMPARE(ValueToMaskText(QVariant(u""_s), &phone), u"(___) ___-____"_s);
    QCOMPARE(ValueToMaskText(QVariant(u"(555) 123-4567"_s), &phone), u"(555) 123-4567"_s);
    // The empty display put back into the box leaves it empty.
    phone.setText(ValueToMaskText(QVariant::fromValue(nullptr), &phone));
    // Compares displayText() because text() leaves out the blank characters of the mask and could
    // not show them.
    QCOMPARE(phone.displayText(), u"(___) ___-____"_s);
}

// The keys are character codes. Backspace (8) and minus (45) separate the two checks: both count
// as numeric, neither as digit or point. Codes 47 and 58 lie just outside the digits 48 to 57 and
// catch a range that is one too wide.
void TestEntryHelpers::keyTests_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<bool>("digitOrPoint");
    QTest::newRow("Backspace") << 8 << true << false;
    QTest::newRow("Enter") << 13 << false << false;
    QTest::newRow("blank") << 32 << false << false;
    QTest::newRow("minus") << 45 << true << false;
    QTest::newRow("point") << 46 << true << true;
    QTest::newRow("slash") << 47 << false << false;
    QTest::newRow("0") << 48 << true << true;
    QTest::newRow("9") << 57 << true << true;
    QTest::newRow("colon") << 58 << false << false;
    QTest::newRow("e") << 101 << false << false;
}

void TestEntryHelpers::keyTests()
{
    QFETCH(int, key);
    QFETCH(bool, numeric);
    QFETCH(bool, digitOrPoint);
    QCOMPARE(KeyIsNumeric(key), numeric);
    QCOMPARE(KeyIsDigitOrPoint(key), digitOrPoint);
}

// The text that the key would produce decides, not the key alone. A "9" in front of "1.234" leaves
// three decimals and is accepted, while a "5" at its end would make four and is refused.
void TestEntryHelpers::decimalKeys_data()
{
    // A key typed over the selection (start, length) of the text.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("fourth decimal") << "1.234" << 5 << 0 << "5" << 3 << false;
    QTest::newRow("over the last decimal") << "1.234" << 4 << 1 << "5" << 3 << true;
    QTest::newRow("digit before the point") << "1.234" << 0 << 0 << "9" << 3 << true;
    QTest::newRow("second point at the end") << "1.2" << 3 << 0 << "." << 3 << false;
    QTest::newRow("second point in front") << "1.2" << 0 << 0 << "." << 3 << false;
    QTest::newRow("point over the point") << "1.2" << 1 << 1 << "." << 3 << true;
    // A point after the "1" of "12345" would give "1.2345", which has four decimals where three
    // are allowed.
    QTest::newRow("point too far left") << "12345" << 1 << 0 << "." << 3 << false;
    // A minus is not counted as a decimal: "1.234-" still has three digits after the point.
    // Neither the place nor the number of minus signs is limited at this stage, as the next row
    // shows with "--1.2".
    QTest::newRow("minus after three decimals") << "1.234" << 5 << 0 << "-" << 3 << true;
    QTest::newRow("second minus") << "-1.2" << 1 << 0 << "-" << 3 << true;
    QTest::newRow("letter") << "1" << 1 << 0 << "a" << 3 << false;
    QTest::newRow("blank inside") << "12" << 1 << 0 << " " << 3 << false;
    // The limit comes from the caller. With 4, the key that makes "0.5001" is accepted, and one
    // more digit is refused.
    QTest::newRow("VRT fourth decimal") << "0.500" << 5 << 0 << "1" << 4 << true;
    QTest::newRow("VRT fifth decimal") << "0.5001" << 6 << 0 << "1" << 4 << false;
}

void TestEntryHelpers::decimalKeys()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, key);
    QFETCH(int, decimals);
    QFETCH(bool, accepted);

    QLineEdit box(text);
    // The box itself carries the state before the key: a selection that the key would replace or,
    // when the length is 0, the cursor position where it would go in.
    if (length > 0)
        box.setSelection(start, length);
    else
        box.setCursorPosition(start);
    // Qt's codes for letter keys equal the capital letters, so "a" is sent as Key_A while the
    // event's text keeps the small letter. Digits, point and minus are not changed by toUpper().
    const QKeyEvent press(QEvent::KeyPress, key.front().toUpper().unicode(), Qt::NoModifier, key);
    // The helper says whether the key is refused and the row says whether it is accepted, hence
    // the negation. The event is only judged, not delivered to the box.
    QCOMPARE(!NumberKeyRefused(&box, &press, decimals), accepted);
}

void TestEntryHelpers::numericText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");
    QTest::newRow("number") << "-12.5" << true;
    QTest::newRow("empty") << "" << true;
    // The plain test checks keys only: points and minus signs anywhere.
    QTest::newRow("two points") << "1.2.3" << true;
    // A blank at the end passes, since loaded values carry one, but a blank between digits does
    // not.
    QTest::newRow("loaded with a blank") << "75 " << true;
    QTest::newRow("blank inside") << "7 5" << false;
    QTest::newRow("group separator") << "1,000" << false;
    QTest::newRow("exponent") << "1e3" << false;
    QTest::newRow("plus") << "+3" << false;
}

void TestEntryHelpers::numericText()
{
    QFETCH(QString, text);
    QFETCH(bool, numeric);
    QCOMPARE(NumericTextOk(text), numeric);
    int pos = 0;
    // The validator has to accept exactly the texts that NumericTextOk() accepts, so an
    // Intermediate verdict counts as a refusal here. validate() takes the position by reference,
    // which is why it needs a variable.
    QCOMPARE(NumericValidator().validate(text, pos) == QValidator::Acceptable, numeric);
}

// Padding adds zeros up to the wanted count and does not cut: "12.5000" stays as it is with 3
// decimals. A missing point is added but no digit in front of it, so an empty box becomes ".000".
void TestEntryHelpers::padDecimals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("padded");
    QTest::newRow("one decimal") << "12.5" << 3 << "12.500";
    QTest::newRow("more than enough") << "12.5000" << 3 << "12.5000";
    QTest::newRow("whole") << "12" << 3 << "12.000";
    QTest::newRow("empty box") << "" << 3 << ".000";
    QTest::newRow("point only") << "." << 3 << ".000";
    QTest::newRow("four decimals") << "0.5" << 4 << "0.5000";
    // Loaded values carry one trailing blank.
    QTest::newRow("loaded decimal") << "12.5 " << 3 << "12.500";
    // The blank has to go before the point is added; otherwise "12 " would become "12 .000".
    QTest::newRow("loaded whole") << "12 " << 3 << "12.000";
}

void TestEntryHelpers::padDecimals()
{
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(QString, padded);
    QCOMPARE(PadDecimalsTo(text, decimals), padded);
}

// Angle brackets later in a real note do not make it a placeholder. That matters because
// PlaceholderClear() empties whatever counts as one.
void TestEntryHelpers::placeholder_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isPlaceholder");
    QTest::newRow("none") << "<None>" << true;
    QTest::newRow("blanks first") << "  <Type notes here>" << true;
    QTest::newRow("notes") << "Ran 9.51 <in the heat>" << false;
    QTest::newRow("empty") << "" << false;
}

void TestEntryHelpers::placeholder()
{
    QFETCH(QString, text);
    QFETCH(bool, isPlaceholder);
    QCOMPARE(IsPlaceholder(text), isPlaceholder);
    QCOMPARE(PlaceholderClear(text), isPlaceholder ? QString() : text);
}

// Qt binds a null QString as SQL Null: blanks alone must reach the database
// as the empty text, the empty text as Null.
void TestEntryHelpers::textOrNullStoresBlanksAsEmptyText()
{
    QCOMPARE(TextOrNull(u"  Ran well  "), QVariant(u"Ran well"_s));

    const QString path = TestSupport::CopyTemplate(TestSupport::DataHome(), u"text.mdb"_s);
    Database db;
    db.open(path);
    db.exec(u"CREATE TABLE tNotes (n INTEGER, x TEXT)"_s);
    // The values pass through a real database because that is where Null and empty text differ.
    // Row 1 takes empty input and row 2 takes blanks alone.
    db.exec(u"INSERT INTO tNotes VALUES (1, ?)"_s, {TextOrNull(u"")});
    db.exec(u"INSERT INTO tNotes VALUES (2, ?)"_s, {TextOrNull(u"   ")});
    QCOMPARE(db.scalar(u"SELECT x IS NULL FROM tNotes WHERE n = 1"_s).toInt(), 1);
    QCOMPARE(db.scalar(u"SELECT x IS NULL FROM tNotes WHERE n = 2"_s).toInt(), 0);
    // A null and an empty QString compare equal, so this line alone could not tell the two cases
    // apart; the IS NULL queries above do that.
    QCOMPARE(db.scalar(u"SELECT x FROM tNotes WHERE n = 2"_s).toString(), QString());
    db.close();
}

// Trimming takes blanks from the ends and leaves tabs and line breaks. In the second row the final
// blank goes but the "\r\n" before it stays, where QString::trimmed() would remove both.
void TestEntryHelpers::textOrNullTrimsBlanksOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::newRow("blanks around") << "  Ran well  "
                                   << "Ran well";
    QTest::newRow("line breaks at the ends") << "\r\nLaunched at 4500\r\nshifted late\r\n "
                                             << "\r\nLaunched at 4500\r\nshifted late\r\n";
    QTest::newRow("tabs at the ends") << "\tJet 72\t"
                                      << "\tJet 72\t";
    QTest::newRow("blanks inside") << " a  b "
                                   << "a  b";
}

void TestEntryHelpers::textOrNullTrimsBlanksOnly()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QCOMPARE(TextOrNull(text), QVariant(stored));
}

// While keys arrive one by one, a text such as "-" may still become a number, so the field lets it
// in and the save decides. Rows that are not saved have no value to compare and carry an invalid
// QVariant.
void TestEntryHelpers::numberFieldIsReadStrictlyAtSave_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("nothing") << "" << true << QVariant::fromValue(nullptr);
    QTest::newRow("number") << "72.5" << true << QVariant(72.5);
    QTest::newRow("negative") << "-3" << true << QVariant(-3.0);
    QTest::newRow("leading point") << ".5" << true << QVariant(0.5);
    QTest::newRow("minus inside") << "1-2" << false << QVariant();
    QTest::newRow("two minus signs") << "--" << false << QVariant();
    QTest::newRow("minus only") << "-" << false << QVariant();
    QTest::newRow("point only") << "." << false << QVariant();
    QTest::newRow("two points") << "1.2.3" << false << QVariant();
}

void TestEntryHelpers::numberFieldIsReadStrictlyAtSave()
{
    QFETCH(QString, typed);
    QFETCH(bool, saved);
    QFETCH(QVariant, value);
    // The keys of a number field let the text through ...
    QLineEdit field;
    NumericEntry(&field);
    QTest::keyClicks(&field, typed);
    // Makes sure that each key got through; if one had been refused, the strict reading below
    // would be tested on a different text.
    QCOMPARE(field.text(), typed);
    // ... and the save reads it strictly.
    const auto read = NumberOrNull(field.text());
    QCOMPARE(read.has_value(), saved);
    // The value column is null for refused rows too, so saved is tested first. Without it, those
    // rows would dereference an empty optional.
    if (saved && value.isNull())
        QVERIFY(read->isNull());
    else if (saved)
        QCOMPARE(read->toDouble(), value.toDouble());
}

// Null, empty and unreadable values still give a result, namely 0. A missing result is expected
// for numbers that do not fit into 32 bits, so a caller can tell "too large" from "nothing there".
void TestEntryHelpers::intOrZero_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("number");
    QTest::newRow("Null") << QVariant::fromValue(nullptr) << true << 0;
    QTest::newRow("empty text") << QVariant(u""_s) << true << 0;
    QTest::newRow("junk") << QVariant(u"12 runs"_s) << true << 0;
    QTest::newRow("text") << QVariant(u" 1,234 "_s) << true << 1234;
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and "-2.5" gives -2.
    QTest::newRow("half down to even") << QVariant(2.5) << true << 2;
    QTest::newRow("half up to even") << QVariant(3.5) << true << 4;
    QTest::newRow("negative half") << QVariant(u"-2.5"_s) << true << -2;
    QTest::newRow("past 16 bits") << QVariant(40000) << true << 40000;
    // The rounded number has to fit: 2147483647.4 rounds to the largest int, while 2147483647.5 is
    // a tie that goes to the even 2147483648 and has no result.
    QTest::newRow("largest") << QVariant(2147483647.4) << true << 2147483647;
    // The literal 2147483648 does not fit an int, so the smallest int is written as a subtraction.
    QTest::newRow("smallest") << QVariant(-2147483648.0) << true << -2147483647 - 1;
    QTest::newRow("past 32 bits") << QVariant(2147483647.5) << false << 0;
    QTest::newRow("text past 32 bits") << QVariant(u"1e10"_s) << false << 0;
    // A true value counts as -1, not as 1.
    QTest::newRow("yes") << QVariant(true) << true << -1;
}

void TestEntryHelpers::intOrZero()
{
    QFETCH(QVariant, value);
    QFETCH(bool, fits);
    QFETCH(int, number);
    const auto result = IntOrZero(value);
    QCOMPARE(result.has_value(), fits);
    if (fits)
        QCOMPARE(*result, number);
}

namespace {

// A shown, active window with the given fields stacked in tab order.
struct Form {
    // Has to stay declared before layout, whose initializer takes its address, because members are
    // initialised in the order of their declaration. The window owns the layout and the fields, so
    // they are deleted with the Form.
    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);

    template<class W> W* add()
    {
        // Fields become children of the window in the order of the add() calls. That order is also
        // the tab order, on which the tests that press Tab or Enter rely.
        auto* field = new W(&window);
        layout->addWidget(field);
        return field;
    }
    bool show()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        // Fields get the keyboard focus only in an active window, so callers verify this result
        // before they check any focus.
        return QTest::qWaitForWindowActive(&window);
    }
};

} // namespace

void TestEntryHelpers::typedAndPastedNumbers()
{
    Form form;
    auto* decimal = form.add<QLineEdit>();
    auto* numeric = form.add<QLineEdit>();
    DecimalEntry(decimal);
    NumericEntry(numeric);
    QVERIFY(form.show());

    decimal->setFocus();
    // The letter, the fourth decimal "6" and the second point are refused, which leaves "12.345".
    // Without a second argument DecimalEntry() allows three decimals.
    QTest::keyClicks(decimal, u"1a2.3456."_s);
    QCOMPARE(decimal->text(), u"12.345"_s);

    // What is pasted stays as pasted, nothing cut off: the leaving rules and
    // the strict reading at save judge it.
    decimal->clear();
    QGuiApplication::clipboard()->setText(u"9.8765"_s);
    decimal->paste();
    QCOMPARE(decimal->text(), u"9.8765"_s);
    // The pasted text already has more decimals than allowed, so a further digit at its end is
    // refused while the text itself stays.
    QTest::keyClick(decimal, Qt::Key_1);
    QCOMPARE(decimal->text(), u"9.8765"_s);

    numeric->setFocus();
    QTest::keyClicks(numeric, u"7x5.5-"_s);
    QCOMPARE(numeric->text(), u"75.5-"_s);
    QGuiApplication::clipboard()->setText(u"80 F"_s);
    numeric->paste();
    // The paste goes in at the cursor, behind the typed text. It brings in a blank and a letter,
    // though typing the "x" above was refused.
    QCOMPARE(numeric->text(), u"75.5-80 F"_s);
}

void TestEntryHelpers::decimalFieldEnterAndLeave()
{
    Form form;
    auto* et = form.add<QLineEdit>();
    auto* mph = form.add<QLineEdit>();
    auto* runs = form.add<QLineEdit>();
    auto* next = form.add<QLineEdit>();
    DecimalEntry(et);
    DecimalEntry(mph, 4);
    NumericEntry(runs);
    QVERIFY(form.show());

    et->setFocus();
    QTest::keyClicks(et, u"12"_s);
    // Return moves the focus to the next field, and leaving the field pads "12" to "12.000".
    QTest::keyClick(et, Qt::Key_Return);
    QVERIFY(mph->hasFocus());
    QCOMPARE(et->text(), u"12.000"_s);

    // Key_Enter is the key on the number pad and works like Return. This field was set up with 4
    // decimals, so leaving it empty gives ".0000" rather than ".000".
    QTest::keyClick(mph, Qt::Key_Enter);
    QVERIFY(runs->hasFocus());
    QCOMPARE(mph->text(), u".0000"_s);

    // A plain numeric field swallows Enter: the focus stays.
    QTest::keyClick(runs, Qt::Key_Return);
    QVERIFY(runs->hasFocus());
    QVERIFY(!next->hasFocus());
}

void TestEntryHelpers::contextMenuIsNoLeaving()
{
    Form form;
    auto* et = form.add<QLineEdit>();
    auto* next = form.add<QLineEdit>();
    DecimalEntry(et);
    QVERIFY(form.show());

    et->setFocus();
    QTest::keyClicks(et, u"12"_s);
    // createStandardContextMenu() hands the menu over to the caller, so the unique_ptr deletes it.
    // popup() then returns at once, where exec() would block the test until the menu closed.
    std::unique_ptr<QMenu> menu(et->createStandardContextMenu());
    menu->popup(et->mapToGlobal(QPoint(2, 2)));
    QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
    // A Paste from the menu still lands after "12", not after "12.000".
    QCOMPARE(et->text(), u"12"_s);
    menu->close();
    // The focus may come back only after events have been handled, so it is polled. The move to
    // the next field that follows is a real leaving and pads the number.
    QTRY_VERIFY(et->hasFocus());
    next->setFocus();
    QCOMPARE(et->text(), u"12.000"_s);
}

void TestEntryHelpers::dateFieldCompletesOnLeave()
{
    Form form;
    auto* date = form.add<QLineEdit>();
    auto* other = form.add<QLineEdit>();
    DateEntry(date);
    QVERIFY(form.show());

    date->setFocus();
    // The mask supplies the slashes, so six digits are enough. The short year leaves two blanks,
    // and leaving the field turns 03 into 2003.
    QTest::keyClicks(date, u"010203"_s);
    QCOMPARE(date->displayText(), u"01/02/03__"_s);
    other->setFocus();
    QCOMPARE(date->displayText(), u"01/02/2003"_s);
    QCOMPARE(DateOrNull(date->displayText())->toDate(), QDate(2003, 1, 2));

    // An impossible date stays as typed, for the window to report.
    date->setFocus();
    // With the old date selected, the eight digits replace it from the first position.
    date->selectAll();
    QTest::keyClicks(date, u"02302003"_s);
    other->setFocus();
    QCOMPARE(date->displayText(), u"02/30/2003"_s);
    QVERIFY(!DateOrNull(date->displayText()).has_value());
}

void TestEntryHelpers::nameFieldCasesOnLeave()
{
    Form form;
    auto* name = form.add<QLineEdit>();
    auto* opponent = form.add<QComboBox>();
    auto* other = form.add<QLineEdit>();
    // A QComboBox has a line edit to type into only once it is editable, so this comes before
    // NameEntry().
    opponent->setEditable(true);
    NameEntry(name);
    NameEntry(opponent);
    QVERIFY(form.show());

    name->setFocus();
    QTest::keyClicks(name, u"john mcdonald"_s);
    opponent->setFocus();
    QCOMPARE(name->text(), u"John McDonald"_s);

    QTest::keyClicks(opponent, u"mary macintosh"_s);
    other->setFocus();
    QCOMPARE(opponent->currentText(), u"Mary MacIntosh"_s);
}

void TestEntryHelpers::focusSelectsWholeText()
{
    Form form;
    auto* start = form.add<QLineEdit>();
    auto* date = form.add<QLineEdit>();
    auto* notes = form.add<QPlainTextEdit>();
    auto* written = form.add<QPlainTextEdit>();
    DateEntry(date);
    NotesEntry(notes);
    NotesEntry(written);
    date->setText(u"01/02/2003"_s);
    notes->setPlainText(u"<Type notes here>"_s);
    written->setPlainText(u"New clutch"_s);
    QVERIFY(form.show());

    start->setFocus();
    QTest::keyClick(start, Qt::Key_Tab);
    QVERIFY(date->hasFocus());
    // Polled because the selection need not be in place at the moment the focus arrives.
    QTRY_COMPARE(date->selectedText(), u"01/02/2003"_s);
    // Typing replaces the whole date.
    QTest::keyClicks(date, u"12"_s);
    QCOMPARE(date->displayText(), u"12/__/____"_s);

    // A click into the notes field selects the placeholder all the same.
    QTest::mouseClick(notes->viewport(), Qt::LeftButton);
    QVERIFY(notes->hasFocus());
    QTRY_COMPARE(notes->textCursor().selectedText(), u"<Type notes here>"_s);

    written->setFocus();
    // Gives a delayed selection time to happen; without the wait, the next check could pass too
    // early. Text that is no placeholder must not be selected, or the next key would replace the
    // note.
    QTest::qWait(10);
    QVERIFY(!written->textCursor().hasSelection());

    // The helpers that act on the focused field.
    start->setText(u"Eliot"_s);
    start->setFocus();
    // Removes a selection that gaining the focus may have made, so the one found below comes from
    // SelectAllOnFocus().
    start->deselect();
    SelectAllOnFocus();
    QCOMPARE(start->selectedText(), u"Eliot"_s);
    start->setText(u"<None>"_s);
    start->deselect();
    PlaceholderSelectAll();
    QCOMPARE(start->selectedText(), u"<None>"_s);
}

void TestEntryHelpers::dateAndTimeBoxesShowTheirWholeText_data()
{
    QTest::addColumn<QFont>("font");
    QTest::newRow("9 point") << QFont(u"DejaVu Sans"_s, 9);
    QTest::newRow("11 point") << QFont(u"DejaVu Sans"_s, 11);
    QTest::newRow("16 point") << QFont(u"DejaVu Sans"_s, 16);
    QTest::newRow("12 point bold") << QFont(u"DejaVu Sans"_s, 12, QFont::Bold);
}

// A window that gives its date and time boxes too little room, in whatever
// font the program runs with: each box still shows its whole text.
void TestEntryHelpers::dateAndTimeBoxesShowTheirWholeText()
{
    QFETCH(QFont, font);
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* date = new QLineEdit(&window);
    auto* time = new QLineEdit(&window);
    // The font and the 40-pixel limit are set before DateEntry() and TimeEntry() are called, so
    // these have to make room for the text against a limit already in place.
    for (QLineEdit* box : {date, time}) {
        box->setFont(font);
        box->setMaximumWidth(40);
        row->addWidget(box);
    }
    DateEntry(date);
    TimeEntry(time);
    date->setText(u"12/28/2026"_s);
    time->setText(u"10:48 PM"_s);
    window.resize(60, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A filled date, the empty mask and zeros differ in width in a proportional font, so each is
    // measured. The message names the text that did not fit.
    for (const QString& text : {u"12/28/2026"_s, u"__/__/____"_s, u"00/00/0000"_s})
        QVERIFY2(TestSupport::TextShownWhole(date, text), qPrintable(text));
    for (const QString& text : {u"10:48 PM"_s, u"__:__ __"_s, u"00:00 AM"_s})
        QVERIFY2(TestSupport::TextShownWhole(time, text), qPrintable(text));
}

// Supplies main() with a QApplication, which widgets need. The .moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestEntryHelpers)
#include "tst_entryhelpers.moc"
