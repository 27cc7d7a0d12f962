#include "ui/common/Edition.h"
#include "ui/common/frmAbout.h"
#include "ui/common/frmSplash.h"

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

class TestSplashAbout : public QObject {
    Q_OBJECT
private slots:
    void aboutVersion_data();
    void aboutVersion();
    void keyHidesTheSplashOnly();
};

void TestSplashAbout::aboutVersion_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("text");
    QTest::newRow("revision 0") << 6 << 0 << 0 << u"Version 6.0"_s;
    QTest::newRow("revision 3") << 6 << 0 << 3 << u"Version 6.0.3"_s;
    QTest::newRow("two-digit minor") << 6 << 10 << 0 << u"Version 6.10"_s;
}

void TestSplashAbout::aboutVersion()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, revision);
    QFETCH(QString, text);
    QCOMPARE(VersionText(major, minor, revision), text);
}

void TestSplashAbout::keyHidesTheSplashOnly()
{
    SplashStatus(u"nobody listens"_s);
    {
        frmSplash splash;
        QCOMPARE(frmSplash::Current(), &splash);
        splash.SetVersion(u"Version 6.0"_s);
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        QTest::keyClick(&splash, Qt::Key_A);
        QVERIFY(!splash.isVisible());
        SplashStatus(u"Loading Tracks..."_s);
        QCOMPARE(splash.Status(), u"Loading Tracks..."_s);
        QCOMPARE(splash.SSRibbonVersion->text(), u"Version 6.0"_s);
    }
    QVERIFY(!frmSplash::Current());
    SplashStatus(u"after start-up"_s);
}

QTEST_MAIN(TestSplashAbout)
#include "tst_splashabout.moc"
