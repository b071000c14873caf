#pragma once
// Common ground of the capability tests: every test gets its own configuration and state
// folders, a fresh simulated target connected through the connection control, and empty
// capability caches.
#include <string>

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class CCapabilityTestBase : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the profile (empty: the built-in default), connects, and empties the journal.
    void Connect(const std::string& profile = std::string());
    static void ResetAllCaches();
    static int Calls(const std::string& function);
    // Support probes that asked for the named function.
    static int Probes(const std::string& function);

    QTemporaryDir m_configDir;
    QTemporaryDir m_stateDir;
    QTemporaryDir m_logDir;
};

// Collects Qt messages while alive.
class CMessageCapture {
public:
    CMessageCapture();
    ~CMessageCapture();
    CMessageCapture(const CMessageCapture&) = delete;
    CMessageCapture& operator=(const CMessageCapture&) = delete;
    QStringList Lines() const;

private:
    static void Handler(QtMsgType type, const QMessageLogContext& context, const QString& text);
    QtMessageHandler m_previous;
};
