/*
 * Keeps one process-wide edition flag, which ProgramTitle() reads at each call, and words the
 * version.
 */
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

QString VersionText(int major, int minor, int revision)
{
    QString text = QStringLiteral("Version %1.%2").arg(major).arg(minor);
    // A revision of 0 is left off: 6, 0, 0 gives "Version 6.0", while 6, 0, 2 gives "Version
    // 6.0.2".
    if (revision > 0)
        text += QStringLiteral(".%1").arg(revision);
    return text;
}

QString VersionText()
{
    return VersionText(TARMIGO_VERSION_MAJOR, TARMIGO_VERSION_MINOR, 0);
}

QString LegalNotice()
{
    return QStringLiteral("Copyright \u00A9 The Tarmigo developers");
}
