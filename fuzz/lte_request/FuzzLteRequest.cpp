// Feeds arbitrary bytes, read as a page's JSON request, to the request reader and to every LTE
// request builder and result model: whatever the page holds (texts out of range, counts beyond
// a record, numbers that overflow, lists that do not match), a builder fills its record and
// nothing more.
#include <cstddef>
#include <cstdint>

#include <QJsonDocument>
#include <QJsonObject>

#include "Controller/CLteCoreCmdBuilder.h"
#include "Controller/CLteCoreCmdBuilderV7.h"
#include "framework/v7/CMultiRatCmdBuilderV7.h"
#include "Controller/CLteDataModelResponseBuilder.h"
#include "framework/model/CRequestReader.h"
#include "framework/check/DataModelLint.h"

namespace {

// The limit also keeps the size well within int, which the casts to the Qt byte array lengths rely
// on.
constexpr std::size_t kMaxInputSize = 64 * 1024;

// Answers the builders' capability questions by arithmetic on the arguments and one seed. It keeps
// no other state, so an input that fails gives the same answers when it is run again.
class CFuzzCapability : public ILteCmdCapability {
public:
    explicit CFuzzCapability(std::uint8_t seed) : m_seed(seed) {}
    // Band 250 with seed 10 gives 260 % 256 = 4. The remainder keeps its sign, so band -5 with
    // seed 2 gives -3.
    int GetCaConfigOffset(int band) override { return (band + m_seed) % 256; }
    // Neighbouring routes get opposite answers, and an odd seed flips them all: with seed 1, route
    // 4 gives true and route 5 false.
    bool GetRxRouteTypeV7(std::uint16_t route) override { return ((route + m_seed) & 1) != 0; }
    std::uint16_t GetRxPathTableMask(int band, int route) override
    {
        // Band 3, route 2 and seed 5 give 93 + 2 + 5 = 100, the mask 0x64; larger sums keep their
        // low 16 bits.
        return static_cast<std::uint16_t>((band * 31 + route + m_seed) & 0xFFFF);
    }
    std::uint8_t GetRxRouteElnaModeV5(std::uint16_t route, bool isDiv) override
    {
        // The result stays within 0 to 5, and the two antennas of a route always differ: with seed
        // 0, route 5 gives 5 for main and 0 for diversity.
        return static_cast<std::uint8_t>((route + (isDiv ? 1 : 0) + m_seed) % 6);
    }

private:
    std::uint8_t m_seed;
};

template <typename Record>
void Touch(const Record& record)
{
    // Reading every byte lets the sanitizers see a record that was not fully written.
    const auto* bytes = reinterpret_cast<const volatile std::uint8_t*>(&record);
    // Unsigned, so a long record may wrap the sum without undefined behaviour.
    unsigned sum = 0;
    // The volatile reads must take place even though the sum is thrown away.
    for (std::size_t i = 0; i < sizeof(Record); ++i)
        sum += bytes[i];
    (void)sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaxInputSize)
        return 0;
    // Qt 5.15's JSON reader leaks the values a repeated key replaces: such a page stops here, as
    // the model checker stops at it.
    if (!DuplicateJsonKeys(QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size)))
             .isEmpty())
        return 0;
    // Text that is no JSON, or whose top level is no object, gives an empty page, and the builders
    // still run on it.
    const QJsonObject page =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), int(size))).object();
    // The seed is also the page's first character: a page opening with a brace seeds 123, the same
    // page after a space 32. Empty input has no byte to read, hence the 0.
    CFuzzCapability capability(size > 0 ? data[0] : 0);
    const CLteCoreCmdBuilder b;
    const CLteCoreCmdBuilderV7 b7;
    Touch(b.GetContRxTestCmd(page));
    Touch(b.GetContRxTestCmdV1(page));
    Touch(b.GetContRxCaModeTestCmdV1(page, &capability));
    // The same page again without a capability source, so the null branch is run as well.
    Touch(b.GetContRxCaModeTestCmdV1(page, nullptr));
    Touch(b.GetContRxSetRxCommonCfgCmdV1(page));
    Touch(b.GetContRxTestCmdV2(page));
    Touch(b.GetContRxTestCmdV3(page));
    Touch(b.GetContRxTestCmdV5(page));
    Touch(b.GetContRxCalculateRouteCmdV2(page));
    Touch(b.GetContRxCalculateRouteCmdV5(page));
    Touch(b.GetAfcTestCmd(page));
    Touch(b.GetAfcCalDataCmd(page));
    Touch(b.GetTadcMeasureCount(page));
    Touch(b.GetTadcCalDataCmd(page));
    Touch(b.GetRssiTestCmd(page));
    Touch(b.GetRssiTestCmdV1(page));
    Touch(b.GetRssiCaModetTestCmdV1(page, &capability));
    Touch(b.GetRssiSetRxCommonCfgCmdV1(page));
    Touch(b.GetRssiTestCmdV2(page));
    Touch(b.GetRssiTestCmdV3(page));
    Touch(b.GetRssiTestCmdV5(page, &capability));
    Touch(b.GetRssiTestCmdV5(page, nullptr));
    Touch(b.GetRssiSeqSrhCmdV3(page));
    Touch(b.GetRssiSeqSrhCmdV5(page, &capability));
    Touch(b.GetMixRxCmd(page));
    Touch(b.GetMixRxNormalModeCmdV1(page));
    Touch(b.GetMixRxCaModeCmdV1(page));
    // The V3 record is converted from the V2 record, not read from the page.
    Touch(CLteCoreCmdBuilder::ToMixRxTestCmdV3(b.GetMixRxTestCmdV2(page)));
    Touch(b.GetMixRxTestCmdV5(page));
    Touch(b.GetDpdEnableCmd(page));
    Touch(b.GetCim3EnableCmd(page));
    Touch(b.GetEtSettingCmd(page));
    Touch(b.GetPrachTxTestCmd(page));
    Touch(b.GetPrachTxTestCmdV2(page));
    Touch(b.GetPucchTxTestCmd(page));
    Touch(b.GetPucchTxTestCmdV2(page));
    Touch(b.GetSingToneTxTestCmd(page));
    Touch(b.GetSingToneTxTestCmdV2(page));
    Touch(b.GetSrsTxTestCmd(page));
    Touch(b.GetSrsTxTestCmdV2(page));
    Touch(b.GetSrsTxTestCmdV5(page));
    Touch(b.GetPuschTxTestCmd(page));
    Touch(b.GetPuschTxTestCmdV2(page));
    Touch(b.GetPuschTxTestCmdV5(page));
    Touch(CMultiRatCmdBuilderV7().GetContRxTestCmdV7(page, 0, &capability));
    Touch(b7.GetAfcTestCmdV7(page));
    Touch(CMultiRatCmdBuilderV7().GetSingToneTxTestCmdV7(page, 0));
    Touch(b7.GetPuschTxForceModeV7(page));
    Touch(b7.GetPuschTxNormalModeV7(page));
    Touch(b7.GetRsrpForceModeV7(page));
    Touch(b7.GetRsrpNormalModeV7(page));
    Touch(CMultiRatCmdBuilderV7().GetRssiTestCmdV7(page, 1, &capability));
    Touch(CMultiRatCmdBuilderV7().GetRssiSeqSrhCmdV7(page, 1));

    CRequestReader reader(page);
    const QString path = QStringLiteral("cmdIf.request.group1.memberValue.calMode");
    // The reader's results are dropped: these calls only have to finish without a sanitizer
    // report.
    CLteCoreCmdBuilder::GetTpcCalModeCode(reader.Text(path));
    reader.DecimalTimes(path, 256.0, true);
    reader.Position(QStringLiteral("cmdIf.request.group1.memberValue.band"));

    const CLteDataModelResponseBuilder r;
    // The record comes from the same page, so the model and the data written into it vary
    // together.
    r.GetAfcDataModel(page, b.GetAfcCalDataCmd(page));
    r.GetPdValueDataModel(page, QStringLiteral("Invalid"));
    r.GetTadcDataModel(page, b.GetTadcCalDataCmd(page));
    r.GetTadcMeasureDataModel(page, QStringLiteral("Error"));
    // The gain replies are value-initialised, so only the page varies here.
    r.GetRssiSeqSrhDataModelV3(page, ERfTestCmd_GetRxGainInfoV3_CnfParam_T{});
    r.GetRssiSeqSrhDataModelV5(page, ERfTestCmd_GetRxGainInfoV5_CnfParam{});
    // The input's length picks the flag: 200 bytes pass true, and one more trailing space passes
    // false for the same page.
    r.GetRssiSeqSrhDataModelV7(page, MMRfTestResultRxGainInfoV7{}, size % 2 == 0);
    return 0;
}
