/*
 * Holds the edition flag, which picks the program's title, and builds the version and notice texts
 * from constants and build settings.
 */
#include "ui/common/Edition.h"

using namespace Qt::StringLiterals;

namespace {
// Revision 7 leaves remainder 1 and starts as the full edition, revision 8 does not.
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
    return gPro ? u"Tarmigo Pro"_s : u"Tarmigo Drag"_s;
}

QString VersionText(int major, int minor, int revision)
{
    QString text = u"Version %1.%2"_s.arg(major).arg(minor);
    if (revision > 0)
        text += u".%1"_s.arg(revision);
    return text;
}

QString VersionText()
{
    // Revision 0 keeps VersionText from adding a third part.
    return VersionText(TARMIGO_VERSION_MAJOR, TARMIGO_VERSION_MINOR, 0);
}

QString LegalNotice()
{
    return u"Copyright \u00A9 2003\u20132025"_s;
}

QString MakerName()
{
    return u"The Tarmigo developers"_s;
}

QString MakerLine()
{
    return LegalNotice() + u' ' + MakerName();
}

QString MakerUrl()
{
    return QStringLiteral(TARMIGO_MAKER_URL);
}
