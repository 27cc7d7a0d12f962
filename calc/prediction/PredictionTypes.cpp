/*
 * Holds the one definition of the four message texts declared extern in the header, so that
 * calculators and window share the same wording.
 */
#include "calc/prediction/PredictionTypes.h"

using namespace Qt::StringLiterals;

const QString kMsgEnterAllValues = u"Enter all values before continuing!"_s;
const QString kMsgSetupMissing =
    u"You must enter setup information for this car before continuing"_s;
const QString kMsgQuarterMileMissing =
    u"Invalid setup information.  Some quarter mile info is missing."_s;
const QString kMsgSameDensityAltitude =
    u"Invalid setup information.  Runs must have different density altitudes."_s;
