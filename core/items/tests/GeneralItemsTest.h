#pragma once
// Common ground of the general-item and MEID tests: every test gets its own configuration,
// state and log folders, a fresh simulated target with the test's profile, a live connection
// through the connection control (where the items find their context), clean capability caches,
// calibration-data files in its own folder, and a capture of the debug log.
#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "capability/CC2kCapability.h"
#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "capability/CGsmCapability.h"
#include "capability/CLteCapability.h"
#include "capability/CMmrfCapability.h"
#include "connection/CModemDbCtrl.h"
#include "capability/CNrCapability.h"
#include "capability/CTdscdmaCapability.h"
#include "capability/CWcdmaCapability.h"
#include "QuilCore.h"
#include "QuilSimControl.h"
#include "common/TIniFile.h"

namespace general_items_test {

// A smart phone with one LTE-capable modem, the built-in NVRAM database and no multi-RAT extras.
inline constexpr const char kPhoneProfile[] = R"INI(
[Target]
Name = General items test phone
Modems = 1

[Modem0]
ServiceType = 1
Rats = GSM, WCDMA, LTE
SoftwareVersion0 = TEST.SW.1
)INI";

// A phone whose only modem is a C2K modem.
inline constexpr const char kC2kProfile[] = R"INI(
[Target]
Name = General items test C2K phone
Modems = 1

[Modem0]
ServiceType = 3
SoftwareVersion0 = TEST.C2K.1
)INI";

// Collects the text of every Qt message while alive.
class CDebugLogCapture {
public:
    CDebugLogCapture() { m_previous = qInstallMessageHandler(&CDebugLogCapture::Handler); }
    ~CDebugLogCapture() { qInstallMessageHandler(m_previous); }
    CDebugLogCapture(const CDebugLogCapture&) = delete;
    CDebugLogCapture& operator=(const CDebugLogCapture&) = delete;

    static QStringList Lines()
    {
        std::lock_guard<std::mutex> lock(Mutex());
        return Captured();
    }
    static bool Has(const QString& line) { return Lines().contains(line); }

private:
    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static QStringList& Captured()
    {
        static QStringList lines;
        return lines;
    }
    static void Handler(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        std::lock_guard<std::mutex> lock(Mutex());
        Captured().append(text);
    }

    QtMessageHandler m_previous = nullptr;
};

class CGeneralItemsTestBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Connection work may deliver signals across threads; a test binary of several suites
        // needs exactly one application object, whoever creates it first.
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "quil_items_tests";
            static char* argv[] = {name, nullptr};
            static QCoreApplication* app = new QCoreApplication(argc, argv);
            (void)app;
        }
        ASSERT_TRUE(m_configDir.isValid());
        ASSERT_TRUE(m_stateDir.isValid());
        ASSERT_TRUE(m_fileDir.isValid());
        for (const char* name : {"QUIL_SIM_PROFILE", "QUIL_SIM_STATE", "QUIL_SIM_FAULTS"})
            qunsetenv(name);
        qputenv("QUIL_CONFIG_DIR", m_configDir.path().toUtf8());
        quilsim::Reset();
        quilsim::SetStateDir(m_stateDir.path().toStdString());
        CConnectionDataModel* model = CConnectionDataModel::GetInstance();
        model->SetConnectionSettings(ConnectionSettings{});
        model->SetConnectionState(0);
        ConnectionSettings& settings = model->GetConnectionSettings();
        settings.toolLogOption.toolLogStoredPath = m_fileDir.path();
        settings.targetLogOption.mdStoredFilePath = m_fileDir.path();
        settings.targetLogOption.apStoredFilePath = m_fileDir.path();
        CModemDbCtrl::ResetDbStatus();
        ResetAllCapabilities();
    }

    void TearDown() override
    {
        quilsim::ClearFaults();
        quilsim::Reset();
        *CConnectionCtrl::GetConnectionContextRef() = nullptr;
        ResetAllCapabilities();
        qunsetenv("QUIL_CONFIG_DIR");
    }

    // Every cache, also those the disconnect keeps: each test and profile asks the target anew.
    static void ResetAllCapabilities()
    {
        CConnectionCtrl::ResetCapabilityCaches();
        CGsmCapability::Reset();
        CWcdmaCapability::Reset();
        CMmrfCapability::Reset();
        CLteCapability::Reset();
        CTdscdmaCapability::Reset();
        CNrCapability::Reset();
        CC2kCapability::Reset();
    }

    // Loads the profile, connects through the connection control and empties the journal.
    void ConnectWith(const std::string& profile)
    {
        std::string error;
        quilsim::ClearFaults();  // a new target fails only where the test says so
        ASSERT_TRUE(quilsim::LoadProfileText(profile, &error)) << error;
        quilsim::SetStateDir(m_stateDir.path().toStdString());
        ResetAllCapabilities();
        const ConnectionSettings settings = CConnectionDataModel::GetInstance()->GetConnectionSettings();
        ASSERT_EQ(CConnectionCtrl::GetInstance()->Connect(settings), 0);
        ASSERT_NE(CConnectionCtrl::GetConnectionContext(), nullptr);
        quilsim::ClearJournal();
    }

    // The same, on a target that remembers nothing yet (a state folder of its own).
    void ConnectFresh(const std::string& profile)
    {
        const QString folder = m_stateDir.path() + QStringLiteral("/fresh%1").arg(++m_freshStates);
        std::string error;
        quilsim::ClearFaults();  // a new target fails only where the test says so
        ASSERT_TRUE(quilsim::LoadProfileText(profile, &error)) << error;
        quilsim::SetStateDir(folder.toStdString());
        ResetAllCapabilities();
        const ConnectionSettings settings = CConnectionDataModel::GetInstance()->GetConnectionSettings();
        ASSERT_EQ(CConnectionCtrl::GetInstance()->Connect(settings), 0);
        quilsim::ClearJournal();
    }

    void InjectFaults(const std::string& faults)
    {
        std::string error;
        ASSERT_TRUE(quilsim::SetFaults(faults, &error)) << error;
    }

    // A calibration-data file in the test's folder, holding text (which may be empty).
    std::unique_ptr<TIniFile> OpenIni(const QString& name, const QByteArray& text = QByteArray())
    {
        const QString path = m_fileDir.path() + QStringLiteral("/") + name;
        if (!text.isNull()) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text);
        }
        return std::make_unique<TIniFile>(path.toStdWString().c_str());
    }

    static std::vector<quilsim::JournalEntry> EntriesOf(const std::string& function)
    {
        std::vector<quilsim::JournalEntry> out;
        for (const quilsim::JournalEntry& entry : quilsim::Journal())
            if (entry.function == function)
                out.push_back(entry);
        return out;
    }

    static QString ErrorText(int result) { return QString::fromLocal8Bit(QuilCore_GetErrorText(result)); }

    QTemporaryDir m_configDir;
    QTemporaryDir m_stateDir;
    QTemporaryDir m_fileDir;
    int m_freshStates = 0;
};

}  // namespace general_items_test
