// The calibration-data back-up asks the connected target once and hands its answer back as is.
#include <string>

#include "cores/CBackupMan.h"
#include "CCoreTargetTest.h"
#include "QuilApp.h"
#include "QuilSimControl.h"

namespace {

class BackupManTest : public CCoreTargetTest {};

TEST_F(BackupManTest, AnswersOfTheTargetPassUnchanged)
{
    struct SCase {
        const char* what;
        std::string profile;
        std::string faults;
        int result;
        int backupsKept;  // back-ups the target counted
    };
    const SCase cases[] = {
        {"backed up", "", "", CBackupMan::kBackupDone, 1},
        {"target without back-up", "[Target]\nBackup = false\n", "", CBackupMan::kBackupNotSupported, 0},
        {"connection manager failure", "", "QuilConn_Backup=7", 7, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectWithProfile(c.profile);
        if (!c.faults.empty()) {
            ASSERT_TRUE(quilsim::SetFaults(c.faults));
        }
        quilsim::ClearJournal();
        CBackupMan backup;
        EXPECT_EQ(backup.BackupToStorage(), c.result);
        const std::vector<quilsim::JournalEntry> journal = quilsim::Journal();
        ASSERT_EQ(journal.size(), 1u);
        EXPECT_EQ(journal[0].function, "QuilConn_Backup");
        EXPECT_EQ(journal[0].detail == "count=1", c.backupsKept == 1) << journal[0].detail;
    }
}

TEST_F(BackupManTest, WithoutAConnectionTheTargetIsNotAsked)
{
    quilsim::Reset();
    CBackupMan backup;
    EXPECT_EQ(backup.BackupToStorage(), QUIL_CONN_NOT_CONNECTED);
}

}  // namespace
