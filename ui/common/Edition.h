#pragma once

#include <QString>

// The edition is fixed by the build (an odd revision is the full edition);
// tests switch it here to try both from one build.
bool ProEdition();
void SetProEdition(bool pro);

// "Tarmigo Pro" or "Tarmigo Drag": the title of every message box that names
// none of its own.
QString ProgramTitle();

// "Version 6.0", with ".<revision>" when the revision is above 0.
QString VersionText(int major, int minor, int revision);
// The program's version without its revision, as the splash and the main
// window's title show it: "Version 6.0".
QString VersionText();

// The program's legal notice and its maker's name, as its version
// information holds them.
QString LegalNotice();
QString MakerName();
// The legal notice and the maker's name joined by one blank: the splash's
// maker line and the About window's disclaimer.
QString MakerLine();

// The maker's web page, opened by a double-click on the main window's logo;
// set when the program is built (TARMIGO_MAKER_URL).
QString MakerUrl();
