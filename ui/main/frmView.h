#pragma once

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class frmMain;

// "User Defined View Setup": which columns the run grid shows, and in which
// order. The user moves columns between the available fields and the shown
// fields and orders the shown ones; OK gives the run grid those columns at
// once, loaded as the grid always loads. The frame "Modify Custom Views"
// keeps the layout as a view of the user's under a name, saves over one,
// recalls, deletes, and marks the default view. Opened modal from the main
// toolbar's view setup tool; every opening starts afresh.
class frmView : public QDialog {
    Q_OBJECT
public:
    explicit frmView(QWidget* owner);

    // The entry of the custom-views box that stands for a view not named yet.
    static const QString kNewViewEntry;

    // Closing by the close box, Escape or OK passes the unsaved-layout
    // question; Cancel does not.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    // Refills both lists from the chosen views and the grid's shown columns.
    void ViewListsLoad();
    void SourceButtonsSet();
    void TargetButtonsSet();
    void sscmdAdd_Click();
    void sscmdRemove_Click();
    void sscmdAddAll_Click();
    void sscmdRemoveAll_Click();
    void TargetMove(int step);
    void sscmdOk_Click();
    void sscmdCancel_Click();
    void SSCommand1_Click();
    void sscmdSaveView_Click();
    void sscmdRecallView_Click();
    void sscmdDeleteView_Click();
    // A name typed into the custom-views box becomes an entry of its own
    // (key 0, in proper case) and the selected one.
    void cboCustomViews_LostFocus();
    void cboCustomViews_Change();
    // Form_QueryUnload: true when the window may close.
    bool QueryUnload();
    // The custom-views entry the box shows: its index, -1 when the text is
    // not an entry's.
    int CustomViewIndex() const;
    qint64 CustomViewKey() const;
    std::vector<qint64> TargetIds() const;
    // Moves one entry between the lists; the target's changes are marked.
    void ItemMove(QListWidget* from, QListWidget* to);
    void TargetChanged();

    frmMain* m_main;
    // The shown fields changed since the last save, delete or Cancel.
    bool m_changed = false;

    QLabel* lbLabel[3] = {};
    QListWidget* lstSource = nullptr;
    QListWidget* lstTarget = nullptr;
    QPushButton* sscmdAdd = nullptr;
    QPushButton* sscmdRemove = nullptr;
    QPushButton* sscmdAddAll = nullptr;
    QPushButton* sscmdRemoveAll = nullptr;
    QPushButton* SSCommand1 = nullptr;
    QPushButton* sscmdMoveUp = nullptr;
    QPushButton* sscmdMoveDown = nullptr;
    QComboBox* cboViews = nullptr;
    QPushButton* sscmdOk = nullptr;
    QPushButton* sscmdCancel = nullptr;
    QGroupBox* ssfraSaveView = nullptr;
    QComboBox* cboCustomViews = nullptr;
    QPushButton* sscmdSaveView = nullptr;
    QPushButton* sscmdRecallView = nullptr;
    QPushButton* sscmdDeleteView = nullptr;
    QCheckBox* sschkDefaultView = nullptr;
};
