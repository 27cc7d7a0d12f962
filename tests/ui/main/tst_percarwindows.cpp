#include "calc/NumberText.h"
#include "calc/PageLeadin.h"
#include "data/Database.h"
#include "data/Message.h"
#include "tests/support/RunFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowKit.h"
#include "ui/common/Edition.h"
#include "ui/main/frmMain.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// What every stand-in window does: it takes the main window's current car as
// it loads, counts its reloads, and reports one lead-in entry when its first
// box holds a number other than 0.
template<typename Kind> class StandIn : public QWidget, public Kind {
public:
    StandIn(QWidget* owner, QString label)
        : QWidget(owner, Qt::Window)
        , m_label(std::move(label))
    {
        frmMain* main = frmMain::Instance();
        m_carId = main->CurrentCarId();
        m_carNum = main->GetCar_num().value_or(QString());
        for (QLineEdit*& box : m_boxes)
            box = new QLineEdit(this);
    }
    QWidget* Window() override { return this; }
    qint64 CarId() const override { return m_carId; }
    QString CarNum() const override { return m_carNum; }
    void Form_ReLoad() override { ++reloads; }
    void cmdCalc_Auto() override
    {
        if (NumberLeading(m_boxes[0]->text()) == 0)
            return;
        frmMain::Instance()->AddPageLeadin(
            FormatPageLeadin(m_carNum, m_label + m_boxes[0]->text()));
    }
    // The three boxes' texts, joined by "|".
    QString boxTexts() const
    {
        return m_boxes[0]->text() + u'|' + m_boxes[1]->text() + u'|' + m_boxes[2]->text();
    }
    int reloads = 0;

protected:
    std::array<QLineEdit*, 3> m_boxes{};

private:
    QString m_label;
    qint64 m_carId = 0;
    QString m_carNum;
};

class StandInET : public StandIn<ETPredictionWindow> {
public:
    explicit StandInET(QWidget* owner)
        : StandIn(owner, u"ET: "_s)
    {}
    NewValueBoxes NewValues() override { return {m_boxes[0], m_boxes[1], m_boxes[2]}; }
};

class StandInTuneUp : public StandIn<TuneUpWindow> {
public:
    explicit StandInTuneUp(QWidget* owner)
        : StandIn(owner, u"Jet: "_s)
    {}
    NewValueBoxes NewValues() override { return {m_boxes[0], m_boxes[1], m_boxes[2]}; }
};

// The stand-ins of a kind among the main window's children (they carry no
// meta-object of their own, so findChildren cannot tell them apart).
template<typename Window> qsizetype CountOf(const QWidget& main)
{
    qsizetype n = 0;
    for (QWidget* child : main.findChildren<QWidget*>())
        n += dynamic_cast<Window*>(child) ? 1 : 0;
    return n;
}

} // namespace

class TestPerCarWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    void cleanup();

    void toolsWaitForTheirWindows();
    void sameCarAgainReloadsItsWindow();
    void closedWindowsSlotGoesToTheNextCar();
    void hundredWindowsOfAKindAndNoMore();
    void carWithoutANumber_data();
    void carWithoutANumber();
    void basicEditionOpensNone();
    void weatherReachesEveryOpenWindow();
    void longCarNumberDuringAWeatherUpdate();

private:
    // Chooses the car in the toolbar's car list, as the user does.
    void chooseCar(const QString& name);
    StandInET* etOf(qint64 carId);
    // Adds a car; returns its key.
    qint64 addCar(const QString& name, const QVariant& number);

    std::unique_ptr<RunFixture> m_db;
    std::unique_ptr<frmMain> m_main;
    std::unique_ptr<TestSupport::WindowDriver> m_ui;
};

void TestPerCarWindows::init()
{
    SetProEdition(true);
    m_db = std::make_unique<RunFixture>();
    m_main = std::make_unique<frmMain>();
    m_main->SetETPredictionFactory([](QWidget* owner) { return new StandInET(owner); });
    m_main->SetTuneUpFactory([](QWidget* owner) { return new StandInTuneUp(owner); });
    m_ui = std::make_unique<TestSupport::WindowDriver>(m_main.get());
    m_main->Form_Load_Stuff();
}

void TestPerCarWindows::cleanup()
{
    m_ui.reset();
    m_main.reset();
    m_db.reset();
}

void TestPerCarWindows::chooseCar(const QString& name)
{
    QVERIFY(m_ui->choose(u"ID_CarList"_s, name));
    QCOMPARE(m_main->CurrentCarDesc(), name);
}

StandInET* TestPerCarWindows::etOf(qint64 carId)
{
    return dynamic_cast<StandInET*>(m_main->pETPrediction(m_main->FindpETPrediction(carId)));
}

qint64 TestPerCarWindows::addCar(const QString& name, const QVariant& number)
{
    return gDb.insert(u"INSERT INTO tblCars (sCar_nm, sCar_num) VALUES (?, ?)"_s, {name, number});
}

void TestPerCarWindows::toolsWaitForTheirWindows()
{
    frmMain bare;
    // The prediction window comes with the main window; without its factory
    // the tool goes off.
    QVERIFY(bare.Tool(u"ID_ETTS"_s)->isEnabled());
    bare.SetETPredictionFactory({});
    QVERIFY(!bare.Tool(u"ID_ETTS"_s)->isEnabled());
    // The tune-up window comes with the main window.
    QVERIFY(bare.Tool(u"ID_TuneUp"_s)->isEnabled());
    QVERIFY(m_main->Tool(u"ID_ETTS"_s)->isEnabled());
    QVERIFY(m_main->Tool(u"ID_TuneUp"_s)->isEnabled());
    m_main->SetTuneUpFactory({});
    QVERIFY(!m_main->Tool(u"ID_TuneUp"_s)->isEnabled());
}

void TestPerCarWindows::sameCarAgainReloadsItsWindow()
{
    chooseCar(u"Dragster"_s);
    QVERIFY(m_ui->trigger(u"ID_ETTS"_s));
    StandInET* window = etOf(7);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->parentWidget(), m_main.get());
    QCOMPARE(window->CarNum(), u"7"_s);
    QCOMPARE(window->reloads, 0);

    QVERIFY(m_ui->trigger(u"ID_ETTS"_s));
    QCOMPARE(etOf(7), window);
    QCOMPARE(window->reloads, 1);
    QCOMPARE(m_main->FindpETPrediction(7), 1);
    QVERIFY(!m_main->ValidpETPrediction(2));
    QCOMPARE(CountOf<StandInET>(*m_main), 1);

    // Another car gets a window of its own; the tune-up windows are apart.
    chooseCar(u"Altered"_s);
    QVERIFY(m_ui->trigger(u"ID_ETTS"_s));
    QCOMPARE(m_main->FindpETPrediction(8), 2);
    QCOMPARE(window->reloads, 1);
    QVERIFY(m_ui->trigger(u"ID_TuneUp"_s));
    QCOMPARE(m_main->FindpTuneUp(8), 1);
    QCOMPARE(m_main->FindpTuneUp(7), 0);
}

void TestPerCarWindows::closedWindowsSlotGoesToTheNextCar()
{
    chooseCar(u"Dragster"_s);
    QVERIFY(m_ui->trigger(u"ID_ETTS"_s));
    QPointer<StandInET> first = etOf(7);
    QVERIFY(first);
    first->close();
    QVERIFY(first); // closed, not yet released

    chooseCar(u"Altered"_s);
    QVERIFY(m_ui->trigger(u"ID_ETTS"_s));
    QCOMPARE(m_main->FindpETPrediction(8), 1);
    QCOMPARE(m_main->FindpETPrediction(7), 0);
    QTRY_VERIFY(!first); // what remained of it is gone

    // The closed window's car gets a new one, in the next free slot.
    chooseCar(u"Dragster"_s);
    QVERIFY(m_ui->trigger(u"ID_ETTS"_s));
    QCOMPARE(m_main->FindpETPrediction(7), 2);
    QCOMPARE(etOf(7)->reloads, 0);
}

void TestPerCarWindows::hundredWindowsOfAKindAndNoMore()
{
    QList<qint64> ids;
    for (int i = 1; i <= 101; ++i)
        ids << addCar(u"Car %1"_s.arg(i, 3, 10, QChar(u'0')), QString::number(100 + i));
    m_main->CarsLoad();
    MsgScript boxes;
    for (int i = 1; i <= 100; ++i) {
        chooseCar(u"Car %1"_s.arg(i, 3, 10, QChar(u'0')));
        QVERIFY(m_ui->trigger(u"ID_ETTS"_s));
    }
    QVERIFY(boxes.texts().isEmpty());
    QCOMPARE(m_main->FindpETPrediction(ids[99]), 100);

    chooseCar(u"Car 101"_s);
    QVERIFY(m_ui->trigger(u"ID_ETTS"_s));
    QCOMPARE(boxes.texts(), QStringList{u"Can't load another ET Prediction window!"_s});
    QCOMPARE(boxes.shown().front().buttons, MsgButtons::Ok);
    QVERIFY(!boxes.shown().front().title); // the program's title
    QCOMPARE(m_main->FindpETPrediction(ids[100]), 0);
    QCOMPARE(CountOf<StandInET>(*m_main), 100);

    // The tune-up windows are counted apart.
    QVERIFY(m_ui->trigger(u"ID_TuneUp"_s));
    QCOMPARE(m_main->FindpTuneUp(ids[100]), 1);

    // A window closed anywhere makes room in its own slot.
    etOf(ids[49])->close();
    QVERIFY(m_ui->trigger(u"ID_ETTS"_s));
    QCOMPARE(boxes.texts().size(), 1);
    QCOMPARE(m_main->FindpETPrediction(ids[100]), 50);
}

void TestPerCarWindows::carWithoutANumber_data()
{
    QTest::addColumn<QVariant>("number");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("message");
    const QString none = u"The car Nameless has no car number. Enter its number in the Cars "
                         "window, then open its %1 window."_s;
    QTest::newRow("Null number") << QVariant() << u"ID_ETTS"_s << none.arg(u"ET Prediction"_s);
    QTest::newRow("empty number") << QVariant(u""_s) << u"ID_TuneUp"_s << none.arg(u"Tune Up"_s);
    QTest::newRow("blanks") << QVariant(u"   "_s) << u"ID_ETTS"_s << none.arg(u"ET Prediction"_s);
    QTest::newRow("no car at all")
        << QVariant() << u"ID_TuneUp"_s
        << u"There is no car to open the Tune Up window for. Add a car in the Cars window "
           "first."_s;
}

void TestPerCarWindows::carWithoutANumber()
{
    QFETCH(QVariant, number);
    QFETCH(QString, tool);
    QFETCH(QString, message);
    if (qstrcmp(QTest::currentDataTag(), "no car at all") == 0) {
        gDb.exec(u"DELETE FROM tblCars"_s);
        m_main->CarsLoad();
    } else {
        addCar(u"Nameless"_s, number);
        m_main->CarsLoad();
        chooseCar(u"Nameless"_s);
    }
    MsgScript boxes;
    QVERIFY(m_ui->trigger(tool));
    QCOMPARE(boxes.texts(), QStringList{message});
    QCOMPARE(CountOf<StandInET>(*m_main), 0);
    QCOMPARE(CountOf<StandInTuneUp>(*m_main), 0);
}

void TestPerCarWindows::basicEditionOpensNone()
{
    SetProEdition(false);
    frmMain basic;
    basic.SetETPredictionFactory([](QWidget* owner) { return new StandInET(owner); });
    basic.Form_Load_Stuff();
    MsgScript boxes;
    basic.atbMain_ToolClick(u"ID_ETTS"_s);
    basic.atbMain_ToolClick(u"ID_TuneUp"_s);
    QCOMPARE(basic.LastCommand(), u"ID_TuneUp"_s);
    QCOMPARE(CountOf<StandInET>(basic), 0);
    QVERIFY(boxes.texts().isEmpty());
}

void TestPerCarWindows::weatherReachesEveryOpenWindow()
{
    const qint64 third = addCar(u"Funny Car"_s, u"3F"_s);
    m_main->CarsLoad();
    // Opened out of key order: the lead-in follows the slots.
    for (const char16_t* car : {u"Funny Car", u"Dragster", u"Altered"}) {
        chooseCar(QString::fromUtf16(car));
        QVERIFY(m_ui->trigger(u"ID_ETTS"_s));
        QVERIFY(m_ui->trigger(u"ID_TuneUp"_s));
    }
    QPointer<StandInET> closed = etOf(7);
    closed->close();
    auto* tuneUp = dynamic_cast<StandInTuneUp*>(m_main->pTuneUp(m_main->FindpTuneUp(third)));
    QVERIFY(tuneUp);

    // What the weather window does on each recalculation.
    m_main->AddPageLeadin(u"left from before"_s);
    m_main->ClearPageLeadin();
    m_main->CalcAllETPrediction(u"1.0234"_s, u"2,500"_s);
    m_main->CalcAllTuneUp(u"98.50"_s);
    QCOMPARE(m_main->GetPageLeadin(), u"#3F....ET: 1.0234\n"
                                      "#8.....ET: 1.0234\n"
                                      "#3F....Jet: 98.50\n"
                                      "#7.....Jet: 98.50\n"
                                      "#8.....Jet: 98.50"_s);
    QCOMPARE(etOf(third)->boxTexts(), u"1.0234|1.0234|2,500"_s);
    QCOMPARE(tuneUp->boxTexts(), u"98.50|98.50|98.50"_s);
    // The closed window was passed over, and its slot is not freed here.
    QVERIFY(closed);
    QCOMPARE(closed->boxTexts(), u"||"_s);
    QVERIFY(!m_main->ValidpETPrediction(2));

    // Windows whose inputs give no result add nothing.
    m_main->ClearPageLeadin();
    m_main->CalcAllETPrediction(u"0"_s, u"0"_s);
    QCOMPARE(m_main->GetPageLeadin(), QString());
}

// A car number of 17 characters or more once asked for a negative count of
// dots and ended the program in the middle of a timed weather update.
void TestPerCarWindows::longCarNumberDuringAWeatherUpdate()
{
    addCar(u"Long"_s, u"ABCDEFGHIJKLMNOPQRST"_s);
    m_main->CarsLoad();
    chooseCar(u"Long"_s);
    QVERIFY(m_ui->trigger(u"ID_ETTS"_s));
    m_main->ClearPageLeadin();
    m_main->CalcAllETPrediction(u"1.0234"_s, u"2,500"_s);
    QCOMPARE(m_main->GetPageLeadin(), u"#ABCDEFGHIJKLMNOP\nQRST.............\n.......ET: 1.0234"_s);
}

QTEST_MAIN(TestPerCarWindows)
#include "tst_percarwindows.moc"
