/*
 * Decodes the byte records that describe a route's front-end hardware and turns them into the
 * texts shown on a page. The TX and RX parsers read little-endian fields at fixed offsets into one
 * common SHwDetailV7, which HwSettingTextsV7 then renders as five texts. Counts found in a record
 * are limited to the space it has before they drive a loop.
 */
#include "framework/v7/HwSettingV7.h"

#include <QLoggingCategory>

#include "framework/model/FrameworkLogging.h"
#include "framework/v7/RecordNameText.h"
#include "QuilByteOrder.h"

namespace {

// The TX record's pair numbers start at byte 24, so six of them end at byte 35.
constexpr int kTxMimoRoom = 6;

QString PortText(const std::uint8_t* at)
{
    return RecordNameText(at, 16);
}

// Cuts a count larger than the room with a warning, so a corrupt count byte cannot make the loop
// read past the record.
std::vector<std::uint16_t> MimoPairs(const std::uint8_t* at, int count, int room, const char* what)
{
    if (count > room) {
        qCWarning(lcRfOperations) << what << "MIMO pair count" << count << "beyond" << room
                                  << "numbers; the rest is ignored";
        count = room;
    }
    std::vector<std::uint16_t> pairs;
    for (int i = 0; i < count; ++i)
        pairs.push_back(quilbytes::LoadLe16(at + 2 * i));
    return pairs;
}

// Each number is followed by a blank, the last one too: 1 and 3 give "1 3 ", and no pairs give an
// empty text.
QString MimoText(const std::vector<std::uint16_t>& pairs)
{
    QString text;
    for (std::uint16_t n : pairs)
        text += QString::number(n) + QLatin1Char(' ');
    return text;
}

QString AntMaskText(std::uint32_t mask)
{
    // Lower-case hex without padding: 10 gives "0xa".
    return QStringLiteral("0x") + QString::number(mask, 16);
}

}  // namespace

// This list and the two after it share the order of HwSettingTextsV7: FE route, port, STX, antenna
// mask, MIMO pair. A change of order has to be made in all of them.
const char* const kHwSettingFailureV7[5] = {"Update HW Setting FE Route# failed", "Update HW Setting port failed",
                                            "Update HW Setting stx failed", "Update HW Setting antMask failed",
                                            "Update HW Setting mimoPair failed"};
const char* const kHwSettingDefaultLogV7[5] = {"Update HW Setting FE Route# default value failed",
                                               "Update HW Setting port default value failed",
                                               "Update HW Setting stx default value default value failed",
                                               "Update HW Setting antMask default value failed",
                                               "Update HW Setting mimoPair default value failed"};
const char* const kHwSettingDefaultRecordV7[5] = {"Update HW Setting FE Route# default value failed",
                                                  "Update HW Setting port default value failed",
                                                  "Update HW Setting stx default value failedd",
                                                  "Update HW Setting antMask default value failed",
                                                  "Update HW Setting mimoPair default value failed"};
const char* const kHwSettingQueryFailedV7 = "Get HW setting from L1 capbiliy failed ";

// Checks neither pointer nor length: d must point to at least 36 readable bytes. The STX number
// lands in srx0.
SHwDetailV7 ParseTxDetailV7(const std::uint8_t* d)
{
    SHwDetailV7 hw;
    hw.antMask = quilbytes::LoadLe32(d);
    hw.feRouteNum = quilbytes::LoadLe16(d + 4);
    hw.port = PortText(d + 6);
    hw.srx0 = d[22];
    hw.mimoPairs = MimoPairs(d + 24, d[23], kTxMimoRoom, "TX detail");
    return hw;
}

// The caller must supply kRxDetailSizeV7 bytes, from which the room for pair numbers is worked
// out. The two 16-byte port names are joined with a comma.
SHwDetailV7 ParseRxDetailV7(const std::uint8_t* d, int type)
{
    SHwDetailV7 hw;
    hw.antMask = quilbytes::LoadLe32(d);
    hw.feRouteNum = quilbytes::LoadLe16(d + 4);
    hw.port = PortText(d + 6) + QStringLiteral(", ") + PortText(d + 22);
    hw.srx0 = d[38];
    // A type-2 record has a second SRX byte at 39, which moves the pair count to 40 and the
    // numbers to 42. Any other type is read as type 1, with the count at 39 and the numbers from
    // 40.
    if (type == 2) {
        hw.srx1 = d[39];
        hw.mimoPairs = MimoPairs(d + 42, d[40], (kRxDetailSizeV7 - 42) / 2, "type-2 RX detail");
    } else {
        hw.mimoPairs = MimoPairs(d + 40, d[39], (kRxDetailSizeV7 - 40) / 2, "type-1 RX detail");
    }
    return hw;
}

// The SRX number is passed separately, so the same detail can be rendered for srx0 or srx1.
QStringList HwSettingTextsV7(const SHwDetailV7& d, std::uint8_t srx)
{
    return {QString::number(d.feRouteNum), d.port, QString::number(srx), AntMaskText(d.antMask), MimoText(d.mimoPairs)};
}

// The record is a 16-bit entry count followed by packed entries: receive route, TX route count,
// then a fixed number of TX routes.
std::vector<SLtePairedTxRouteV7> DecodePairedTxRoutesV7(const std::uint8_t* record, std::size_t size)
{
    std::vector<SLtePairedTxRouteV7> entries;
    // Also keeps size - 2 below from wrapping around.
    if (record == nullptr || size < 2)
        return entries;
    const std::size_t room = (size - 2) / sizeof(SLtePairedTxRouteV7);
    const std::size_t count = quilbytes::LoadLe16(record);
    // The stored count is trusted only as far as whole entries fit; a partial one at the end is
    // dropped.
    const std::size_t n = count < room ? count : room;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t* e = record + 2 + i * sizeof(SLtePairedTxRouteV7);
        SLtePairedTxRouteV7 entry{};
        entry.rxRoute = quilbytes::LoadLe16(e);
        entry.count = quilbytes::LoadLe16(e + 2);
        if (entry.count > QUIL_LTE_V7_PAIRED_TX)
            entry.count = QUIL_LTE_V7_PAIRED_TX;
        // Every slot is copied, used or not, so readers must go by entry.count.
        for (int k = 0; k < QUIL_LTE_V7_PAIRED_TX; ++k)
            entry.txRoute[k] = quilbytes::LoadLe16(e + 4 + 2 * k);
        entries.push_back(entry);
    }
    return entries;
}
