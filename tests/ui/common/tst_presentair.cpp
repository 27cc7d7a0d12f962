/*
 * Puts three named line edits in a window, hands that window to PresentAirSourceSet and compares
 * what PresentAirRead returns as the window is shown, hidden and deleted. The edits' texts come
 * back only while the window is open; otherwise each value reads "0".
 */
#include "ui/common/PresentAir.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

QStringList Texts(const PresentAir& air)
{
    return {air.corrFactor, air.densityAlt, air.airDensity};
}

} // namespace

class TestPresentAir : public QObject {
    Q_OBJECT
private slots:
    void followsTheOpenWindow();
};

void TestPresentAir::followsTheOpenWindow()
{
    const QStringList zeros{u"0"_s, u"0"_s, u"0"_s};
    QCOMPARE(Texts(PresentAirRead()), zeros);

    auto window = std::make_unique<QWidget>();
    const QStringList names{u"txtCorrFactor"_s, u"txtDensityAlt"_s, u"txtAirDensity"_s};
    const QStringList shown{u"1.0222"_s, u"1,072"_s, u"96.90"_s};
    for (int i = 0; i < names.size(); ++i)
        (new QLineEdit(shown[i], window.get()))->setObjectName(names[i]);
    PresentAirSourceSet(window.get());
    // Made but not yet shown, then open, then closed but not yet deleted.
    QCOMPARE(Texts(PresentAirRead()), zeros);
    window->show();
    QCOMPARE(Texts(PresentAirRead()), shown);
    // The text is changed after a first read, so a value kept from that read would fail here.
    window->findChild<QLineEdit*>(u"txtAirDensity"_s)->setText(u"101.30"_s);
    QCOMPARE(PresentAirRead().airDensity, u"101.30"_s);
    window->hide();
    QCOMPARE(Texts(PresentAirRead()), zeros);
    window->show();
    // The window is open again when it is destroyed, so the zeros below come from its deletion and
    // not from an earlier hide.
    window.reset();
    QCOMPARE(Texts(PresentAirRead()), zeros);
}

QTEST_MAIN(TestPresentAir)
#include "tst_presentair.moc"
