/*
 * Prepares the pro edition, a fixture database and a loaded main window, then opens tune-up
 * windows per car through the toolbar. carSet() writes the car's columns directly to gDb, and
 * FullTuneUp() supplies a map in the form it takes. The edition is a global setting, so both
 * set-up and cleanup put it back.
 */
#include "tests/support/TuneUpWindowKit.h"

#include "data/Database.h"
#include "ui/common/Edition.h"
#include "ui/main/frmMain.h"
#include "ui/tuneup/frmTuneUp.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QVariantList>

using namespace Qt::StringLiterals;

QVariantMap FullTuneUp()
{
    QVariantMap values{{u"sBaseADR"_s, u"100"_s},           {u"sBaseJet"_s, u"72"_s},
                       {u"sBaseJetDiameter"_s, u"0.052"_s}, {u"sBaseBypassPill"_s, u"0.1"_s},
                       {u"sBaseBoost"_s, u"10"_s},          {u"sNozzleArea"_s, u"0.4"_s}};
    // Fills the eight columns sHatNozzle1_val to sHatNozzle8_val.
    for (int place = 1; place <= 8; ++place)
        values.insert(u"sHatNozzle%1_val"_s.arg(place), u"0.040"_s);
    return values;
}

bool Activate(QWidget* window)
{
    if (!window)
        return false;
    window->activateWindow();
    // Activation arrives through the event loop, so it is polled for and not checked at once.
    // Running out of time gives false.
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

bool TuneUpWindowTest::mainShow()
{
    SetProEdition(true);
    m_db = std::make_unique<RunFixture>();
    m_main = std::make_unique<frmMain>();
    m_main->Form_Load_Stuff();
    m_ui = std::make_unique<TestSupport::WindowDriver>(m_main.get());
    return m_ui->show();
}

void TuneUpWindowTest::kitCleanup()
{
    TestSupport::CloseWindows();
    m_ui.reset();
    m_main.reset();
    m_db.reset();
    SetProEdition(true);
}

void TuneUpWindowTest::carSet(qint64 carId, const QVariantMap& values)
{
    QStringList sets;
    QVariantList params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        sets << SqlName(gDb.requireColumn(u"tblCars"_s, it.key())) + u" = ?"_s;
        params << it.value();
    }
    // The key comes last because its mark follows those of the SET list. The map needs at least
    // one entry, or the statement has nothing to set.
    params << carId;
    gDb.exec(u"UPDATE tblCars SET %1 WHERE lCar_id = ?"_s.arg(sets.join(u", "_s)), params);
}

frmTuneUp* TuneUpWindowTest::openPerCar(const QString& carName, qint64 carId)
{
    if (!m_ui->choose(u"ID_CarList"_s, carName) || !m_ui->trigger(u"ID_TuneUp"_s))
        return nullptr;
    // A window of another class casts to null, which Activate() answers with false.
    auto* window = dynamic_cast<frmTuneUp*>(m_main->pTuneUp(m_main->FindpTuneUp(carId)));
    return Activate(window) ? window : nullptr;
}
