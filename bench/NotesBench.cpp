// Times the notes pane showing one long note: 1 MB on one line, as one run
// without a blank and as words, in the pane the main window uses, and for
// comparison 100 KB in a plain text box, the way the pane once showed them.

#include "ui/common/NotesView.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

QString Repeated(const QString& piece, qsizetype size)
{
    QString text;
    text.reserve(size + piece.size());
    while (text.size() < size)
        text += piece;
    return text;
}

// Milliseconds from setting the text until the pane has painted it.
double ShownMs(QPlainTextEdit& pane, const std::function<void()>& show)
{
    QElapsedTimer timer;
    timer.start();
    show();
    QCoreApplication::processEvents();
    pane.grab();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const struct {
        const char* name;
        QString piece;
    } kinds[] = {{"one run without a blank", u"x"_s}, {"words", u"launched at 4500 "_s}};

    for (const auto& kind : kinds) {
        NotesView pane;
        pane.resize(1000, 160);
        pane.show();
        QCoreApplication::processEvents();
        const QString note = Repeated(kind.piece, 1024 * 1024);
        std::printf("notes pane, 1 MB, %-24s %8.1f ms\n", kind.name,
                    ShownMs(pane, [&] { pane.setNotes(note); }));
    }
    for (const auto& kind : kinds) {
        QPlainTextEdit plain;
        plain.setReadOnly(true);
        plain.resize(1000, 160);
        plain.show();
        QCoreApplication::processEvents();
        const QString note = Repeated(kind.piece, 100 * 1024);
        std::printf("plain text box, 100 KB, %-20s %8.1f ms\n", kind.name,
                    ShownMs(plain, [&] { plain.setPlainText(note); }));
    }
    return 0;
}
