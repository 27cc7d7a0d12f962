#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class DataGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSplitter;
struct SetupGrids;

// The car-setup window: picks the setup runs of one car for one category,
// density altitude ("DA", up to three runs) or throttle stop ("TS", up to
// two), at the 1/4 or the 1/8 mile. The upper grid lists the setup runs, the
// lower one the car's other runs with an ET at that distance; a double click
// there (or the add button) copies a run into the list, the remove button
// takes the highlighted one out. Every add and remove is written at once.
//
// How a caller opens it (the car window's DA Setup and TS Setup buttons, the
// prediction window's Setup button):
//
//   frmCarSetup* setup = frmCarSetup::Instance();
//   setup->txtCarId->setText(QString::number(carId));
//   setup->txtSetupType->setText(u"TS"_s);          // or "DA"
//   setup->PreShow(quarterMile, notify, this);
//   setup->show();
//   setup->raise();
//   setup->activateWindow();
//
// The car window passes quarterMile true and notify false. The prediction
// window passes its panel's 1/4-mile option, notify true, and implements
// CarSetupCaller (ui/common/CarSetupCaller.h), through which it hears of each
// distance the user picks here.
class frmCarSetup : public QWidget {
    Q_OBJECT
public:
    // The one window, made on first use. Closing it deletes it, so the next
    // opening starts afresh.
    static frmCarSetup* Instance();
    ~frmCarSetup() override;

    // Fills both grids for the car in txtCarId, the category in txtSetupType
    // and the distance asked for (the 1/4 mile when quarterMile), and sets
    // the caption. Keeps the caller, weakly, as the window's owner and, with
    // notify, as the one told of later distance changes; a caller without
    // notify is never told, and neither is an earlier one. Does not show the
    // window: the caller does.
    void PreShow(bool quarterMile, bool notify, QWidget* caller);

    // The state PreShow and the distance options set.
    bool QuarterMile() const { return m_quarterMile; }
    bool NotifyCaller() const { return m_notifyCaller; }
    QWidget* CallerWindow() const { return m_callerWindow; }
    // The keys of the setup grid's rows joined by "," ("12,15"), empty for none.
    const QString& SetupRunIdList() const { return m_setupRunIdList; }

    // Set by the caller before PreShow; not shown. txtCarId starts as the
    // car chosen in the main window.
    QLineEdit* txtCarId = nullptr;
    QLineEdit* txtSetupType = nullptr;

    QSplitter* splSetup = nullptr;
    QLabel* lblSetupRunsCaption = nullptr;
    DataGrid* ssdbgMain = nullptr;
    QLabel* lblAvailableRunsCaption = nullptr;
    DataGrid* ssdbgAvailableRuns = nullptr;
    QPushButton* sscmdSaveSetup = nullptr;
    QPushButton* sscmdDelete = nullptr;
    QRadioButton* rdo14MileSetup = nullptr;
    QRadioButton* rdo18MileSetup = nullptr;
    QPushButton* sscmdClose = nullptr;

private:
    explicit frmCarSetup(QWidget* parent = nullptr);

    void Form_Load();
    qint64 carId() const;
    QString setupType() const;

    // Both grids afresh: the setup runs first, since the other grid leaves
    // them out.
    void loadGrids();
    void LoadSetupGrid(SetupGrids& grids);
    void LoadAvailableRunsGrid(SetupGrids& grids);

    void ssdbgAvailableRuns_DblClick();
    void sscmdSaveSetup_Click();
    void sscmdDelete_Click();
    // A distance option was selected, by the user or by PreShow.
    void distanceSelected(bool quarterMile);

    bool m_quarterMile = false;
    bool m_notifyCaller = false;
    QPointer<QWidget> m_callerWindow;
    QString m_setupRunIdList;
    // What is wrong with the catalogue is said once per opening, not at
    // every reload.
    QStringList m_reported;
};
