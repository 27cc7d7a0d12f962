#include "data/Database.h"
#include "data/Message.h"
#include "tests/support/RunWindowKit.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowKit.h"
#include "ui/common/ListHelpers.h"
#include "ui/common/LongText.h"
#include "ui/common/RecordWindow.h"
#include "ui/main/frmMain.h"
#include "ui/runlog/frmRun.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A text longer than a list shows and than a line edit holds, told apart by
// its end, as a racer's pasted document would be.
QString Document(int i)
{
    return u"Night Line "_s.repeated(3700) + u"Number "_s + QString::number(i);
}

// Whether a table of the database holds the text in some text column.
bool Stored(const QString& text)
{
    for (const QString& table : gDb.tables())
        for (const QString& column : gDb.columns(table))
            if (gDb.scalar(u"SELECT count(*) FROM \"%1\" WHERE typeof(\"%2\") = 'text' AND "
                           "\"%2\" = ? COLLATE BINARY"_s.arg(table, column),
                           {text})
                    .toInt() > 0)
                return true;
    return false;
}

// Turns up the tab page the widget lies on.
void Reveal(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(
                w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
            tabs && tabs->indexOf(w) >= 0)
            tabs->setCurrentWidget(w);
}

} // namespace

// Every one-line text box of every record window, given a document longer
// than a box holds: the save stores it whole, and the box shows it whole
// again, whichever way the window reads and sets its boxes.
class TestLongTextBoxes : public RunWindowTest {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    void cleanup() { kitCleanup(); }

    void everyTextBoxKeepsADocumentWhole_data();
    void everyTextBoxKeepsADocumentWhole();

private:
    // Opens the window by its tool on the record of the key (0: the one it shows).
    QWidget* open(const QString& tool, const QString& window, qint64 key = 0);

    qint64 m_runId = 0;
};

void TestLongTextBoxes::init()
{
    kitInit();
    m_runId = m_db->addRun(7, 1,
                           {{u"lRun_num"_s, 1},
                            {u"dtRun_dt"_s, u"2026-05-02"_s},
                            {u"dtRun_tm"_s, u"09:15:00"_s},
                            {u"lRunType_id"_s, 1},
                            {u"lOpponent_id"_s, 0}});
    // Records a save takes as they are.
    gDb.runScript(u"INSERT INTO tblEventClass (lEventClass_id, sEventClass_nm) VALUES (1, 'Pro');"
                  "UPDATE tblEvents SET dtEventStart_dt = '2026-05-01', "
                  "dtEventEnd_dt = '2026-05-02', lEventClass_id = 1;"
                  "UPDATE tblTracks SET sTrackAddress_tx = 'Route 9';"_s);
    QVERIFY(mainShow());
}

void TestLongTextBoxes::everyTextBoxKeepsADocumentWhole_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("window");
    QTest::newRow("car") << u"ID_Cars"_s << u"frmCar"_s;
    QTest::newRow("event") << u"ID_Events"_s << u"frmEvent"_s;
    QTest::newRow("track") << u"ID_Tracks"_s << u"frmTrack"_s;
    QTest::newRow("run") << QString() << u"frmRun"_s;
    QTest::newRow("maintenance") << u"ID_Maintenance"_s << u"frmMaintenance"_s;
    QTest::newRow("expense") << u"ID_Expenses"_s << u"frmExpense"_s;
}

QWidget* TestLongTextBoxes::open(const QString& tool, const QString& window, qint64 key)
{
    if (window == u"frmRun") {
        frmRun* run = openRun(m_runId);
        if (!run)
            return nullptr;
        // The captions are boxes too, while they are edited.
        run->sstabSetup->setCurrentIndex(7);
        return m_run->click(u"cmdEditCustomFieldNames"_s) ? run : nullptr;
    }
    if (!m_ui->trigger(tool))
        return nullptr;
    QWidget* shown = TestSupport::OpenWindow(window);
    // The record of the key, as the racer picks it from the window's list.
    auto* list = shown ? shown->findChild<QListWidget*>() : nullptr;
    if (key != 0 && list)
        ListIndexSet(list, ListFindItemData(list, key));
    return shown;
}

void TestLongTextBoxes::everyTextBoxKeepsADocumentWhole()
{
    QFETCH(QString, tool);
    QFETCH(QString, window);
    QWidget* shown = open(tool, window);
    QVERIFY(shown);
    TestSupport::WindowDriver ui(shown);
    QVERIFY(ui.show());

    // The boxes a racer types a name or a note into: those that take letters.
    QList<QLineEdit*> boxes;
    for (QLineEdit* box : shown->findChildren<QLineEdit*>()) {
        // Look-up boxes and the filters of a toolbar hold no text of the record.
        if (qobject_cast<QComboBox*>(box->parentWidget()) ||
            qobject_cast<QToolBar*>(box->parentWidget()) || box->isReadOnly() ||
            !box->isEnabled() || box->isHidden() || !box->inputMask().isEmpty())
            continue;
        Reveal(box);
        if (!box->isVisible())
            continue;
        box->setFocus(Qt::MouseFocusReason);
        const QString before = LongTextOf(box);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Q);
        if (box->text() == u"q")
            boxes << box;
        LongTextSet(box, before);
    }
    if (window == u"frmMaintenance" || window == u"frmExpense") {
        // Numbers and dates only: nothing to keep.
        QVERIFY(boxes.isEmpty());
        return;
    }
    QVERIFY(!boxes.isEmpty());
    // Each alone, saved: a box whose check refuses a text keeps it for the
    // racer to mend; one that takes it stores it whole and shows it whole
    // once the window has shown the saved record again.
    QHash<QString, QString> kept;
    for (int i = 0; i < boxes.size(); ++i) {
        QLineEdit* box = boxes[i];
        const QString name = box->objectName();
        Reveal(box);
        box->setFocus(Qt::MouseFocusReason);
        const QString before = LongTextOf(box);
        QApplication::clipboard()->setText(Document(i));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        const std::size_t asked = ui.boxes().shown().size();
        QVERIFY2(ui.trigger(u"ID_Save"_s), qPrintable(name));
        // A name shows with a blank after it.
        QVERIFY2(LongTextOf(box).trimmed() == Document(i), qPrintable(name));
        if (ui.boxes().shown().size() > asked) {
            QCOMPARE(ui.boxes().shown().back().title.value_or(QString()), u"Data Entry Error"_s);
            LongTextSet(box, before);
            continue;
        }
        QVERIFY2(Stored(Document(i)), qPrintable(name));
        kept.insert(name, Document(i));
    }
    QVERIFY(!kept.isEmpty());

    // Shown again as the window loads the record: each whole.
    const qint64 key = qobject_cast<RecordWindow*>(shown)->RecordKey();
    QVERIFY(shown->close());
    shown = open(tool, window, key);
    QVERIFY(shown);
    for (auto at = kept.cbegin(); at != kept.cend(); ++at) {
        auto* box = shown->findChild<QLineEdit*>(at.key());
        QVERIFY2(box && LongTextOf(box).trimmed() == at.value(), qPrintable(at.key()));
    }
}

QTEST_MAIN(TestLongTextBoxes)
#include "tst_longtextboxes.moc"
