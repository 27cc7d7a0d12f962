#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

// The program's artwork, drawn rather than shipped: a drag strip running to
// the horizon with the starting lights beside it.

// The splash logo of an edition (377 x 150 at the design size).
QPixmap EditionLogo(bool pro, QSize size = QSize(377, 150));

// The small square mark: the starting lights. About window and window icon.
QPixmap LogoMark(int side);
QIcon ProgramIcon();

// The narrow banner of the main window's logo panel.
QPixmap LogoBanner(QSize size);
