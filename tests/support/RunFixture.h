#pragma once

#include "tests/support/TestSupport.h"

#include <QString>
#include <QVariantMap>

// A small current database for the grid tests: a fresh upgraded template
// (TestSupport::FreshDatabase) with two tracks, three events and two cars;
// runs are added by the test.
//   track 1 "Home Raceway": events 1 "Spring Nationals", 2 "Summer Bracket"
//   track 2 "Far Dragway":  event 3 "Fall Classic"
//   cars 7 "Dragster" and 8 "Altered"
class RunFixture {
public:
    RunFixture();
    ~RunFixture();
    RunFixture(const RunFixture&) = delete;
    RunFixture& operator=(const RunFixture&) = delete;

    // Adds a run of the car at the event with the given columns (an lEvent_id
    // among them wins); returns its key.
    qint64 addRun(int carId, int eventId, const QVariantMap& values = {});

    // Adds the user view 9 "Mine" with the layout table tblCustomView1 and
    // its rows, given as SQL value lists (lLVC_id, lOrder, sView_id,
    // sColumnHeader, bVisible_fl).
    void addView(const QString& layoutRows);
    // Adds the user view 9 "Mine" whose layout table tblCustomView2 has all
    // the layout columns but cannot be read: its rows' content table is gone.
    void addUnreadableView();

private:
    TestSupport::FreshDatabase m_db;
};
