/*
 * Puts the process-wide connection singletons into a known state around each test and gives tests
 * short ways to connect a simulated target. SetUp builds on the folders from CQuilTest and writes
 * their paths into the data model; Connect reads its settings back from that model, so a test that
 * wants others changes the model first. TearDown waits for pool work before it drops the
 * connection context and resets the target.
 */
#include "testsupport/CConnectedTest.h"

#include <QThreadPool>

#include "capability/CC2kCapability.h"
#include "capability/CGsmCapability.h"
#include "capability/CLteCapability.h"
#include "capability/CMmrfCapability.h"
#include "capability/CNrCapability.h"
#include "capability/CTdscdmaCapability.h"
#include "capability/CWcdmaCapability.h"
#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "connection/CModemDbCtrl.h"

void CConnectedTest::SetUp()
{
    CQuilTest::SetUp();
    // An ASSERT in the base leaves only the base's own SetUp, so its failure has to be looked up
    // here before the folders are used.
    if (HasFatalFailure())
        return;
    UseStateFolder();

    CConnectionDataModel* model = CConnectionDataModel::GetInstance();
    // This replaces the whole settings object, so it must come before the log paths are written
    // into it.
    model->SetConnectionSettings(ConnectionSettings{});
    model->SetConnectionState(0);
    // Nothing a test does may land in the shared default log root.
    ConnectionSettings& settings = model->GetConnectionSettings();
    settings.toolLogOption.toolLogStoredPath = LogDir();
    settings.targetLogOption.mdStoredFilePath = LogDir();
    settings.targetLogOption.apStoredFilePath = LogDir();
    CModemDbCtrl::ResetDbStatus();
    CConnectionCtrl::GetInstance()->SetPoolWaitTimeout(CConnectionCtrl::kDefaultPoolWaitTimeoutMs);
    ResetCapabilityCaches();
}

void CConnectedTest::TearDown()
{
    // Work a test started in the pool ends before its target goes away.
    QThreadPool::globalInstance()->waitForDone();
    quilsim::ClearFaults();
    *CConnectionCtrl::GetConnectionContextRef() = nullptr;
    ResetCapabilityCaches();
    CQuilTest::TearDown();
}

void CConnectedTest::Connect()
{
    ASSERT_EQ(CConnectionCtrl::GetInstance()->Connect(CConnectionDataModel::GetInstance()->GetConnectionSettings()), 0);
    ASSERT_NE(CConnectionCtrl::GetConnectionContext(), nullptr);
    // A failed assertion above returns before this, which leaves the journal of the failed attempt
    // readable.
    quilsim::ClearJournal();
}

void CConnectedTest::ConnectWith(const std::string& profile)
{
    quilsim::ClearFaults();  // a new target fails only where the test says so
    UseProfile(profile);
    if (HasFatalFailure())
        return;
    Connect();
}

void CConnectedTest::Disconnect()
{
    CConnectionCtrl::GetInstance()->Disconnect(CConnectionDataModel::GetInstance()->GetConnectionSettings());
}

void CConnectedTest::ResetCapabilityCaches()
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

std::unique_ptr<TIniFile> CConnectedTest::OpenIni(const QString& name, const QByteArray& text) const
{
    // Null and empty differ: QByteArray() only forms the path, QByteArray("") writes a file of
    // zero bytes.
    const QString path = text.isNull() ? TempPath(name) : WriteFile(name, text);
    return std::make_unique<TIniFile>(path.toStdWString().c_str());
}

std::unique_ptr<TIniFile> CConnectedTest::LoadIni(const QString& name, const QByteArray& text) const
{
    // OpenIni would take null as a request to leave the file alone, so null becomes a non-null
    // empty text.
    std::unique_ptr<TIniFile> file = OpenIni(name, text.isNull() ? QByteArray("") : text);
    // ASSERT needs a void function; with EXPECT the caller gets the object even when loading
    // failed.
    EXPECT_TRUE(file->LoadFile()) << name.toStdString();
    return file;
}
