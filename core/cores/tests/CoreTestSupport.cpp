#include "CoreTestSupport.h"

#include <cstdio>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThreadPool>

#include "capability/CC2kCapability.h"
#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "capability/CMmrfCapability.h"
#include "connection/CModemDbCtrl.h"
#include "QuilSimControl.h"

namespace {

// Signals from the pool reach the test thread only through an application's event dispatch.
class CQtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "quil_cores_tests";
        static char* argv[] = {name, nullptr};
        m_app = new QCoreApplication(argc, argv);
        // The cores and the connection layer log a great deal; tests read it through
        // CCoreLogCapture when they need it.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type >= QtWarningMsg && qEnvironmentVariableIsSet("QUIL_TEST_VERBOSE"))
                fprintf(stderr, "%s\n", qPrintable(text));
        });
    }
    void TearDown() override
    {
        QThreadPool::globalInstance()->waitForDone();
        delete m_app;
        m_app = nullptr;
    }

private:
    QCoreApplication* m_app = nullptr;
};

::testing::Environment* const g_qtEnvironment = ::testing::AddGlobalTestEnvironment(new CQtApplicationEnvironment);

std::mutex g_captureMutex;
QStringList g_captured;

}  // namespace

CCoreSignalRecorder::CCoreSignalRecorder(IRfCoreCalDataOperation* core)
{
    connect(core, &IRfCoreCalDataOperation::Signal_FinishItemCount, this,
            [this](int count, SEachItemOperationResult result) { progress.append({count, result}); });
    auto done = [this](const QString& name) {
        return [this, name](bool allSuccess, QVector<SEachItemOperationResult> itemResults) {
            doneSignals.append(name);
            isAllSuccess = allSuccess;
            results = itemResults;
        };
    };
    connect(core, &IRfCoreCalDataOperation::Signal_UploadFromFlashDone, this, done("upload"));
    connect(core, &IRfCoreCalDataOperation::Signal_DownloadToFlashDone, this, done("download"));
    connect(core, &IRfCoreCalDataOperation::Signal_SaveToFileDone, this, done("save"));
    connect(core, &IRfCoreCalDataOperation::Signal_LoadFromFileDone, this, done("load"));
}

bool CCoreSignalRecorder::WaitForDone(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (doneSignals.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return !doneSignals.isEmpty();
}

void CCoreSignalRecorder::Clear()
{
    progress.clear();
    doneSignals.clear();
    isAllSuccess = false;
    results.clear();
}

CCoreLogCapture::CCoreLogCapture()
{
    {
        std::lock_guard<std::mutex> lock(g_captureMutex);
        g_captured.clear();
    }
    m_previous = qInstallMessageHandler(&CCoreLogCapture::Handler);
}

CCoreLogCapture::~CCoreLogCapture()
{
    qInstallMessageHandler(m_previous);
}

void CCoreLogCapture::Handler(QtMsgType, const QMessageLogContext&, const QString& text)
{
    std::lock_guard<std::mutex> lock(g_captureMutex);
    g_captured.append(text);
}

QStringList CCoreLogCapture::Lines() const
{
    std::lock_guard<std::mutex> lock(g_captureMutex);
    return g_captured;
}

bool CCoreLogCapture::Has(const QString& line) const
{
    return Lines().contains(line);
}

void CCoreTargetTest::SetUp()
{
    ASSERT_TRUE(m_configDir.isValid());
    ASSERT_TRUE(m_stateDir.isValid());
    ASSERT_TRUE(m_logDir.isValid());
    qputenv("QUIL_CONFIG_DIR", m_configDir.path().toUtf8());
    quilsim::Reset();
    quilsim::SetStateDir(m_stateDir.path().toStdString());
    CConnectionDataModel* model = CConnectionDataModel::GetInstance();
    model->SetConnectionSettings(ConnectionSettings{});
    ConnectionSettings& settings = model->GetConnectionSettings();
    settings.toolLogOption.toolLogStoredPath = m_logDir.path();
    settings.targetLogOption.mdStoredFilePath = m_logDir.path();
    settings.targetLogOption.apStoredFilePath = m_logDir.path();
    CModemDbCtrl::ResetDbStatus();
}

void CCoreTargetTest::TearDown()
{
    QThreadPool::globalInstance()->waitForDone();
    quilsim::Reset();
    qunsetenv("QUIL_CONFIG_DIR");
}

void CCoreTargetTest::ConnectWithProfile(const std::string& profile)
{
    std::string error;
    ASSERT_TRUE(quilsim::LoadProfileText(profile, &error)) << error;
    quilsim::SetStateDir(m_stateDir.path().toStdString());
    ConnectionSettings options = CConnectionDataModel::GetInstance()->GetConnectionSettings();
    options.generalOption.platformType = 0;
    ASSERT_EQ(CConnectionCtrl::GetInstance()->Connect(options), 0);
    // The caches are process-wide: nothing learnt from an earlier test's target may leak in.
    CConnectionCtrl::ResetCapabilityCaches();
    CMmrfCapability::Reset();
    CC2kCapability::Reset();
}
