#include "NvramTestSupport.h"

#include <algorithm>

#include <QCoreApplication>

#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "connection/CModemDbCtrl.h"

namespace {

class CQtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "quil_nvram_tests";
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

const char kNvramPhoneProfile[] = R"INI(
[Target]
Name = NVRAM test phone
Modems = 1

[Modem0]
ServiceType = 1
SoftwareVersion0 = TEST.SW.1

[NvramLid TEST_PAIR_LID]
Size = 8
Records = 3
Field = first, uint32, 0
Field = second, int16, 4
Field = spare, uint8, 6, 2
)INI";

const char kNvramC2kProfile[] = R"INI(
[Target]
Name = NVRAM test C2K phone
Modems = 1

[Modem0]
ServiceType = 3
SoftwareVersion0 = TEST.C2K.1

[NvramLid TEST_PAIR_LID]
Size = 8
Records = 3
Field = first, uint32, 0
Field = second, int16, 4
Field = spare, uint8, 6, 2
)INI";

void CNvramTestBase::SetUp()
{
    ASSERT_TRUE(m_configDir.isValid());
    ASSERT_TRUE(m_stateDir.isValid());
    ASSERT_TRUE(m_logDir.isValid());
    for (const char* name : {"QUIL_SIM_PROFILE", "QUIL_SIM_STATE", "QUIL_SIM_FAULTS"})
        qunsetenv(name);
    qputenv("QUIL_CONFIG_DIR", m_configDir.path().toUtf8());
    quilsim::Reset();
    quilsim::SetStateDir(m_stateDir.path().toStdString());

    CConnectionDataModel* model = CConnectionDataModel::GetInstance();
    model->SetConnectionSettings(ConnectionSettings{});
    model->SetConnectionState(0);
    ConnectionSettings& settings = model->GetConnectionSettings();
    settings.toolLogOption.toolLogStoredPath = m_logDir.path();
    settings.targetLogOption.mdStoredFilePath = m_logDir.path();
    settings.targetLogOption.apStoredFilePath = m_logDir.path();
    CModemDbCtrl::ResetDbStatus();
}

void CNvramTestBase::TearDown()
{
    quilsim::ClearFaults();
    quilsim::Reset();
    *CConnectionCtrl::GetConnectionContextRef() = nullptr;
    qunsetenv("QUIL_CONFIG_DIR");
}

void CNvramTestBase::ConnectWith(const std::string& profile)
{
    std::string error;
    ASSERT_TRUE(quilsim::LoadProfileText(profile, &error)) << error;
    quilsim::SetStateDir(m_stateDir.path().toStdString());
    const ConnectionSettings settings = CConnectionDataModel::GetInstance()->GetConnectionSettings();
    ASSERT_EQ(CConnectionCtrl::GetInstance()->Connect(settings), 0);
    ASSERT_NE(CConnectionCtrl::GetConnectionContext(), nullptr);
    quilsim::ClearJournal();
}

void CNvramTestBase::Disconnect()
{
    const ConnectionSettings settings = CConnectionDataModel::GetInstance()->GetConnectionSettings();
    CConnectionCtrl::GetInstance()->Disconnect(settings);
}

std::vector<quilsim::JournalEntry> CNvramTestBase::EntriesOf(const std::string& function) const
{
    std::vector<quilsim::JournalEntry> out;
    for (const quilsim::JournalEntry& entry : quilsim::Journal()) {
        if (entry.function == function)
            out.push_back(entry);
    }
    return out;
}

std::vector<std::string> CNvramTestBase::CallsAmong(const std::vector<std::string>& functions) const
{
    std::vector<std::string> out;
    for (const quilsim::JournalEntry& entry : quilsim::Journal()) {
        if (std::find(functions.begin(), functions.end(), entry.function) != functions.end())
            out.push_back(entry.function);
    }
    return out;
}
