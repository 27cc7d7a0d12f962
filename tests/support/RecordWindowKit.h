#pragma once

// What the record windows' tests read off lists, combos and grids, and the
// click that chooses a list entry as the user does.

#include "ui/common/DataGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QStringList>
#include <QTest>

inline QStringList ListTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

inline QStringList ComboTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

inline QStringList GridKeys(const DataGrid* grid)
{
    QStringList keys;
    for (int row = 0; row < grid->rowCount(); ++row)
        keys << grid->cellText(row, 0);
    return keys;
}

inline void ListClick(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(text));
    list->scrollToItem(items.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(items.front()).center());
    QCoreApplication::processEvents();
}
