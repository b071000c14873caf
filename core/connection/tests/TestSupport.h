#pragma once
// Shared pieces of the connection-layer tests: a message capture, and a fixture that gives
// every test its own configuration folder, log folder and fresh simulated target.
#include <mutex>
#include <string>

#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

// Collects the text of every Qt message while alive; restores the previous handler after.
class CLogCapture {
public:
    CLogCapture();
    ~CLogCapture();
    CLogCapture(const CLogCapture&) = delete;
    CLogCapture& operator=(const CLogCapture&) = delete;

    QStringList Lines() const;
    bool Has(const QString& line) const;                  // an exact line
    bool HasContaining(const QString& fragment) const;    // a line holding the fragment
    int CountOf(const QString& line) const;

private:
    static void Handler(QtMsgType type, const QMessageLogContext& context, const QString& text);

    QtMessageHandler m_previous;
};

class CConnectionTestBase : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads a target profile into the simulator; fails the test on a bad profile.
    void LoadProfile(const std::string& text);
    QString ConfigDir() const { return m_configDir.path(); }
    QString LogDir() const { return m_logDir.path(); }

    QTemporaryDir m_configDir;
    QTemporaryDir m_stateDir;
    QTemporaryDir m_logDir;
};

// Profiles used by several tests.
extern const char kSmartPhoneProfile[];
