#include "app/Edition.h"

namespace {
bool gPro = (TARMIGO_REVISION % 2) == 1;
}

bool ProEdition()
{
    return gPro;
}

void SetProEdition(bool pro)
{
    gPro = pro;
}

QString ProgramTitle()
{
    return gPro ? QStringLiteral("Tarmigo Pro") : QStringLiteral("Tarmigo Drag");
}

QString VersionText()
{
    return QStringLiteral("Version %1.%2").arg(TARMIGO_VERSION_MAJOR).arg(TARMIGO_VERSION_MINOR);
}
