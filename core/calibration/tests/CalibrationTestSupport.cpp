/*
 * Gives the calibration tests a Qt application object, a capture of log lines and a clean
 * simulated target. The application object is registered as a global test environment, so it
 * exists before the first fixture is set up and goes after the last. Captured lines land in one
 * mutex-guarded list that all captures share. The fixture puts process-wide state (environment
 * variables, simulator, connection model, database status) back to a known start before each test;
 * Connect then loads a profile if one is given, connects and empties the call journal.
 */
#include "CalibrationTestSupport.h"

#include <mutex>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "connection/CModemDbCtrl.h"
#include "QuilSimControl.h"

namespace {

// The handler is a plain function without an object, so the list sits at file level; the mutex is
// needed because Qt calls the handler on whichever thread logs.
std::mutex g_captureMutex;
QStringList g_captured;

// Queued signals and QSignalSpy need an application object.
class CQtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // QCoreApplication keeps references to argc and argv for its whole life, so they must
        // outlive SetUp; static storage does that.
        static int argc = 1;
        static char name[] = "quil_calibration_tests";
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

CCalLogCapture::CCalLogCapture()
{
    {
        std::lock_guard<std::mutex> lock(g_captureMutex);
        // A capture made while another is alive also empties what the first one has gathered.
        g_captured.clear();
    }
    m_previous = qInstallMessageHandler(&CCalLogCapture::Handler);
}

CCalLogCapture::~CCalLogCapture()
{
    qInstallMessageHandler(m_previous);
}

void CCalLogCapture::Handler(QtMsgType, const QMessageLogContext&, const QString& text)
{
    std::lock_guard<std::mutex> lock(g_captureMutex);
    g_captured.append(text);
}

QStringList CCalLogCapture::Lines() const
{
    std::lock_guard<std::mutex> lock(g_captureMutex);
    return g_captured;
}

bool CCalLogCapture::Has(const QString& line) const
{
    return Lines().contains(line);
}

void CCalibrationTestBase::SetUp()
{
    // A fatal failure here makes the framework skip the test body, so no test runs without its
    // folders.
    ASSERT_TRUE(m_dir.isValid());
    ASSERT_TRUE(m_configDir.isValid());
    for (const char* name : {"QUIL_SIM_PROFILE", "QUIL_SIM_STATE", "QUIL_SIM_FAULTS"})
        qunsetenv(name);
    qputenv("QUIL_CONFIG_DIR", m_configDir.path().toUtf8());
    quilsim::Reset();

    CConnectionDataModel* model = CConnectionDataModel::GetInstance();
    // The model is a singleton and carries settings over from the previous test. Defaults go in
    // first; writing the folder paths below before this call would lose them.
    model->SetConnectionSettings(ConnectionSettings{});
    model->SetConnectionState(0);
    // Nothing a test does may land in the shared default log root.
    ConnectionSettings& settings = model->GetConnectionSettings();
    settings.toolLogOption.toolLogStoredPath = m_dir.path();
    settings.targetLogOption.mdStoredFilePath = m_dir.path();
    settings.targetLogOption.apStoredFilePath = m_dir.path();
    CModemDbCtrl::ResetDbStatus();
    // As a disconnect would: each test's target answers its capability questions afresh.
    CConnectionCtrl::ResetCapabilityCaches();
}

void CCalibrationTestBase::TearDown()
{
    for (const char* name : {"QUIL_SIM_PROFILE", "QUIL_SIM_STATE", "QUIL_SIM_FAULTS"})
        qunsetenv(name);
    quilsim::Reset();
    qunsetenv("QUIL_CONFIG_DIR");
}

void CCalibrationTestBase::LoadProfile(const std::string& profile)
{
    std::string error;
    ASSERT_TRUE(quilsim::LoadProfileText(profile, &error)) << error;
}

void CCalibrationTestBase::Connect(const std::string& profile)
{
    if (!profile.empty())
        LoadProfile(profile);
    ASSERT_EQ(CConnectionCtrl::GetInstance()->Connect(CConnectionDataModel::GetInstance()->GetConnectionSettings()), 0);
    // Questions asked before the connection must not answer for it.
    CConnectionCtrl::ResetCapabilityCaches();
    // Call counts checked by a test thus start after the connection has been made.
    quilsim::ClearJournal();
}

QString CCalibrationTestBase::TempPath(const QString& relativePath) const
{
    return relativePath.isEmpty() ? m_dir.path() : m_dir.path() + QLatin1Char('/') + relativePath;
}

QString CCalibrationTestBase::WriteFile(const QString& relativePath, const QByteArray& content)
{
    const QString path = TempPath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
    // The file closes as it goes out of scope, so its content is on disk when the caller uses the
    // path.
    return path;
}

QByteArray CCalibrationTestBase::ReadFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, just like one with no content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

SFileInfoFromUI CCalibrationTestBase::ExistingFiles()
{
    SFileInfoFromUI files;
    files.m_cfgFilePath = WriteFile(QStringLiteral("cal/flow.cfg"), "[tweaks]\niterative_calibration=1\n");
    files.m_iniFilePath = WriteFile(QStringLiteral("cal/flow.ini"), "[General]\n");
    files.m_resultFolderPath = TempPath(QStringLiteral("results"));
    files.m_resultFileName = QStringLiteral("SN0001");
    files.m_logFolderPath = m_dir.path();
    SMdDbFileInfoFromUI md;
    md.m_label = QStringLiteral("MD DB file(MD1)-Auto loading");
    files.m_mdDbFiles << md;
    return files;
}
