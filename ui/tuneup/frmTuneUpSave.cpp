// The tune-up window's two saves: the new tune-up into the car it shows, or
// into the run of the main grid's current row.

#include "data/RecordRead.h"
#include "data/TuneUpSave.h"
#include "ui/common/DataGrid.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/MainWindowLink.h"
#include "ui/tuneup/frmTuneUp.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

const QString kCarMissing = u"Fatal error saving setup; can't find car.  Contact Velmark."_s;
const QString kSaveFailed = u"Fatal error saving tune-up.  Contact Velmark."_s;
const QString kRunMissing = u"Unable to find this run"_s;

} // namespace

void frmTuneUp::connectSaves()
{
    connect(cmdSaveAll, &QPushButton::clicked, this,
            [this] { ReportUnexpected([&] { cmdSaveAll_Click(); }); });
    connect(cmdSaveToRun, &QPushButton::clicked, this,
            [this] { ReportUnexpected([&] { cmdSaveToRun_Click(); }); });
}

TuneUpTexts frmTuneUp::NewTuneUp() const
{
    return {.baseADR = txtNewADR->text(),
            .baseJet = txtNewJet->text(),
            .baseJetDiameter = txtPreNewJet->text(),
            .bypassPill = txtFINewPill->text(),
            .boost = txtFINewBoost->text(),
            .nozzleArea = txtNewFIArea->text(),
            .nozzles = m_nozzles.NewNozzles};
}

void frmTuneUp::cmdSaveAll_Click()
{
    // The car whose tune-up the window shows: for a run, the run's car,
    // whatever car the window was first opened for.
    const QString carb = ssoptCarbHolleyJet->isChecked()      ? u"CARB"_s
                         : ssoptCarbPrecisionJet->isChecked() ? u"PRECCARB"_s
                         : ssoptFuelInjection->isChecked()    ? u"FI"_s
                                                              : u"CARB"_s;
    const QString fuel = ssoptGas->isChecked()        ? u"GAS"_s
                         : ssoptMethanol->isChecked() ? u"METHANOL"_s
                         : ssoptNitro->isChecked()    ? u"NITRO"_s
                                                      : u"GAS"_s;
    try {
        if (m_carId == 0 || !TuneUpCarSave(gDb, m_carId, carb, fuel, NewTuneUp())) {
            LoadMessage(kCarMissing);
            return;
        }
        // "What if?" keeps this record for the fuel system of a later load.
        if (std::optional<Record> car = CarRead(gDb, m_carId))
            m_carRecord = std::move(car);
    } catch (const DataError& error) {
        SaveFailedSay(error);
        return;
    }
    SaveEnding();
}

void frmTuneUp::cmdSaveToRun_Click()
{
    // The grid is locked while the window is open: its current row is the
    // run that was selected when the window opened.
    std::optional<qint64> runId;
    if (const MainWindowLink* main = MainWindow()) {
        const int column = main->MainGrid()->columnIndex(u"lRun_id"_s);
        const int row = main->MainGrid()->currentRow();
        if (column >= 0 && row >= 0)
            runId = ReadKey(main->MainGrid()->value(row, column));
    }
    try {
        if (!runId || !TuneUpRunSave(gDb, *runId, NewTuneUp())) {
            LoadMessage(kRunMissing);
            return;
        }
    } catch (const DataError& error) {
        SaveFailedSay(error);
        return;
    }
    SaveEnding();
}

void frmTuneUp::SaveFailedSay(const DataError& error)
{
    // The window's own words first, then why and what to do.
    const MsgRequest failure = SaveFailure(error, WriteAction::Save, kSaveFailed);
    LoadMessage(failure.text, failure.detail);
}

void frmTuneUp::SaveEnding()
{
    // The saved tune-up is the old one when the window shows that record;
    // the new ratios stay, so the calculators go on at the present air.
    LoadOldTuneUp();
    ManualSetupSet(!m_proEdition);
    if (m_marked != FuelSystem::None)
        cmdCalc_click(static_cast<int>(m_marked));
    for (QLineEdit* adjust : {txtTuneAdjust, txtPreTuneAdjust, txtFITuneAdjust})
        adjust->setText(u"0"_s);
}
