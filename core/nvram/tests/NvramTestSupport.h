#pragma once
// A fixture that gives every NVRAM test its own configuration, log and state folders, a fresh
// simulated target with the test's profile, and a live connection through the connection
// control (so the NVRAM manager finds the context where the items find it).
#include <string>
#include <vector>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "QuilSimControl.h"

class CNvramTestBase : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the profile and connects; fails the test when either does not work.
    void ConnectWith(const std::string& profile);
    void Disconnect();
    std::vector<quilsim::JournalEntry> EntriesOf(const std::string& function) const;
    // The functions of the journal in call order, limited to those named.
    std::vector<std::string> CallsAmong(const std::vector<std::string>& functions) const;

    QTemporaryDir m_configDir;
    QTemporaryDir m_stateDir;
    QTemporaryDir m_logDir;
};

// One smart-phone modem; the NVRAM database is the built-in one plus a small test LID.
extern const char kNvramPhoneProfile[];
// The same phone whose active modem is a C2K modem.
extern const char kNvramC2kProfile[];
