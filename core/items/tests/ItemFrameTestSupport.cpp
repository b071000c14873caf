#include "ItemFrameTestSupport.h"

#include <QCoreApplication>

#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "connection/CModemDbCtrl.h"

namespace {

// Cross-thread signals need an application object. Other test files of this program may need
// one too: whoever comes first creates it, nobody creates a second.
class CItemFrameQtEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (QCoreApplication::instance() != nullptr)
            return;
        static int argc = 1;
        static char name[] = "quil_items_tests";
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

::testing::Environment* const g_itemFrameQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new CItemFrameQtEnvironment);

}  // namespace

const char kItemFramePhoneProfile[] = R"INI(
[Target]
Name = Item frame test phone
Modems = 1

[Modem0]
ServiceType = 1
SoftwareVersion0 = TEST.SW.1

[NvramLid TEST_ITEM_LID]
Size = 8
Field = gain, uint32, 0
Field = offset, int16, 4
Field = spare, uint8, 6, 2
)INI";

void CItemFrameTestBase::SetUp()
{
    ASSERT_TRUE(m_configDir.isValid());
    ASSERT_TRUE(m_stateDir.isValid());
    ASSERT_TRUE(m_logDir.isValid());
    ASSERT_TRUE(m_fileDir.isValid());
    for (const char* name : {"QUIL_SIM_PROFILE", "QUIL_SIM_STATE", "QUIL_SIM_FAULTS"})
        qunsetenv(name);
    qputenv("QUIL_CONFIG_DIR", m_configDir.path().toUtf8());
    quilsim::Reset();
    quilsim::SetStateDir(m_stateDir.path().toStdString());
    CConnectionCtrl::ResetCapabilityCaches();

    CConnectionDataModel* model = CConnectionDataModel::GetInstance();
    model->SetConnectionSettings(ConnectionSettings{});
    model->SetConnectionState(0);
    ConnectionSettings& settings = model->GetConnectionSettings();
    settings.toolLogOption.toolLogStoredPath = m_logDir.path();
    settings.targetLogOption.mdStoredFilePath = m_logDir.path();
    settings.targetLogOption.apStoredFilePath = m_logDir.path();
    CModemDbCtrl::ResetDbStatus();
}

void CItemFrameTestBase::TearDown()
{
    quilsim::ClearFaults();
    quilsim::Reset();
    CConnectionCtrl::ResetCapabilityCaches();
    *CConnectionCtrl::GetConnectionContextRef() = nullptr;
    qunsetenv("QUIL_CONFIG_DIR");
}

void CItemFrameTestBase::ConnectWith(const std::string& profile)
{
    std::string error;
    ASSERT_TRUE(quilsim::LoadProfileText(profile, &error)) << error;
    quilsim::SetStateDir(m_stateDir.path().toStdString());
    const ConnectionSettings settings = CConnectionDataModel::GetInstance()->GetConnectionSettings();
    ASSERT_EQ(CConnectionCtrl::GetInstance()->Connect(settings), 0);
    ASSERT_NE(CConnectionCtrl::GetConnectionContext(), nullptr);
    quilsim::ClearJournal();
}

std::vector<quilsim::JournalEntry> CItemFrameTestBase::EntriesOf(const std::string& function) const
{
    std::vector<quilsim::JournalEntry> out;
    for (const quilsim::JournalEntry& entry : quilsim::Journal()) {
        if (entry.function == function)
            out.push_back(entry);
    }
    return out;
}

int CItemFrameTestBase::CountOf(const std::string& function) const
{
    return quilsim::CallCount(function);
}

QString CItemFrameTestBase::TempFile(const QString& name) const
{
    return m_fileDir.filePath(name);
}
