#include "ui/main/frmMain.h"

#include <QComboBox>
#include <QString>

using namespace Qt::StringLiterals;

namespace {

// How the main window holds one of its lists.
struct MainListAccess {
    QString toolId;
    void (frmMain::*load)();
    qint64 (frmMain::*currentId)() const;
    void (frmMain::*setCurrentId)(qint64);
    void (frmMain::*setCurrentDesc)(const QString&);
};

MainListAccess Access(MainList list)
{
    switch (list) {
    case MainList::Cars:
        return {u"ID_CarList"_s, &frmMain::CarsLoad, &frmMain::CurrentCarId,
                &frmMain::SetCurrentCarId, &frmMain::SetCurrentCarDesc};
    case MainList::Events:
        return {u"ID_EventList"_s, &frmMain::EventsLoad, &frmMain::CurrentEventId,
                &frmMain::SetCurrentEventId, &frmMain::SetCurrentEventDesc};
    case MainList::Tracks:
        break;
    }
    return {u"ID_TrackList"_s, &frmMain::TrackLoad, &frmMain::CurrentTrackId,
            &frmMain::SetCurrentTrackId, &frmMain::SetCurrentTrackDesc};
}

// Reads the list again and selects the entry of the id kept, which stays
// current; false when the list no longer has it.
bool Reload(frmMain& main, const MainListAccess& access, qint64 kept)
{
    (main.*access.load)();
    QComboBox* combo = main.ToolList(access.toolId);
    const int at = combo ? combo->findData(kept) : -1;
    if (at < 0)
        return false;
    // Selecting from code is no choice: the grid is not filled again.
    combo->setCurrentIndex(at);
    (main.*access.setCurrentId)(kept);
    (main.*access.setCurrentDesc)(combo->itemText(at));
    return true;
}

} // namespace

void frmMain::ListAfterSave(MainList list)
{
    const MainListAccess access = Access(list);
    if (!Reload(*this, access, (this->*access.currentId)()))
        atbMain_CtlClick(access.toolId);
}

void frmMain::ListAfterDelete(MainList list, qint64 deletedKey)
{
    const MainListAccess access = Access(list);
    const qint64 kept = (this->*access.currentId)();
    if (kept != deletedKey)
        Reload(*this, access, kept);
    else
        (this->*access.load)();
    atbMain_CtlClick(access.toolId);
}
