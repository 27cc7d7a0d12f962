#pragma once

#include <QString>
#include <QStringList>

// Files a restore must refuse, made in a folder: each kind with the words
// the refusal must hold.
namespace BadFiles {

struct Kind {
    QString name;
    QString because; // words of the reason given
};

const QList<Kind>& Kinds();

// Makes the file of that kind in dir; returns its path.
QString Make(const QString& kind, const QString& dir);

} // namespace BadFiles
