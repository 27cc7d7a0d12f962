#pragma once

#include <QIcon>
#include <QString>

// The picture of a main-window tool, from its SVG file (ui/main/icons), at
// every size a bar or menu asks for; a null icon for tools that have none.
QIcon ToolIcon(const QString& id);
