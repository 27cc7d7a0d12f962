#pragma once

#include <QWidget>

class QLabel;

// The window that covers the start: the edition's logo, the version and a
// progress line. A key press only hides it: start-up goes on writing its
// progress to it and closes it at the end.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
    ~frmSplash() override;

    // The splash of the running start-up, if any.
    static frmSplash* Current();

    void SetVersion(const QString& text);
    void SetStatus(const QString& text);
    QString Status() const;

    QLabel* SSPanelDrag = nullptr;
    QLabel* SSPanelPro = nullptr;
    QLabel* SSRibbonStatus = nullptr;
    QLabel* SSRibbon1 = nullptr;
    QLabel* SSRibbonVersion = nullptr;

signals:
    // Each progress text as it is written, for those who follow the start.
    void statusChanged(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Writes a progress text to the splash while start-up runs; afterwards it
// shows nothing.
void SplashStatus(const QString& text);
