/*
 * Puts up the wait cursor on construction and takes it down on destruction; does nothing unless a
 * QGuiApplication exists.
 */
#include "ui/common/BusyCursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

BusyCursor::BusyCursor()
    : m_on(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
{
    if (m_on)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor()
{
    if (m_on)
        QGuiApplication::restoreOverrideCursor();
}
