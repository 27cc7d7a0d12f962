/*
 * Drives the run window through its weather boxes, the weather fetch, the copying of a car's
 * tune-up into and out of runs, and the setup tabs. Before a test or data row, init() shows a main
 * window pointed at a fresh temporary folder; the test then opens a run window, works it through
 * m_run, and checks its boxes, the messages recorded or the rows in gDb. Car 7 is prepared with
 * SQL before the window opens, because a new run takes its values from the car at that point. The
 * outside weather program is played by a text file which answerWrite() puts in the folder while
 * the window's BrokerTimer is waiting.
 */
#include "data/Database.h"
#include "data/Message.h"
#include "data/RecordRead.h"
#include "tests/support/RunFixture.h"
#include "tests/support/RunWindowKit.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowKit.h"
#include "ui/common/DataGrid.h"
#include "ui/common/Launch.h"
#include "ui/common/RecordServices.h"
#include "ui/main/frmMain.h"
#include "ui/runlog/frmRun.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The order matters: Derived() pairs these names with its texts by position, so a box added or
// moved here needs the same change in DerivedOf70().
const QStringList kDerived = {u"txtCorrFactor"_s,    u"txtDensityAlt"_s,   u"txtAirDensity"_s,
                              u"txtVaporPressure"_s, u"txtDryBarometer"_s, u"txtDewPoint"_s,
                              u"txtWetBulbTemp"_s};
// The boxes a user can type in. Together with kDerived they are the eleven boxes leaving()
// searches for edit marks.
const QStringList kTyped = {u"txtTemp"_s, u"txtHumidity"_s, u"txtBarometricPressure"_s,
                            u"txtPressureAltitude"_s};

// The full message shown when a fetch begins. Tests compare it whole, so a change of wording in
// the window must be made here too.
const QString kGetWeather =
    u"Go to Skyvane, point (and click) at the weather you want in the graph or data lines, "
    "then return here to find new weather variables inserted automatically!"_s;

// "name=text" for each of the seven derived boxes.
QStringList Derived(const QStringList& texts)
{
    // Needs one text for each name: at() does not allow an index beyond the end of the list.
    QStringList shown;
    for (qsizetype i = 0; i < kDerived.size(); ++i)
        shown << kDerived.at(i) + u'=' + texts.at(i);
    return shown;
}

QStringList DerivedZeros()
{
    // What the boxes show when there is nothing to work out, as with no temperature or no
    // barometer: a plain "0" in all seven, without decimals.
    return Derived(QStringList(kDerived.size(), u"0"_s));
}

// The weather of 70 F, 50 % and 29.92 inHg.
QStringList DerivedOf70()
{
    // The figures hang together: the dry barometer is the barometer less the vapor pressure, 29.92
    // - 0.370 = 29.55. The density altitude carries a thousands separator, as the comparison is of
    // text and not of numbers.
    return Derived(
        {u"1.0222"_s, u"1,072"_s, u"96.90"_s, u"0.370"_s, u"29.55"_s, u"51"_s, u"58.5"_s});
}

// Finds a line edit by its object name at any depth below the window. The result is null when no
// line edit has that name, so names in the data rows must match exactly.
QLineEdit* Box(QWidget* window, const QString& name)
{
    return window->findChild<QLineEdit*>(name);
}

} // namespace

// Qt Test runs the private slots in the order they are declared and feeds a slot from the one with
// the same name plus "_data". A new test must therefore be declared under private slots, or it is
// not run. The main window, the database helper and the run driver (m_main, m_db, m_run) are not
// declared here but come from the base class.
class TestFrmRunWeather : public RunWindowTest {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    void cleanup();

    void leaving_data();
    void leaving();
    void leavingBySave();
    void fetch_data();
    void fetch();
    void noAnswerKeepsWaiting();
    void requestDeletesAnOlderAnswer();

    void carryForward_data();
    void carryForward();
    void newRunIsCarriedAgain();
    void carriedNoteKeepsItsBytes();
    void carryBack_data();
    void carryBack();
    void saveAndNewCarries();
    void onlyTheNewestRunOfAllCarriesBack_data();
    void onlyTheNewestRunOfAllCarriesBack();
    void carryBackFailureFailsTheSave();
    void tabsAndNitro_data();
    void tabsAndNitro();
    void aWithheldTabIsNeverShown_data();
    void aWithheldTabIsNeverShown();

private:
    // As a paste over the field's text; a null text leaves it as it is.
    bool paste(const QString& name, const QString& text);
    // The window must look for this very name in the folder init() passes as "dir="; a different
    // name here would leave it waiting.
    QString answerPath() const
    {
        return QDir(m_folder->path()).filePath(u"Skyvane_GetWeather.txt"_s);
    }
    void answerWrite(const QString& text) const;

    // Made anew for every test, so an answer file left by one fetch cannot be found by the next.
    // Deleting the object removes the folder and what is in it.
    std::unique_ptr<QTemporaryDir> m_folder;
};

// The folder has to exist before the main window is shown, because its path is one of the start
// arguments.
void TestFrmRunWeather::init()
{
    kitInit();
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    QVERIFY(mainShow({u"dir="_s + m_folder->path()}));
}

// The shower is reset first: requestDeletesAnOlderAnswer() installs a lambda holding references to
// its own locals, which are gone by now. The folder goes last, after the kit has cleaned up, as
// the main window was started with its path.
void TestFrmRunWeather::cleanup()
{
    ProgramWindowShowerSet({});
    kitCleanup();
    m_folder.reset();
}

bool TestFrmRunWeather::paste(const QString& name, const QString& text)
{
    if (!m_run->focus(name))
        return false;
    // Null and empty differ here: QString() leaves the box untouched, while u""_s replaces the
    // selected text with nothing and so clears it.
    if (!text.isNull()) {
        auto* box = m_run->control<QLineEdit>(name);
        box->selectAll();
        // insert() goes through the box's validator as a user's paste does; setText() would bypass
        // it.
        box->insert(text);
    }
    return true;
}

// The file is closed when the QFile goes out of scope, so the text is complete on return. The
// window's timer cannot fire halfway through, as no event loop runs in between. A failed open is
// recorded as a test failure but returns only from this helper, not from the calling test.
void TestFrmRunWeather::answerWrite(const QString& text) const
{
    QFile file(answerPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// ---- Leaving a weather field -----------------------------------------------------------

void TestFrmRunWeather::leaving_data()
{
    QTest::addColumn<QStringList>("before"); // "name=text", as a run shows them
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed"); // null: only passed through
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("after");  // "name=text"
    QTest::addColumn<QStringList>("marked"); // every field an edit marked
    QTest::addColumn<bool>("focusBack");

    const QString temp = u"Valid Temperature Range 32-120"_s;
    const QString humidity = u"Valid Humidity Range 0-100"_s;
    const QString pressure = u"Valid Air Pressure Range 20-31.5"_s;
    const QStringList air{u"txtHumidity=50"_s, u"txtBarometricPressure=29.92"_s};
    const QStringList none;
    // Fixes the column order in one place. The values must be streamed in the order of the
    // addColumn() calls above, with exactly these types, or QFETCH fails.
    const auto row = [](const char* name, const QStringList& before, const QString& field,
                        const QString& typed, const QStringList& messages, const QStringList& after,
                        const QStringList& marked, bool back) {
        QTest::newRow(name) << before << field << typed << messages << after << marked << back;
    };

    // 0 lies outside 32-120 but stands for "no temperature", so it brings no message and only
    // zeroes the derived boxes.
    row("temperature 0", air, u"txtTemp"_s, u"0"_s, none,
        QStringList{u"txtTemp=0"_s} + DerivedZeros(), {u"txtTemp"_s}, false);
    row("temperature empty", air, u"txtTemp"_s, u""_s, none, DerivedZeros(), {u"txtTemp"_s}, false);
    // One below the limit: the message appears, the box falls back to 0, the derived boxes follow
    // it to 0 and the focus returns. The next row, 32, is the lowest value accepted.
    row("temperature 31", air, u"txtTemp"_s, u"31"_s, {temp},
        QStringList{u"txtTemp=0"_s} + DerivedZeros(), {u"txtTemp"_s}, true);
    row("temperature 32", air, u"txtTemp"_s, u"32"_s, none, {u"txtTemp=32"_s, u"txtDewPoint=20"_s},
        {u"txtTemp"_s}, false);
    // At 100 % the dew point equals the air temperature, hence 70 for 70.
    row("humidity 100", {u"txtTemp=70"_s, u"txtBarometricPressure=29.92"_s}, u"txtHumidity"_s,
        u"100"_s, none, {u"txtHumidity=100"_s, u"txtDewPoint=70"_s}, {u"txtHumidity"_s}, false);
    // The refused 101 becomes 0, and 0 % is a usable humidity: the correction factor is worked out
    // for dry air as 1.0096. An empty humidity, in a later row, gives zeros instead.
    row("humidity 101", {u"txtTemp=70"_s, u"txtBarometricPressure=29.92"_s}, u"txtHumidity"_s,
        u"101"_s, {humidity}, QStringList{u"txtHumidity=0"_s, u"txtCorrFactor=1.0096"_s},
        {u"txtHumidity"_s}, true);
    // Two boxes are marked although one was typed in, because the altitude worked out from the
    // barometer is stored with the run as well. The derived boxes are not marked in any row.
    row("barometer sets the altitude", {u"txtTemp=70"_s, u"txtHumidity=50"_s},
        u"txtBarometricPressure"_s, u"29.92"_s, none,
        QStringList{u"txtPressureAltitude=1"_s} + DerivedOf70(),
        {u"txtBarometricPressure"_s, u"txtPressureAltitude"_s}, false);
    // The altitude keeps even its trailing blank, which shows that it was not written again. Only
    // the refused barometer is reset and marked.
    row("barometer 19 keeps the altitude", {u"txtTemp=70"_s, u"txtPressureAltitude=500 "_s},
        u"txtBarometricPressure"_s, u"19"_s, {pressure},
        QStringList{u"txtBarometricPressure=0"_s, u"txtPressureAltitude=500 "_s} + DerivedZeros(),
        {u"txtBarometricPressure"_s}, true);
    // The reverse direction: an altitude of 1000 replaces the barometer of 29.92 by 28.86, and
    // both boxes count as edited.
    row("altitude sets the barometer", {u"txtTemp=70"_s, u"txtBarometricPressure=29.92"_s},
        u"txtPressureAltitude"_s, u"1000"_s, none, {u"txtBarometricPressure=28.86"_s},
        {u"txtPressureAltitude"_s, u"txtBarometricPressure"_s}, false);
    // An altitude of 0 means none was given. Working it back would overwrite the barometer reading
    // of 29.87.
    row("altitude 0 keeps the barometer", {u"txtBarometricPressure=29.87 "_s},
        u"txtPressureAltitude"_s, u"0"_s, none, {u"txtBarometricPressure=29.87 "_s},
        {u"txtPressureAltitude"_s}, false);
    // A loaded run without weather shows "0 ": tabbing through it is no edit.
    row("loaded altitude 0 passed through",
        {u"txtBarometricPressure=29.87 "_s, u"txtPressureAltitude=0 "_s}, u"txtPressureAltitude"_s,
        QString(), none, {u"txtBarometricPressure=29.87 "_s}, none, false);
    // A barometer worked out afresh would come with two decimals. The third decimal of 29.875
    // survives only if passing through leaves the box alone.
    row("loaded altitude passed through",
        {u"txtBarometricPressure=29.875 "_s, u"txtPressureAltitude=-50 "_s},
        u"txtPressureAltitude"_s, QString(), none, {u"txtBarometricPressure=29.875 "_s}, none,
        false);
    // The derived boxes are still filled in, but since nothing was typed neither the altitude nor
    // the run counts as changed.
    row("loaded barometer passed through",
        {u"txtTemp=70 "_s, u"txtHumidity=50 "_s, u"txtBarometricPressure=29.92 "_s,
         u"txtPressureAltitude=1 "_s},
        u"txtBarometricPressure"_s, QString(), none,
        QStringList{u"txtPressureAltitude=1 "_s} + DerivedOf70(), none, false);
    row("temperature without barometer", {u"txtHumidity=50"_s, u"txtBarometricPressure=0"_s},
        u"txtTemp"_s, u"70"_s, none, DerivedZeros(), {u"txtTemp"_s}, false);

    // Texts the arithmetic cannot read never fail a leave.
    row("empty humidity", {u"txtTemp=70"_s, u"txtBarometricPressure=29.92"_s}, u"txtHumidity"_s,
        u""_s, none, DerivedZeros(), {u"txtHumidity"_s}, false);
    // "29.9.2" passes the numeric keys but is no number. It is treated as no barometer: no range
    // message, and the altitude of 123 stays.
    row("barometer with two points",
        {u"txtTemp=70"_s, u"txtHumidity=50"_s, u"txtPressureAltitude=123"_s},
        u"txtBarometricPressure"_s, u"29.9.2"_s, none,
        QStringList{u"txtPressureAltitude=123"_s} + DerivedZeros(), {u"txtBarometricPressure"_s},
        false);
    row("temperature a lone minus", air, u"txtTemp"_s, u"-"_s, none, DerivedZeros(), {u"txtTemp"_s},
        false);
    // Letters never get in (the keys and a paste refuse them); what the
    // numeric keys let through can still be no number.
    row("temperature 72-", air, u"txtTemp"_s, u"72-"_s, none, DerivedZeros(), {u"txtTemp"_s},
        false);
    row("altitude 1000-", {u"txtBarometricPressure=29.92"_s}, u"txtPressureAltitude"_s, u"1000-"_s,
        none, {u"txtBarometricPressure=29.92"_s}, {u"txtPressureAltitude"_s}, false);
}

void TestFrmRunWeather::leaving()
{
    QFETCH(QStringList, before);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, after);
    QFETCH(QStringList, marked);
    QFETCH(bool, focusBack);

    frmRun* run = openNew();
    QVERIFY(run);
    // As a run shows them; the derived boxes hold stale values, so that
    // every recalculation shows.
    run->SetShowMode(true);
    // Set while show mode is on, so that filling the boxes does not count as an edit; the
    // DataChanged() check below proves it. Were the boxes left at their defaults, a row expecting
    // zeros could pass without any calculation.
    for (const QString& derived : kDerived)
        Box(run, derived)->setText(u"stale"_s);
    for (const QString& shown : before)
        Box(run, shown.section(u'=', 0, 0))->setText(shown.section(u'=', 1));
    run->SetShowMode(false);
    QVERIFY(!run->DataChanged());

    QVERIFY(paste(field, typed));
    // Moving on to a box outside the weather group is what triggers the range check and the
    // calculation for the field just left.
    QVERIFY(m_run->focus(u"txtExhaustTemp"_s));

    // Compared as a whole list, so a row without messages also proves that none appeared.
    QCOMPARE(m_run->boxes().texts(), messages);
    // The box name is repeated in both values so that a failure says which box was wrong. Only the
    // boxes listed in the row are compared.
    for (const QString& shown : after)
        QCOMPARE(shown.section(u'=', 0, 0) + u'=' + Box(run, shown.section(u'=', 0, 0))->text(),
                 shown);
    QStringList edited;
    // Looks through all eleven boxes, not just those the row names, so an unexpected mark fails
    // the row too.
    for (const QString& name : kTyped + kDerived)
        if (ForeColorMarked(Box(run, name)))
            edited << name;
    QStringList expected = marked;
    expected.sort();
    // Both lists are sorted because the rows name the boxes in the order they are affected, while
    // the search follows kTyped.
    edited.sort();
    QCOMPARE(edited, expected);
    QCOMPARE(run->DataChanged(), !marked.isEmpty());
    QCOMPARE(QApplication::focusWidget() == Box(run, field), focusBack);
}

void TestFrmRunWeather::leavingBySave()
{
    frmRun* run = openNew(u"Spring Nationals"_s);
    QVERIFY(run);
    // The save's checks report a value out of range over the text as typed;
    // a good barometer still sets the altitude before the run is written.
    QVERIFY(m_run->type(u"txtBarometricPressure"_s, u"29.92"_s));
    m_run->tool(u"ID_Save"_s)->trigger();
    QCOMPARE(run->txtPressureAltitude->text(), u"1"_s);
    QVERIFY(m_run->type(u"txtTemp"_s, u"31"_s));
    // Counts the messages so far, so that mid(before) below holds just those of the second save.
    const qsizetype before = m_run->boxes().texts().size();
    m_run->tool(u"ID_Save"_s)->trigger();
    QCOMPARE(m_run->boxes().texts().mid(before), QStringList{u"Valid Temperature Range 32-120"_s});
    QCOMPARE(m_run->boxes().shown().back().title, u"Data Entry Error"_s);
    // Unlike leaving the field, which resets a refused value to 0, saving keeps the typed 31 for
    // the user to correct.
    QCOMPARE(run->txtTemp->text(), u"31"_s);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(run->txtTemp));
}

// ---- Fetching the weather ----------------------------------------------------------------

void TestFrmRunWeather::fetch_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("filled");
    QTest::newRow("second line") << u"request\r\n05/07/2007 14:31, 70, 50, 29.92\r\n"_s << true;
    QTest::newRow("only line") << u"05/07/2007 14:31, 70, 50, 29.92\r\n"_s << true;
    // The commas here have no blank after them and no time stands in front. The line is still
    // taken as the answer, but no box is filled from it.
    QTest::newRow("no separator") << u"request\r\n70,50,29.92\r\n"_s << false;
    QTest::newRow("not a number") << u"request\r\nnow, 70F, 50, 29.92\r\n"_s << false;
}

void TestFrmRunWeather::fetch()
{
    QFETCH(QString, answer);
    QFETCH(bool, filled);

    frmRun* run = openNew();
    QVERIFY(run);
    // The click comes before the answer is written, since a request deletes any answer already in
    // the folder.
    QVERIFY(m_run->click(u"GetWeather"_s));
    QCOMPARE(m_run->boxes().texts(), QStringList{kGetWeather});
    QCOMPARE(m_run->boxes().shown().back().icon, MsgIcon::None);
    QVERIFY(!m_run->boxes().shown().back().title);
    // The button takes the colour of an edited field while an answer is awaited and loses it only
    // once the boxes have been filled.
    QCOMPARE(ForeColor(run->GetWeather), ChangedForeColor());
    QVERIFY(run->BrokerTimer->isActive());
    answerWrite(answer);

    QTRY_VERIFY_WITH_TIMEOUT(!run->BrokerTimer->isActive(), 4000);
    // The text ends in a line break, so its last section is empty and section -2 is the last real
    // line. For "request", the weather line and the empty end, that is the weather line; a file of
    // one line gives that line.
    QCOMPARE(run->WeatherLine(), answer.section(u"\r\n"_s, -2, -2));
    // An unreadable answer ends the waiting just as a good one does. The boxes keep their 0 and
    // the button stays marked.
    if (!filled) {
        QCOMPARE(run->txtTemp->text(), u"0"_s);
        QCOMPARE(run->txtBarometricPressure->text(), u"0"_s);
        QCOMPARE(ForeColor(run->GetWeather), ChangedForeColor());
        QVERIFY(!run->WeatherImported());
        return;
    }
    QCOMPARE(run->txtTemp->text(), u"70"_s);
    QCOMPARE(run->txtHumidity->text(), u"50"_s);
    QCOMPARE(run->txtBarometricPressure->text(), u"29.92"_s);
    QCOMPARE(run->txtPressureAltitude->text(), u"1"_s);
    for (const QString& shown : DerivedOf70())
        QCOMPARE(shown.section(u'=', 0, 0) + u'=' + Box(run, shown.section(u'=', 0, 0))->text(),
                 shown);
    QVERIFY(ForeColor(run->GetWeather) != ChangedForeColor());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(run->txtTemp));
    // The answer file stays; the next request deletes it.
    QVERIFY(QFile::exists(answerPath()));
    // Closing asks to save the imported weather.
    m_run->answer(MsgResult::No);
    QVERIFY(run->close());
    QCOMPARE(m_run->boxes().texts().last(), u"Data Has Been Changed\r\nSave Changes ?"_s);
}

void TestFrmRunWeather::noAnswerKeepsWaiting()
{
    frmRun* run = openNew();
    QVERIFY(run);
    QVERIFY(m_run->click(u"GetWeather"_s));
    // A fixed wait, as there is no event to wait for when nothing is supposed to happen.
    QTest::qWait(1300);
    QVERIFY(run->BrokerTimer->isActive());
    QCOMPARE(run->txtTemp->text(), u"0"_s);
    QCOMPARE(ForeColor(run->GetWeather), ChangedForeColor());
    // Nothing was imported: the window closes without asking.
    QVERIFY(run->close());
    QCOMPARE(m_run->boxes().texts(), QStringList{kGetWeather});
}

void TestFrmRunWeather::requestDeletesAnOlderAnswer()
{
    frmRun* run = openNew();
    QVERIFY(run);
    // All three values are within range, so if this file were still read the temperature would
    // become 40 and the check for "0" below would fail.
    answerWrite(u"request\r\nold, 40, 10, 30.5\r\n"_s);
    QStringList asked;
    // Called when the window tries to bring the weather program to the front, which lets the test
    // look at the state in the middle of the click. It collects four texts per call, so the
    // comparison also proves that there was exactly one call.
    ProgramWindowShowerSet([&](const QString& windowClass, const QString& title) {
        // Asked once the wait has begun.
        asked << windowClass << title << (QFile::exists(answerPath()) ? u"old answer"_s : u"gone"_s)
              << (run->BrokerTimer->isActive() ? u"waiting"_s : u"idle"_s);
        return false;
    });
    QVERIFY(m_run->click(u"GetWeather"_s));
    QCOMPARE(asked, QStringList({u"ThunderForm"_s, u"Velmark Skyvane"_s, u"gone"_s, u"waiting"_s}));
    QTest::qWait(1300);
    QCOMPARE(run->txtTemp->text(), u"0"_s);
    QVERIFY(run->BrokerTimer->isActive());
}

// ---- Carry forward ----------------------------------------------------------------------

void TestFrmRunWeather::carryForward_data()
{
    QTest::addColumn<QVariant>("flag");
    QTest::addColumn<QVariant>("notes");
    QTest::addColumn<bool>("carried");
    QTest::newRow("on") << QVariant(-1) << QVariant(u"Bob's notes"_s) << true;
    // An invalid QVariant stands for Null and is turned into NullValue() when bound. The car is
    // carried all the same, its missing note showing as a single blank.
    QTest::newRow("on, car without notes") << QVariant(-1) << QVariant() << true;
    QTest::newRow("off") << QVariant(0) << QVariant(u"Bob's notes"_s) << false;
}

void TestFrmRunWeather::carryForward()
{
    QFETCH(QVariant, flag);
    QFETCH(QVariant, notes);
    QFETCH(bool, carried);

    // The two placeholders take the flag and the notes, in that order. The other values are fixed
    // and picked so that each can be told apart in the box it lands in.
    gDb.exec(u"UPDATE tblCars SET lCarryForward_info = ?, sCarNotes_tx = ?, "
             "sTirePressure_val = '4.5', sEngine_desc = 'Bob''s 540', sJet3_val = NULL, "
             "sSlicks_val = '33x16', sThrottleStop1_val = '1.2', Custom2 = 'soft', "
             "sBaseJet = '78', sHatNozzle2_val = '0.03', sHeadNozzle8_val = '0.04' "
             "WHERE lCar_id = 7"_s,
             {flag, notes.isValid() ? notes : NullValue()});
    frmRun* run = openNew();
    QVERIFY(run);

    const QString noteText = notes.isValid() ? notes.toString() + u' ' : u" "_s;
    QCOMPARE(run->rtbRunNotes_tx->toPlainText(), carried ? noteText : u"<Type notes here>"_s);
    QCOMPARE(run->txtTirePressure->text(), carried ? u"4.5 "_s : u"0"_s);
    QCOMPARE(run->txtEngine_desc->text(), carried ? u"Bob's 540 "_s : QString());
    // The control arrays count from 0 and the columns from 1, so txtJet[2] shows sJet3_val. Its
    // Null appears as one blank when carried, while a run that is not carried has an empty box.
    QCOMPARE(run->txtJet[2]->text(), carried ? u" "_s : QString());
    QCOMPARE(run->txtSlicks->text(), carried ? u"33x16 "_s : QString());
    QCOMPARE(run->txtCustom2->text(), carried ? u"soft "_s : QString());
    // Throttle stops are set afresh for every run.
    QCOMPARE(run->txtThrottleStop[0]->text(), u"0"_s);
    // The base tune-up and the nozzles are kept in lists on the window instead of boxes. Here too
    // the index is one less than the column's number: sHatNozzle2_val is entry 1 of the first
    // nozzle list, sHeadNozzle8_val entry 7 of the last one checked.
    if (carried) {
        QCOMPARE(run->CarriedBaseTune.size(), 6);
        QCOMPARE(run->CarriedBaseTune.at(1), u"78 "_s);
        QCOMPARE(run->CarriedNozzles[0].at(1), u"0.03 "_s);
        QCOMPARE(run->CarriedNozzles[3].at(7), u"0.04 "_s);
    } else {
        QVERIFY(run->CarriedBaseTune.isEmpty());
    }
    // Filled, not edited: nothing is marked and closing asks nothing.
    QVERIFY(!run->DataChanged());
    QVERIFY(!ForeColorMarked(run->txtTirePressure));
    QVERIFY(run->close());
    QVERIFY(m_run->boxes().texts().isEmpty());
}

void TestFrmRunWeather::newRunIsCarriedAgain()
{
    gDb.exec(u"UPDATE tblCars SET lCarryForward_info = -1, sTirePressure_val = '4.5' "
             "WHERE lCar_id = 7"_s);
    frmRun* run = openNew();
    QVERIFY(run);
    QCOMPARE(run->txtTirePressure->text(), u"4.5 "_s);
    // Changed behind the open window's back, so that "5 " can appear only if the car is read again
    // for the new run.
    gDb.exec(u"UPDATE tblCars SET sTirePressure_val = '5' WHERE lCar_id = 7"_s);
    QVERIFY(m_run->trigger(u"ID_New"_s));
    QCOMPARE(run->txtTirePressure->text(), u"5 "_s);
    QVERIFY(!run->DataChanged());
}

// ---- Carry back ---------------------------------------------------------------------------

// A car note another program wrote in its own code page comes into a new run
// and, not edited, is saved with the run and goes back to the car byte for
// byte.
void TestFrmRunWeather::carriedNoteKeepsItsBytes()
{
    // A lone E9 byte is not valid UTF-8, so a plain decode and encode would not bring it back. The
    // blank after it matters in the source as well: a hex escape runs on for as long as hex digits
    // follow.
    const QByteArray note("Caf\xE9 racer\r\nShift at 7200");
    gDb.exec(u"UPDATE tblCars SET lCarryForward_info = -1 WHERE lCar_id = 7"_s);
    TestSupport::TextBytesStore(gDb, u"tblCars"_s, u"sCarNotes_tx"_s, u"lCar_id"_s, 7, note);
    frmRun* run = openNew(u"Spring Nationals"_s);
    QVERIFY(run);
    // A second value that is carried back. Without it the car's unchanged note would look the same
    // whether or not the save had reached the car.
    QVERIFY(m_run->type(u"txtEngine_desc"_s, u"540"_s));
    m_run->tool(u"ID_Save"_s)->trigger();
    QVERIFY(!run->RecordAdd());
    QCOMPARE(TestSupport::StoredBytes(gDb, u"tblRuns"_s, u"sRunNotes_tx"_s, u"lRun_id"_s,
                                      run->RecordKey()),
             TestSupport::StoredTextBytes(note));
    QCOMPARE(TestSupport::StoredBytes(gDb, u"tblCars"_s, u"sCarNotes_tx"_s, u"lCar_id"_s, 7),
             TestSupport::StoredTextBytes(note));
    QCOMPARE(CarRead(gDb, 7)->text(u"sEngine_desc"_s), u"540"_s);
}

void TestFrmRunWeather::carryBack_data()
{
    QTest::addColumn<bool>("flag");
    QTest::addColumn<QString>("notes");        // the car's, after the save
    QTest::addColumn<QString>("tirePressure"); // the car's, after the save
    // Off: the run starts from the defaults, notes showing the placeholder,
    // and is still carried back. On: a carried 4.5 shows as "4.5 ".
    QTest::newRow("off") << false << u""_s << u"0"_s;
    QTest::newRow("on") << true << u"Bob's notes"_s << u"4.5"_s;
}

void TestFrmRunWeather::carryBack()
{
    QFETCH(bool, flag);
    QFETCH(QString, notes);
    QFETCH(QString, tirePressure);

    gDb.exec(u"UPDATE tblCars SET lCarryForward_info = ?, sCarNotes_tx = 'Bob''s notes', "
             "sTirePressure_val = '4.5', sJet1_val = 'old', sThrottleStop1_val = '9', "
             "sBaseJet = '78', sHatNozzle1_val = '0.03' WHERE lCar_id = 7"_s,
             {SqlYesNo(flag)});
    frmRun* run = openNew(u"Spring Nationals"_s);
    QVERIFY(run);
    QVERIFY(m_run->type(u"txtEngine_desc"_s, u"O'Hara's 540"_s));
    // Replaces the car's 9 with 1.2, so the check below shows that the value came from this run.
    // The apostrophe in the engine text does the same duty for quoting.
    QVERIFY(m_run->type(u"txtThrottleStop(0)"_s, u"1.2"_s));
    m_run->tool(u"ID_Save"_s)->trigger();
    QVERIFY(!run->RecordAdd());

    const std::optional<Record> car = CarRead(gDb, 7);
    QCOMPARE(car->text(u"sCarNotes_tx"_s), notes);
    QCOMPARE(car->text(u"sTirePressure_val"_s), tirePressure);
    QCOMPARE(car->text(u"sEngine_desc"_s), u"O'Hara's 540"_s);
    // Throttle stops go back, though they never come forward.
    QCOMPARE(car->text(u"sThrottleStop1_val"_s), u"1.2"_s);
    // An empty field is the empty text, never Null.
    QVERIFY(!car->isNull(u"sJet1_val"_s));
    // With the flag off the run starts with an empty jet, and saving it wipes the car's "old";
    // with the flag on, "old" makes the round trip.
    QCOMPARE(car->text(u"sJet1_val"_s), flag ? u"old"_s : u""_s);
    // The base tune-up and nozzles are the tune-up window's.
    QCOMPARE(car->text(u"sBaseJet"_s), u"78"_s);
    QCOMPARE(car->text(u"sHatNozzle1_val"_s), u"0.03"_s);
}

void TestFrmRunWeather::saveAndNewCarries()
{
    gDb.exec(u"UPDATE tblCars SET lCarryForward_info = -1, sTirePressure_val = '4.5' "
             "WHERE lCar_id = 7"_s);
    frmRun* run = openNew(u"Spring Nationals"_s);
    QVERIFY(run);
    QVERIFY(m_run->type(u"txtTirePressure"_s, u"5"_s));
    // The order inside this command matters: the car must be updated before the next run is filled
    // from it. Otherwise the new run would show 4.5, and saving it would undo the 5.
    m_run->tool(u"ID_SaveandNew"_s)->trigger();
    QCOMPARE(CarRead(gDb, 7)->text(u"sTirePressure_val"_s), u"5"_s);
    // The next run starts from the car's tune-up, so saving it keeps it.
    QVERIFY(run->RecordAdd());
    QCOMPARE(run->txtTirePressure->text(), u"5 "_s);
    QVERIFY(m_run->type(u"txtCustom1"_s, u"soft"_s));
    m_run->tool(u"ID_Save"_s)->trigger();
    QVERIFY(!run->RecordAdd());
    QCOMPARE(CarRead(gDb, 7)->text(u"sTirePressure_val"_s), u"5"_s);
    QCOMPARE(CarRead(gDb, 7)->text(u"Custom1"_s), u"soft"_s);
}

void TestFrmRunWeather::onlyTheNewestRunOfAllCarriesBack_data()
{
    QTest::addColumn<QString>("otherDate"); // of the other car's run, added after this one
    QTest::addColumn<bool>("carried");
    QTest::newRow("the newest of all") << u"2026-05-01"_s << true;
    QTest::newRow("another car's run is newer") << u"2026-05-03"_s << false;
    // All runs are at ten o'clock, so date and time are equal here and the higher key decides.
    // This run was added first and has the lower one.
    QTest::newRow("same moment, lower key") << u"2026-05-02"_s << false;
}

void TestFrmRunWeather::onlyTheNewestRunOfAllCarriesBack()
{
    QFETCH(QString, otherDate);
    QFETCH(bool, carried);
    // Runs that pass the save's checks, at ten in the morning.
    const auto at = [](const QString& date) {
        return QVariantMap{{u"lRun_num"_s, 1},
                           {u"lRunType_id"_s, 1},
                           {u"lOpponent_id"_s, 0},
                           {u"dtRun_dt"_s, date},
                           {u"dtRun_tm"_s, u"10:00:00"_s}};
    };
    const qint64 mine = m_db->addRun(7, 1, at(u"2026-05-02"_s));
    m_db->addRun(8, 1, at(otherDate));
    gDb.exec(u"UPDATE tblCars SET sEngine_desc = 'old' WHERE lCar_id = 7"_s);
    // The runs were added after init() had shown the main window, so its grid must be loaded again
    // before the row can be found.
    m_main->Form_Load_Stuff();
    DataGrid* grid = m_main->ssdbgMain;
    const std::optional<int> row = grid->findRow(mine);
    QVERIFY(row);
    grid->setCurrentIndex(grid->model()->index(*row, grid->firstShownColumn()));
    QVERIFY(m_ui->trigger(u"ID_Open"_s));
    auto* run = qobject_cast<frmRun*>(TestSupport::OpenWindow(u"frmRun"_s));
    QVERIFY(run);
    // openNew() is not used for an existing run, so the driver has to be attached by hand before
    // the m_run helpers can work on this window.
    m_run = std::make_unique<TestSupport::WindowDriver>(run);
    QVERIFY(m_run->show());
    QVERIFY(m_run->type(u"txtEngine_desc"_s, u"540"_s));
    m_run->tool(u"ID_Save"_s)->trigger();
    // Joined into one text so that a failure prints the messages themselves. An empty list and a
    // clean DataChanged() show that the save went through, so "old" cannot be the result of a
    // refused save.
    QCOMPARE(m_run->boxes().texts().join(u'|'), QString());
    QVERIFY(!run->DataChanged());
    QCOMPARE(CarRead(gDb, 7)->text(u"sEngine_desc"_s), carried ? u"540"_s : u"old"_s);
}

void TestFrmRunWeather::carryBackFailureFailsTheSave()
{
    frmRun* run = openNew(u"Spring Nationals"_s);
    QVERIFY(run);
    QVERIFY(m_run->type(u"txtCustom1"_s, u"soft"_s));
    // Makes SQLite refuse an update that sets Custom1, which hits the car's part of the save and
    // leaves the writing of the run itself alone.
    gDb.exec(u"CREATE TRIGGER refuse BEFORE UPDATE OF Custom1 ON tblCars "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    // Taken after the trigger exists, so that any difference found later comes from the save. Run
    // and car must be written together or not at all.
    const QString before = TestSupport::Dump(gDb);
    const qsizetype shown = m_run->boxes().texts().size();
    m_run->tool(u"ID_Save"_s)->trigger();
    // Reported, and nothing written: no run, no half of the car's tune-up.
    QCOMPARE(m_run->boxes().texts().size(), shown + 1);
    QCOMPARE(TestSupport::Dump(gDb), before);
    // The window still holds an unsaved new run with its text, so the user can try again.
    QVERIFY(run->RecordAdd());
    QVERIFY(run->DataChanged());
    QCOMPARE(run->txtCustom1->text(), u"soft"_s);
}

// ---- The setup tabs ------------------------------------------------------------------------

void TestFrmRunWeather::tabsAndNitro_data()
{
    QTest::addColumn<QVariant>("carb");
    QTest::addColumn<QVariant>("fuel");
    QTest::addColumn<bool>("carbTab");
    QTest::addColumn<bool>("fuelTab");
    QTest::addColumn<bool>("nitro");
    QTest::newRow("FI") << QVariant(u"FI"_s) << QVariant(u"GAS"_s) << false << true << false;
    // The codes are compared with regard to case: "fi" is not "FI" and gets the carburettor tab,
    // as does every code here other than "FI". In the last row "nitro" likewise does not bring up
    // the nitro box.
    QTest::newRow("fi") << QVariant(u"fi"_s) << QVariant(u"GAS"_s) << true << false << false;
    QTest::newRow("PRECCARB") << QVariant(u"PRECCARB"_s) << QVariant(u"GAS"_s) << true << false
                              << false;
    QTest::newRow("CARB, NITRO") << QVariant(u"CARB"_s) << QVariant(u"NITRO"_s) << true << false
                                 << true;
    QTest::newRow("empty, METHANOL")
        << QVariant(u""_s) << QVariant(u"METHANOL"_s) << true << false << false;
    QTest::newRow("null codes") << QVariant() << QVariant() << true << false << false;
    QTest::newRow("FI, nitro") << QVariant(u"FI"_s) << QVariant(u"nitro"_s) << false << true
                               << false;
}

void TestFrmRunWeather::tabsAndNitro()
{
    QFETCH(QVariant, carb);
    QFETCH(QVariant, fuel);
    QFETCH(bool, carbTab);
    QFETCH(bool, fuelTab);
    QFETCH(bool, nitro);

    gDb.exec(u"UPDATE tblCars SET sCarCarb_typ = ?, sCarFuel_typ = ? WHERE lCar_id = 7"_s,
             {carb.isValid() ? carb : NullValue(), fuel.isValid() ? fuel : NullValue()});
    frmRun* run = openNew();
    QVERIFY(run);
    QCOMPARE(run->sstabSetup->tabText(1), u"&Carb Setup"_s);
    // A hidden tab keeps its index and text, so 1 and 2 can be used as fixed positions whichever
    // of them is offered.
    QCOMPARE(run->sstabSetup->isTabVisible(1), carbTab);
    QCOMPARE(run->sstabSetup->isTabVisible(2), fuelTab);
    // isHidden() tells whether the widget itself was hidden. isVisible() would also be false just
    // because its tab page is not the current one.
    QCOMPARE(!run->lblNitro->isHidden(), nitro);
    QCOMPARE(!run->txtNitro->isHidden(), nitro);
    // The other tabs stay offered.
    for (int tab : {0, 3, 4, 5, 6, 7})
        QVERIFY(run->sstabSetup->isTabVisible(tab));
}

void TestFrmRunWeather::aWithheldTabIsNeverShown_data()
{
    QTest::addColumn<QString>("carb");
    QTest::addColumn<int>("withheld");
    QTest::newRow("carburetted") << u"CARB"_s << 2;
    QTest::newRow("injected") << u"FI"_s << 1;
}

// Not by the tab bar's arrow keys, Ctrl+Tab either way, nor the tab's access key.
void TestFrmRunWeather::aWithheldTabIsNeverShown()
{
    QFETCH(QString, carb);
    QFETCH(int, withheld);
    gDb.exec(u"UPDATE tblCars SET sCarCarb_typ = ? WHERE lCar_id = 7"_s, {carb});
    frmRun* run = openNew();
    QVERIFY(run);
    QTabWidget* tabs = run->sstabSetup;
    QTabBar* bar = tabs->tabBar();
    QVERIFY(!tabs->isTabVisible(withheld));
    QList<int> shown;
    // Notes the current tab after every single press, since a withheld tab that appeared only in
    // passing would be missed by a check at the end.
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers, int times) {
        for (int i = 0; i < times; ++i) {
            bar->setFocus();
            QTest::keyClick(bar, key, modifiers);
            shown << tabs->currentIndex();
        }
    };
    // As many presses as there are tabs are enough to reach the end from any starting tab, even
    // though one of them is skipped.
    press(Qt::Key_Right, Qt::NoModifier, tabs->count());
    QCOMPARE(shown.last(), tabs->count() - 1); // the keys did move
    press(Qt::Key_Left, Qt::NoModifier, tabs->count());
    QCOMPARE(shown.last(), 0);
    press(Qt::Key_Tab, Qt::ControlModifier, tabs->count());
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, so this is Ctrl+Shift+Tab.
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, tabs->count());
    QVERIFY2(!shown.contains(withheld), qPrintable(QDebug::toString(shown)));

    // Read from the ampersand in the tab's text: "&Carb Setup" gives Alt+C. The key is sent from
    // an ordinary text box, as a user would press it while typing.
    const QKeyCombination access = QKeySequence::mnemonic(tabs->tabText(withheld))[0];
    QVERIFY(m_run->focus(u"txtDialIn"_s));
    QTest::keyClick(run->txtDialIn, access.key(), access.keyboardModifiers());
    // The same letter may open a menu of the window instead.
    if (QWidget* menu = QApplication::activePopupWidget())
        menu->close();
    QVERIFY(tabs->currentIndex() != withheld);
}

// Supplies main() with a QApplication, which the widgets need. The .moc include has to stay below
// the class, because a Q_OBJECT class declared in a .cpp file has its generated code compiled into
// that same file.
QTEST_MAIN(TestFrmRunWeather)
#include "tst_frmrunweather.moc"
