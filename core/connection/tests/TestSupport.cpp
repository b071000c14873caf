#include "TestSupport.h"

#include <QCoreApplication>

#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "connection/CModemDbCtrl.h"
#include "QuilSimControl.h"

namespace {

std::mutex g_captureMutex;
QStringList g_captured;

// Signals that cross threads need an application object to be delivered.
class CQtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "quil_connection_tests";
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

::testing::Environment* const g_qtEnvironment = ::testing::AddGlobalTestEnvironment(new CQtApplicationEnvironment);

}  // namespace

const char kSmartPhoneProfile[] = R"INI(
[Target]
Name = Test smart phone
Kind = SmartPhone
ConnectModules = SP, FP
ConnectStages = 0: Open port, 3: Boot handshake, 7: Ready
Modems = 1

[Modem0]
ServiceType = 1
Images = 1
SoftwareVersion0 = TEST.SW.1
DatabaseVersion = TEST.DB.1

[Logging]
MdLoggerControllable = true
ApLoggerControllable = true
)INI";

CLogCapture::CLogCapture()
{
    {
        std::lock_guard<std::mutex> lock(g_captureMutex);
        g_captured.clear();
    }
    m_previous = qInstallMessageHandler(&CLogCapture::Handler);
}

CLogCapture::~CLogCapture()
{
    qInstallMessageHandler(m_previous);
}

void CLogCapture::Handler(QtMsgType, const QMessageLogContext&, const QString& text)
{
    std::lock_guard<std::mutex> lock(g_captureMutex);
    g_captured.append(text);
}

QStringList CLogCapture::Lines() const
{
    std::lock_guard<std::mutex> lock(g_captureMutex);
    return g_captured;
}

bool CLogCapture::Has(const QString& line) const
{
    return Lines().contains(line);
}

bool CLogCapture::HasContaining(const QString& fragment) const
{
    for (const QString& line : Lines())
        if (line.contains(fragment))
            return true;
    return false;
}

int CLogCapture::CountOf(const QString& line) const
{
    return Lines().count(line);
}

void CConnectionTestBase::SetUp()
{
    ASSERT_TRUE(m_configDir.isValid());
    ASSERT_TRUE(m_stateDir.isValid());
    ASSERT_TRUE(m_logDir.isValid());
    qputenv("QUIL_CONFIG_DIR", m_configDir.path().toUtf8());
    quilsim::Reset();
    quilsim::SetStateDir(m_stateDir.path().toStdString());

    CConnectionDataModel* model = CConnectionDataModel::GetInstance();
    model->SetConnectionSettings(ConnectionSettings{});
    model->SetConnectionState(0);
    // Nothing a test does may land in the shared default log root.
    ConnectionSettings& settings = model->GetConnectionSettings();
    settings.toolLogOption.toolLogStoredPath = m_logDir.path();
    settings.targetLogOption.mdStoredFilePath = m_logDir.path();
    settings.targetLogOption.apStoredFilePath = m_logDir.path();
    CModemDbCtrl::ResetDbStatus();
    CConnectionCtrl::GetInstance()->SetPoolWaitTimeout(CConnectionCtrl::kDefaultPoolWaitTimeoutMs);
}

void CConnectionTestBase::TearDown()
{
    quilsim::Reset();
    qunsetenv("QUIL_CONFIG_DIR");
}

void CConnectionTestBase::LoadProfile(const std::string& text)
{
    std::string error;
    ASSERT_TRUE(quilsim::LoadProfileText(text, &error)) << error;
}
