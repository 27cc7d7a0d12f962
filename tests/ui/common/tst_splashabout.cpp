/*
 * Checks the about and splash windows: how a version number is written out, what a key press does
 * to the splash, and what name and parent the controls carry. The version rows come from a data
 * table and need no window. The splash test depends on its order, since status texts are sent
 * before a splash exists, while it is hidden and after it is gone. The last test builds both
 * windows without showing them.
 */
#include "ui/common/Controls.h"
#include "ui/common/Edition.h"
#include "ui/common/frmAbout.h"
#include "ui/common/frmSplash.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

class TestSplashAbout : public QObject {
    Q_OBJECT
private slots:
    void aboutVersion_data();
    void aboutVersion();
    void keyHidesTheSplashOnly();
    void controlsGoByTheirMembersNames();
};

// Qt Test pairs this with aboutVersion() by name and runs that once for each row. Revision 0 is
// left off the text, while a minor of 10 keeps its own zero.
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
    // No splash exists yet, so this call passes simply by returning.
    SplashStatus(u"nobody listens"_s);
    {
        // The inner block ends the splash's life, which is what lets the check after it expect
        // Current() to be null.
        frmSplash splash;
        QCOMPARE(frmSplash::Current(), &splash);
        splash.SetVersion(u"Version 6.0"_s);
        splash.show();
        // Hiding proves something only if the window was really up first.
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        QTest::keyClick(&splash, Qt::Key_A);
        QVERIFY(!splash.isVisible());
        // The key hid the window but did not destroy it, so a status still reaches it.
        SplashStatus(u"Loading Tracks..."_s);
        QCOMPARE(splash.Status(), u"Loading Tracks..."_s);
        QCOMPARE(splash.SSRibbonVersion->text(), u"Version 6.0"_s);
    }
    QVERIFY(!frmSplash::Current());
    SplashStatus(u"after start-up"_s);
}

// Tests and tools find a control by the name of its member.
void TestSplashAbout::controlsGoByTheirMembersNames()
{
    frmAbout about;
    frmSplash splash;
    const std::pair<QWidget*, const char*> controls[] = {
        {about.picIcon, "picIcon"},
        {about.lblTitle, "lblTitle"},
        {about.lblVersion, "lblVersion"},
        {about.lblDescription, "lblDescription"},
        {about.lblDisclaimer, "lblDisclaimer"},
        {about.cmdOK, "cmdOK"},
        {about.cmdSysInfo, "cmdSysInfo"},
        {splash.SSPanelDrag, "SSPanelDrag"},
        {splash.SSPanelPro, "SSPanelPro"},
        {splash.SSRibbonStatus, "SSRibbonStatus"},
        {splash.SSRibbon1, "SSRibbon1"},
        {splash.SSRibbonVersion, "SSRibbonVersion"}};
    for (const auto& [control, name] : controls) {
        QVERIFY2(control, name);
        QCOMPARE(control->objectName(), QLatin1String(name));
        // Each control must sit directly on its window, not inside another control.
        QCOMPARE(control->parentWidget(), control->window());
    }
    QCOMPARE(about.cmdOK->text(), u"OK"_s);

    // An element of a control array keeps the array's name and its index.
    auto* second = NewControl<QPushButton>(ControlName(u"cmdCalc"_s, 1), u"Calc"_s, &about);
    // The search starts at the about window, so it finds the button only because NewControl made
    // it a child of that window.
    QCOMPARE(about.findChild<QPushButton*>(u"cmdCalc(1)"_s), second);
    QCOMPARE(second->text(), u"Calc"_s);
}

QTEST_MAIN(TestSplashAbout)
#include "tst_splashabout.moc"
