#pragma once
// Shared pieces of the core tests: a recorder of a core's signals that lives on the test
// thread (the signals arrive queued from the pool, as they do in the programs), a log capture,
// and a fixture that gives each test a fresh simulated target connected with its own profile.
#include <mutex>
#include <string>

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

#include <gtest/gtest.h>

#include "cores/IRfCoreCalDataOperation.h"

class CCoreSignalRecorder : public QObject {
public:
    explicit CCoreSignalRecorder(IRfCoreCalDataOperation* core);

    // Processes events until a done signal arrived; false after timeoutMs without one.
    bool WaitForDone(int timeoutMs = 10000);
    void Clear();

    struct SProgress {
        int count;
        SEachItemOperationResult result;
    };
    QVector<SProgress> progress;
    QStringList doneSignals;  // names of the done signals received, in order
    bool isAllSuccess = false;
    QVector<SEachItemOperationResult> results;
};

// Collects the text of every Qt message while alive.
class CCoreLogCapture {
public:
    CCoreLogCapture();
    ~CCoreLogCapture();
    CCoreLogCapture(const CCoreLogCapture&) = delete;
    CCoreLogCapture& operator=(const CCoreLogCapture&) = delete;
    QStringList Lines() const;
    bool Has(const QString& line) const;

private:
    static void Handler(QtMsgType type, const QMessageLogContext& context, const QString& text);
    QtMessageHandler m_previous;
};

class CCoreTargetTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Loads the profile text into the simulator and connects the target; fails the test when
    // either goes wrong.
    void ConnectWithProfile(const std::string& profile);

    QTemporaryDir m_configDir;
    QTemporaryDir m_stateDir;
    QTemporaryDir m_logDir;
};
