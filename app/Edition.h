#pragma once

#include <QString>

// The edition is fixed by the build (an odd revision is the full edition);
// tests switch it here to try both from one build.
bool ProEdition();
void SetProEdition(bool pro);

// "Tarmigo Pro" or "Tarmigo Drag": the title of every message box that names
// none of its own.
QString ProgramTitle();

// "Version 6.0".
QString VersionText();
