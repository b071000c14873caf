#pragma once
// A connected simulated target with its modem database loaded (as the console's database step
// loads it), and a workbench core whose status texts are kept for the test.
#include <memory>
#include <string>

#include <QString>
#include <QStringList>

#include "NvramTestProfiles.h"
#include "nvram/NvramWorkbenchCore.h"
#include "testsupport/CConnectedTest.h"

class CWorkbenchTest : public CConnectedTest {
protected:
    void TearDown() override;

    // Connects with the profile (the built-in database plus what it adds), loads the database
    // the target hands over and returns its status (0 when something failed).
    int ConnectAndLoad(const std::string& profile = kDefaultLikeProfile);
    // Loads the database once more (a new status; handles opened on the old one go stale).
    int LoadDatabaseAgain();
    // A core with the tree built for the loaded database.
    NvramWorkbenchCore& Core();
    // Marks every record of every LID and reads it (the whole database, as a test fixture).
    void MarkAndReadAll();
    NvramTreeLid* Lid(const char* name);
    // The value texts of every leaf of a record, in field order, as "name=value".
    QStringList Values(const char* lid, int recIndex);
    // Status texts received since the last call.
    QStringList TakeStatus();

    static const char kDefaultLikeProfile[];

    int m_dbStatus = 0;
    std::unique_ptr<NvramWorkbenchCore> m_core;
    QStringList m_status;
};
