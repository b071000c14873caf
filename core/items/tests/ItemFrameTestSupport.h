#pragma once
// Fixture of the item-frame tests: its own configuration, log and state folders, a fresh
// simulated target with the test's profile, a live connection through the connection control,
// and capability caches cleared before and after (items read them process-wide).
#include <string>
#include <vector>

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "QuilSimControl.h"

class CItemFrameTestBase : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void ConnectWith(const std::string& profile);
    std::vector<quilsim::JournalEntry> EntriesOf(const std::string& function) const;
    int CountOf(const std::string& function) const;
    QString TempFile(const QString& name) const;

    QTemporaryDir m_configDir;
    QTemporaryDir m_stateDir;
    QTemporaryDir m_logDir;
    QTemporaryDir m_fileDir;
};

// One smart-phone modem with a small test LID beside the built-in database.
extern const char kItemFramePhoneProfile[];
