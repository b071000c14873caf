// Feeds arbitrary bytes, read as a page's JSON request (as quil-nr-core reads its request file),
// to every NR request builder and the multi-RAT V7 records the NR pages send: whatever the page
// holds (texts out of range, numbers that overflow, NaN, unknown spacings and RB counts), a
// builder fills its record and nothing more.
#include <cstddef>
#include <cstdint>

#include "Controller/CNrCoreCmdBuilder.h"
#include "framework/v7/CMultiRatCmdBuilderV7.h"
#include "framework/model/JsonModelPath.h"
#include "fuzz/FuzzJsonPage.h"
#include "fuzz/FuzzTouch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QJsonObject page;
    if (!FuzzReadRequestPage(data, size, &page))
        return 0;
    const CNrCoreCmdBuilder b;
    FuzzTouch(b.GetPuschTxForceModeV7(page));
    FuzzTouch(b.GetPuschTxNormalModeV7(page));
    FuzzTouch(b.GetDlFreqForPuschTxCmdV7(page, true));
    FuzzTouch(b.GetDlFreqForPuschTxCmdV7(page, false));
    FuzzTouch(b.GetRsrpForceModeV7(page));
    FuzzTouch(b.GetRsrpNormalModeV7(page));
    FuzzTouch(CMultiRatCmdBuilderV7().GetSingToneTxTestCmdV7(page, 1));
    FuzzTouch(CMultiRatCmdBuilderV7().GetRssiSeqSrhCmdV7(page, 1));
    const QString value = QStringLiteral("cmdIf.request.group1.memberValue.");
    for (const char* member : {"scs", "rb", "bandwidth", "txPower", "mcsMode"}) {
        const QString text = GetJsonValueByPathConst(page, value + QLatin1String(member)).toString();
        CNrCoreCmdBuilder::GetScs(text);
        CNrCoreCmdBuilder::Get15KhzRb(text);
        CNrCoreCmdBuilder::Get30KhzRb(text);
        CNrCoreCmdBuilder::Get60KhzRb(text);
        CNrCoreCmdBuilder::GetMcsMode(text);
        CNrCoreCmdBuilder::GetBandwidthKhzFromMhz(text);
        CNrCoreCmdBuilder::TxPower(text);
        CNrCoreCmdBuilder::BandwidthBySpacing(std::uint32_t(size % 4), text);
    }
    return 0;
}
