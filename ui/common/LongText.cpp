#include "ui/common/LongText.h"

QString LongTextCut(const QString& text)
{
    if (text.size() <= kLongTextShown)
        return text;
    qsizetype size = kLongTextShown;
    // A character outside the basic plane stays whole.
    if (text.at(size - 1).isHighSurrogate())
        --size;
    return text.left(size) + u'\u2026';
}
