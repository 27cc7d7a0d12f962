/*
 * Keeps one factory for the whole program: TuneUpDefaultInstance answers null until
 * TuneUpDefaultFactorySet has run.
 */
#include "ui/common/TuneUpDefault.h"

#include "ui/common/RecordServices.h"

namespace {

TuneUpDefaultFactory gFactory;

} // namespace

TuneUpDefaultWindow::~TuneUpDefaultWindow() = default;

void TuneUpDefaultFactorySet(TuneUpDefaultFactory factory)
{
    gFactory = std::move(factory);
}

TuneUpDefaultWindow* TuneUpDefaultInstance()
{
    return gFactory ? gFactory() : nullptr;
}

void TuneUpDefaultShow(TuneUpDefaultWindow* tuneUp, QWidget* owner)
{
    QWidget* window = tuneUp->Window();
    // setParent hides a widget, so the new owner is set before the window is brought up.
    if (owner && window->parentWidget() != owner)
        window->setParent(owner, Qt::Window);
    WindowBringUp(window);
}
