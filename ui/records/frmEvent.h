#pragma once

#include "ui/common/RecordWindow.h"

class NotesEdit;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QSplitter;

// The event window: the race meetings, each at a track, in a class, with
// its dates, purse and notes; new event classes are added on the spot.
// Opened by the main toolbar's "ID_Events"; the record-window pattern is
// RecordWindow's.
class frmEvent : public RecordWindow {
    Q_OBJECT
public:
    explicit frmEvent(QWidget* owner);

    // The event shown; 0 while a new event is entered.
    qint64 EventId() const { return RecordKey(); }

    // Asks, then deletes the event shown (its row only).
    void EventRecordDelete();

    QSplitter* splEvent = nullptr;
    QListWidget* lstEvents = nullptr;
    QFrame* SSPanel1 = nullptr;
    QLabel* lblEvent_nm = nullptr;
    QLineEdit* txtEvent_nm = nullptr;
    QLabel* lblTracks = nullptr;
    QComboBox* cboTracks = nullptr;
    QLabel* lblEventStart_dt = nullptr;
    QLineEdit* mebEventStart_dt = nullptr;
    QLabel* lblEventEnd_dt = nullptr;
    QLineEdit* mebEventEnd_dt = nullptr;
    QLabel* lblEventClass = nullptr;
    QComboBox* cboEventClass = nullptr;
    QLabel* lblPurse_amt = nullptr;
    QLineEdit* txtPurse_amt = nullptr;
    NotesEdit* rtbEventNotes_tx = nullptr;

protected:
    bool RecordFieldsLoad(qint64 key) override;
    void RecordFieldsClear() override;
    bool RecordValidate() override;
    qint64 RecordWrite(qint64 key) override;
    QString NameShown(const QString& stored) const override;

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ControlsBuild();
    // Fills the track and class lists, keeping the choice and any typed text.
    void CombosFill();
    // A choice in a look-up combo counts only when it changes the text.
    void cboLookup_Click(QComboBox* combo);
    void cboTracks_LostFocus();
    void cboEventClass_LostFocus();
    void mebEventStart_dt_LostFocus();
    void txtPurse_amt_LostFocus();

    bool m_leaving = false;
};
