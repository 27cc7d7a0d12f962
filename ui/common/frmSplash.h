#pragma once

#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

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
    // Writes a progress text; it stands at least holdMs once shown. The
    // writer never waits for a text to be read: a text written while the
    // one shown still stands waits its turn, shown when the time comes
    // (at the next write or while window events run); of the waiting texts
    // without a hold only the latest is shown.
    void SetStatus(const QString& text, qint64 holdMs = 0);
    // The text shown.
    QString Status() const;
    // The clock the holds are measured on, ms; by default the steady one.
    void SetClock(std::function<qint64()> nowMs);

    QLabel* SSPanelDrag = nullptr;
    QLabel* SSPanelPro = nullptr;
    QLabel* SSRibbonStatus = nullptr;
    QLabel* SSRibbon1 = nullptr;
    QLabel* SSRibbonVersion = nullptr;

signals:
    // Each progress text as it is written, for those who follow the start.
    void statusChanged(const QString& text);
    // Each progress text as it is put on the status line.
    void statusShown(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Shows the waiting texts whose turn has come.
    void statusAdvance();

    struct Line {
        QString text;
        qint64 holdMs = 0;
    };
    std::deque<Line> m_waiting;
    std::function<qint64()> m_now;
    // The shown text stands until then, on m_now's clock.
    qint64 m_standsUntil = 0;
    bool m_shownAny = false;
    QTimer m_turn;
};

// Writes a progress text to the splash while start-up runs; afterwards it
// shows nothing.
void SplashStatus(const QString& text);
