/*
 * Runs the capability tests against the simulated target. One QCoreApplication spans the whole
 * run, while SetUp and TearDown clear the simulator and the capability caches around each test. A
 * test calls Connect when its target should come up, and then counts what the code under test
 * asked for; the journal is emptied at the end of Connect so that the connect's own entries do not
 * count. CMessageCapture swaps the process-wide Qt message handler and gathers the texts in one
 * shared list.
 */
#include "CapabilityTestSupport.h"

#include <mutex>

#include <QCoreApplication>

#include "capability/CC2kCapability.h"
#include "connection/CConnectionCtrl.h"
#include "capability/CGsmCapability.h"
#include "capability/CLteCapability.h"
#include "capability/CMmrfCapability.h"
#include "capability/CNrCapability.h"
#include "capability/CTdscdmaCapability.h"
#include "capability/CWcdmaCapability.h"
#include "connection/ConnectionSettings.h"
#include "QuilSimControl.h"

namespace {

// Guards g_messages, since Qt calls the handler on whichever thread logs. The list stands outside
// the class because the handler is a plain function without an object.
std::mutex g_messageMutex;
QStringList g_messages;

// The connect reports its stages through signals from the target's threads.
class CApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // QCoreApplication keeps references to argc and argv, so they must outlive this function;
        // hence the statics.
        static int argc = 1;
        static char name[] = "quil_capability_tests";
        static char* argv[] = {name, nullptr};
        m_app = new QCoreApplication(argc, argv);
    }
    void TearDown() override
    {
        delete m_app;
        m_app = nullptr;
    }

private:
    QCoreApplication* m_app = nullptr;
};

::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new CApplicationEnvironment);

}  // namespace

void CCapabilityTestBase::SetUp()
{
    ASSERT_TRUE(m_configDir.isValid());
    ASSERT_TRUE(m_stateDir.isValid());
    ASSERT_TRUE(m_logDir.isValid());
    qputenv("QUIL_CONFIG_DIR", m_configDir.path().toUtf8());
    quilsim::Reset();
    quilsim::SetStateDir(m_stateDir.path().toStdString());
    ResetAllCaches();
}

void CCapabilityTestBase::TearDown()
{
    ResetAllCaches();
    quilsim::Reset();
    qunsetenv("QUIL_CONFIG_DIR");
}

void CCapabilityTestBase::Connect(const std::string& profile)
{
    if (!profile.empty()) {
        std::string error;
        // A failed assertion returns from Connect only; the calling test runs on unless it checks
        // for the failure itself.
        ASSERT_TRUE(quilsim::LoadProfileText(profile, &error)) << error;
    }
    ConnectionSettings settings;
    settings.toolLogOption.toolLogStoredPath = m_logDir.path();
    settings.targetLogOption.mdStoredFilePath = m_logDir.path();
    settings.targetLogOption.apStoredFilePath = m_logDir.path();
    // The connect logs its whole request; none of it matters here.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const int result = CConnectionCtrl::GetInstance()->Connect(settings);
    // Restored before the assertion, which returns on failure and would leave the process silent.
    qInstallMessageHandler(previous);
    ASSERT_EQ(result, 0);
    quilsim::ClearJournal();
}

void CCapabilityTestBase::ResetAllCaches()
{
    CGsmCapability::Reset();
    CWcdmaCapability::Reset();
    CMmrfCapability::Reset();
    CLteCapability::Reset();
    CNrCapability::Reset();
    CTdscdmaCapability::Reset();
    CC2kCapability::Reset();
}

int CCapabilityTestBase::Calls(const std::string& function)
{
    return quilsim::CallCount(function);
}

int CCapabilityTestBase::Probes(const std::string& function)
{
    // The whole detail text must match, so a longer name that starts with the same letters is not
    // counted.
    int count = 0;
    for (const quilsim::JournalEntry& entry : quilsim::Journal())
        if (entry.function == "QuilCore_IsFunctionSupported" && entry.detail == "name=" + function)
            ++count;
    return count;
}

CMessageCapture::CMessageCapture()
{
    {
        // Emptied before the handler goes in, so no early message is lost. Captures share the
        // list: a nested one also drops the lines of the outer one.
        std::lock_guard<std::mutex> lock(g_messageMutex);
        g_messages.clear();
    }
    m_previous = qInstallMessageHandler(&CMessageCapture::Handler);
}

CMessageCapture::~CMessageCapture()
{
    // Captures must end in reverse order of their making, as each puts back the handler it found.
    qInstallMessageHandler(m_previous);
}

QStringList CMessageCapture::Lines() const
{
    std::lock_guard<std::mutex> lock(g_messageMutex);
    return g_messages;
}

void CMessageCapture::Handler(QtMsgType, const QMessageLogContext&, const QString& text)
{
    std::lock_guard<std::mutex> lock(g_messageMutex);
    g_messages.append(text);
}
