#include "CWorkbenchTest.h"

#include "connection/CModemDbCtrl.h"

const char CWorkbenchTest::kDefaultLikeProfile[] = "[Target]\nName = Workbench test phone\n";

void CWorkbenchTest::TearDown()
{
    m_core.reset();
    CConnectedTest::TearDown();
}

int CWorkbenchTest::ConnectAndLoad(const std::string& profile)
{
    ConnectWith(profile);
    LoadDatabaseAgain();
    quilsim::ClearJournal();
    return m_dbStatus;
}

int CWorkbenchTest::LoadDatabaseAgain()
{
    CModemDbCtrl dbCtrl;
    wchar_t path[CModemDbCtrl::kPathCapacity] = {};
    if (dbCtrl.GetDbFileFromTarget(path) != 0 || !dbCtrl.LoadDbFromFile(path))
        return 0;
    m_dbStatus = dbCtrl.GetActiveMdDbStatus();
    return m_dbStatus;
}

NvramWorkbenchCore& CWorkbenchTest::Core()
{
    if (!m_core) {
        m_core = std::make_unique<NvramWorkbenchCore>();
        QObject::connect(m_core.get(), &NvramWorkbenchCore::Signal_StatusText,
                         [this](const QString& text) { m_status << text; });
        EXPECT_TRUE(m_core->OpenNvramDb(m_dbStatus));
        EXPECT_NE(m_core->InitLidTree(), nullptr);
    }
    return *m_core;
}

void CWorkbenchTest::MarkAndReadAll()
{
    for (NvramTreeCategory* category : *Core().LidTree()) {
        for (NvramTreeLid* lid : category->m_lids) {
            Core().InitLid(lid);
            for (int i = 0; i < static_cast<int>(lid->m_records.size()); ++i)
                Core().SetRecordMark(lid, i, true);
        }
    }
    ASSERT_TRUE(Core().ReadAllLidRecords(true));
}

NvramTreeLid* CWorkbenchTest::Lid(const char* name)
{
    NvramTreeLid* lid = Core().FindLid(QString::fromLatin1(name));
    if (lid)
        Core().InitLid(lid);
    return lid;
}

QStringList CWorkbenchTest::Values(const char* lidName, int recIndex)
{
    QStringList out;
    NvramTreeLid* lid = Lid(lidName);
    if (lid == nullptr)
        return out;
    QList<NvramFieldDesc*> fields;
    Core().CollectFields(&fields, lid, recIndex, true, nullptr, nullptr, QString());
    for (const NvramFieldDesc* field : fields)
        out << field->m_name + QLatin1Char('=') + field->m_value;
    qDeleteAll(fields);
    return out;
}

QStringList CWorkbenchTest::TakeStatus()
{
    QStringList out;
    out.swap(m_status);
    return out;
}
