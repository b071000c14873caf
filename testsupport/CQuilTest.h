#pragma once
// The base of every test fixture: the test's own temporary folders (QUIL_CONFIG_DIR points at
// its configuration folder), a fresh simulated target that only the test configures (profile,
// state folder, faults), and queries of the target's journal of calls. The simulator's controls
// in the environment (QUIL_SIM_*) are cleared around each test, so nothing of the caller's
// shell leaks in and nothing of one test leaks into the next.
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include "QuilSimControl.h"
#include "testsupport/CTestFolders.h"
#include "testsupport/QtPrinters.h"

class CQuilTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Folders of the test, all below one temporary folder (see CTestFolders).
    const CTestFolders& Folders() const { return m_folders; }
    QString ConfigDir() const { return m_folders.ConfigDir(); }
    QString StateDir() const { return m_folders.StateDir(); }
    QString LogDir() const { return m_folders.LogDir(); }
    QString TempPath(const QString& relative = QString()) const { return m_folders.Path(relative); }
    QString WriteFile(const QString& relative, const QByteArray& content) const
    {
        return m_folders.WriteFile(relative, content);
    }
    static QByteArray ReadFile(const QString& path) { return CTestFolders::ReadFile(path); }
    static QString ReadText(const QString& path) { return QString::fromUtf8(ReadFile(path)); }
    // The text of the tool log (QUIL_TOOL.log) below the test's log folder.
    QString ToolLog() const { return m_folders.ToolLog(); }

    // The simulated target. A fresh test starts with the built-in profile, no faults and its
    // data in memory only. A profile or fault list the simulator refuses fails the test.
    void UseProfile(const std::string& text);
    void UseProfileFile(const QString& path);
    // Keeps the target's NVRAM and calibration data in folder (StateDir() when empty), so a
    // later connect reads back what was written; quilsim::Reset() forgets the folder again.
    void UseStateFolder(const QString& folder = QString());
    // "function=result[@k],...": that call fails with that result (from the k-th call on);
    // quilsim::BlockUntilCancelled() makes one hang instead.
    void InjectFaults(const std::string& faults);

    // The target's text of a device result, as items put it into their messages.
    static QString ErrorText(int result);

    // The journal of calls the target received.
    static std::vector<quilsim::JournalEntry> EntriesOf(const std::string& function);
    static int CountOf(const std::string& function);
    // Calls of function whose detail holds every "key=value" pair of detail ("a=1;b=2").
    static int CountOf(const std::string& function, const std::string& detail);
    static bool WasCalledWith(const std::string& function, const std::string& detail);
    // The functions of the journal in call order, limited to those named.
    static std::vector<std::string> CallsAmong(const std::vector<std::string>& functions);

private:
    CTestFolders m_folders;
};
