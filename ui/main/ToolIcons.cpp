#include "ui/main/ToolIcons.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

using namespace Qt::StringLiterals;

namespace {

// The pictures are drawn on a 24-unit square (ui/main/icons/<id>.svg) and
// rendered at the sizes the bars and menus ask for.
QPixmap Render(QSvgRenderer& picture, int side, bool disabled)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (disabled)
        p.setOpacity(0.35);
    picture.render(&p, QRectF(0, 0, side, side));
    return pixmap;
}

} // namespace

QIcon ToolIcon(const QString& id)
{
    const QString file = u":/icons/%1.svg"_s.arg(id);
    if (!QFile::exists(file))
        return QIcon();
    QSvgRenderer picture(file);
    if (!picture.isValid())
        return QIcon();
    QIcon icon;
    for (int side : {16, 24, 32, 48}) {
        icon.addPixmap(Render(picture, side, false), QIcon::Normal);
        icon.addPixmap(Render(picture, side, true), QIcon::Disabled);
    }
    return icon;
}
