#pragma once

#include "ui/common/RecordWindow.h"

class NotesEdit;
class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSplitter;

// The track window: the tracks the racer's events are held at, with
// address, contact, phone, web address, directions and notes. Opened by the
// main toolbar's "ID_Tracks"; the record-window pattern is RecordWindow's.
class frmTrack : public RecordWindow {
    Q_OBJECT
public:
    explicit frmTrack(QWidget* owner);

    // The track shown; 0 while a new track is entered.
    qint64 TrackId() const { return RecordKey(); }

    // Enables the tool exactly when the track may be deleted: no event is
    // held at it and it is not the only track.
    void TrackDeleteToolSetup(QAction* tool, qint64 trackId);
    // Asks, then deletes the track shown (its row only).
    void TrackRecordDelete();

    QSplitter* splTrack = nullptr;
    QListWidget* lstTracks = nullptr;
    QFrame* SSPanel1 = nullptr;
    QLabel* lblTrack_nm = nullptr;
    QLineEdit* txtTrack_nm = nullptr;
    QLabel* lblTrackAddress_tx = nullptr;
    QPlainTextEdit* txtTrackAddress_tx = nullptr;
    QLabel* lblTrackContact_nm = nullptr;
    QLineEdit* txtTrackContact_nm = nullptr;
    QLabel* lblTrackPhone = nullptr;
    QLineEdit* mebTrackPhone = nullptr;
    QLabel* lblTrackInternet_url = nullptr;
    QLineEdit* txtTrackInternet_url = nullptr;
    NotesEdit* rtbTrackDirections_tx = nullptr;
    NotesEdit* rtbTrackNotes_tx = nullptr;

protected:
    bool RecordFieldsLoad(qint64 key) override;
    void RecordFieldsClear() override;
    bool RecordValidate() override;
    qint64 RecordWrite(qint64 key) override;

private:
    void ControlsBuild();
};

// "<Type directions here>": what an empty directions box shows.
QString DirectionsPlaceholder();
