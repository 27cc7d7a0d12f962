#include "ui/common/TuneUpDefault.h"

#include "data/RecordRead.h"
#include "ui/common/Controls.h"
#include "ui/common/Edition.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/RecordServices.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

TuneUpDefaultFactory gFactory;
QPointer<QWidget> gWindow;
TuneUpDefaultWindow* gInstance = nullptr;

} // namespace

TuneUpDefaultWindow::~TuneUpDefaultWindow() = default;

void TuneUpDefaultFactorySet(TuneUpDefaultFactory factory)
{
    gFactory = std::move(factory);
}

TuneUpDefaultWindow* TuneUpDefaultInstance()
{
    if (!gWindow) {
        gInstance = gFactory ? gFactory() : new TuneUpStandIn;
        gWindow = gInstance->Window();
    }
    return gInstance;
}

void TuneUpDefaultShow(TuneUpDefaultWindow* tuneUp, QWidget* owner)
{
    QWidget* window = tuneUp->Window();
    if (owner && window->parentWidget() != owner)
        window->setParent(owner, Qt::Window);
    WindowBringUp(window);
}

TuneUpStandIn::TuneUpStandIn()
    : QWidget(nullptr, Qt::Window)
{
    setObjectName(u"frmTuneUp"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"Tune Up"_s);
    MAKE_CONTROL(txtCarId, u"txtCarId"_s, this)->hide();
    MAKE_CONTROL(lblStandIn, this);
    lblStandIn->setTextFormat(Qt::PlainText);
    lblStandIn->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblStandIn);
    resize(360, 120);
    describe();
}

void TuneUpStandIn::PreShow(int oldTuneUpSource, qint64 runId)
{
    m_calls << u"PreShow(%1, %2)"_s.arg(oldTuneUpSource).arg(runId);
    m_carId = txtCarId->text().trimmed().toLongLong();
    m_manual = !ProEdition();
    describe();
}

void TuneUpStandIn::SetManualSetup()
{
    m_calls << u"SetManualSetup()"_s;
    m_manual = true;
    describe();
}

void TuneUpStandIn::describe()
{
    QString car;
    if (m_carId != 0)
        ReportUnexpected([&] {
            if (const std::optional<Record> row = CarRead(gDb, m_carId))
                car = row->text(u"sCar_nm"_s).trimmed();
        });
    lblStandIn->setText(
        u"The tune-up calculator comes with a later version.\n\nCar: %1\nMode: %2"_s.arg(
            car.isEmpty() ? u"(none)"_s : car, m_manual ? u"manual setup"_s : u"automatic"_s));
}
