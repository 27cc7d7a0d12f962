#include "app/Edition.h"
#include "ui/common/frmAbout.h"
#include "ui/common/frmSplash.h"

#include <QLabel>
#include <QTest>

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
    QTest::newRow("revision 0") << 6 << 0 << 0 << QStringLiteral("Version 6.0");
    QTest::newRow("revision 3") << 6 << 0 << 3 << QStringLiteral("Version 6.0.3");
    QTest::newRow("two-digit minor") << 6 << 10 << 0 << QStringLiteral("Version 6.10");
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
    SplashStatus(QStringLiteral("nobody listens"));
    {
        frmSplash splash;
        QCOMPARE(frmSplash::Current(), &splash);
        splash.SetVersion(QStringLiteral("Version 6.0"));
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        QTest::keyClick(&splash, Qt::Key_A);
        QVERIFY(!splash.isVisible());
        SplashStatus(QStringLiteral("Loading Tracks..."));
        QCOMPARE(splash.Status(), QStringLiteral("Loading Tracks..."));
        QCOMPARE(splash.SSRibbonVersion->text(), QStringLiteral("Version 6.0"));
    }
    QVERIFY(!frmSplash::Current());
    SplashStatus(QStringLiteral("after start-up"));
}

QTEST_MAIN(TestSplashAbout)
#include "tst_splashabout.moc"
