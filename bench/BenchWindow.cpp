#include "bench/BenchWindow.h"

#include "data/Database.h"

#include <QApplication>
#include <QLocale>
#include <QWidget>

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

void PaintAll(QWidget& window)
{
    // At once, on every platform: X defers a paint asked for by update()
    // until the server has taken the last one.
    window.repaint();
    Settle();
}

WaitedFigures MeasureWaited(SqliteReader& sqlite, const WaitedCase& c, int repeats)
{
    // Once untimed, to find the statements: the before's, then the command's.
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
    const std::function<int()> readBefore = sqlite.replay(logged(before));
    const std::vector<StatementLog::Statement> statements = logged(c.command);
    const std::function<int()> read = sqlite.replay(statements);

    WaitedFigures f;
    f.statements = static_cast<int>(statements.size());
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
                                 {[&c] { PaintAll(*c.shown()); }, {}}};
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
