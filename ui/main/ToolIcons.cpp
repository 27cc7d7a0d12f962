#include "ui/main/ToolIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace {

// Every glyph is drawn on a 24-unit square and scaled to the size asked for.
using Glyph = void (*)(QPainter&);

const QColor kInk(0x2b, 0x33, 0x40);
const QColor kBlue(0x2a, 0x6f, 0xc9);
const QColor kRed(0xc8, 0x2f, 0x2f);
const QColor kGreen(0x2e, 0x9b, 0x4a);
const QColor kAmber(0xe8, 0x9a, 0x12);
const QColor kPaper(0xfb, 0xfb, 0xf7);

QPen Pen(const QColor& colour, qreal width = 1.6)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void Page(QPainter& p)
{
    QPainterPath page;
    page.moveTo(5, 2.5);
    page.lineTo(14.5, 2.5);
    page.lineTo(19, 7);
    page.lineTo(19, 21.5);
    page.lineTo(5, 21.5);
    page.closeSubpath();
    p.setPen(Pen(kInk, 1.3));
    p.setBrush(kPaper);
    p.drawPath(page);
    p.drawLine(QPointF(14.5, 2.5), QPointF(14.5, 7));
    p.drawLine(QPointF(14.5, 7), QPointF(19, 7));
}

void Lines(QPainter& p, qreal left, qreal right, int count, qreal top)
{
    p.setPen(Pen(kBlue, 1.4));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(left, top + i * 3.2), QPointF(right, top + i * 3.2));
}

void Plus(QPainter& p, QPointF c, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(c, 5, 5);
    p.setPen(Pen(Qt::white, 1.8));
    p.drawLine(c + QPointF(-2.6, 0), c + QPointF(2.6, 0));
    p.drawLine(c + QPointF(0, -2.6), c + QPointF(0, 2.6));
}

void New(QPainter& p)
{
    Page(p);
    Plus(p, QPointF(17, 17), kGreen);
}

void Open(QPainter& p)
{
    p.setPen(Pen(QColor(0x9a, 0x6b, 0x12), 1.3));
    p.setBrush(QColor(0xf2, 0xc2, 0x4e));
    QPainterPath back;
    back.moveTo(2.5, 5);
    back.lineTo(9, 5);
    back.lineTo(11, 7.5);
    back.lineTo(20, 7.5);
    back.lineTo(20, 19.5);
    back.lineTo(2.5, 19.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(0xf8, 0xd8, 0x7a));
    QPainterPath front;
    front.moveTo(2.5, 19.5);
    front.lineTo(6, 11);
    front.lineTo(22.5, 11);
    front.lineTo(20, 19.5);
    front.closeSubpath();
    p.drawPath(front);
}

void Delete(QPainter& p)
{
    p.setPen(Pen(kRed, 3.2));
    p.drawLine(QPointF(6, 6), QPointF(18, 18));
    p.drawLine(QPointF(18, 6), QPointF(6, 18));
}

void Print(QPainter& p)
{
    p.setPen(Pen(kInk, 1.3));
    p.setBrush(kPaper);
    p.drawRect(QRectF(7, 2.5, 10, 7));
    p.setBrush(QColor(0x8a, 0x93, 0xa3));
    p.drawRoundedRect(QRectF(2.5, 9, 19, 8.5), 1.5, 1.5);
    p.setBrush(kPaper);
    p.drawRect(QRectF(7, 14, 10, 7.5));
    p.setPen(Pen(kGreen, 1.6));
    p.drawPoint(QPointF(18.5, 11.5));
}

void Runs(QPainter& p)
{
    Page(p);
    Lines(p, 8, 16, 4, 9);
}

void NewRun(QPainter& p)
{
    Page(p);
    Lines(p, 8, 16, 2, 9);
    Plus(p, QPointF(17, 17), kGreen);
}

void Events(QPainter& p)
{
    p.setPen(Pen(kInk, 1.3));
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(3, 4.5, 18, 16.5), 2, 2);
    p.setBrush(kRed);
    p.drawRect(QRectF(3, 4.5, 18, 4.5));
    p.setPen(Pen(kInk, 1.8));
    p.drawLine(QPointF(8, 2.5), QPointF(8, 6));
    p.drawLine(QPointF(16, 2.5), QPointF(16, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawRect(QRectF(6 + col * 4.5, 11.5 + row * 4.5, 2.8, 2.8));
}

void Cars(QPainter& p)
{
    // A long, low dragster body with a big rear wheel.
    p.setPen(Pen(kInk, 1.2));
    p.setBrush(kRed);
    QPainterPath body;
    body.moveTo(1.5, 15);
    body.lineTo(13, 13);
    body.lineTo(15, 9.5);
    body.lineTo(19, 9.5);
    body.lineTo(22.5, 12);
    body.lineTo(22.5, 16);
    body.lineTo(1.5, 16.5);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(18, 16.5), 4, 4);
    p.drawEllipse(QPointF(4.5, 17.5), 2, 2);
    p.setBrush(QColor(0xc0, 0xc4, 0xcc));
    p.drawEllipse(QPointF(18, 16.5), 1.5, 1.5);
}

void Tracks(QPainter& p)
{
    p.setPen(Pen(kInk, 1.6));
    p.drawLine(QPointF(5, 2.5), QPointF(5, 22));
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    p.drawRect(QRectF(5.5, 3, 15, 10));
    p.setBrush(kInk);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 6; ++col)
            if ((row + col) % 2 == 0)
                p.drawRect(QRectF(5.5 + col * 2.5, 3 + row * 2.5, 2.5, 2.5));
}

void Expenses(QPainter& p)
{
    p.setPen(Pen(QColor(0x1f, 0x6e, 0x34), 1.3));
    p.setBrush(QColor(0xd4, 0xf0, 0xd9));
    p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
    QFont font;
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, u"$"_s);
}

void Maintenance(QPainter& p)
{
    p.setPen(Pen(QColor(0x5a, 0x63, 0x70), 4));
    p.drawLine(QPointF(6, 18), QPointF(15, 9));
    p.setPen(Pen(QColor(0x5a, 0x63, 0x70), 1.2));
    p.setBrush(QColor(0x8a, 0x93, 0xa3));
    p.drawEllipse(QPointF(16.5, 7.5), 5, 5);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(16, 2, 3.5, 5));
    p.setBrush(kAmber);
    p.drawEllipse(QPointF(5.5, 18.5), 2.2, 2.2);
}

void Weather(QPainter& p)
{
    p.setPen(Pen(kAmber, 1.5));
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(9, 9);
        p.rotate(i * 45);
        p.drawLine(QPointF(5.5, 0), QPointF(7.5, 0));
        p.restore();
    }
    p.setBrush(QColor(0xfb, 0xc8, 0x2d));
    p.drawEllipse(QPointF(9, 9), 4, 4);
    p.setPen(Pen(QColor(0x6b, 0x7a, 0x90), 1.2));
    p.setBrush(QColor(0xe9, 0xee, 0xf5));
    QPainterPath cloud;
    cloud.addEllipse(QPointF(12, 16), 4.5, 4);
    cloud.addEllipse(QPointF(17, 14.5), 5, 5);
    cloud.addRoundedRect(QRectF(8, 15, 14.5, 5.5), 2.5, 2.5);
    p.drawPath(cloud.simplified());
}

void Stopwatch(QPainter& p)
{
    p.setPen(Pen(kInk, 1.4));
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(12, 13.5), 8.5, 8.5);
    p.setBrush(kInk);
    p.drawRect(QRectF(10.5, 2, 3, 2.5));
    p.setPen(Pen(kRed, 1.8));
    p.drawLine(QPointF(12, 13.5), QPointF(16, 8.5));
    p.setPen(Pen(kInk, 1));
    for (int i = 0; i < 12; ++i) {
        p.save();
        p.translate(12, 13.5);
        p.rotate(i * 30);
        p.drawLine(QPointF(0, -7), QPointF(0, -6));
        p.restore();
    }
}

void TuneUp(QPainter& p)
{
    p.setPen(Pen(kInk, 1.4));
    p.setBrush(kPaper);
    p.drawPie(QRectF(2.5, 4, 19, 19), 0, 180 * 16);
    p.setPen(Pen(kGreen, 2.4));
    p.drawArc(QRectF(4.5, 6, 15, 15), 90 * 16, 90 * 16);
    p.setPen(Pen(kAmber, 2.4));
    p.drawArc(QRectF(4.5, 6, 15, 15), 30 * 16, 60 * 16);
    p.setPen(Pen(kRed, 2.4));
    p.drawArc(QRectF(4.5, 6, 15, 15), 0, 30 * 16);
    p.setPen(Pen(kInk, 1.8));
    p.drawLine(QPointF(12, 13.5), QPointF(17, 8.5));
    p.setBrush(kInk);
    p.drawEllipse(QPointF(12, 13.5), 1.5, 1.5);
}

void TestTune(QPainter& p)
{
    p.setPen(Pen(kInk, 1.3));
    p.setBrush(QColor(0xc9, 0xa0, 0x6a));
    p.drawRoundedRect(QRectF(4, 3.5, 16, 19), 1.5, 1.5);
    p.setBrush(kPaper);
    p.drawRect(QRectF(6, 6, 12, 14.5));
    p.setBrush(QColor(0x8a, 0x93, 0xa3));
    p.drawRoundedRect(QRectF(8.5, 2, 7, 3.5), 1, 1);
    p.setPen(Pen(kGreen, 2));
    p.drawLine(QPointF(8.5, 13.5), QPointF(11, 16.5));
    p.drawLine(QPointF(11, 16.5), QPointF(16, 9.5));
}

void Filter(QPainter& p)
{
    p.setPen(Pen(kInk, 1.3));
    p.setBrush(kBlue);
    QPainterPath funnel;
    funnel.moveTo(3, 4);
    funnel.lineTo(21, 4);
    funnel.lineTo(14, 12.5);
    funnel.lineTo(14, 20);
    funnel.lineTo(10, 22);
    funnel.lineTo(10, 12.5);
    funnel.closeSubpath();
    p.drawPath(funnel);
}

void ViewSetup(QPainter& p)
{
    p.setPen(Pen(kInk, 1.3));
    p.setBrush(kPaper);
    p.drawRect(QRectF(3, 4, 18, 16));
    p.setBrush(kBlue);
    p.drawRect(QRectF(3, 4, 18, 4));
    p.drawLine(QPointF(9, 8), QPointF(9, 20));
    p.drawLine(QPointF(15, 8), QPointF(15, 20));
    p.drawLine(QPointF(3, 14), QPointF(21, 14));
}

Glyph GlyphOf(const QString& id)
{
    static const QHash<QString, Glyph> glyphs{
        {u"ID_New"_s, New},
        {u"ID_Open"_s, Open},
        {u"ID_Delete"_s, Delete},
        {u"ID_Print"_s, Print},
        {u"ID_Runs"_s, Runs},
        {u"ID_NewRun"_s, NewRun},
        {u"ID_Events"_s, Events},
        {u"ID_Cars"_s, Cars},
        {u"ID_Tracks"_s, Tracks},
        {u"ID_Expenses"_s, Expenses},
        {u"ID_Maintenance"_s, Maintenance},
        {u"ID_Weather"_s, Weather},
        {u"ID_ETTS"_s, Stopwatch},
        {u"ID_TuneUp"_s, TuneUp},
        {u"ID_TestTune"_s, TestTune},
        {u"ID_Filter"_s, Filter},
        {u"ID_ViewSetup"_s, ViewSetup},
    };
    return glyphs.value(id, nullptr);
}

QPixmap Render(Glyph glyph, int side, bool disabled)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 24.0, side / 24.0);
    if (disabled)
        p.setOpacity(0.35);
    glyph(p);
    return pixmap;
}

} // namespace

QIcon ToolIcon(const QString& id)
{
    const Glyph glyph = GlyphOf(id);
    if (!glyph)
        return QIcon();
    QIcon icon;
    for (int side : {16, 24, 32, 48}) {
        icon.addPixmap(Render(glyph, side, false), QIcon::Normal);
        icon.addPixmap(Render(glyph, side, true), QIcon::Disabled);
    }
    return icon;
}
