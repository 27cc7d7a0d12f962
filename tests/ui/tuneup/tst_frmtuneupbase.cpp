/*
 * Drives the window that edits a car's six base values through real clicks, typing and tool
 * actions, then compares the boxes, the messages and the stored car row. Each test gets a fresh
 * fixture, main window and driver from init(), opens the editor through openFor() or openOn(), and
 * acts on it through a WindowDriver of its own. Stored() reads the database side, while Texts()
 * and FrameShown() read the screen side, so a test can tell a value merely typed from one saved.
 * Car 7, "Dragster", has all six values and car 8, "Altered", has none.
 */
#include "data/Message.h"
#include "data/RecordRead.h"
#include "tests/support/RunFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowKit.h"
#include "ui/common/RecordServices.h"
#include "ui/main/frmMain.h"
#include "ui/records/frmCar.h"
#include "ui/tuneup/frmTuneUpBase.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using TestSupport::WindowDriver;

namespace {

// The eight boxes, in the order the window fills them.
const QStringList kBoxes{u"txtBaseADR"_s,     u"txtBaseJet"_s,   u"txtPreBaseADR"_s,
                         u"txtPreBaseJet"_s,  u"txtFIBaseADR"_s, u"txtFIBasePill"_s,
                         u"txtFIBaseBoost"_s, u"txtFIArea"_s};

// The six base columns of a car as stored, "NULL" for Null.
QStringList Stored(qint64 carId)
{
    // A missing row gives a list of one entry, so a comparison with six expected columns fails
    // with a readable "no car". Null and empty text stay apart, because a Null column comes back
    // as "NULL".
    const std::optional<Record> car = CarRead(gDb, carId);
    if (!car)
        return {u"no car"_s};
    QStringList values;
    for (const QString& column : {u"sBaseADR"_s, u"sBaseJet"_s, u"sBaseJetDiameter"_s,
                                  u"sBaseBypassPill"_s, u"sBaseBoost"_s, u"sNozzleArea"_s})
        values << (car->isNull(column) ? u"NULL"_s : car->text(column));
    return values;
}

// Follows the order of kBoxes, so the ratio stands at positions 0, 2 and 4. Each name must be the
// object name of a line edit in the window, since the result of findChild is used without a check.
QStringList Texts(const frmTuneUpBase* window)
{
    QStringList texts;
    for (const QString& name : kBoxes)
        texts << window->findChild<QLineEdit*>(name)->text();
    return texts;
}

// The frame shown, by its caption.
QString FrameShown(const frmTuneUpBase* window)
{
    // Collects every visible frame rather than stopping at the first, so two frames shown at once
    // give "A, B" and fail a comparison with a single caption. isVisible() also needs the window
    // itself to be on screen.
    QStringList shown;
    for (const QGroupBox* frame :
         {window->ssfraHolley, window->ssfraPrecision, window->ssfraFuelInjection})
        if (frame->isVisible())
            shown << frame->title();
    return shown.join(u", "_s);
}

} // namespace

class TestFrmTuneUpBase : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    // Qt Test runs init() and cleanup() around every test and every data row, so a row that
    // deletes a car or leaves edits behind does not affect the next one. A slot ending in _data
    // feeds the test of the same name.
    void init();
    void cleanup();

    void carWithoutBaseValuesOpensEmpty();
    void editsAreMarkedAndSaved();
    void framesAndRatios();
    void validation_data();
    void validation();
    void closingWithChanges_data();
    void closingWithChanges();
    void missingCarIsNeverAdded_data();
    void missingCarIsNeverAdded();

private:
    // The base editor on the car the car window shows, as the car window
    // hands it over.
    frmTuneUpBase* openFor(const QString& carName);
    frmTuneUpBase* openOn(qint64 carId);

    std::unique_ptr<RunFixture> m_db;
    std::unique_ptr<frmMain> m_main;
    std::unique_ptr<WindowDriver> m_ui;
};

void TestFrmTuneUpBase::init()
{
    // The fixture comes first because the update below already needs its tables. The six values
    // all differ, so a column shown in the wrong box or saved to the wrong one is noticed.
    m_db = std::make_unique<RunFixture>();
    gDb.exec(u"UPDATE tblCars SET sBaseADR = '100', sBaseJet = '72', sBaseJetDiameter = "
             "'0.052', sBaseBypassPill = '0.1', sBaseBoost = '10', sNozzleArea = '0.4' "
             "WHERE lCar_id = 7"_s);
    m_main = std::make_unique<frmMain>();
    m_main->Form_Load_Stuff();
    m_ui = std::make_unique<WindowDriver>(m_main.get());
    QVERIFY(m_ui->show());
}

void TestFrmTuneUpBase::cleanup()
{
    {
        MsgScript boxes; // a window left with edits closes without saving
        boxes.answer(MsgResult::No);
        boxes.answer(MsgResult::No);
        TestSupport::CloseWindows();
    }
    // Taken down in reverse order of creation: the driver holds a pointer to the main window, and
    // the database goes last, after the windows that work on it.
    m_ui.reset();
    m_main.reset();
    m_db.reset();
}

// Takes the user's way in: opens the car window, clicks the name in its list and passes on the id
// that window then reports. Returns nullptr as soon as a step fails, so callers must check the
// result before using it.
frmTuneUpBase* TestFrmTuneUpBase::openFor(const QString& carName)
{
    if (!m_ui->trigger(u"ID_Cars"_s))
        return nullptr;
    auto* car = qobject_cast<frmCar*>(TestSupport::OpenWindow(u"frmCar"_s));
    if (!car)
        return nullptr;
    // The car window opens on the first car by name; the user clicks another.
    const QList<QListWidgetItem*> items = car->lstCars->findItems(carName, Qt::MatchExactly);
    if (items.isEmpty())
        return nullptr;
    QTest::mouseClick(car->lstCars->viewport(), Qt::LeftButton, {},
                      car->lstCars->visualItemRect(items.front()).center());
    QCoreApplication::processEvents();
    // Makes sure the click really changed the car; otherwise the editor would open on whichever
    // car was shown before and the test would examine the wrong row.
    if (car->txtCar_nm->text().trimmed() != carName)
        return nullptr;
    return openOn(car->CarId());
}

// Opens the editor directly on an id, which need not exist in the table. The owner is the car
// window if one is open, else the main window. It waits until the editor is the active window,
// since the focus checks and key presses in the tests depend on that.
frmTuneUpBase* TestFrmTuneUpBase::openOn(qint64 carId)
{
    QWidget* owner = TestSupport::OpenWindow(u"frmCar"_s);
    auto* window = new frmTuneUpBase(owner ? owner : m_main.get(), carId);
    WindowBringUp(window);
    window->activateWindow();
    if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
        return nullptr;
    return window;
}

// Altered has no base values: eight empty boxes, nothing changed, nothing to
// save.
void TestFrmTuneUpBase::carWithoutBaseValuesOpensEmpty()
{
    // Set up before the window opens, so that a message raised during opening is caught too.
    MsgScript boxes;
    frmTuneUpBase* window = openFor(u"Altered"_s);
    QVERIFY(window);
    QVERIFY(boxes.texts().isEmpty());
    QCOMPARE(window->CarId(), 8);
    QCOMPARE(window->windowTitle(), u"Base: Altered"_s);
    QCOMPARE(Texts(window), QStringList(8, QString()));
    QVERIFY(!window->DataChanged());
    QVERIFY(!window->RecordAdd());
    QCOMPARE(FrameShown(window), u"Holley Jet Base"_s);
    QCOMPARE(QApplication::focusWidget(), window->txtBaseADR);
    WindowDriver base(window);
    QVERIFY(!window->Tool(u"ID_Save"_s)->isEnabled());
    // With nothing to save the trigger itself has to report failure, not just the tool look
    // disabled.
    QVERIFY(!base.trigger(u"ID_Save"_s));
    // Only its own three tools are offered.
    for (const QString& id : {u"ID_New"_s, u"ID_Delete"_s, u"ID_SaveandNew"_s, u"ID_Print"_s})
        QVERIFY2(!window->Tool(id)->isVisible(), qPrintable(id));
    // Opening the window must not turn the six Nulls into empty texts.
    QCOMPARE(Stored(8), QStringList(6, u"NULL"_s));
    QVERIFY(base.trigger(u"ID_Close"_s));
    QVERIFY(boxes.texts().isEmpty());
}

void TestFrmTuneUpBase::editsAreMarkedAndSaved()
{
    frmTuneUpBase* window = openFor(u"Dragster"_s);
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), u"Base: Dragster"_s);
    QCOMPARE(Texts(window), QStringList({u"100"_s, u"72"_s, u"100"_s, u"0.052"_s, u"100"_s,
                                         u"0.1"_s, u"10"_s, u"0.4"_s}));
    WindowDriver base(window);
    QVERIFY(base.type(u"txtBaseJet"_s, u" 74 "_s));
    QVERIFY(window->DataChanged());
    QVERIFY(ForeColorMarked(window->txtBaseJet));
    QVERIFY(!ForeColorMarked(window->txtBaseADR));
    QVERIFY(window->Tool(u"ID_Save"_s)->isEnabled());
    QVERIFY(base.type(u"txtBaseADR"_s, u"98"_s));
    QVERIFY(base.click(u"cmdFuelInjection"_s));
    // The box held 0.4. Typing an empty text and then pressing Backspace leaves it empty, and the
    // save has to store that as Null.
    QVERIFY(base.type(u"txtFIArea"_s, QString()));
    QTest::keyClick(window->txtFIArea, Qt::Key_Backspace);

    QVERIFY(base.trigger(u"ID_Save"_s));
    QVERIFY(base.boxes().texts().isEmpty());
    // Trimmed, the ratio once, the emptied box Null.
    QCOMPARE(Stored(7), QStringList({u"98"_s, u"74"_s, u"0.052"_s, u"0.1"_s, u"10"_s, u"NULL"_s}));
    QVERIFY(!window->DataChanged());
    QVERIFY(!ForeColorMarked(window->txtBaseJet));
    QCOMPARE(window->txtBaseJet->text(), u"74"_s);
    QVERIFY(window->isVisible());

    // Saved values are not written again: what another window wrote stays.
    gDb.exec(u"UPDATE tblCars SET sBaseJet = '76' WHERE lCar_id = 7"_s);
    // The box still shows 74 while the row now holds 76. A save that wrote all six columns would
    // put 74 back; with no edits pending the trigger succeeds and 76 stays.
    QVERIFY(base.trigger(u"ID_Save"_s));
    QCOMPARE(Stored(7).at(1), u"76"_s);

    // Save and close: the window goes once saved.
    QPointer<frmTuneUpBase> alive = window;
    QVERIFY(base.type(u"txtFIBaseBoost"_s, u"12"_s));
    QVERIFY(base.trigger(u"ID_SaveandClose"_s));
    QCOMPARE(Stored(7).at(4), u"12"_s);
    QTRY_VERIFY(!alive);
    QVERIFY(base.boxes().texts().isEmpty());
}

// The three buttons each show one frame; the three ratio boxes are one value.
void TestFrmTuneUpBase::framesAndRatios()
{
    frmTuneUpBase* window = openFor(u"Altered"_s);
    QVERIFY(window);
    WindowDriver base(window);
    QVERIFY(base.click(u"cmdPrecision"_s));
    QCOMPARE(FrameShown(window), u"Precision Jet Base"_s);
    QVERIFY(base.type(u"txtPreBaseADR"_s, u"97.5"_s));
    // Positions 0, 2 and 4 are the ratio boxes of the three frames: typing 97.5 in one fills the
    // other two, while the jet and jet diameter between them stay empty.
    QCOMPARE(Texts(window).mid(0, 5),
             QStringList({u"97.5"_s, QString(), u"97.5"_s, QString(), u"97.5"_s}));
    QVERIFY(base.click(u"cmdFuelInjection"_s));
    QCOMPARE(FrameShown(window), u"Fuel Injection Jet Base"_s);
    QCOMPARE(window->txtFIBaseADR->text(), u"97.5"_s);
    QVERIFY(base.click(u"cmdHolley"_s));
    QCOMPARE(FrameShown(window), u"Holley Jet Base"_s);
    QVERIFY(base.trigger(u"ID_Save"_s));
    QCOMPARE(Stored(8),
             QStringList({u"97.5"_s, u"NULL"_s, u"NULL"_s, u"NULL"_s, u"NULL"_s, u"NULL"_s}));
    // The run setup takes no input.
    QVERIFY(!window->ssfraRunSetup->isEnabled());
    QVERIFY(window->ssfraRunSetup->isVisible());
}

void TestFrmTuneUpBase::validation_data()
{
    // One row is a flat list of pairs, the messages expected in order, and the box and frame the
    // user must end up at. With several bad boxes those belong to the last one: a bad jet and a
    // bad area end at txtFIArea in the fuel injection frame.
    QTest::addColumn<QStringList>("typed"); // box, text, box, text ...
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("frame");
    QTest::newRow("boost") << QStringList{u"txtFIBaseBoost"_s, u"7a"_s}
                           << QStringList{u"Boost must be numeric"_s} << u"txtFIBaseBoost"_s
                           << u"Fuel Injection Jet Base"_s;
    QTest::newRow("jet and area, both said")
        << QStringList{u"txtBaseJet"_s, u"7-2"_s, u"txtFIArea"_s, u"big"_s}
        << QStringList{u"Jet must be numeric"_s, u"Nozzle Area must be numeric"_s} << u"txtFIArea"_s
        << u"Fuel Injection Jet Base"_s;
    // The ratio fills three boxes but is complained about once, so "x" and "." give two messages,
    // not four.
    QTest::newRow("ratio over the precision frame")
        << QStringList{u"txtPreBaseADR"_s, u"x"_s, u"txtPreBaseJet"_s, u"."_s}
        << QStringList{u"ADR must be numeric"_s, u"Jet Diameter must be numeric"_s}
        << u"txtPreBaseJet"_s << u"Precision Jet Base"_s;
    QTest::newRow("pill") << QStringList{u"txtFIBasePill"_s, u"0.1.2"_s}
                          << QStringList{u"Bypass Pill must be numeric"_s} << u"txtFIBasePill"_s
                          << u"Fuel Injection Jet Base"_s;
}

// Every bad box is said under "Data Entry Error" over its own frame, and
// nothing is saved.
void TestFrmTuneUpBase::validation()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, messages);
    QFETCH(QString, focus);
    QFETCH(QString, frame);
    frmTuneUpBase* window = openFor(u"Dragster"_s);
    QVERIFY(window);
    WindowDriver base(window);
    // Steps through box and text pairs. The button for the box's frame is clicked first, chosen by
    // the name's prefix, because a box in a hidden frame cannot be typed into.
    for (qsizetype i = 0; i + 1 < typed.size(); i += 2) {
        const QString& box = typed[i];
        if (box.startsWith(u"txtPre"))
            QVERIFY(base.click(u"cmdPrecision"_s));
        else if (box.startsWith(u"txtFI"))
            QVERIFY(base.click(u"cmdFuelInjection"_s));
        else
            QVERIFY(base.click(u"cmdHolley"_s));
        QVERIFY(base.type(box, typed[i + 1]));
    }
    // Except in the precision row, the Holley frame is put in front before saving. A bad box in
    // the fuel injection frame is then hidden, and the save has to bring its frame forward by
    // itself.
    if (focus == u"txtPreBaseJet")
        QVERIFY(base.click(u"cmdPrecision"_s));
    else
        QVERIFY(base.click(u"cmdHolley"_s));
    const QStringList before = Stored(7);
    QVERIFY(base.trigger(u"ID_Save"_s));
    QCOMPARE(base.boxes().texts(), messages);
    for (const MsgRequest& box : base.boxes().shown()) {
        QCOMPARE(box.title, std::optional<QString>(u"Data Entry Error"_s));
        QCOMPARE(box.icon, MsgIcon::Critical);
    }
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(FrameShown(window), frame);
    QCOMPARE(Stored(7), before);
    // The refused edits still count as changes, so the user can correct them and save again.
    QVERIFY(window->DataChanged());
}

void TestFrmTuneUpBase::closingWithChanges_data()
{
    QTest::addColumn<MsgResult>("answer");
    QTest::addColumn<QString>("jet");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("stored");
    // Car 7 starts with jet 72, so "stored" is 75 only where the save went through. Yes with "7x"
    // cannot be saved: the window stays open and 72 remains, the same outcome as Cancel.
    QTest::newRow("yes saves") << MsgResult::Yes << u"75"_s << true << u"75"_s;
    QTest::newRow("yes, not numeric") << MsgResult::Yes << u"7x"_s << false << u"72"_s;
    QTest::newRow("no discards") << MsgResult::No << u"75"_s << true << u"72"_s;
    QTest::newRow("cancel stays") << MsgResult::Cancel << u"75"_s << false << u"72"_s;
}

void TestFrmTuneUpBase::closingWithChanges()
{
    QFETCH(MsgResult, answer);
    QFETCH(QString, jet);
    QFETCH(bool, closed);
    QFETCH(QString, stored);
    frmTuneUpBase* window = openFor(u"Dragster"_s);
    QVERIFY(window);
    QPointer<frmTuneUpBase> alive = window;
    WindowDriver base(window);
    QVERIFY(base.type(u"txtBaseJet"_s, jet));
    // The answer is queued before the close is triggered, as the question comes up while the
    // trigger is still running.
    base.answer(answer);
    QVERIFY(base.trigger(u"ID_Close"_s));
    // Looks at the first box only, since a refused save after Yes can add a message of its own.
    QCOMPARE(base.boxes().shown().front().title, std::optional<QString>(u"Form Unload"_s));
    QVERIFY(base.boxes().texts().front().endsWith(u"Save Changes ?"_s));
    QCOMPARE(Stored(7).at(1), stored);
    if (closed) {
        QTRY_VERIFY(!alive);
    } else {
        // Checks that the window is alive before the raw pointer is used below; after a close that
        // pointer would dangle.
        QVERIFY(alive && alive->isVisible());
        QCOMPARE(window->txtBaseJet->text(), jet);
    }
}

void TestFrmTuneUpBase::missingCarIsNeverAdded_data()
{
    QTest::addColumn<qint64>("carId");
    QTest::addColumn<QStringList>("atOpening");
    // Id 99 is missing from the start and is reported at opening. Car 8 still exists then, so
    // nothing is said, and as it has no base values the boxes are empty in both rows.
    QTest::newRow("never there") << qint64(99) << QStringList{u"Record id 99 NOT Found"_s};
    QTest::newRow("deleted while open") << qint64(8) << QStringList();
}

// A car that is not there is said, once when the window opens and again
// instead of a save, and no save ever adds one.
void TestFrmTuneUpBase::missingCarIsNeverAdded()
{
    QFETCH(qint64, carId);
    QFETCH(QStringList, atOpening);
    MsgScript boxes;
    frmTuneUpBase* window = openOn(carId);
    QVERIFY(window);
    QCOMPARE(boxes.texts(), atOpening);
    QCOMPARE(Texts(window), QStringList(8, QString()));
    gDb.exec(u"DELETE FROM tblCars WHERE lCar_id = 8"_s);
    // Taken after the deletion and covering the database as a whole, so a row added by the later
    // save would show up as a difference.
    const QString before = TestSupport::Dump(gDb);
    // Coming back to the window says nothing yet.
    m_main->activateWindow();
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == m_main.get(); }));
    window->activateWindow();
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }));
    QCOMPARE(boxes.texts(), atOpening);

    WindowDriver base(window);
    QVERIFY(base.type(u"txtBaseJet"_s, u"72"_s));
    QVERIFY(base.trigger(u"ID_Save"_s));
    const QString message = u"Record id %1 NOT Found"_s.arg(carId);
    // The driver's own boxes hold just the save's message, so the one from opening is not counted
    // again. For car 8 it reads "Record id 8 NOT Found".
    QCOMPARE(base.boxes().texts(), QStringList{message});
    QCOMPARE(base.boxes().shown().front().buttons, MsgButtons::Ok);
    QCOMPARE(TestSupport::Dump(gDb), before);
    QVERIFY(window->isVisible());
    QVERIFY(window->DataChanged());
}

// The Q_OBJECT class is defined in a .cpp, so the generated moc code has to be included below,
// after the class; without it the test would not link.
QTEST_MAIN(TestFrmTuneUpBase)
#include "tst_frmtuneupbase.moc"
