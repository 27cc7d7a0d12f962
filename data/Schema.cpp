#include "data/Schema.h"

#include <QRegularExpression>

namespace {

QStringList Numbered(const QString& pattern, int from, int to)
{
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << pattern.arg(i);
    return names;
}

// Splits at commas outside parentheses and quotes.
QStringList SplitTopLevel(QStringView text)
{
    QStringList parts;
    QString current;
    int depth = 0;
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            current += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
        } else if (c == QLatin1Char('[')) {
            quote = QLatin1Char(']');
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            parts << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        parts << current.trimmed();
    return parts;
}

} // namespace

QString SqlColumnType(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Counter:
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case ColumnKind::Integer:
    case ColumnKind::Currency:
        return QStringLiteral("INTEGER");
    case ColumnKind::Number:
        return QStringLiteral("REAL");
    case ColumnKind::Text:
    case ColumnKind::Memo:
        return QStringLiteral("TEXT COLLATE NOCASE");
    case ColumnKind::YesNo:
        return QStringLiteral("INTEGER NOT NULL DEFAULT 0");
    case ColumnKind::DateTime:
        return QStringLiteral("TEXT");
    }
    return QStringLiteral("TEXT COLLATE NOCASE");
}

void AddColumn(Database& db, const QString& table, const QString& column, ColumnKind kind)
{
    db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                .arg(SqlName(table), SqlName(column), SqlColumnType(kind)));
}

const QStringList& SetupColumns()
{
    static const QStringList columns =
        QStringList{
            QStringLiteral("sEngine_desc"),          QStringLiteral("sValveLash_val"),
            QStringLiteral("sExhaustValveLash_val"), QStringLiteral("sTiming_val"),
            QStringLiteral("sSparkPlugs_val"),       QStringLiteral("sPlugGap_val"),
            QStringLiteral("sCamAdvance_val"),       QStringLiteral("sBlowerOverdrive_val")} +
        Numbered(QStringLiteral("sJet%1_val"), 1, 8) +
        QStringList{QStringLiteral("sCarburetor_val")} +
        Numbered(QStringLiteral("sSquirters%1_val"), 1, 4) +
        Numbered(QStringLiteral("sPowerValves%1_val"), 1, 4) +
        QStringList{QStringLiteral("sMainBPJet_val"),           QStringLiteral("sHiSpeedBPJet_val"),
                    QStringLiteral("sHiSpeedSettingBPJet_val"), QStringLiteral("sOtherBPJet_val"),
                    QStringLiteral("sOtherSettingBPJet_val"),   QStringLiteral("sNitro_val")} +
        Numbered(QStringLiteral("sTrans%1_val"), 1, 5) +
        QStringList{
            QStringLiteral("sConverter_val"),      QStringLiteral("sRingPinion_val"),
            QStringLiteral("sSpringPressure_val"), QStringLiteral("sCounterWeight_val"),
            QStringLiteral("sFrontEndTravel_val"), QStringLiteral("sWheelieBarHeight_val"),
            QStringLiteral("sSlicks_val"),         QStringLiteral("sSuspensionBarLocations_val"),
            QStringLiteral("sTirePressure_val"),   QStringLiteral("sLaunchRPM_val"),
            QStringLiteral("sShiftRPM_val"),       QStringLiteral("sDelayBox_val")} +
        Numbered(QStringLiteral("sThrottleStop%1_val"), 1, 4);
    return columns;
}

const QStringList& BaseTuneColumns()
{
    static const QStringList columns{
        QStringLiteral("sBaseADR"),         QStringLiteral("sBaseJet"),
        QStringLiteral("sBaseJetDiameter"), QStringLiteral("sBaseBypassPill"),
        QStringLiteral("sBaseBoost"),       QStringLiteral("sNozzleArea")};
    return columns;
}

const QStringList& NozzleColumns()
{
    static const QStringList columns = Numbered(QStringLiteral("sHatNozzle%1_val"), 1, 8) +
                                       Numbered(QStringLiteral("sManifoldNozzle%1_val"), 1, 8) +
                                       Numbered(QStringLiteral("sBlowerNozzle%1_val"), 1, 8) +
                                       Numbered(QStringLiteral("sHeadNozzle%1_val"), 1, 8);
    return columns;
}

const QStringList& TimeSlipColumns()
{
    static const QStringList columns{QStringLiteral("iDialIn_val"),
                                     QStringLiteral("iReactionTime_val"),
                                     QStringLiteral("iVehicleReactionTime_val"),
                                     QStringLiteral("i60Foot_et"),
                                     QStringLiteral("i330Foot_et"),
                                     QStringLiteral("i18Mile_et"),
                                     QStringLiteral("i18Mile_mph"),
                                     QStringLiteral("i1000Foot_et"),
                                     QStringLiteral("i14Mile_et"),
                                     QStringLiteral("i14Mile_mph"),
                                     QStringLiteral("iMarginOfVictory_ft"),
                                     QStringLiteral("i60to330Foot_et"),
                                     QStringLiteral("i330to660Foot_et"),
                                     QStringLiteral("i660to1000Foot_et"),
                                     QStringLiteral("i1000to1320Foot_et")};
    return columns;
}

const QStringList& WeatherColumns()
{
    static const QStringList columns{QStringLiteral("iTemp_val"),
                                     QStringLiteral("iHumidity_val"),
                                     QStringLiteral("iBarometricPressure_val"),
                                     QStringLiteral("iPressureAltitude_val"),
                                     QStringLiteral("iCorrFactor_val"),
                                     QStringLiteral("iDensityAlt_val"),
                                     QStringLiteral("iAirDensity_val"),
                                     QStringLiteral("iVaporPressure_val"),
                                     QStringLiteral("iDewPoint_val"),
                                     QStringLiteral("iDryBarometer_val"),
                                     QStringLiteral("iWetBulbTemp_val")};
    return columns;
}

const QStringList& CustomColumns()
{
    static const QStringList columns = Numbered(QStringLiteral("Custom%1"), 1, 6);
    return columns;
}

std::vector<ColumnDef> ParseCreateTable(const QString& sql)
{
    std::vector<ColumnDef> defs;
    const qsizetype open = sql.indexOf(QLatin1Char('('));
    const qsizetype close = sql.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close <= open)
        return defs;
    static const QStringList constraintWords{QStringLiteral("CONSTRAINT"),
                                             QStringLiteral("PRIMARY"), QStringLiteral("UNIQUE"),
                                             QStringLiteral("CHECK"), QStringLiteral("FOREIGN")};
    for (const QString& part : SplitTopLevel(QStringView(sql).mid(open + 1, close - open - 1))) {
        QString name;
        QString rest;
        const QChar first = part.at(0);
        if (first == QLatin1Char('"') || first == QLatin1Char('[') || first == QLatin1Char('`')) {
            const QChar closer = first == QLatin1Char('[') ? QLatin1Char(']') : first;
            const qsizetype end = part.indexOf(closer, 1);
            name = part.mid(1, end - 1);
            rest = part.mid(end + 1);
        } else {
            const qsizetype space = part.indexOf(QRegularExpression(QStringLiteral("\\s")));
            name = space < 0 ? part : part.left(space);
            rest = space < 0 ? QString() : part.mid(space);
            if (constraintWords.contains(name.toUpper()))
                continue;
        }
        defs.push_back({name, rest.simplified()});
    }
    return defs;
}

std::vector<ColumnDef> TableColumnDefs(Database& db, const QString& table)
{
    const QString name = db.requireTable(table);
    return ParseCreateTable(
        db.scalar(QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ?"),
                  {name})
            .toString());
}
