#include "app/Edition.h"
#include "app/Help.h"
#include "app/Startup.h"
#include "data/Database.h"
#include "data/Message.h"
#include "data/SchemaUpgrade.h"
#include "tests/support/TestSupport.h"
#include "ui/common/DataGrid.h"
#include "ui/common/frmAbout.h"
#include "ui/common/frmSplash.h"
#include "ui/main/frmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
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
#include <QToolBar>
#include <QVBoxLayout>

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
        request.text = QStringLiteral("Save Changes ?");
        request.title = QStringLiteral("Data Has Been Changed");
        request.icon = MsgIcon::Question;
        request.buttons = MsgButtons::YesNoCancel;
        if (MsgShow(request) == MsgResult::Cancel)
            event->ignore();
        else
            event->accept();
    }
};

QWidget* VisibleWindowNamed(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->objectName() == name)
            return window;
    return nullptr;
}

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
    void everyCommandLandsInTheTag_data();
    void everyCommandLandsInTheTag();
    void runListCaption_data();
    void runListCaption();
    void gridLocksNest();
    void toolbarListsFillAndChoose();
    void runsOfTheCurrentCarWithTheirNotes();
    void carChoiceStandsWhenItsDefaultCannotBeStored();
    void closeAsksOtherWindowsFirst();
    void helpFromEveryWindow();
    void aboutFromTheToolbar();

private:
    std::unique_ptr<frmMain> m_main;
    QList<QUrl> m_helpOpened;
    bool m_helpOpens = true;
};

void TestFrmMain::initTestCase()
{
    TestSupport::InitEnvironment();
    QVERIFY(QDir().mkpath(DataFolder()));
    gDb.open(TestSupport::CopyTemplate(DataFolder()));
    SchemaUpgrade(gDb, QString());
    HelpSetOpener([this](const QUrl& url) {
        m_helpOpened << url;
        return m_helpOpens;
    });
}

void TestFrmMain::cleanupTestCase()
{
    HelpSetOpener({});
    gDb.close();
}

void TestFrmMain::init()
{
    SetProEdition(true);
    m_helpOpened.clear();
    m_helpOpens = true;
}

void TestFrmMain::cleanup()
{
    m_main.reset();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->close();
}

void TestFrmMain::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("folder");
    const QString home = QDir::home().filePath(QStringLiteral("Skyvane"));
    QTest::newRow("none") << QStringList() << home;
    QTest::newRow("among others") << QStringList{QStringLiteral("/x"), QStringLiteral("dir=D:\\Wx"),
                                                 QStringLiteral("/y")}
                                  << QStringLiteral("D:\\Wx");
    QTest::newRow("capitals do not match") << QStringList{QStringLiteral("DIR=D:\\Wx")} << home;
    QTest::newRow("inside a word")
        << QStringList{QStringLiteral("mydir=D:\\Wx")} << QStringLiteral("D:\\Wx");
    QTest::newRow("only the first = splits")
        << QStringList{QStringLiteral("dir=D:\\A=B")} << QStringLiteral("D:\\A=B");
    QTest::newRow("empty value") << QStringList{QStringLiteral("dir=")} << home;
    QTest::newRow("blanks in the folder")
        << QStringList{QStringLiteral("dir=/home/me/Weather Station")}
        << QStringLiteral("/home/me/Weather Station");
    QTest::newRow("first one wins")
        << QStringList{QStringLiteral("dir=/a"), QStringLiteral("dir=/b")} << QStringLiteral("/a");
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
    QTest::newRow("full") << true << QStringLiteral("Tarmigo Pro");
    QTest::newRow("basic") << false << QStringLiteral("Tarmigo Drag");
}

void TestFrmMain::edition()
{
    QFETCH(bool, pro);
    QFETCH(QString, title);
    SetProEdition(pro);
    m_main = std::make_unique<frmMain>();
    m_main->show();
    QCOMPARE(m_main->ProEdition(), pro);
    QCOMPARE(m_main->windowTitle(), title + QStringLiteral(" - Version 6.0"));
    auto* navigation = m_main->findChild<QToolBar*>(QStringLiteral("Navigation"));
    for (const char* id : {"ID_ETTS", "ID_TuneUp", "ID_TestTune"}) {
        QWidget* button = navigation->widgetForAction(m_main->Tool(QLatin1String(id)));
        QVERIFY(button);
        QCOMPARE(button->isVisible(), pro);
    }
    QVERIFY(navigation->widgetForAction(m_main->Tool(QStringLiteral("ID_Weather")))->isVisible());

    frmSplash splash;
    QCOMPARE(splash.SSPanelPro->isVisibleTo(&splash), pro);
    QCOMPARE(splash.SSPanelDrag->isVisibleTo(&splash), !pro);
    const QString makerLine = splash.SSRibbon1->text();

    // A box that names no title of its own shows the edition's.
    QCOMPARE(ProgramTitle(), title);
    frmAbout about;
    QCOMPARE(about.windowTitle(), QStringLiteral("About ") + title);
    QCOMPARE(about.lblTitle->text(), title);
    // Both windows carry the same maker's line.
    QVERIFY(!makerLine.isEmpty());
    QCOMPARE(about.lblDisclaimer->text(), makerLine);
}

void TestFrmMain::everyToolIsOneAction()
{
    m_main = std::make_unique<frmMain>();
    const QStringList ids{
        // Menus and the menu bar's tools.
        QStringLiteral("ID_mnuFile"), QStringLiteral("ID_mnuEdit"), QStringLiteral("ID_mnuView"),
        QStringLiteral("ID_Utilities"), QStringLiteral("ID_mnuHelp"), QStringLiteral("ID_Filter"),
        QStringLiteral("ID_ViewSetup"), QStringLiteral("ID_Views"),
        // Standard bar.
        QStringLiteral("ID_New"), QStringLiteral("ID_Open"), QStringLiteral("ID_Delete"),
        QStringLiteral("ID_Print"), QStringLiteral("ID_CarsLabel"), QStringLiteral("ID_CarList"),
        QStringLiteral("ID_EventsLabel"), QStringLiteral("ID_EventList"),
        QStringLiteral("ID_TracksLabel"), QStringLiteral("ID_TrackList"),
        // Navigation bar.
        QStringLiteral("ID_Runs"), QStringLiteral("ID_NewRun"), QStringLiteral("ID_Events"),
        QStringLiteral("ID_Cars"), QStringLiteral("ID_Tracks"), QStringLiteral("ID_Expenses"),
        QStringLiteral("ID_Maintenance"), QStringLiteral("ID_Weather"), QStringLiteral("ID_ETTS"),
        QStringLiteral("ID_TuneUp"), QStringLiteral("ID_TestTune"),
        // Menu entries only, and the tools on no bar.
        QStringLiteral("ID_CopyToDiskette"), QStringLiteral("ID_CopyFromDiskette"),
        QStringLiteral("ID_Exit"), QStringLiteral("ID_Cut"), QStringLiteral("ID_Copy"),
        QStringLiteral("ID_Paste"), QStringLiteral("ID_Calculator"), QStringLiteral("ID_Contents"),
        QStringLiteral("ID_About"), QStringLiteral("ID_Save"), QStringLiteral("ID_Close"),
        QStringLiteral("ID_PrintForm"), QStringLiteral("ID_CompactDatabase"),
        QStringLiteral("ID_RepairDatabase"), QStringLiteral("ID_DefaultView")};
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
    QAction* filter = m_main->Tool(QStringLiteral("ID_Filter"));
    QVERIFY(filter->isCheckable());
    QVERIFY(m_main->Tool(QStringLiteral("ID_mnuView"))->menu()->actions().contains(filter));
    QVERIFY(m_main->menuBar()->cornerWidget(Qt::TopRightCorner)->actions().contains(filter));
    // Commands whose windows are not there yet cannot be chosen.
    QVERIFY(!m_main->Tool(QStringLiteral("ID_NewRun"))->isEnabled());
    QVERIFY(!m_main->Tool(QStringLiteral("ID_Weather"))->isEnabled());
    QVERIFY(m_main->Tool(QStringLiteral("ID_About"))->isEnabled());
}

void TestFrmMain::everyCommandLandsInTheTag_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("byLogo");
    for (const char* id : {"ID_Cut", "ID_Runs", "ID_CarList", "ID_NoSuchTool"})
        QTest::newRow(id) << QString::fromLatin1(id) << false;
    // The logo's double-click is the maker's-page command.
    QTest::newRow("logo double-click") << QStringLiteral("ID_Velmark") << true;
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
    QTest::newRow("all") << QStringLiteral("Blue Dart") << QStringLiteral("<All Events>")
                         << QStringLiteral("<All Tracks>") << false
                         << QStringLiteral(" Blue Dart Runs for <All Events> at <All Tracks>")
                         << QStringLiteral("Filter Run Data");
    QTest::newRow("blanks trimmed from event and track")
        << QStringLiteral(" Old Faithful ") << QStringLiteral("  Spring Nationals ")
        << QStringLiteral(" Home Raceway  ") << false
        << QStringLiteral("  Old Faithful  Runs for Spring Nationals at Home Raceway")
        << QStringLiteral("Filter Run Data");
    QTest::newRow("filter") << QStringLiteral("Blue Dart") << QStringLiteral("<All Events>")
                            << QStringLiteral("<All Tracks>") << true
                            << QStringLiteral(" Blue Dart Runs (Filter Active)")
                            << QStringLiteral("Lane = L");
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
    m_main->SetCurrentCarDesc(car);
    m_main->SetCurrentEventDesc(event);
    m_main->SetCurrentTrackDesc(track);
    m_main->SetRunFilterActive(filtered);
    m_main->SetRunFilterString(QStringLiteral("Lane = L"));
    m_main->SetRunFilterSQL(QStringLiteral("SELECT * FROM tblRuns WHERE sLane_nm = 'L'"));
    MsgScript boxes;
    m_main->Tool(QStringLiteral("ID_Runs"))->trigger();
    QVERIFY(boxes.texts().isEmpty());
    QCOMPARE(m_main->pnlTitleBar->text(), caption);
    QCOMPARE(m_main->Tool(QStringLiteral("ID_Filter"))->toolTip(), filterTip);
}

void TestFrmMain::gridLocksNest()
{
    m_main = std::make_unique<frmMain>();
    QTableView* grid = m_main->ssdbgMain;
    QCOMPARE(grid->objectName(), QStringLiteral("ssdbgMain"));
    m_main->ForbidSelectDifferentRun(); // run window
    m_main->ForbidSelectDifferentRun(); // tune-up window
    m_main->AllowSelectDifferentRun();
    QVERIFY(!grid->isEnabled());
    QVERIFY(m_main->Tool(QStringLiteral("ID_Runs"))->isEnabled());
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
    gDb.exec(QStringLiteral("INSERT INTO tblCars (lCar_id, sCar_nm, bDefault_fl) VALUES "
                            "(2, 'Zephyr', -1), (3, 'Camaro', -1), (4, 'Alpha', 0)"));
    gDb.exec(QStringLiteral("UPDATE tblCars SET bDefault_fl = 0 WHERE lCar_id = 1"));
    gDb.exec(QStringLiteral("INSERT INTO tblTracks (lTrack_id, sTrack_nm) VALUES (7, 'Mesa')"));
    gDb.exec(QStringLiteral("INSERT INTO tblEvents (lEvent_id, sEvent_nm, lTrack_id) VALUES (5, "
                            "'Spring Nationals', 7)"));
    gDb.exec(QStringLiteral(
        "INSERT INTO tblViews (lView_id, sView_desc, sTable_nm, "
        "bReadOnlyView_fl, bDefault_fl) VALUES (9, 'a mine', 'tblCustomView1', 0, 0)"));
    const auto restore = qScopeGuard([] {
        gDb.exec(QStringLiteral("DELETE FROM tblCars WHERE lCar_id > 1"));
        gDb.exec(QStringLiteral("UPDATE tblCars SET bDefault_fl = -1"));
        gDb.exec(QStringLiteral("DELETE FROM tblEvents"));
        gDb.exec(QStringLiteral("DELETE FROM tblTracks"));
        gDb.exec(QStringLiteral("DELETE FROM tblViews WHERE lView_id = 9"));
        gDb.exec(QStringLiteral("UPDATE tblViews SET bDefault_fl = -(lView_id = 1)"));
    });

    m_main = std::make_unique<frmMain>();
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
    const auto choose = [this](const QString& id, const QString& text) {
        QComboBox* list = m_main->ToolList(id);
        const int index = list->findText(text);
        QVERIFY(index >= 0);
        list->setCurrentIndex(index);
        emit list->activated(index);
    };
    choose(u"ID_CarList"_s, u"Alpha"_s);
    QCOMPARE(m_main->CurrentCarId(), 4);
    QCOMPARE(gDb.scalar(u"SELECT group_concat(lCar_id) FROM tblCars WHERE bDefault_fl <> 0"_s),
             QVariant(u"4"_s));
    choose(u"ID_EventList"_s, u"Spring Nationals"_s);
    QCOMPARE(m_main->CurrentEventId(), 5);
    choose(u"ID_TrackList"_s, u"Mesa"_s);
    QCOMPARE(m_main->CurrentTrackId(), 7);
    QCOMPARE(m_main->CurrentCarId(), 4);
    choose(u"ID_Views"_s, u"PRO"_s);
    QCOMPARE(gDb.scalar(u"SELECT group_concat(sTable_nm) FROM tblViews WHERE bDefault_fl <> 0"_s),
             QVariant(u"tblProView"_s));

    // A reload falls back to all events and tracks and keeps the stored defaults.
    m_main->EventsLoad();
    m_main->TrackLoad();
    m_main->CarsLoad();
    m_main->ViewsLoad();
    QCOMPARE(m_main->CurrentEventId(), 0);
    QCOMPARE(m_main->CurrentTrackId(), 0);
    QCOMPARE(m_main->CurrentCarDesc(), u"Alpha"_s);
    QCOMPARE(m_main->ToolList(u"ID_Views"_s)->currentText(), u"PRO"_s);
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
    const auto restore = qScopeGuard([] {
        gDb.exec(u"DELETE FROM tblRuns"_s);
        gDb.exec(u"DELETE FROM tblCars WHERE lCar_id > 1"_s);
    });

    m_main = std::make_unique<frmMain>();
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    m_main->Form_Load_Stuff();
    DataGrid* grid = m_main->ssdbgMain;
    QCOMPARE(m_main->CurrentView(), u"ID_Runs"_s);
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->cellText(0, 0), u"10"_s); // by run date and time
    QCOMPARE(m_main->StatusPanel(u"Msg"_s)->text(), u"2 Record(s)"_s);
    QCOMPARE(m_main->rtbNotes->toPlainText(), u"Cool air "_s);
    QVERIFY(m_main->Tool(u"ID_Runs"_s)->isEnabled());

    const int column = [grid] {
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->column(c).name == u"i14Mile_et")
                return c;
        return -1;
    }();
    QVERIFY(column > 0);
    QCOMPARE(grid->cellText(0, column), u"10.612"_s);

    const QRect second = grid->visualRect(grid->model()->index(1, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(grid->currentRow(), 1);
    QCOMPARE(m_main->rtbNotes->toPlainText(), u"Second pass "_s);

    // The run filter's values are bound to its statement's placeholders.
    m_main->SetRunFilterActive(true);
    m_main->SetRunFilterSQL(u"SELECT * FROM tblRuns WHERE lCar_id = ? AND i14Mile_et < ?"_s);
    m_main->SetRunFilterParams({1, 10.55});
    m_main->Tool(u"ID_Runs"_s)->trigger();
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->cellText(0, 0), u"11"_s);
}

// A car chosen while its default cannot be stored (the file held by another
// program) is still the one whose runs are shown; the user is told.
void TestFrmMain::carChoiceStandsWhenItsDefaultCannotBeStored()
{
    gDb.exec(u"INSERT INTO tblCars (lCar_id, sCar_nm, bDefault_fl) VALUES (2, 'Other', 0)"_s);
    gDb.exec(u"INSERT INTO tblRuns (lRun_id, lCar_id, lRun_num, dtRun_dt, dtRun_tm) VALUES "
             "(20, 2, 1, '2026-05-02', '10:00:00')"_s);
    gDb.exec(u"CREATE TEMP TRIGGER refuse_default BEFORE UPDATE ON main.tblCars "
             "BEGIN SELECT RAISE(ABORT, 'database is locked'); END"_s);
    const auto restore = qScopeGuard([] {
        gDb.exec(u"DROP TRIGGER IF EXISTS temp.refuse_default"_s);
        gDb.exec(u"DELETE FROM tblRuns"_s);
        gDb.exec(u"DELETE FROM tblCars WHERE lCar_id > 1"_s);
    });

    m_main = std::make_unique<frmMain>();
    m_main->Form_Load_Stuff();
    QCOMPARE(m_main->CurrentCarId(), 1);
    QComboBox* cars = m_main->ToolList(u"ID_CarList"_s);
    const int index = cars->findText(u"Other"_s);
    QVERIFY(index >= 0);
    MsgScript script;
    cars->setCurrentIndex(index);
    emit cars->activated(index);

    QCOMPARE(script.shown().size(), size_t(1));
    QVERIFY(script.shown().front().text.startsWith(u"Error # "_s));
    QVERIFY(script.shown().front().text.contains(u"database is locked"_s));
    QCOMPARE(script.shown().front().title, std::optional<QString>(ProgramTitle()));
    QCOMPARE(m_main->CurrentCarId(), 2);
    QVERIFY(m_main->pnlTitleBar->text().startsWith(u" Other Runs"_s));
    QCOMPARE(m_main->ssdbgMain->rowCount(), 1);
    QCOMPARE(m_main->ssdbgMain->cellText(0, 0), u"20"_s);
    // The stored default is the one before the choice.
    QCOMPARE(gDb.scalar(u"SELECT group_concat(lCar_id) FROM tblCars WHERE bDefault_fl <> 0"_s),
             QVariant(u"1"_s));
}

void TestFrmMain::closeAsksOtherWindowsFirst()
{
    m_main = std::make_unique<frmMain>();
    m_main->show();
    auto* editing = new EditingWindow(m_main.get());
    editing->show();
    {
        MsgScript script;
        script.answer(MsgResult::Cancel);
        m_main->Tool(QStringLiteral("ID_Exit"))->trigger();
        QCOMPARE(script.texts(), QStringList{QStringLiteral("Save Changes ?")});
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
    m_main->show();
    const QUrl contents = QUrl::fromLocalFile(HelpFile());
    QVERIFY2(QFileInfo(HelpFile()).isFile(), qPrintable(HelpFile()));

    m_main->Tool(QStringLiteral("ID_Contents"))->trigger();
    QCOMPARE(m_helpOpened, QList<QUrl>{contents});

    QTest::keyClick(m_main->rtbNotes, Qt::Key_F1);
    QCOMPARE(m_helpOpened.size(), 2);

    // Any other window of the program, whatever has the focus there.
    QDialog other;
    auto* field = new QLineEdit(&other);
    (new QVBoxLayout(&other))->addWidget(field);
    other.show();
    QTest::keyClick(field, Qt::Key_F1);
    QCOMPARE(m_helpOpened, (QList<QUrl>{contents, contents, contents}));
    QCOMPARE(field->text(), QString());
    // Holding F1 down opens it once: its repeats are swallowed.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(field, &repeat);
    QCOMPARE(m_helpOpened.size(), 3);
    QCOMPARE(field->text(), QString());

    // When no viewer can open it, the user is told where the help should be.
    m_helpOpens = false;
    MsgScript script;
    m_main->Tool(QStringLiteral("ID_Contents"))->trigger();
    QCOMPARE(script.shown().size(), size_t(1));
    QVERIFY(script.shown().front().text.contains(QDir::toNativeSeparators(HelpFile())));
}

void TestFrmMain::aboutFromTheToolbar()
{
    m_main = std::make_unique<frmMain>();
    m_main->show();
    m_main->Tool(QStringLiteral("ID_About"))->trigger();
    auto* about = qobject_cast<frmAbout*>(VisibleWindowNamed(QStringLiteral("frmAbout")));
    QVERIFY(about);
    QVERIFY(about->isModal());
    QCOMPARE(about->lblVersion->text(),
             VersionText(TARMIGO_VERSION_MAJOR, TARMIGO_VERSION_MINOR, TARMIGO_REVISION));
    QVERIFY(about->lblDescription->text().startsWith(QStringLiteral("Tarmigo Pro ")));

    QTest::mouseClick(about->cmdSysInfo, Qt::LeftButton);
    QWidget* info = VisibleWindowNamed(QStringLiteral("frmSysInfo"));
    QVERIFY(info);
    const QString text = info->findChild<QPlainTextEdit*>()->toPlainText();
    QVERIFY(text.contains(QString::fromLatin1(qVersion())));
    QVERIFY(text.contains(QDir::toNativeSeparators(gDb.path())));
    QVERIFY(text.contains(QStringLiteral("SQLite version:")));
    info->close();

    {
        MsgScript script;
        about->StartSysInfo([] { return std::optional<QString>(); });
        QCOMPARE(script.texts(),
                 QStringList{QStringLiteral("System Information Is Unavailable At This Time")});
        QVERIFY(!script.shown().front().title);
        QCOMPARE(script.shown().front().icon, MsgIcon::None);
    }
    QVERIFY(about->isVisible());
    QTest::mouseClick(about->cmdOK, Qt::LeftButton);
    QVERIFY(!VisibleWindowNamed(QStringLiteral("frmAbout")));
}

QTEST_MAIN(TestFrmMain)
#include "tst_frmmain.moc"
