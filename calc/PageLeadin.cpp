#include "calc/PageLeadin.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString Dots(qsizetype count)
{
    return QString(std::max<qsizetype>(count, 0), u'.');
}

QString Lines(const QString& text)
{
    QStringList lines;
    for (qsizetype at = 0; at < text.size(); at += kPageLeadinWidth)
        lines << text.mid(at, kPageLeadinWidth);
    return lines.join(u'\n');
}

// The text from the left of its lines, the last one filled with dots.
QString DotsAfter(const QString& text)
{
    const qsizetype rest = text.size() % kPageLeadinWidth;
    return Lines(text + Dots(rest == 0 && !text.isEmpty() ? 0 : kPageLeadinWidth - rest));
}

// The text to the right of its lines, the first one filled with dots.
QString DotsBefore(const QString& text)
{
    const qsizetype rest = text.size() % kPageLeadinWidth;
    return Lines(Dots(rest == 0 && !text.isEmpty() ? 0 : kPageLeadinWidth - rest) + text);
}

} // namespace

QString FormatPageLeadin(const QString& carNum, const QString& value)
{
    const QString head = u'#' + carNum;
    const qsizetype dots = kPageLeadinWidth - head.size() - value.size();
    if (dots >= 1)
        return head + Dots(dots) + value;
    return DotsAfter(head) + u'\n' + DotsBefore(value);
}

QString PageLeadinAdd(const QString& leadin, const QString& entry)
{
    return leadin.isEmpty() ? entry : leadin + u'\n' + entry;
}
