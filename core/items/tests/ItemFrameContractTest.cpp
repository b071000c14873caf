// The result contract of the item frame, shown with one small item of each family: the
// data-valid rule, the file codes, the NVRAM failure codes with their messages, the integrity
// recording around L1 writes, record buffers kept for the item's lifetime, and exceptions that
// are left to the driving core.
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

#include <QFile>

#include "nvram/CCalDataIntegritySentry.h"
#include "items/common/CCalItemConventions.h"
#include "items/common/CNvramLidBuffer.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/common/ICalItemByL1Operation.h"
#include "items/common/ICalItemByNvramOperation.h"
#include "ItemFrameProfile.h"
#include "testsupport/CConnectedTest.h"
#include "QuilCoreNvram.h"
#include "common/TIniFile.h"

namespace {

constexpr char kSection[] = "Test Item";
constexpr char kLid[] = "TEST_ITEM_LID";

// An NVRAM item over one record with two named fields, following the standard sequences.
class CTestNvramItem : public ICalItemByNvramOperation {
public:
    int DecomposeData() override
    {
        if (m_throwInDecompose)
            throw std::runtime_error("decompose blew up");
        if (const int result = m_record.Read("gain", &m_gain))
            return result;
        return m_record.Read("offset", &m_offset);
    }
    int ComposeData() override
    {
        if (const int result = m_record.Write("gain", m_gain))
            return result;
        return m_record.Write("offset", m_offset);
    }
    int InitLidBuffer() override { return m_record.Init(); }
    int UploadFromFlash() override { return StandardNvramUpload({&m_record}, EMessageForm::BareText); }
    int DownloadToFlash() override { return StandardNvramDownload({&m_record}, EMessageForm::ResultPrefixed); }
    int ReadFromFile(TIniFile* file) override
    {
        if (const int code = BeginRead(file, kSection))
            return code;
        m_gain = static_cast<std::uint32_t>(file->ReadInteger(kSection, "Gain", 0));
        m_offset = static_cast<std::int16_t>(file->ReadInteger(kSection, "Offset", 0));
        m_isDataValid = true;
        return EQuilAppStatusCode_Success;
    }
    int WriteToFile(TIniFile* file) override
    {
        if (const int code = BeginWrite(file))
            return code;
        file->WriteInteger(kSection, "Gain", static_cast<int>(m_gain));
        file->WriteInteger(kSection, "Offset", m_offset);
        return EQuilAppStatusCode_Success;
    }
    bool IsAnyTestSectionExist(TIniFile* file) { return HasSection(file, kSection); }

    using IGeneralOperation::m_isDataValid;
    CNvramLidBuffer m_record{kLid};
    std::uint32_t m_gain = 0;
    std::int16_t m_offset = 0;
    bool m_throwInDecompose = false;
};

// An L1 item whose "get" and "set" commands are plain record transfers of the same LID.
class CTestL1Item : public ICalItemByL1Operation {
public:
    int UploadFromFlash() override
    {
        BeginUpload();
        QUIL_NVRAM_READ_REQ request{};
        std::strcpy(request.lid, kLid);
        request.recordIndex = 1;
        QUIL_NVRAM_READ_CNF reply{};
        reply.bufferSize = sizeof(m_data);
        const int result = QuilCore_NVRAM_Read_r(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, &request,
                                                 &reply, m_data);
        if (result != 0)
            return FailCommand(result);
        m_isDataValid = true;
        return EQuilAppStatusCode_Success;
    }
    int DownloadToFlash() override
    {
        if (const int code = BeginDownload())
            return code;
        CCalDataIntegritySentry sentry;
        QUIL_NVRAM_WRITE_REQ request{};
        std::strcpy(request.lid, kLid);
        request.recordIndex = 1;
        request.recordSize = sizeof(m_data);
        const int result = QuilCore_NVRAM_Write_r(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, &request,
                                                  m_data);
        return result != 0 ? FailCommand(result) : EQuilAppStatusCode_Success;
    }
    int ReadFromFile(TIniFile* file) override { return CheckFile(file); }
    int WriteToFile(TIniFile* file) override { return CheckFile(file); }

    std::uint8_t m_data[8] = {};
};

// The frame's first steps, callable from a test.
class CStepItem : public ICalItemByL1Operation {
public:
    int UploadFromFlash() override { return EQuilAppStatusCode_Success; }
    int DownloadToFlash() override { return EQuilAppStatusCode_Success; }
    int ReadFromFile(TIniFile*) override { return EQuilAppStatusCode_Success; }
    int WriteToFile(TIniFile*) override { return EQuilAppStatusCode_Success; }

    using IGeneralOperation::BeginDownload;
    using IGeneralOperation::BeginRead;
    using IGeneralOperation::BeginUpload;
    using IGeneralOperation::BeginWrite;
    using IGeneralOperation::CheckFile;
    using IGeneralOperation::m_isDataValid;
    using IGeneralOperation::m_message;
};

class ItemFrameContractTest : public CConnectedTest {
protected:
    void SetUp() override
    {
        CConnectedTest::SetUp();
        ConnectWith(kItemFramePhoneProfile);
    }

    // Writes gain and offset to the target through a fresh item.
    void SeedTarget(std::uint32_t gain, std::int16_t offset)
    {
        CTestNvramItem item;
        item.m_gain = gain;
        item.m_offset = offset;
        item.m_isDataValid = true;
        ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();
    }

    int TargetCalls() const
    {
        int calls = 0;
        for (const auto& entry : quilsim::Journal()) {
            if (entry.function != "QuilCore_GetErrorText")
                ++calls;
        }
        return calls;
    }
};

TEST_F(ItemFrameContractTest, DownloadWithoutValidDataSendsNothing)
{
    CTestNvramItem nvramItem;
    CTestL1Item l1Item;
    EXPECT_EQ(nvramItem.DownloadToFlash(), 2);
    EXPECT_EQ(nvramItem.GetMessage(), QLatin1String(CCalItemConventions::kDataNotValidMessage));
    EXPECT_EQ(l1Item.DownloadToFlash(), 2);
    EXPECT_EQ(l1Item.GetMessage(), QLatin1String(CCalItemConventions::kDataNotValidMessage));
    EXPECT_EQ(TargetCalls(), 0);
}

TEST_F(ItemFrameContractTest, FileToTargetToFileRoundTrip)
{
    auto input = LoadIni("in.ini", "[Test Item]\nGain = 305419896\nOffset = -1234\n");
    CTestNvramItem writer;
    ASSERT_TRUE(writer.IsAnyTestSectionExist(input.get()));
    ASSERT_EQ(writer.ReadFromFile(input.get()), 0);
    ASSERT_EQ(writer.DownloadToFlash(), 0) << writer.GetMessage().toStdString();
    EXPECT_TRUE(writer.GetMessage().isEmpty());

    CTestNvramItem reader;
    ASSERT_EQ(reader.UploadFromFlash(), 0) << reader.GetMessage().toStdString();
    EXPECT_TRUE(reader.m_isDataValid);
    EXPECT_EQ(reader.m_gain, 305419896u);
    EXPECT_EQ(reader.m_offset, -1234);
    auto output = LoadIni("out.ini", QByteArray());
    ASSERT_EQ(reader.WriteToFile(output.get()), 0);
    EXPECT_EQ(output->ReadInteger(kSection, "Gain", 0), 305419896);
    EXPECT_EQ(output->ReadInteger(kSection, "Offset", 0), -1234);
}

TEST_F(ItemFrameContractTest, FileCodesAndTheValidFlag)
{
    SeedTarget(7, 7);
    CTestNvramItem item;
    ASSERT_EQ(item.UploadFromFlash(), 0);
    ASSERT_TRUE(item.m_isDataValid);

    auto other = LoadIni("other.ini", "[Something Else]\nKey = 1\n");
    EXPECT_FALSE(item.IsAnyTestSectionExist(other.get()));
    EXPECT_EQ(item.ReadFromFile(other.get()), 51);
    EXPECT_FALSE(item.m_isDataValid);  // the earlier upload no longer counts
    quilsim::ClearJournal();
    EXPECT_EQ(item.DownloadToFlash(), 2);
    EXPECT_EQ(TargetCalls(), 0);

    EXPECT_FALSE(item.IsAnyTestSectionExist(nullptr));
    EXPECT_EQ(item.ReadFromFile(nullptr), 50);
    EXPECT_EQ(item.WriteToFile(nullptr), 50);
    // Writing never consults the flag: an item without data writes what it holds.
    CTestNvramItem empty;
    auto output = LoadIni("empty.ini", QByteArray());
    EXPECT_EQ(empty.WriteToFile(output.get()), 0);
    EXPECT_EQ(output->ReadInteger(kSection, "Gain", -1), 0);
}

// The first steps an item's operations call: the code each gives and what each clears. Every
// case starts from an earlier message and valid data (but the last download case).
TEST_F(ItemFrameContractTest, FirstStepsGiveTheirCodesAndClearWhatTheySay)
{
    auto file = LoadIni("steps.ini", "[Test Item]\nGain = 1\n");
    TIniFile* const none = nullptr;
    TIniFile* const in = file.get();
    const QString earlier = QString::fromUtf8("earlier");
    const QString notValid = QLatin1String(CCalItemConventions::kDataNotValidMessage);
    struct SStepCase {
        const char* name;
        std::function<int(CStepItem&)> step;
        bool validBefore;
        int code;
        QString message;
        bool validAfter;
    };
    const char* const missing = "Missing";
    const SStepCase cases[] = {
        {"read, no file", [&](CStepItem& i) { return i.BeginRead(none, kSection); }, true, 50, QString(), false},
        {"read, no section", [&](CStepItem& i) { return i.BeginRead(in, missing); }, true, 51, QString(), false},
        {"read", [&](CStepItem& i) { return i.BeginRead(in, kSection); }, true, 0, QString(), false},
        {"read, any section", [&](CStepItem& i) { return i.BeginRead(in); }, true, 0, QString(), false},
        {"write, no file", [&](CStepItem& i) { return i.BeginWrite(none); }, true, 50, QString(), true},
        {"write", [&](CStepItem& i) { return i.BeginWrite(in); }, true, 0, QString(), true},
        {"upload", [](CStepItem& i) { i.BeginUpload(); return 0; }, true, 0, QString(), false},
        {"download", [](CStepItem& i) { return i.BeginDownload(); }, true, 0, QString(), true},
        {"download, data not valid", [](CStepItem& i) { return i.BeginDownload(); }, false, 2, notValid, false},
        {"check, no file", [&](CStepItem& i) { return i.CheckFile(none); }, true, 50, earlier, true},
        {"check, no section", [&](CStepItem& i) { return i.CheckFile(in, missing); }, true, 51, earlier, true},
        {"check", [&](CStepItem& i) { return i.CheckFile(in, kSection); }, true, 0, earlier, true},
    };
    for (const SStepCase& c : cases) {
        CStepItem item;
        item.m_message = earlier;
        item.m_isDataValid = c.validBefore;
        EXPECT_EQ(c.step(item), c.code) << c.name;
        EXPECT_EQ(item.GetMessage(), c.message) << c.name;
        EXPECT_EQ(item.IsDataValid(), c.validAfter) << c.name;
    }
    EXPECT_TRUE(IGeneralOperation::HasSection(file.get(), kSection));
    EXPECT_FALSE(IGeneralOperation::HasSection(file.get(), "Missing"));
    EXPECT_FALSE(IGeneralOperation::HasSection(nullptr, kSection));
    EXPECT_EQ(TargetCalls(), 0);
}

struct SFailureCase {
    const char* name;
    const char* fault;
    bool download;
    int code;
    int result;     // the device result whose text the message carries
    bool prefixed;  // "QUIL_RESULT = " before the text
};

void PrintTo(const SFailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class ItemFrameFailureTest : public ItemFrameContractTest, public ::testing::WithParamInterface<SFailureCase> {};

TEST_P(ItemFrameFailureTest, TurnsDeviceResultsIntoCodesAndMessages)
{
    const SFailureCase& c = GetParam();
    SeedTarget(11, 22);
    CTestNvramItem item;
    item.m_isDataValid = c.download;
    item.m_gain = 99;
    std::string error;
    ASSERT_TRUE(quilsim::SetFaults(c.fault, &error)) << error;
    EXPECT_EQ(c.download ? item.DownloadToFlash() : item.UploadFromFlash(), c.code);
    const QString text = CQuilDeviceCall::ErrorText(c.result);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_EQ(item.GetMessage(), c.prefixed ? QString::fromUtf8("QUIL_RESULT = ") + text : text);
    if (!c.download) {
        EXPECT_FALSE(item.m_isDataValid);
    }
    quilsim::ClearFaults();

    // What the target holds is what was seeded: a failed download wrote nothing.
    CTestNvramItem check;
    ASSERT_EQ(check.UploadFromFlash(), 0);
    EXPECT_EQ(check.m_gain, 11u);
}

std::vector<ItemFrameFailureTest::ParamType> StepsOfItemFrameFailureTest()
{
    return {
        SFailureCase{"UploadSizeQuery", "QuilCore_NVRAM_GetRecLen=10", false, 100, 10, false},
        SFailureCase{"UploadRecordRead", "QuilCore_NVRAM_Read_r=5", false, 3, 5, false},
        SFailureCase{"UploadDecompose", "QuilCore_NVRAM_ReadField=2@2", false, 101, 2, false},
        SFailureCase{"DownloadSizeQuery", "QuilCore_NVRAM_GetRecLen=11", true, 100, 11, true},
        SFailureCase{"DownloadCompose", "QuilCore_NVRAM_WriteField=2", true, 102, 2, true},
        SFailureCase{"DownloadRecordWrite", "QuilCore_NVRAM_Write_r=5", true, 3, 5, true}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ItemFrameFailureTest,
    ::testing::ValuesIn(StepsOfItemFrameFailureTest()),
    [](const ::testing::TestParamInfo<SFailureCase>& info) { return info.param.name; });

TEST_F(ItemFrameContractTest, RecordBufferIsAllocatedOnceAndKept)
{
    SeedTarget(1, 2);
    CTestNvramItem item;
    quilsim::ClearJournal();
    ASSERT_EQ(item.UploadFromFlash(), 0);
    const std::uint8_t* buffer = item.m_record.Data();
    ASSERT_EQ(item.UploadFromFlash(), 0);
    ASSERT_EQ(item.DownloadToFlash(), 0);
    EXPECT_EQ(CountOf("QuilCore_NVRAM_GetRecLen"), 1);
    EXPECT_EQ(item.m_record.Data(), buffer);
    EXPECT_EQ(item.m_record.Size(), 8);
}

TEST_F(ItemFrameContractTest, ExceptionInsideAnItemReachesItsCaller)
{
    SeedTarget(1, 2);
    CTestNvramItem item;
    item.m_throwInDecompose = true;
    // The frame does not swallow it: the core that drives the item turns it into a failure.
    EXPECT_THROW(item.UploadFromFlash(), std::runtime_error);
    EXPECT_FALSE(item.m_isDataValid);
}

TEST_F(ItemFrameContractTest, L1ItemWritesInsideTheIntegrityRecording)
{
    CTestL1Item item;
    ASSERT_EQ(item.UploadFromFlash(), 0);
    quilsim::ClearJournal();
    item.m_data[0] = 0x42;
    ASSERT_EQ(item.DownloadToFlash(), 0);
    std::vector<std::string> order;
    for (const auto& entry : quilsim::Journal()) {
        if (entry.function != "QuilCore_IsFunctionSupported")
            order.push_back(entry.function);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"QUIL_MISC_CalDataIntegrity_StartRec_Ex_r", "QuilCore_NVRAM_Write_r",
                                               "QUIL_MISC_CalDataIntegrity_StopRec_Ex_r"}));

    std::string error;
    ASSERT_TRUE(quilsim::SetFaults("QuilCore_NVRAM_Read_r=5", &error)) << error;
    EXPECT_EQ(item.UploadFromFlash(), 3);
    EXPECT_EQ(item.GetMessage(), QString::fromUtf8("QUIL_RESULT = ") + CQuilDeviceCall::ErrorText(5));
    EXPECT_EQ(item.DownloadToFlash(), 2);  // the failed upload left no valid data
}

TEST_F(ItemFrameContractTest, RecordBufferRefusesValuesWiderThanTheirField)
{
    CNvramLidBuffer record(kLid);
    std::int16_t value = 0;
    EXPECT_EQ(record.Read("offset", &value), QUIL_CORE_INVALID_ARGUMENT);  // no buffer yet
    ASSERT_EQ(record.Init(), 0);
    ASSERT_EQ(record.Write("offset", std::int16_t(-2)), 0);
    const std::vector<std::uint8_t> before(record.Data(), record.Data() + record.Size());
    EXPECT_EQ(record.Write("offset", std::int64_t(1)), QUIL_CORE_INVALID_ARGUMENT);
    EXPECT_EQ(record.Write("no_such_field", std::uint8_t(1)), QUIL_CORE_NOT_FOUND);
    EXPECT_EQ(std::vector<std::uint8_t>(record.Data(), record.Data() + record.Size()), before);
    // A narrower value is widened with its sign; a wider destination reads it back the same.
    ASSERT_EQ(record.Write("offset", std::int8_t(-3)), 0);
    std::int32_t wide = 0;
    ASSERT_EQ(record.Read("offset", &wide), 0);
    EXPECT_EQ(wide, -3);

    CNvramLidBuffer unknown("NO_SUCH_LID");
    EXPECT_EQ(unknown.Init(), QUIL_CORE_NOT_FOUND);
    EXPECT_FALSE(unknown.IsAllocated());
}

TEST_F(ItemFrameContractTest, RfChipIdEntries)
{
    SRfCapabilitySet set;
    QString message = QString::fromUtf8("old");
    EXPECT_FALSE(set.CheckRfChipIdInFile(nullptr, kSection, &message));
    EXPECT_TRUE(message.isEmpty());
    auto file = LoadIni("chip.ini", "[Test Item]\nRF Chip ID = anything\n");
    message = QString::fromUtf8("old");
    EXPECT_TRUE(set.CheckRfChipIdInFile(file.get(), kSection, &message));
    EXPECT_TRUE(message.isEmpty());

    set.WriteGsmRfChipId(nullptr, kSection);  // nothing, no crash
    set.WriteGsmRfChipId(file.get(), kSection);
    EXPECT_EQ(file->ReadString(kSection, "RF Chip ID", ""),
              std::string(QuilCore_GetGsmRfChipName(set.m_gsmCapObj.GetRfId())));
    set.WriteNrRfChipId(file.get(), "NR Section");
    EXPECT_TRUE(file->KeyExists("NR Section", "RF Chip ID"));

    EXPECT_STREQ(SRfCapabilitySet::TdscdmaChipName(0), "UNKNOWN");
    EXPECT_STREQ(SRfCapabilitySet::TdscdmaChipName(10), "");
    EXPECT_EQ(std::strncmp(SRfCapabilitySet::TdscdmaChipName(32), "TL1D_RF_ID_", 11), 0);
    EXPECT_STREQ(SRfCapabilitySet::TdscdmaChipName(33), "Unknown");
}

TEST_F(ItemFrameContractTest, DeviceCallForm)
{
    EXPECT_EQ(CQuilDeviceCall::ResultMessage(0), QString::fromUtf8("QUIL_RESULT = ") + CQuilDeviceCall::ErrorText(0));
    const QuilContext context = CConnectionAccessor().GetConnectionContext();
    EXPECT_TRUE(CQuilDeviceCall::IsSupported(context, "QUIL_MISC_CalDataIntegrity_StartRec_r"));
    EXPECT_FALSE(CQuilDeviceCall::IsSupported(context, nullptr));
    EXPECT_FALSE(CQuilDeviceCall::IsSupported(nullptr, "QUIL_MISC_CalDataIntegrity_StartRec_r"));  // no target
}

TEST_F(ItemFrameContractTest, FirstSupportedFollowsTheGivenOrder)
{
    ConnectWith(std::string(kItemFramePhoneProfile) +
                "\n[Functions]\nSupported = *\nUnsupported = QUIL_Rf_SetBBTxCfg3, QUIL_Rf_SetBBTxCfg2\n");
    const QuilContext context = CConnectionAccessor().GetConnectionContext();
    EXPECT_EQ(CQuilDeviceCall::FirstSupported(context, {"QUIL_Rf_SetBBTxCfg3", "QUIL_Rf_SetBBTxCfg2",
                                                        "QUIL_Rf_SetBBTxCfg4", "QUIL_Rf_SetBBTxCfg6"},
                                              CQuilDeviceCall::kBbTxCfgProbeTimeoutMs),
              2);
    for (const auto& probe : EntriesOf("QuilCore_IsFunctionSupported"))
        EXPECT_EQ(probe.timeoutMs, CQuilDeviceCall::kBbTxCfgProbeTimeoutMs);
    EXPECT_EQ(CQuilDeviceCall::FirstSupported(context, {"QUIL_Rf_SetBBTxCfg3"}), -1);
}

}  // namespace
