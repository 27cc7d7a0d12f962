#pragma once

#include <QIcon>
#include <QString>

// The picture of a main-window tool, drawn at the bar's size; a null icon
// for tools that have none.
QIcon ToolIcon(const QString& id);
