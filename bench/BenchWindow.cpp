#include "bench/BenchWindow.h"

#include "data/Database.h"

#include <QApplication>
#include <QLocale>
#include <QPaintEvent>
#include <QWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Bench {

void QuietPlatform()
{
    static const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (type == QtWarningMsg && text.startsWith(u"This plugin does not support"))
                return;
            previous(type, context, text);
        });
}

void ProgramSettingsApply()
{
    QApplication::setApplicationName(u"Tarmigo"_s);
    QApplication::setOrganizationName(QString());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void Settle()
{
    // A second pass for what the first one posted (a repaint after a
    // timer's work).
    for (int pass = 0; pass < 2; ++pass)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

PaintLog::PaintLog()
{
    QCoreApplication::instance()->installEventFilter(this);
}

PaintLog::~PaintLog()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool PaintLog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        const QRegion region = static_cast<QPaintEvent*>(event)->region();
        const auto kept = std::find_if(m_paints.begin(), m_paints.end(),
                                       [widget](const auto& p) { return p.first == widget; });
        if (kept != m_paints.end())
            kept->second += region;
        else
            m_paints.emplace_back(widget, region);
    }
    return false;
}

std::vector<PaintedWidget> PaintLog::paints(const QWidget& window) const
{
    std::vector<PaintedWidget> paints;
    for (const auto& [widget, region] : m_paints) {
        if (!widget || widget->window() != &window)
            continue;
        PaintedWidget painted{{}, region};
        for (const QWidget* w = widget; w != &window; w = w->parentWidget())
            painted.path.prepend(static_cast<int>(w->parent()->children().indexOf(w)));
        paints.push_back(painted);
    }
    return paints;
}

void PaintReplay(QWidget& window, const std::vector<PaintedWidget>& paints)
{
    for (const PaintedWidget& painted : paints) {
        QObject* at = &window;
        for (const int index : painted.path)
            at = at && index < at->children().size() ? at->children().at(index) : nullptr;
        if (auto* widget = qobject_cast<QWidget*>(at))
            widget->update(painted.region);
    }
    Settle();
}

QString WaitedFigures::alsoText() const
{
    return u"%1 x the read alone, the paint %2% of the command"_s
        .arg(commandMs / sqliteMs, 0, 'f', 2)
        .arg(100.0 * paintMs / commandMs, 0, 'f', 0);
}

WaitedFigures MeasureWaited(SqliteReader& sqlite, const WaitedCase& c, int repeats)
{
    // Untimed, to find the statements: the before's, then the command's, and
    // the command's paint.
    const auto logged = [](const std::function<void()>& work) {
        if (!work)
            return std::vector<StatementLog::Statement>();
        const StatementLog log;
        work();
        Settle();
        gDb.asideWait();
        return log.statements();
    };
    const auto before = [&c] {
        if (c.before)
            c.before();
        Settle();
        // The last command's write aside is done, as it is seconds later.
        gDb.asideWait();
    };
    // Once untimed first: a window's first showing paints more than its
    // later ones, and a command's first run may differ so.
    before();
    c.command();
    Settle();
    gDb.asideWait();
    const std::function<int()> readBefore = sqlite.replay(logged(before));
    std::vector<PaintedWidget> paints;
    std::vector<StatementLog::Statement> statements;
    {
        const PaintLog painted;
        statements = logged(c.command);
        paints = painted.paints(*c.shown());
    }
    const std::function<int()> read = sqlite.replay(statements);

    WaitedFigures f;
    f.statements = static_cast<int>(statements.size());
    f.painted = static_cast<int>(paints.size());
    std::vector<TimedWork> works{{[&c] {
                                      c.command();
                                      Settle();
                                  },
                                  before},
                                 {[&read, &f] { f.rows = read(); },
                                  [&readBefore] {
                                      gDb.asideWait();
                                      readBefore();
                                  }},
                                 {[&c, &paints] { PaintReplay(*c.shown(), paints); }, {}}};
    if (c.keeps)
        works.push_back({[&c] {
                             c.command();
                             Settle();
                             gDb.asideWait();
                         },
                         before});
    const std::vector<double> best = BestInTurnMs(works, repeats);
    f.commandMs = best[0];
    f.sqliteMs = best[1];
    f.paintMs = best[2];
    if (c.keeps)
        f.keptMs = best[3];
    return f;
}

} // namespace Bench
