#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QFile;

// Files named from outside the program (one chosen for a restore, those the
// weather station writes) are read only when they are ordinary files, links
// followed. A pipe would keep the program waiting for a writer for good, and
// a device such as /dev/zero never ends; neither is ever opened for reading.

// Why a file was not opened: in a racer's words, and the system's own text
// where the system refused.
struct FileRefusal {
    QString words;
    QString system;
    // Both in one sentence.
    QString said() const;
};

// Opens the file at path into file, read-only. None when it is open.
std::optional<FileRefusal> RegularFileOpen(QFile& file, const QString& path);

// The whole content of an ordinary file of at most maxBytes; none for any
// other file, a larger one, or one that cannot be read.
std::optional<QByteArray> RegularFileRead(const QString& path, qint64 maxBytes);
