// The run window's fields filled from a stored run or with a new run's
// defaults, the checks before a save, and the time slip's interval boxes.

#include "calc/DisplayFormat.h"
#include "calc/IntervalTime.h"
#include "calc/NumberText.h"
#include "calc/weather/Weather.h"
#include "data/RunNumber.h"
#include "ui/common/EntryHelpers.h"
#include "ui/common/ListHelpers.h"
#include "ui/common/LongText.h"
#include "ui/common/NotesView.h"
#include "ui/runlog/RunFieldCatalogue.h"
#include "ui/runlog/frmRun.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTime>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// How a stored value shows in its field.
enum class Shown {
    ById,    // the combo's entry with that key
    Blank,   // the text, or the number in its plain form, and one blank
    Plain,   // the number in its plain form
    Pattern, // the number by a display pattern
    Date,    // mm/dd/yyyy or the empty mask
    Time,    // hh:mm AM or the empty mask
    Checked, // the check box
    Lane,    // the two lane options
};

struct LoadRow {
    const char16_t* column;
    Shown shown;
    const char16_t* pattern = u"";
};

// Every column the load reads, in the order it fills the fields. The interval
// boxes are not read: they follow the time slip. Notes and custom fields come
// after the intervals.
// clang-format off
const LoadRow kLoad[] = {
    {u"lEvent_id", Shown::ById},
    {u"lCar_id", Shown::ById},
    {u"lRun_num", Shown::Plain},
    {u"dtRun_dt", Shown::Date},
    {u"dtRun_tm", Shown::Time},
    {u"lOpponent_id", Shown::ById},
    {u"bFullRun_fl", Shown::Checked},
    {u"lRunType_id", Shown::ById},
    {u"lPoints_val", Shown::Pattern, u"###,###,##0"},
    {u"iVehicleReactionTime_val", Shown::Plain},
    {u"iExhaustTemp_val", Shown::Plain},
    {u"sLogFile_nm", Shown::Blank},
    {u"iTemp_val", Shown::Blank},
    {u"iHumidity_val", Shown::Blank},
    {u"iBarometricPressure_val", Shown::Blank},
    {u"iPressureAltitude_val", Shown::Blank},
    {u"iCorrFactor_val", Shown::Pattern, u"###,##0.0000"},
    {u"iDensityAlt_val", Shown::Pattern, u"###,##0"},
    {u"iAirDensity_val", Shown::Pattern, u"###,##0.00"},
    {u"iVaporPressure_val", Shown::Pattern, u"###,##0.000"},
    {u"iDewPoint_val", Shown::Pattern, u"###,##0"},
    {u"iDryBarometer_val", Shown::Blank},
    {u"iWetBulbTemp_val", Shown::Pattern, u"##0.0"},
    {u"sEngine_desc", Shown::Blank},
    {u"sValveLash_val", Shown::Blank},
    {u"sExhaustValveLash_val", Shown::Blank},
    {u"sTiming_val", Shown::Blank},
    {u"sSparkPlugs_val", Shown::Blank},
    {u"sPlugGap_val", Shown::Blank},
    {u"sCamAdvance_val", Shown::Blank},
    {u"sBlowerOverdrive_val", Shown::Blank},
    {u"sJet1_val", Shown::Blank}, {u"sJet2_val", Shown::Blank},
    {u"sJet3_val", Shown::Blank}, {u"sJet4_val", Shown::Blank},
    {u"sJet5_val", Shown::Blank}, {u"sJet6_val", Shown::Blank},
    {u"sJet7_val", Shown::Blank}, {u"sJet8_val", Shown::Blank},
    {u"sCarburetor_val", Shown::Blank},
    {u"sSquirters1_val", Shown::Blank}, {u"sSquirters2_val", Shown::Blank},
    {u"sSquirters3_val", Shown::Blank}, {u"sSquirters4_val", Shown::Blank},
    {u"sPowerValves1_val", Shown::Blank}, {u"sPowerValves2_val", Shown::Blank},
    {u"sPowerValves3_val", Shown::Blank}, {u"sPowerValves4_val", Shown::Blank},
    {u"sMainBPJet_val", Shown::Blank},
    {u"sHiSpeedBPJet_val", Shown::Blank},
    {u"sHiSpeedSettingBPJet_val", Shown::Blank},
    {u"sOtherBPJet_val", Shown::Blank},
    {u"sOtherSettingBPJet_val", Shown::Blank},
    {u"sNitro_val", Shown::Blank},
    {u"sTrans1_val", Shown::Blank}, {u"sTrans2_val", Shown::Blank},
    {u"sTrans3_val", Shown::Blank}, {u"sTrans4_val", Shown::Blank},
    {u"sTrans5_val", Shown::Blank},
    {u"sConverter_val", Shown::Blank},
    {u"sRingPinion_val", Shown::Blank},
    {u"sSpringPressure_val", Shown::Blank},
    {u"sCounterWeight_val", Shown::Blank},
    {u"sSlicks_val", Shown::Blank},
    {u"sFrontEndTravel_val", Shown::Blank},
    {u"sWheelieBarHeight_val", Shown::Blank},
    {u"sSuspensionBarLocations_val", Shown::Blank},
    {u"sTirePressure_val", Shown::Blank},
    {u"sLaunchRPM_val", Shown::Blank},
    {u"sShiftRPM_val", Shown::Blank},
    {u"sDelayBox_val", Shown::Blank},
    {u"sThrottleStop1_val", Shown::Blank}, {u"sThrottleStop2_val", Shown::Blank},
    {u"sThrottleStop3_val", Shown::Blank}, {u"sThrottleStop4_val", Shown::Blank},
    {u"iDialIn_val", Shown::Blank},
    {u"sLane_nm", Shown::Lane},
    {u"iReactionTime_val", Shown::Blank},
    {u"i60Foot_et", Shown::Blank},
    {u"i330Foot_et", Shown::Blank},
    {u"i18Mile_et", Shown::Blank},
    {u"i18Mile_mph", Shown::Blank},
    {u"i1000Foot_et", Shown::Blank},
    {u"i14Mile_et", Shown::Blank},
    {u"i14Mile_mph", Shown::Blank},
    {u"iMarginOfVictory_ft", Shown::Blank},
};
// clang-format on

// A stored value as text: a number in its plain form, a text as it stands.
QString StoredText(const QVariant& value)
{
    if (value.isNull())
        return QString();
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberPlain(value.toDouble());
    default:
        return value.toString();
    }
}

// A stored number in its plain form; a text that is no number as it stands.
QString PlainText(const Record& run, const QString& column)
{
    if (const std::optional<double> number = run.number(column))
        return NumberPlain(*number);
    return StoredText(run.value(column));
}

// The field's label without its colon: "Dial In".
QString LabelWord(const RunField& field)
{
    QString label = field.label.trimmed();
    if (label.endsWith(u':'))
        label.chop(1);
    return label.trimmed();
}

// The value of a box by the leading-number reading.
double Value(const QLineEdit* box)
{
    return NumberLeading(box->text());
}

} // namespace

// ---- A stored run --------------------------------------------------------------------

void frmRun::RunRecordLoad(const Record& run)
{
    const bool shown = ShowMode();
    SetShowMode(true);
    const auto restore = qScopeGuard([this, shown] { SetShowMode(shown); });

    for (const LoadRow& row : kLoad) {
        const QString column = QString::fromUtf16(row.column);
        const RunField* field = RunFieldByColumn(column);
        Q_ASSERT_X(field, "RunRecordLoad", qPrintable(column));
        QWidget* control = FieldControl(*field);
        const QVariant value = run.value(column);
        // A Null where every save writes a value shows as nothing at all.
        const bool null = value.isNull();
        switch (row.shown) {
        case Shown::ById: {
            auto* combo = static_cast<QComboBox*>(control);
            combo->setCurrentIndex(null ? -1 : ListFindItemData(combo, run.key(column)));
            break;
        }
        case Shown::Blank:
            LongTextSet(static_cast<QLineEdit*>(control), StoredText(value) + u' ');
            break;
        case Shown::Plain:
            LongTextSet(static_cast<QLineEdit*>(control),
                        null ? QString() : PlainText(run, column));
            break;
        case Shown::Pattern: {
            const std::optional<double> number = run.number(column);
            LongTextSet(static_cast<QLineEdit*>(control),
                        number ? FormatNumber(*number, row.pattern) : StoredText(value));
            break;
        }
        case Shown::Date:
            static_cast<QLineEdit*>(control)->setText(DateToMaskText(value));
            break;
        case Shown::Time:
            static_cast<QLineEdit*>(control)->setText(TimeToMaskText(value));
            break;
        case Shown::Checked:
            static_cast<QCheckBox*>(control)->setChecked(run.yesNo(column));
            break;
        case Shown::Lane: {
            // Any other lane leaves both options off, which exclusive
            // options would not allow.
            const QString lane = run.text(column);
            ssoptLeft->setAutoExclusive(false);
            ssoptRight->setAutoExclusive(false);
            ssoptLeft->setChecked(lane == u"L");
            ssoptRight->setChecked(lane == u"R");
            ssoptLeft->setAutoExclusive(true);
            ssoptRight->setAutoExclusive(true);
            break;
        }
        }
    }

    SplitCalc60to330();
    SplitCalc330to660();
    SplitCalc660to1000();
    SplitCalc1000to1320();

    const QString notes = run.text(u"sRunNotes_tx"_s);
    rtbRunNotes_tx->setNotes(NotesText(notes), run.stored(u"sRunNotes_tx"_s));
    CarFuelTabsSet();
    QLineEdit* const customs[] = {txtCustom1, txtCustom2, txtCustom3,
                                  txtCustom4, txtCustom5, txtCustom6};
    for (std::size_t i = 0; i < std::size(customs); ++i)
        LongTextSet(customs[i], StoredText(run.value(u"Custom"_s + QString::number(i + 1))) + u' ');
    CustomFieldNamesLoad();
    SetShowMode(shown);

    if (isVisible() && cboEvents->isVisible())
        cboEvents->setFocus();
}

// ---- A new run -----------------------------------------------------------------------

void frmRun::EventLock(bool locked)
{
    m_eventLocked = locked;
    // Shown as the car is: an entry that cannot be changed. Unlocked, it
    // takes typing with its type-ahead.
    cboEvents->setEditable(true);
    cboEvents->lineEdit()->setReadOnly(locked);
}

void frmRun::RunRecordClear()
{
    const bool shown = ShowMode();
    SetShowMode(true);
    const auto restore = qScopeGuard([this, shown] { SetShowMode(shown); });

    const qint64 eventId = Main() ? Main()->CurrentEventId() : 0;
    const qint64 carId = Main() ? Main()->CurrentCarId() : 0;
    if (eventId != 0) {
        cboEvents->setCurrentIndex(ListFindItemData(cboEvents, eventId));
        EventLock(true);
    } else {
        EventLock(false);
        cboEvents->setCurrentIndex(-1);
    }
    cboCars->setCurrentIndex(ListFindItemData(cboCars, carId));
    txtRunNumber->setText(QString::number(RunNumberNext(gDb, eventId, carId)));
    mebRun_dt->setText(DateToMaskText(QDate::currentDate()));
    mebRun_tm->setText(TimeToMaskText(QTime::currentTime()));
    cboOpponents->setCurrentIndex(cboOpponents->count() > 0 ? 0 : -1);
    SSChkFullRun_fl->setChecked(true);
    cboRunTypes->setCurrentIndex(cboRunTypes->count() > 0 ? 0 : -1);

    const auto fill = [](const QString& text, std::initializer_list<QLineEdit*> boxes) {
        for (QLineEdit* box : boxes)
            box->setText(text);
    };
    fill(u"0"_s, {txtPoints, txtVRT, txtExhaustTemp});
    txtLogFile->setText(u" "_s);
    fill(u"0"_s, {txtTemp, txtHumidity, txtBarometricPressure, txtPressureAltitude, txtCorrFactor,
                  txtDensityAlt, txtAirDensity, txtVaporPressure, txtDewPoint, txtDryBarometer,
                  txtWetBulbTemp, txtDialIn});
    ssoptLeft->setChecked(true);
    ssoptRight->setChecked(false);
    fill(u"0"_s, {txtReactionTime, txt60Foot_et, txt330Foot_et, txt18Mile_et, txt18Mile_mph,
                  txt1000Foot_et, txt14Mile_et, txt14Mile_mph, txtMarginOfVictory_ft});
    fill(QString(),
         {txt60to330foot_et, txt330to660foot_et, txt660to1000foot_et, txt1000to1320foot_et});
    fill(QString(), {txtFrontEndTravel, txtSlicks, txtWBHeight, txtSBLocations});
    for (QLineEdit* box : txtTrans)
        box->setText(QString());
    fill(QString(), {txtConverter, txtRingPinion, txtSpringPress, txtCounterWeight});
    for (QLineEdit* box : txtJet)
        box->setText(QString());
    txtCarburetor->setText(QString());
    for (QLineEdit* box : txtSquirters)
        box->setText(QString());
    for (QLineEdit* box : txtPowerValves)
        box->setText(QString());
    fill(QString(), {txtMainBPJet, txtHiSpeedBPJet, txtHiSpeedSettingBPJet, txtOtherBPJet,
                     txtOtherSettingBPJet, txtNitro});
    fill(u"0"_s, {txtTirePressure, txtLaunchRPM, txtShiftRPM, txtDelayBox});
    for (QLineEdit* box : txtThrottleStop)
        box->setText(u"0"_s);
    fill(QString(), {txtEngine_desc, txtValveLash, txtExhaustValveLash, txtTiming, txtSparkPlugs,
                     txtPlugGap, txtCamAdvance, txtBlowerOverdrive});
    rtbRunNotes_tx->setNotes(NotesPlaceholder());
    CarFuelTabsSet();
    fill(QString(), {txtCustom1, txtCustom2, txtCustom3, txtCustom4, txtCustom5, txtCustom6});
    CustomFieldNamesLoad();
}

// ---- The checks before a save --------------------------------------------------------

bool frmRun::RunRecordValidate()
{
    if (Value(txtRunNumber) <= 0) {
        // The next number of the run's own event and car, ready for a second
        // save; none while the run has no event or no car.
        const qint64 eventId = ComboChosenKey(cboEvents);
        const qint64 carId = ComboChosenKey(cboCars);
        if (eventId != 0 && carId != 0)
            txtRunNumber->setText(QString::number(RunNumberNext(gDb, eventId, carId)));
        DataEntryErrorShow(u"Run Number Must Be Entered"_s, txtRunNumber);
        return false;
    }
    if (cboEvents->currentIndex() < 0) {
        DataEntryErrorShow(u"Event Must Be Selected"_s, cboEvents);
        return false;
    }
    if (cboCars->currentIndex() < 0) {
        DataEntryErrorShow(u"Car Must Be Selected"_s, cboCars);
        return false;
    }
    const QString date = mebRun_dt->displayText();
    if (date != DateMaskEmpty() && !DateRead(date)) {
        DataEntryErrorShow(u"Invalid Date, Use MM/DD/YYYY Format"_s, mebRun_dt);
        return false;
    }
    const QString time = mebRun_tm->displayText();
    if (time != TimeMaskEmpty() && !TimeText(time)) {
        DataEntryErrorShow(u"Invalid Time, Use HH:MM am/pm Format"_s, mebRun_tm);
        return false;
    }
    if (cboRunTypes->currentIndex() < 0) {
        DataEntryErrorShow(u"Run Type Must Be Selected"_s, cboRunTypes);
        return false;
    }
    if (cboOpponents->currentIndex() < 0) {
        DataEntryErrorShow(u"Opponent Must Be Selected"_s, cboOpponents);
        return false;
    }
    // 0 stands for a value not entered.
    const std::pair<QLineEdit*, WeatherInput> weather[] = {
        {txtTemp, WeatherInput::Temperature},
        {txtHumidity, WeatherInput::Humidity},
        {txtBarometricPressure, WeatherInput::Barometer},
    };
    for (const auto& [box, input] : weather) {
        const WeatherInputRange& range = WeatherInputRangeOf(input);
        if (range.refuses(Value(box))) {
            DataEntryErrorShow(range.message, box);
            return false;
        }
    }
    // Whatever got past the keys ("1-2", pasted "72F") must still be a number,
    // or the save would stop half-way.
    for (const RunField& field : RunFieldCatalogue()) {
        if (field.kind != RunFieldKind::Number && field.kind != RunFieldKind::Number3 &&
            field.kind != RunFieldKind::Number4)
            continue;
        auto* box = static_cast<QLineEdit*>(FieldControl(field));
        const std::optional<QVariant> number = NumberOrNull(box->text());
        if (!number) {
            DataEntryErrorShow(LabelWord(field) + u" Must Be A Number"_s, box);
            return false;
        }
        // lRun_num is a Long: 6.5 would be stored as typed and shown so.
        if (box == txtRunNumber && !number->isNull() && !RunNumberWhole(number->toDouble())) {
            DataEntryErrorShow(u"Run Number Must Be A Whole Number"_s, box);
            return false;
        }
    }
    return true;
}

// ---- The time slip ---------------------------------------------------------------------

void frmRun::TimeSlipWatch()
{
    for (QLineEdit* box : {txt60Foot_et, txt330Foot_et, txt18Mile_et, txt18Mile_mph, txt1000Foot_et,
                           txt14Mile_et, txt14Mile_mph})
        DecimalEntry(box, 3);
    // After the change mark, also under ShowMode: the intervals follow every
    // text, typed or filled in.
    const auto drive = [this](QLineEdit* box, std::initializer_list<void (frmRun::*)()> calcs) {
        std::vector<void (frmRun::*)()> order(calcs);
        connect(box, &QLineEdit::textChanged, this, [this, order] {
            for (const auto calc : order)
                (this->*calc)();
        });
    };
    drive(txt60Foot_et, {&frmRun::SplitCalc60to330});
    drive(txt330Foot_et, {&frmRun::SplitCalc60to330, &frmRun::SplitCalc330to660});
    drive(txt18Mile_et, {&frmRun::SplitCalc330to660, &frmRun::SplitCalc660to1000});
    drive(txt1000Foot_et, {&frmRun::SplitCalc660to1000, &frmRun::SplitCalc1000to1320});
    drive(txt14Mile_et, {&frmRun::SplitCalc1000to1320});
}

void frmRun::SplitCalc60to330()
{
    txt60to330foot_et->setText(IntervalText(txt60Foot_et->text(), txt330Foot_et->text()));
}

void frmRun::SplitCalc330to660()
{
    txt330to660foot_et->setText(IntervalText(txt330Foot_et->text(), txt18Mile_et->text()));
}

void frmRun::SplitCalc660to1000()
{
    txt660to1000foot_et->setText(IntervalText(txt18Mile_et->text(), txt1000Foot_et->text()));
}

void frmRun::SplitCalc1000to1320()
{
    txt1000to1320foot_et->setText(IntervalText(txt1000Foot_et->text(), txt14Mile_et->text()));
}
