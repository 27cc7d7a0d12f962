#include "app/Startup.h"
#include "data/Database.h"
#include "data/Message.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowKit.h"
#include "ui/common/DataGrid.h"
#include "ui/common/Edition.h"
#include "ui/common/Help.h"
#include "ui/common/Launch.h"
#include "ui/common/frmAbout.h"
#include "ui/common/frmSplash.h"
#include "ui/main/frmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <sys/resource.h>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// A record window with unsaved changes: closing it asks, and Cancel keeps it.
class EditingWindow : public QWidget {
public:
    explicit EditingWindow(QWidget* owner)
        : QWidget(owner, Qt::Window)
    {}
    int asked = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++asked;
        MsgRequest request;
        request.text = u"Save Changes ?"_s;
        request.title = u"Data Has Been Changed"_s;
        request.icon = MsgIcon::Question;
        request.buttons = MsgButtons::YesNoCancel;
        if (MsgShow(request) == MsgResult::Cancel)
            event->ignore();
        else
            event->accept();
    }
};

} // namespace

class TestFrmMain : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void commandLine_data();
    void commandLine();
    void edition_data();
    void edition();
    void everyToolIsOneAction();
    void toolPictures();
    void everyCommandLandsInTheTag_data();
    void everyCommandLandsInTheTag();
    void runListCaption_data();
    void runListCaption();
    void gridLocksNest();
    void toolbarListsFillAndChoose();
    void runsOfTheCurrentCarWithTheirNotes();
    void longNoteShowsInShortParagraphs();
    void carChoiceStandsWhenItsDefaultCannotBeStored();
    void carChoiceDoesNotWaitForItsWrite();
    void longCarNameShowsItsBeginning();
    void longCarNameNotKeptShowsItsBeginning();
    void viewChoiceThatCannotBeKept_data();
    void viewChoiceThatCannotBeKept();
    void closeAsksOtherWindowsFirst();
    void helpFromEveryWindow();
    void aboutFromTheToolbar();

private:
    std::unique_ptr<TestSupport::FreshDatabase> m_db;
    std::unique_ptr<frmMain> m_main;
    QList<QUrl> m_helpOpened;
    bool m_helpOpens = true;
};

void TestFrmMain::initTestCase()
{
    TestSupport::InitEnvironment();
    HelpSetOpener([this](const QUrl& url) {
        m_helpOpened << url;
        return m_helpOpens;
    });
    // No test starts a browser or another program.
    UrlOpenerSet([](const QUrl&) { return true; });
    ProgramStarterSet([](const QString&, const QStringList&) { return true; });
}

void TestFrmMain::cleanupTestCase()
{
    HelpSetOpener({});
}

void TestFrmMain::init()
{
    m_db = std::make_unique<TestSupport::FreshDatabase>();
    SetProEdition(true);
    m_helpOpened.clear();
    m_helpOpens = true;
}

void TestFrmMain::cleanup()
{
    m_main.reset();
    TestSupport::CloseWindows();
    m_db.reset();
}

void TestFrmMain::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("folder");
    const QString home = QDir::home().filePath(u"Skyvane"_s);
    QTest::newRow("none") << QStringList() << home;
    QTest::newRow("among others") << QStringList{u"/x"_s, u"dir=D:\\Wx"_s, u"/y"_s} << u"D:\\Wx"_s;
    QTest::newRow("capitals do not match") << QStringList{u"DIR=D:\\Wx"_s} << home;
    QTest::newRow("inside a word") << QStringList{u"mydir=D:\\Wx"_s} << u"D:\\Wx"_s;
    QTest::newRow("only the first = splits") << QStringList{u"dir=D:\\A=B"_s} << u"D:\\A=B"_s;
    QTest::newRow("empty value") << QStringList{u"dir="_s} << home;
    QTest::newRow("blanks in the folder")
        << QStringList{u"dir=/home/me/Weather Station"_s} << u"/home/me/Weather Station"_s;
    QTest::newRow("first one wins") << QStringList{u"dir=/a"_s, u"dir=/b"_s} << u"/a"_s;
}

void TestFrmMain::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, folder);
    frmMain main(arguments);
    QCOMPARE(main.WeatherFolder(), folder);
}

void TestFrmMain::edition_data()
{
    QTest::addColumn<bool>("pro");
    QTest::addColumn<QString>("title");
    QTest::newRow("full") << true << u"Tarmigo Pro"_s;
    QTest::newRow("basic") << false << u"Tarmigo Drag"_s;
}

void TestFrmMain::edition()
{
    QFETCH(bool, pro);
    QFETCH(QString, title);
    SetProEdition(pro);
    m_main = std::make_unique<frmMain>();
    m_main->show();
    QCOMPARE(m_main->ProEdition(), pro);
    QCOMPARE(m_main->windowTitle(), title + u" - Version 6.0"_s);
    auto* navigation = m_main->findChild<QToolBar*>(u"Navigation"_s);
    for (const char* id : {"ID_ETTS", "ID_TuneUp", "ID_TestTune"}) {
        QWidget* button = navigation->widgetForAction(m_main->Tool(QLatin1String(id)));
        QVERIFY(button);
        QCOMPARE(button->isVisible(), pro);
    }
    QVERIFY(navigation->widgetForAction(m_main->Tool(u"ID_Weather"_s))->isVisible());

    frmSplash splash;
    QCOMPARE(splash.SSPanelPro->isVisibleTo(&splash), pro);
    QCOMPARE(splash.SSPanelDrag->isVisibleTo(&splash), !pro);
    const QString makerLine = splash.SSRibbon1->text();

    // A box that names no title of its own shows the edition's.
    QCOMPARE(ProgramTitle(), title);
    frmAbout about;
    QCOMPARE(about.windowTitle(), u"About "_s + title);
    QCOMPARE(about.lblTitle->text(), title);
    // Both windows carry the same maker's line.
    QVERIFY(!makerLine.isEmpty());
    QCOMPARE(about.lblDisclaimer->text(), makerLine);
}

void TestFrmMain::everyToolIsOneAction()
{
    m_main = std::make_unique<frmMain>();
    const QStringList ids{// Menus and the menu bar's tools.
                          u"ID_mnuFile"_s, u"ID_mnuEdit"_s, u"ID_mnuView"_s, u"ID_Utilities"_s,
                          u"ID_mnuHelp"_s, u"ID_Filter"_s, u"ID_ViewSetup"_s, u"ID_Views"_s,
                          // Standard bar.
                          u"ID_New"_s, u"ID_Open"_s, u"ID_Delete"_s, u"ID_Print"_s,
                          u"ID_CarsLabel"_s, u"ID_CarList"_s, u"ID_EventsLabel"_s,
                          u"ID_EventList"_s, u"ID_TracksLabel"_s, u"ID_TrackList"_s,
                          // Navigation bar.
                          u"ID_Runs"_s, u"ID_NewRun"_s, u"ID_Events"_s, u"ID_Cars"_s,
                          u"ID_Tracks"_s, u"ID_Expenses"_s, u"ID_Maintenance"_s, u"ID_Weather"_s,
                          u"ID_ETTS"_s, u"ID_TuneUp"_s, u"ID_TestTune"_s,
                          // Menu entries only, and the tools on no bar.
                          u"ID_CopyToDiskette"_s, u"ID_CopyFromDiskette"_s, u"ID_Exit"_s,
                          u"ID_Cut"_s, u"ID_Copy"_s, u"ID_Paste"_s, u"ID_Calculator"_s,
                          u"ID_Contents"_s, u"ID_About"_s, u"ID_Save"_s, u"ID_Close"_s,
                          u"ID_PrintForm"_s, u"ID_CompactDatabase"_s, u"ID_RepairDatabase"_s,
                          u"ID_DefaultView"_s};
    QStringList expected = ids;
    expected.sort();
    QCOMPARE(m_main->ToolIds(), expected);
    for (const QString& id : ids) {
        QAction* tool = m_main->Tool(id);
        QVERIFY2(tool, qPrintable(id));
        QCOMPARE(tool->objectName(), id);
    }
    for (const char* id : {"ID_CarList", "ID_EventList", "ID_TrackList", "ID_Views"})
        QCOMPARE(m_main->ToolList(QLatin1String(id))->objectName(), QLatin1String(id));

    // The filter in the View menu and on the menu bar is one tool.
    QAction* filter = m_main->Tool(u"ID_Filter"_s);
    QVERIFY(filter->isCheckable());
    QVERIFY(m_main->Tool(u"ID_mnuView"_s)->menu()->actions().contains(filter));
    QVERIFY(m_main->menuBar()->cornerWidget(Qt::TopRightCorner)->actions().contains(filter));
    // The run and maintenance windows are there: their commands can be chosen.
    QVERIFY(m_main->Tool(u"ID_NewRun"_s)->isEnabled());
    QVERIFY(m_main->Tool(u"ID_Maintenance"_s)->isEnabled());
    QVERIFY(m_main->Tool(u"ID_About"_s)->isEnabled());
}

namespace {

// The highest opacity of the picture's pixels, and their sum.
std::pair<int, qint64> Opacity(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int highest = 0;
    qint64 sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            highest = std::max(highest, qAlpha(image.pixel(x, y)));
            sum += qAlpha(image.pixel(x, y));
        }
    return {highest, sum};
}

} // namespace

// Every button of the bars shows its tool's picture, faded while the tool is
// disabled; the commands only on menus have none.
void TestFrmMain::toolPictures()
{
    m_main = std::make_unique<frmMain>();
    int buttons = 0;
    for (const QToolBar* bar : m_main->findChildren<QToolBar*>()) {
        for (QAction* tool : bar->actions()) {
            if (tool->isSeparator() || qobject_cast<QWidgetAction*>(tool))
                continue;
            ++buttons;
            const QIcon icon = tool->icon();
            QVERIFY2(!icon.isNull(), qPrintable(tool->objectName()));
            for (int side : {16, 24}) {
                QCOMPARE(icon.pixmap(side).size(), QSize(side, side));
                const auto [highest, shown] = Opacity(icon.pixmap(side));
                QCOMPARE(highest, 255);
                const qint64 faded = Opacity(icon.pixmap(side, QIcon::Disabled)).second;
                QVERIFY2(faded > shown / 4 && faded < shown * 3 / 4,
                         qPrintable(tool->objectName()));
            }
        }
    }
    QCOMPARE(buttons, 17);
    QVERIFY(m_main->Tool(u"ID_Exit"_s)->icon().isNull());
    QVERIFY(m_main->Tool(u"ID_About"_s)->icon().isNull());
}

void TestFrmMain::everyCommandLandsInTheTag_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("byLogo");
    for (const char* id : {"ID_Cut", "ID_Runs", "ID_CarList", "ID_NoSuchTool"})
        QTest::newRow(id) << QString::fromLatin1(id) << false;
    // The logo's double-click is the maker's-page command.
    QTest::newRow("logo double-click") << u"ID_Velmark"_s << true;
}

void TestFrmMain::everyCommandLandsInTheTag()
{
    QFETCH(QString, id);
    QFETCH(bool, byLogo);
    m_main = std::make_unique<frmMain>();
    if (byLogo) {
        m_main->show();
        QTest::mouseDClick(m_main->pnlLogo, Qt::LeftButton);
    } else {
        m_main->atbMain_ToolClick(id);
    }
    QCOMPARE(m_main->LastCommand(), id);
}

void TestFrmMain::runListCaption_data()
{
    QTest::addColumn<QString>("car");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("track");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("filterTip");
    QTest::newRow("all") << u"Blue Dart"_s << u"<All Events>"_s << u"<All Tracks>"_s << false
                         << u" Blue Dart Runs for <All Events> at <All Tracks>"_s
                         << u"Filter Run Data"_s;
    QTest::newRow("blanks trimmed from event and track")
        << u" Old Faithful "_s << u"  Spring Nationals "_s << u" Home Raceway  "_s << false
        << u"  Old Faithful  Runs for Spring Nationals at Home Raceway"_s << u"Filter Run Data"_s;
    QTest::newRow("filter") << u"Blue Dart"_s << u"<All Events>"_s << u"<All Tracks>"_s << true
                            << u" Blue Dart Runs (Filter Active)"_s << u"Lane = L"_s;
}

void TestFrmMain::runListCaption()
{
    QFETCH(QString, car);
    QFETCH(QString, event);
    QFETCH(QString, track);
    QFETCH(bool, filtered);
    QFETCH(QString, caption);
    QFETCH(QString, filterTip);
    m_main = std::make_unique<frmMain>();
    TestSupport::WindowDriver ui(m_main.get());
    m_main->SetCurrentCarDesc(car);
    m_main->SetCurrentEventDesc(event);
    m_main->SetCurrentTrackDesc(track);
    m_main->SetRunFilterActive(filtered);
    m_main->SetRunFilterString(u"Lane = L"_s);
    QVERIFY(ui.trigger(u"ID_Runs"_s));
    QVERIFY(ui.boxes().texts().isEmpty());
    QCOMPARE(m_main->pnlTitleBar->text(), caption);
    QCOMPARE(m_main->Tool(u"ID_Filter"_s)->toolTip(), filterTip);
}

void TestFrmMain::gridLocksNest()
{
    m_main = std::make_unique<frmMain>();
    QTableView* grid = m_main->ssdbgMain;
    QCOMPARE(grid->objectName(), u"ssdbgMain"_s);
    m_main->ForbidSelectDifferentRun(); // run window
    m_main->ForbidSelectDifferentRun(); // tune-up window
    m_main->AllowSelectDifferentRun();
    QVERIFY(!grid->isEnabled());
    QVERIFY(m_main->Tool(u"ID_Runs"_s)->isEnabled());
    m_main->AllowSelectDifferentRun();
    QVERIFY(grid->isEnabled());
    m_main->AllowSelectDifferentRun();
    QCOMPARE(m_main->GridLockCount(), 0);
    QVERIFY(grid->isEnabled());
    m_main->ForbidSelectDifferentRun();
    QVERIFY(!grid->isEnabled());
}

// The fills select the default car and view and all events and tracks; a
// choice writes the context and leaves exactly one stored default.
void TestFrmMain::toolbarListsFillAndChoose()
{
    gDb.exec(u"INSERT INTO tblCars (lCar_id, sCar_nm, bDefault_fl) VALUES "
             "(2, 'Zephyr', -1), (3, 'Camaro', -1), (4, 'Alpha', 0)"_s);
    gDb.exec(u"UPDATE tblCars SET bDefault_fl = 0 WHERE lCar_id = 1"_s);
    gDb.exec(u"INSERT INTO tblTracks (lTrack_id, sTrack_nm) VALUES (7, 'Mesa')"_s);
    gDb.exec(u"INSERT INTO tblEvents (lEvent_id, sEvent_nm, lTrack_id) VALUES (5, "
             "'Spring Nationals', 7)"_s);
    gDb.exec(u"INSERT INTO tblViews (lView_id, sView_desc, sTable_nm, "
             "bReadOnlyView_fl, bDefault_fl) VALUES (9, 'a mine', 'tblCustomView1', 0, 0)"_s);

    m_main = std::make_unique<frmMain>();
    TestSupport::WindowDriver ui(m_main.get());
    m_main->Form_Load_Stuff();
    const auto texts = [this](const char16_t* id) {
        QStringList out;
        QComboBox* list = m_main->ToolList(QString::fromUtf16(id));
        for (int i = 0; i < list->count(); ++i)
            out << list->itemText(i);
        return out;
    };
    QCOMPARE(texts(u"ID_CarList"),
             (QStringList{u"Alpha"_s, u"Camaro"_s, u"My Car"_s, u"Zephyr"_s}));
    // Two cars marked: the later one in name order wins.
    QCOMPARE(m_main->CurrentCarId(), 2);
    QCOMPARE(m_main->CurrentCarDesc(), u"Zephyr"_s);
    QCOMPARE(texts(u"ID_EventList"), (QStringList{u"<All Events>"_s, u"Spring Nationals"_s}));
    QCOMPARE(m_main->CurrentEventId(), 0);
    QCOMPARE(texts(u"ID_TrackList"), (QStringList{u"<All Tracks>"_s, u"Mesa"_s}));
    QCOMPARE(m_main->CurrentTrackDesc(), u"<All Tracks>"_s);
    QCOMPARE(texts(u"ID_Views"), (QStringList{u"EIGHTH MILE"_s, u"PRO"_s, u"QUARTER MILE"_s,
                                              u"THROTTLE STOP"_s, u"a mine"_s}));
    QCOMPARE(m_main->ToolList(u"ID_Views"_s)->currentText(), u"QUARTER MILE"_s);

    // The user picks a car, an event, a track and a view.
    QVERIFY(ui.choose(u"ID_CarList"_s, u"Alpha"_s));
    QCOMPARE(m_main->CurrentCarId(), 4);
    QCOMPARE(gDb.scalar(u"SELECT group_concat(lCar_id) FROM tblCars WHERE bDefault_fl <> 0"_s),
             QVariant(u"4"_s));
    QVERIFY(ui.choose(u"ID_EventList"_s, u"Spring Nationals"_s));
    QCOMPARE(m_main->CurrentEventId(), 5);
    QVERIFY(ui.choose(u"ID_TrackList"_s, u"Mesa"_s));
    QCOMPARE(m_main->CurrentTrackId(), 7);
    QCOMPARE(m_main->CurrentCarId(), 4);
    QVERIFY(ui.choose(u"ID_Views"_s, u"PRO"_s));
    QCOMPARE(gDb.scalar(u"SELECT group_concat(sTable_nm) FROM tblViews WHERE bDefault_fl <> 0"_s),
             QVariant(u"tblProView"_s));
    // The choice is the context's view, and the grid follows it.
    QCOMPARE(m_main->CurrentViewId(), 3);
    QCOMPARE(m_main->ssdbgMain->column(4).caption, u"Full Run"_s);

    // A reload falls back to all events and tracks and keeps the stored defaults.
    m_main->EventsLoad();
    m_main->TrackLoad();
    m_main->CarsLoad();
    m_main->ViewsLoad();
    QCOMPARE(m_main->CurrentEventId(), 0);
    QCOMPARE(m_main->CurrentTrackId(), 0);
    QCOMPARE(m_main->CurrentCarDesc(), u"Alpha"_s);
    QCOMPARE(m_main->ToolList(u"ID_Views"_s)->currentText(), u"PRO"_s);
    QCOMPARE(m_main->CurrentViewId(), 3);
    // The other windows read the same context.
    const RunContext& context = m_main->Context();
    QCOMPARE(context.carId, 4);
    QCOMPARE(context.carDesc, u"Alpha"_s);
    QCOMPARE(context.listKey, u"ID_Runs"_s);
}

// Start-up's last steps fill the grid with the default car's runs in the
// default view; the notes pane follows the run the user picks.
void TestFrmMain::runsOfTheCurrentCarWithTheirNotes()
{
    gDb.exec(u"INSERT INTO tblCars (lCar_id, sCar_nm, bDefault_fl) VALUES (2, 'Other', 0)"_s);
    gDb.exec(u"INSERT INTO tblRuns (lRun_id, lCar_id, lRun_num, dtRun_dt, dtRun_tm, "
             "i14Mile_et, sRunNotes_tx) VALUES "
             "(11, 1, 2, '2026-05-02', '14:05:00', 10.5, 'Second pass'), "
             "(10, 1, 1, '2026-05-02', '09:30:00', 10.6123, 'Cool air'), "
             "(12, 2, 1, '2026-05-02', '10:00:00', 9.9, 'Not mine')"_s);

    m_main = std::make_unique<frmMain>();
    // The grid's model is watched by the model tester from here on.
    TestSupport::WindowDriver ui(m_main.get());
    QVERIFY(ui.show());
    m_main->Form_Load_Stuff();
    DataGrid* grid = m_main->ssdbgMain;
    QCOMPARE(m_main->CurrentView(), u"ID_Runs"_s);
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->cellText(0, 0), u"10"_s); // by run date and time
    QCOMPARE(m_main->StatusPanel(u"Msg"_s)->text(), u"2 Record(s)"_s);
    QCOMPARE(m_main->rtbNotes->toPlainText(), u"Cool air "_s);
    QVERIFY(m_main->Tool(u"ID_Runs"_s)->isEnabled());

    const int column = grid->columnIndex(u"i14Mile_et"_s);
    QVERIFY(column > 0);
    QCOMPARE(grid->cellText(0, column), u"10.612"_s);

    const QRect second = grid->visualRect(grid->model()->index(1, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(grid->currentRow(), 1);
    QCOMPARE(m_main->rtbNotes->toPlainText(), u"Second pass "_s);

    // The run filter's values are bound to its statement's placeholders.
    const FilterCondition quick =
        TestSupport::NumberCondition(u"i14Mile_et"_s, FilterOp::Less, 10.55);
    m_main->SetRunFilter({true, u"1/4 ET < 10.55"_s, {quick}});
    QVERIFY(ui.trigger(u"ID_Runs"_s));
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->cellText(0, 0), u"11"_s);
}

// A car chosen while its default cannot be stored (the file held by another
// program) is still the one whose runs are shown; the user is told.
// A note of 1 MB on one line took the main window 44 s to show; the pane
// now lays out only short paragraphs (bench_notes times it).
void TestFrmMain::longNoteShowsInShortParagraphs()
{
    QString note;
    while (note.size() < 1024 * 1024)
        note += u"0123456789"_s;
    gDb.exec(u"INSERT INTO tblRuns (lRun_id, lCar_id, lRun_num, dtRun_dt, sRunNotes_tx) "
             "VALUES (10, 1, 1, '2026-05-02', ?)"_s,
             {note});
    m_main = std::make_unique<frmMain>();
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    m_main->Form_Load_Stuff();
    QCOMPARE(m_main->rtbNotes->notes(), note + u' ');
    const QTextDocument* shown = m_main->rtbNotes->document();
    QVERIFY(shown->blockCount() > 1);
    for (QTextBlock block = shown->begin(); block.isValid(); block = block.next())
        QVERIFY(block.length() - 1 <= NotesView::kNotesParagraph);
}

namespace {

// Car 1, the default, and car 2 "Other" with its run 20.
void OtherCar()
{
    gDb.exec(u"UPDATE tblCars SET bDefault_fl = -1 WHERE lCar_id = 1"_s);
    gDb.exec(u"INSERT INTO tblCars (lCar_id, sCar_nm, bDefault_fl) VALUES (2, 'Other', 0)"_s);
    gDb.exec(u"INSERT INTO tblRuns (lRun_id, lCar_id, lRun_num, dtRun_dt, dtRun_tm) VALUES "
             "(20, 2, 1, '2026-05-02', '10:00:00')"_s);
}

// The same, and the file refuses every change of the default car, whatever
// connection makes it.
void OtherCarWithTheDefaultRefused(const QString& name = {})
{
    OtherCar();
    if (!name.isEmpty())
        gDb.exec(u"UPDATE tblCars SET sCar_nm = ? WHERE lCar_id = 2"_s, {name});
    gDb.exec(u"CREATE TRIGGER refuse_default BEFORE UPDATE ON tblCars "
             "BEGIN SELECT RAISE(ABORT, 'database is locked'); END"_s);
}

QVariant StoredDefaultCars(Database& db)
{
    return db.scalar(u"SELECT group_concat(lCar_id) FROM tblCars WHERE bDefault_fl <> 0"_s);
}

} // namespace

void TestFrmMain::carChoiceStandsWhenItsDefaultCannotBeStored()
{
    OtherCarWithTheDefaultRefused();

    m_main = std::make_unique<frmMain>();
    TestSupport::WindowDriver ui(m_main.get());
    m_main->Form_Load_Stuff();
    QCOMPARE(m_main->CurrentCarId(), 1);
    MsgScript script;
    QVERIFY(ui.choose(u"ID_CarList"_s, u"Other"_s));

    // Told once the write has failed, off the racer's way, saying what was
    // not kept; the engine's words stand behind.
    QTRY_COMPARE(script.shown().size(), size_t(1));
    const MsgRequest& box = script.shown().front();
    QCOMPARE(box.text, u"'Other' could not be kept as the car to open at the next start: the "
                       "database refused the change.\r\nChoose the car again to keep it."_s);
    QVERIFY2(box.detail.contains(u"database is locked"_s), qPrintable(box.detail));
    QVERIFY(!box.title); // the program's
    QCOMPARE(m_main->CurrentCarId(), 2);
    QVERIFY(m_main->pnlTitleBar->text().startsWith(u" Other Runs"_s));
    QCOMPARE(m_main->ssdbgMain->rowCount(), 1);
    QCOMPARE(m_main->ssdbgMain->cellText(0, 0), u"20"_s);
    // The stored default is the one before the choice.
    QCOMPARE(gDb.scalar(u"SELECT group_concat(lCar_id) FROM tblCars WHERE bDefault_fl <> 0"_s),
             QVariant(u"1"_s));
}

// The racer does not wait for the disk: while another program holds the
// file for writing, the choice shows the chosen car's runs at once; it is
// kept for the next start when the file is free again.
void TestFrmMain::carChoiceDoesNotWaitForItsWrite()
{
    OtherCar();
    m_main = std::make_unique<frmMain>();
    TestSupport::WindowDriver ui(m_main.get());
    m_main->Form_Load_Stuff();
    QVERIFY(ui.show());

    Database other;
    other.open(gDb.path());
    other.exec(u"BEGIN IMMEDIATE"_s);
    QVERIFY(ui.choose(u"ID_CarList"_s, u"Other"_s));
    QCOMPARE(m_main->CurrentCarId(), 2);
    QCOMPARE(m_main->ssdbgMain->rowCount(), 1);
    QCOMPARE(m_main->ssdbgMain->cellText(0, 0), u"20"_s);
    QCOMPARE(StoredDefaultCars(other), QVariant(u"1"_s));
    other.exec(u"ROLLBACK"_s);

    QTRY_COMPARE(StoredDefaultCars(other), QVariant(u"2"_s));
    QCOMPARE(StoredDefaultCars(gDb), QVariant(u"2"_s));
    QVERIFY(ui.boxes().texts().isEmpty());
}

// A car named with a megabyte of text: its list entry and the run list's
// caption show the beginning, the car is chosen by its key, and its stored
// name stays whole.
void TestFrmMain::longCarNameShowsItsBeginning()
{
    OtherCar();
    const QString name = u"Blue Bird "_s.repeated(100 * 1024);
    const QString beginning = name.left(1000) + u'\u2026';
    gDb.exec(u"UPDATE tblCars SET sCar_nm = ? WHERE lCar_id = 2"_s, {name});
    m_main = std::make_unique<frmMain>();
    TestSupport::WindowDriver ui(m_main.get());
    m_main->Form_Load_Stuff();
    QVERIFY(ui.show());
    QComboBox* cars = m_main->ToolList(u"ID_CarList"_s);
    QCOMPARE(cars->itemText(cars->findData(2)), beginning);

    QVERIFY(ui.choose(u"ID_CarList"_s, beginning));
    QCOMPARE(m_main->CurrentCarId(), 2);
    QCOMPARE(m_main->ssdbgMain->cellText(0, 0), u"20"_s);
    QVERIFY(m_main->pnlTitleBar->text().startsWith(u' ' + beginning));
    QTRY_COMPARE(StoredDefaultCars(gDb), QVariant(u"2"_s));
    QCOMPARE(gDb.scalar(u"SELECT sCar_nm FROM tblCars WHERE lCar_id = 2"_s).toString(), name);
    QVERIFY(ui.boxes().texts().isEmpty());
}

// The message names the car by what its entry shows: a box over a
// megabyte would not open.
void TestFrmMain::longCarNameNotKeptShowsItsBeginning()
{
    const QString name = u"Blue Bird "_s.repeated(100 * 1024);
    const QString beginning = name.left(1000) + u'\u2026';
    OtherCarWithTheDefaultRefused(name);
    m_main = std::make_unique<frmMain>();
    TestSupport::WindowDriver ui(m_main.get());
    m_main->Form_Load_Stuff();
    MsgScript script;
    QVERIFY(ui.choose(u"ID_CarList"_s, beginning));

    QTRY_COMPARE(script.shown().size(), size_t(1));
    QCOMPARE(script.shown().front().text,
             u"'"_s + beginning.trimmed() +
                 u"' could not be kept as the car to open at the next start: the "
                 "database refused the change.\r\nChoose the car again to keep it."_s);
    QCOMPARE(m_main->CurrentCarId(), 2);
}

void TestFrmMain::viewChoiceThatCannotBeKept_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("why");
    QTest::newRow("held by another program")
        << u"busy"_s
        << u"another program is using the database.\r\nClose the other program that uses it, "
           "then try again."_s;
    QTest::newRow("a disk that refuses the write")
        << u"refused"_s
        << u"the disk could not be read or written.\r\nCheck that the disk is there and works, "
           "then try again."_s;
}

// A view chosen while the file cannot take the choice: the grid shows the
// view at once, the window goes on answering, and the racer is told in
// plain words that the choice is not kept for the next start.
void TestFrmMain::viewChoiceThatCannotBeKept()
{
    QFETCH(QString, file);
    QFETCH(QString, why);
    constexpr int kWaitMs = 300;
    gDb.open(gDb.path(), kWaitMs);
    m_main = std::make_unique<frmMain>();
    TestSupport::WindowDriver ui(m_main.get());
    m_main->Form_Load_Stuff();
    QVERIFY(ui.show());

    Database other;
    other.open(gDb.path());
    struct rlimit size {};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &size) == 0);
    const auto restored = qScopeGuard([size] {
        ::setrlimit(RLIMIT_FSIZE, &size);
        std::signal(SIGXFSZ, SIG_DFL);
    });
    if (file == u"busy") {
        other.exec(u"BEGIN IMMEDIATE"_s);
    } else {
        // No file of this program may grow now: the disk refuses the
        // journal of the write.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit none = size;
        none.rlim_cur = 0;
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &none) == 0);
    }
    QElapsedTimer choosing;
    choosing.start();
    QVERIFY(ui.choose(u"ID_Views"_s, u"PRO"_s));
    QVERIFY2(choosing.elapsed() < kWaitMs, qPrintable(QString::number(choosing.elapsed())));
    QCOMPARE(m_main->CurrentViewId(), 3);
    QCOMPARE(m_main->ssdbgMain->column(4).caption, u"Full Run"_s);

    QTRY_COMPARE(ui.boxes().shown().size(), size_t(1));
    QCOMPARE(ui.boxes().texts().front(),
             u"'PRO' could not be kept as the view to open at the next start: "_s + why);
    if (file == u"busy")
        other.exec(u"ROLLBACK"_s);
    QCOMPARE(other.scalar(u"SELECT group_concat(sTable_nm) FROM tblViews WHERE bDefault_fl <> 0"_s),
             QVariant(u"tbl14MileView"_s));
}

void TestFrmMain::closeAsksOtherWindowsFirst()
{
    m_main = std::make_unique<frmMain>();
    TestSupport::WindowDriver ui(m_main.get());
    QVERIFY(ui.show());
    auto* editing = new EditingWindow(m_main.get());
    editing->show();
    {
        MsgScript script;
        script.answer(MsgResult::Cancel);
        QVERIFY(ui.trigger(u"ID_Exit"_s));
        QCOMPARE(script.texts(), QStringList{u"Save Changes ?"_s});
        QVERIFY(m_main->isVisible());
        QVERIFY(editing->isVisible());
    }
    {
        MsgScript script;
        script.answer(MsgResult::No);
        QVERIFY(m_main->close());
        QCOMPARE(editing->asked, 2);
        QVERIFY(!editing->isVisible());
        QVERIFY(!m_main->isVisible());
    }
}

void TestFrmMain::helpFromEveryWindow()
{
    m_main = std::make_unique<frmMain>();
    TestSupport::WindowDriver ui(m_main.get());
    QVERIFY(ui.show());
    const QUrl contents = QUrl::fromLocalFile(HelpFile());
    QVERIFY2(QFileInfo(HelpFile()).isFile(), qPrintable(HelpFile()));

    QVERIFY(ui.trigger(u"ID_Contents"_s));
    QCOMPARE(m_helpOpened, QList<QUrl>{contents});

    // F1 opens the page of the window it is pressed in.
    const QUrl mainPage = QUrl::fromLocalFile(HelpFile(410));
    QVERIFY(mainPage.toLocalFile().endsWith(u"/help/main-window.html"_s));
    QVERIFY2(QFileInfo(HelpFile(410)).isFile(), qPrintable(HelpFile(410)));
    QTest::keyClick(m_main->rtbNotes, Qt::Key_F1);
    QCOMPARE(m_helpOpened, (QList<QUrl>{contents, mainPage}));

    // A window with a context of its own opens its page, whatever has the
    // focus there; a box over it without one opens that window's page.
    QDialog car(m_main.get());
    HelpContextSet(&car, 740);
    auto* field = new QLineEdit(&car);
    (new QVBoxLayout(&car))->addWidget(field);
    car.show();
    QTest::keyClick(field, Qt::Key_F1);
    const QUrl carPage = QUrl::fromLocalFile(HelpFile(740));
    QVERIFY(carPage.toLocalFile().endsWith(u"/help/cars-events-tracks.html"_s));
    QCOMPARE(m_helpOpened.last(), carPage);
    QCOMPARE(field->text(), QString());
    QDialog box(&car);
    box.show();
    QTest::keyClick(&box, Qt::Key_F1);
    QCOMPARE(m_helpOpened.last(), carPage);
    // A window that nothing gives a context opens the contents.
    QDialog other;
    other.show();
    QTest::keyClick(&other, Qt::Key_F1);
    QCOMPARE(m_helpOpened.last(), contents);
    QCOMPARE(m_helpOpened.size(), 5);
    // Holding F1 down opens it once: its repeats are swallowed.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(field, &repeat);
    QCOMPARE(m_helpOpened.size(), 5);
    QCOMPARE(field->text(), QString());

    // When no viewer can open it, the user is told where the help should be.
    m_helpOpens = false;
    MsgScript script;
    QVERIFY(ui.trigger(u"ID_Contents"_s));
    QCOMPARE(script.shown().size(), size_t(1));
    QVERIFY(script.shown().front().text.contains(QDir::toNativeSeparators(HelpFile())));
}

void TestFrmMain::aboutFromTheToolbar()
{
    m_main = std::make_unique<frmMain>();
    TestSupport::WindowDriver ui(m_main.get());
    QVERIFY(ui.show());
    QVERIFY(ui.trigger(u"ID_About"_s));
    auto* about = qobject_cast<frmAbout*>(TestSupport::OpenWindow(u"frmAbout"_s));
    QVERIFY(about);
    QVERIFY(about->isModal());
    QCOMPARE(about->lblVersion->text(),
             VersionText(TARMIGO_VERSION_MAJOR, TARMIGO_VERSION_MINOR, TARMIGO_REVISION));
    QVERIFY(about->lblDescription->text().startsWith(u"Tarmigo Pro "_s));
    // The legal notice, then the maker's name after one blank.
    QVERIFY(!MakerName().isEmpty() && !LegalNotice().contains(MakerName()));
    QCOMPARE(about->lblDisclaimer->text(), LegalNotice() + u' ' + MakerName());

    QTest::mouseClick(about->cmdSysInfo, Qt::LeftButton);
    QWidget* info = TestSupport::OpenWindow(u"frmSysInfo"_s);
    QVERIFY(info);
    const QString text = info->findChild<QPlainTextEdit*>()->toPlainText();
    QVERIFY(text.contains(QString::fromLatin1(qVersion())));
    QVERIFY(text.contains(QDir::toNativeSeparators(gDb.path())));
    QVERIFY(text.contains(u"SQLite version:"_s));
    info->close();

    {
        MsgScript script;
        about->StartSysInfo([] { return std::optional<QString>(); });
        QCOMPARE(script.texts(), QStringList{u"System Information Is Unavailable At This Time"_s});
        QVERIFY(!script.shown().front().title);
        QCOMPARE(script.shown().front().icon, MsgIcon::None);
    }
    QVERIFY(about->isVisible());
    QTest::mouseClick(about->cmdOK, Qt::LeftButton);
    QVERIFY(!TestSupport::OpenWindow(u"frmAbout"_s));
}

QTEST_MAIN(TestFrmMain)
#include "tst_frmmain.moc"
