// The car's tune-up carried into a new run and back from a saved one, and
// the setup tabs that suit the car's carburetion and fuel.

#include "data/CarryForward.h"
#include "data/RecordRead.h"
#include "data/Schema.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/ListHelpers.h"
#include "ui/common/LongText.h"
#include "ui/common/NotesView.h"
#include "ui/runlog/RunFieldCatalogue.h"
#include "ui/runlog/frmRun.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// The setup tabs a car's carburetion chooses between.
constexpr int kCarbTab = 1; // "&Carb Setup"
constexpr int kFuelTab = 2; // "&Fuel Setup"

std::optional<Record> SelectedCar(const QComboBox* cars)
{
    const qint64 carId = ComboChosenKey(cars);
    return carId == 0 ? std::nullopt : CarRead(gDb, carId);
}

} // namespace

void frmRun::CarryForwardLoad()
{
    const bool shown = ShowMode();
    SetShowMode(true);
    const auto restore = qScopeGuard([this, shown] { SetShowMode(shown); });
    ReportUnexpected([this] {
        const std::optional<Record> car = SelectedCar(cboCars);
        if (!car || !car->yesNo(u"lCarryForward_info"_s))
            return;
        // Each value as a field shows it, with one blank; Null is the blank alone.
        const auto carried = [&car](const QString& column) { return car->text(column) + u' '; };
        // Saved unchanged, the run keeps the car's note as it is stored.
        rtbRunNotes_tx->setNotes(carried(u"sCarNotes_tx"_s), car->stored(u"sCarNotes_tx"_s));
        for (const QString& column : CarryForwardSetupColumns()) {
            const RunField* field = RunFieldByColumn(CarryRunColumn(column));
            Q_ASSERT_X(field, "CarryForwardLoad", qPrintable(column));
            LongTextSet(static_cast<QLineEdit*>(FieldControl(*field)), carried(column));
        }
        CarriedBaseTune.clear();
        for (const QString& column : CarriedBaseTuneColumns())
            CarriedBaseTune << carried(column);
        const QStringList& nozzles = CarriedNozzleColumns();
        for (std::size_t group = 0; group < CarriedNozzles.size(); ++group) {
            CarriedNozzles[group].clear();
            for (qsizetype place = 0; place < 8; ++place)
                CarriedNozzles[group]
                    << carried(nozzles.at(static_cast<qsizetype>(group) * 8 + place));
        }
        CarFuelTabsSet();
        QLineEdit* const customs[] = {txtCustom1, txtCustom2, txtCustom3,
                                      txtCustom4, txtCustom5, txtCustom6};
        for (std::size_t i = 0; i < std::size(customs); ++i)
            LongTextSet(customs[i], carried(CustomColumns().at(static_cast<qsizetype>(i))));
    });
}

void frmRun::CarryForwardSave(qint64 carId)
{
    // Each field as the save stores it: trimmed, and the notes without the
    // placeholder, so "<Type notes here>" never becomes the car's notes.
    QHash<QString, QVariant> values;
    for (const QStringList& group : CarryBackGroups())
        for (const QString& column : group) {
            const RunField* field = RunFieldByColumn(CarryRunColumn(column));
            Q_ASSERT_X(field, "CarryForwardSave", qPrintable(column));
            values.insert(column, FieldStoredValue(*field));
        }
    CarryBackWrite(gDb, carId, values);
}

void frmRun::CarFuelTabsSet()
{
    if (cboCars->currentIndex() < 0)
        return;
    ReportUnexpected([this] {
        // A car that is gone has no codes: as a carburetted car on gas.
        const std::optional<Record> car = SelectedCar(cboCars);
        const QString fuel = car ? car->text(u"sCarFuel_typ"_s) : QString();
        const QString carb = car ? car->text(u"sCarCarb_typ"_s) : QString();
        // Exactly "FI": a car typed in lower case by hand stays carburetted.
        const bool injected = carb == u"FI";
        // Qt keeps the current tab while it is still offered. A hidden tab
        // is still reached by the tab bar's arrow keys, Ctrl+Tab and its
        // access key: withheld, it is disabled too.
        const int withheld = injected ? kCarbTab : kFuelTab;
        const int offered = injected ? kFuelTab : kCarbTab;
        sstabSetup->setTabVisible(withheld, false);
        sstabSetup->setTabEnabled(withheld, false);
        sstabSetup->setTabEnabled(offered, true);
        sstabSetup->setTabVisible(offered, true);
        const bool nitro = fuel == u"NITRO";
        lblNitro->setVisible(nitro);
        txtNitro->setVisible(nitro);
    });
}
