#include "ui/common/PresentAir.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// The window's boxes hold the values; no copy is kept that could drift.
QPointer<QWidget>& Source()
{
    static QPointer<QWidget> source;
    return source;
}

QString BoxText(const QWidget* window, const QString& name)
{
    const auto* box = window ? window->findChild<const QLineEdit*>(name) : nullptr;
    return box ? box->text() : u"0"_s;
}

} // namespace

PresentAir PresentAirRead()
{
    // A closed window lingers hidden until it is deleted.
    const QWidget* window = Source();
    if (window && !window->isVisible())
        window = nullptr;
    return {BoxText(window, u"txtCorrFactor"_s), BoxText(window, u"txtDensityAlt"_s),
            BoxText(window, u"txtAirDensity"_s)};
}

void PresentAirSourceSet(QWidget* weatherWindow)
{
    Source() = weatherWindow;
}
