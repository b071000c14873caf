// Feeds arbitrary bytes, read as a page's JSON request (as quil-tdscdma-core reads its request
// file), to every TD-SCDMA request builder that needs no calibration item: whatever the page
// holds (texts out of range, numbers that overflow, NaN, lists shorter or longer than a record),
// a builder fills its record and nothing more.
#include <cstddef>
#include <cstdint>

#include "Controller/CTdscdmaCoreCmdBuilder.h"
#include "framework/model/JsonModelPath.h"
#include "fuzz/FuzzJsonPage.h"
#include "fuzz/FuzzTouch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QJsonObject page;
    if (!FuzzReadRequestPage(data, size, &page))
        return 0;
    const CTdscdmaCoreCmdBuilder b;
    FuzzTouch(b.GetAfcTestCmd(page));
    FuzzTouch(b.GetDpchTxCmd(page));
    FuzzTouch(b.GetRssiCmd(page));
    FuzzTouch(b.GetBBRegReadCmd(page));
    FuzzTouch(b.GetBBRegWriteCmd(page));
    FuzzTouch(b.GetAfcCalDataCmd(page));
    FuzzTouch(b.GetTadcCalDataCmd(page));
    const QUIL_TdsPathLossRecord loss{};
    FuzzTouch(b.GetPathlossCalDataCmd(page, loss));
    const QUIL_TdsPathLossRecordV3 lossV3{};
    FuzzTouch(b.GetPathlossCalDataCmdV3(page, lossV3));
    const QString value = QStringLiteral("cmdIf.request.group1.memberValue.");
    for (const char* member : {"band", "paMode", "lnaMode", "slope", "uarfcn"}) {
        const QString path = value + QLatin1String(member);
        CTdscdmaCoreCmdBuilder::Integer(page, path);
        CTdscdmaCoreCmdBuilder::Q5(page, path);
        CTdscdmaCoreCmdBuilder::Q3(page, path);
        CTdscdmaCoreCmdBuilder::Whole(page, path);
        CTdscdmaCoreCmdBuilder::IntegerAt(page, path, int(size % 20));
        CTdscdmaCoreCmdBuilder::Q5At(page, path, int(size % 20));
        CTdscdmaCoreCmdBuilder::Q3At(page, path, int(size % 20));
        const QString text = GetJsonValueByPathConst(page, path).toString();
        CTdscdmaCoreCmdBuilder::GetBandIndex(text);
        CTdscdmaCoreCmdBuilder::GetPaModeIndex(text);
        CTdscdmaCoreCmdBuilder::GetLnaModeIndex(text);
        CTdscdmaCoreCmdBuilder::SlopeWord(text.toFloat());
    }
    return 0;
}
