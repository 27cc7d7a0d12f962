// Build tool: turns the template script into the template database file.
#include "data/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: tarmigo_mktemplate <script.sql> <output.mdb>\n");
        return 2;
    }
    const QString scriptPath = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);

    QFile script(scriptPath);
    if (!script.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QString text = QString::fromUtf8(script.readAll());

    // Build beside the output and rename, so no half-made file is ever left.
    QDir().mkpath(QFileInfo(output).absolutePath());
    const QString part = output + u".part"_s;
    QFile::remove(part);
    {
        // The database layer opens existing files only; an empty file is one.
        QFile empty(part);
        if (!empty.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(part));
            return 1;
        }
    }
    try {
        Database db;
        db.open(part);
        db.runScript(text);
        db.exec(u"VACUUM"_s);
        db.close();
    } catch (const DataError& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        QFile::remove(part);
        return 1;
    }
    QFile::remove(output);
    if (!QFile::rename(part, output)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
