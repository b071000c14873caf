// Feeds arbitrary bytes, read as a page's JSON request (as quil-mmrf-core reads its request
// file), to every multi-RAT request builder: whatever the page holds (texts out of range, USIDs
// and addresses beyond their fields, numbers that overflow, NaN, TADC tables of any size), a
// builder fills its record, or refuses it, and nothing more.
#include <cstddef>
#include <cstdint>

#include "Controller/CMultiRatCoreCmdBuilder.h"
#include "fuzz/FuzzJsonPage.h"
#include "fuzz/FuzzTouch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QJsonObject page;
    if (!FuzzReadRequestPage(data, size, &page))
        return 0;
    const CMultiRatCoreCmdBuilder b;
    MMRfTestCmdMipiCtrlData mipi{};
    QString refusal;
    b.GetMipiCmd(&mipi, page, &refusal);
    FuzzTouch(mipi);
    FuzzTouch(b.GetQueryCmrCmd(page));
    FuzzTouch(b.GetTasCmd(page));
    FuzzTouch(b.GetTasCmdV7(page));
    FuzzTouch(b.GetTadcCalDataCmd(page));
    FuzzTouch(b.GetTadcMeasureCmd(page));
    CMultiRatCoreCmdBuilder::RatMaskOf(page);
    return 0;
}
