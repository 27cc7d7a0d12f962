#pragma once

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

// What the system information dialog lists: operating system, Qt and SQLite
// versions and where the program and its database are. Empty when it cannot
// be gathered.
std::optional<QString> SystemInfoText();

// The About window: title, version, description and the maker's line, and a
// button to the system information.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // Shows the system information, or says it is unavailable.
    void StartSysInfo();
    void StartSysInfo(const std::function<std::optional<QString>()>& gather);

    // Opens the window modal, without blocking the caller.
    static frmAbout* Open();

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;
};

// The system information, read-only, with a button to copy it.
class frmSysInfo : public QDialog {
    Q_OBJECT
public:
    frmSysInfo(const QString& text, QWidget* parent = nullptr);
};
