/*
 * Paints the artwork with QPainter into pixmaps sized by the caller, so no image files are loaded.
 * The logo and the banner share one path: the scene goes down first as background, and the name is
 * painted over it. The logo adds the lights and a badge, while the square mark uses the lights
 * alone on a rounded plate. Positions are mostly fractions of the picture, so the drawings scale
 * with it. The helpers leave their pen, brush and font set on the shared painter, so the next step
 * sets what it needs. QPixmap needs a running QGuiApplication, so nothing here may be called
 * before one exists.
 */
#include "ui/common/Logo.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

using namespace Qt::StringLiterals;

namespace {

const QColor kAsphaltTop(0x1b, 0x20, 0x2a);
const QColor kAsphaltBottom(0x33, 0x38, 0x42);
const QColor kAmber(0xff, 0xb3, 0x1a);
const QColor kGreen(0x3c, 0xe0, 0x5a);
const QColor kProRed(0xd8, 0x2a, 0x2a);
const QColor kDragBlue(0x2a, 0x7f, 0xd8);

// The horizon is a y coordinate here, not a fraction. Both gradients end on it, so the sky stops
// exactly where the ground begins.
void DrawSky(QPainter& p, const QRectF& r, qreal horizon)
{
    QLinearGradient sky(r.topLeft(), QPointF(r.left(), horizon));
    sky.setColorAt(0, QColor(0x0b, 0x12, 0x2b));
    sky.setColorAt(1, QColor(0x3a, 0x2a, 0x4f));
    p.fillRect(QRectF(r.left(), r.top(), r.width(), horizon - r.top()), sky);
    QLinearGradient ground(QPointF(r.left(), horizon), r.bottomLeft());
    ground.setColorAt(0, kAsphaltTop);
    ground.setColorAt(1, kAsphaltBottom);
    p.fillRect(QRectF(r.left(), horizon, r.width(), r.bottom() - horizon), ground);
}

// Two lanes meeting at a vanishing point on the horizon.
void DrawStrip(QPainter& p, const QRectF& r, qreal horizon, qreal centreX)
{
    const QPointF vanish(centreX, horizon);
    // The strip's foot may run past the picture: at 377 wide with the centre at 0.62, it spans
    // about 75 to 392, and the pixmap clips the rest.
    const qreal half = r.width() * 0.42;
    QPainterPath strip;
    strip.moveTo(vanish);
    strip.lineTo(centreX - half, r.bottom());
    strip.lineTo(centreX + half, r.bottom());
    strip.closeSubpath();
    QLinearGradient tarmac(vanish, QPointF(centreX, r.bottom()));
    tarmac.setColorAt(0, QColor(0x2a, 0x2d, 0x33));
    tarmac.setColorAt(1, QColor(0x4a, 0x4d, 0x55));
    p.fillPath(strip, tarmac);

    // Line widths follow the height but stay at least 1: 150 high gives 2, 60 high would give 0.8
    // and is raised to 1.
    p.setPen(QPen(QColor(0xf2, 0xf2, 0xf2), qMax<qreal>(1.0, r.height() / 75.0)));
    p.drawLine(vanish, QPointF(centreX - half, r.bottom()));
    p.drawLine(vanish, QPointF(centreX + half, r.bottom()));
    // The centre line, dashed to show speed.
    QPen centre(QColor(0xf2, 0xd0, 0x3a), qMax<qreal>(1.0, r.height() / 100.0));
    // Dashes count in pen widths, so they grow with the line: at width 1.5 a dash is 6 long and a
    // gap 4.5.
    centre.setDashPattern({4, 3});
    p.setPen(centre);
    p.drawLine(vanish, QPointF(centreX, r.bottom()));
}

// The starting lights: a post with two rows of ambers and a green.
void DrawTree(QPainter& p, const QRectF& area)
{
    const qreal w = area.width();
    const qreal lamp = w * 0.32;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x10, 0x10, 0x14));
    p.drawRoundedRect(QRectF(area.center().x() - w * 0.08, area.top(), w * 0.16, area.height()),
                      w * 0.04, w * 0.04);
    // Painted over the post, which stays visible only in the lowest 22 % of the area.
    p.drawRoundedRect(QRectF(area.left(), area.top(), w, area.height() * 0.78), w * 0.12, w * 0.12);
    const QList<QColor> lamps{kAmber, kAmber, kAmber, kGreen};
    // The extra 0.4 leaves equal room above and below the lamps: with four rows the box is 4.4
    // steps high, the first centre lies at 0.7 and the last at 3.7, again 0.7 from the bottom.
    const qreal step = area.height() * 0.78 / (static_cast<qreal>(lamps.size()) + 0.4);
    for (int i = 0; i < lamps.size(); ++i) {
        const qreal y = area.top() + step * (i + 0.7);
        for (qreal x : {area.left() + w * 0.27, area.right() - w * 0.27}) {
            // The glow reaches further than the ellipse that shows it (0.9 against 0.55 of the
            // lamp), so the lamp is cut off early in the fade and keeps a clear edge.
            QRadialGradient glow(QPointF(x, y), lamp * 0.9);
            glow.setColorAt(0, lamps[i].lighter(130));
            glow.setColorAt(0.55, lamps[i]);
            glow.setColorAt(1, Qt::transparent);
            p.setBrush(glow);
            p.drawEllipse(QPointF(x, y), lamp * 0.55, lamp * 0.55);
        }
    }
}

QFont LogoFont(qreal pixelSize, bool italic)
{
    QFont font(u"Sans Serif"_s);
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Black);
    font.setItalic(italic);
    // Qt refuses a pixel size of 0 or less, so a tiny picture still gets 1.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    return font;
}

// Sky, ground and the strip, the horizon and the strip's centre given as
// fractions of the picture.
void DrawScene(QPainter& p, const QRectF& r, qreal horizon, qreal centre)
{
    p.setRenderHint(QPainter::Antialiasing);
    // The fractions become coordinates by size alone, which holds because both callers pass a
    // rectangle starting at 0, 0.
    DrawSky(p, r, r.height() * horizon);
    DrawStrip(p, r, r.height() * horizon, r.width() * centre);
}

// The name in white with a drop shadow.
void DrawName(QPainter& p, const QRectF& box, qreal pixelSize, Qt::Alignment align, qreal shadow)
{
    p.setFont(LogoFont(pixelSize, true));
    // The shadow must come first, so that the white letters cover it.
    p.setPen(QColor(0, 0, 0, 140));
    p.drawText(box.translated(shadow, shadow), static_cast<int>(align.toInt()), u"TARMIGO"_s);
    p.setPen(QColor(0xf7, 0xf7, 0xf7));
    p.drawText(box, static_cast<int>(align.toInt()), u"TARMIGO"_s);
}

} // namespace

QPixmap EditionLogo(bool pro, QSize size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    const QRectF r(QPointF(0, 0), QSizeF(size));
    DrawScene(p, r, 0.52, 0.62);
    DrawTree(p, QRectF(r.width() * 0.05, r.height() * 0.14, r.width() * 0.09, r.height() * 0.72));

    // The name, leaning forward.
    DrawName(p, QRectF(r.width() * 0.19, r.height() * 0.08, r.width() * 0.78, r.height() * 0.40),
             r.height() * 0.30, Qt::AlignLeft | Qt::AlignVCenter, 2);

    // The edition on a badge.
    const QString edition = pro ? u"PRO"_s : u"DRAG"_s;
    const QFont badgeFont = LogoFont(r.height() * 0.16, true);
    p.setFont(badgeFont);
    // The badge is as wide as its text plus a margin, 12 on either side at height 150, and grows
    // leftwards from a fixed right edge at 95 % of the width.
    const qreal badgeW = QFontMetricsF(badgeFont).horizontalAdvance(edition) + r.height() * 0.16;
    const QRectF badge(r.width() * 0.95 - badgeW, r.height() * 0.62, badgeW, r.height() * 0.24);
    p.setPen(Qt::NoPen);
    p.setBrush(pro ? kProRed : kDragBlue);
    p.drawRoundedRect(badge, badge.height() * 0.2, badge.height() * 0.2);
    p.setPen(Qt::white);
    p.drawText(badge, Qt::AlignCenter, edition);
    return pixmap;
}

QPixmap LogoMark(int side)
{
    QPixmap pixmap(side, side);
    // The corners outside the rounded plate are never painted, and a new pixmap's content is
    // undefined until filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, side, side);
    p.setPen(Qt::NoPen);
    QLinearGradient back(r.topLeft(), r.bottomLeft());
    back.setColorAt(0, QColor(0x2b, 0x31, 0x3d));
    back.setColorAt(1, QColor(0x12, 0x15, 0x1c));
    p.setBrush(back);
    // Half a pixel of inset keeps the smoothed edge inside the pixmap.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), side * 0.2, side * 0.2);
    DrawTree(p, QRectF(side * 0.25, side * 0.12, side * 0.5, side * 0.82));
    return pixmap;
}

QIcon ProgramIcon()
{
    QIcon icon;
    // Drawn afresh at each size, so small icons are not scaled down from a large one.
    for (int side : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(LogoMark(side));
    return icon;
}

QPixmap LogoBanner(QSize size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    const QRectF r(QPointF(0, 0), QSizeF(size));
    DrawScene(p, r, 0.45, 0.5);
    DrawName(p, r, r.height() * 0.5, Qt::AlignCenter, 1);
    return pixmap;
}
