// The V7 route details the LTE and NR pages show as hardware settings, each field of a detail a
// value of its own name that no other field has: every field decoded from its own bytes, the
// MIMO pair counts and the paired TX route counts held to their records' room at its largest and
// one past.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "framework/v7/HwSettingV7.h"
#include "testsupport/DistinctValues.h"

namespace {

void Put16(std::uint8_t* at, std::int64_t value)
{
    at[0] = std::uint8_t(value);
    at[1] = std::uint8_t(value >> 8);
}

void Put32(std::uint8_t* at, std::int64_t value)
{
    Put16(at, value);
    Put16(at + 2, value >> 16);
}

// A port name of the field's whole name, printable and shorter than its 16 bytes.
QString PortName(std::uint8_t* at, const QString& name)
{
    const QString text = QString::fromUtf8("P%1").arg(quiltest::NameSeed(name) % 100000000u);
    std::memcpy(at, text.toLatin1().constData(), std::size_t(text.size()));
    return text;
}

struct SDetail {
    std::vector<std::uint8_t> bytes;
    std::int64_t antMask, feRouteNum, srx0, srx1;
    QString port;
    std::vector<std::uint16_t> pairs;
};

// A detail of the given size: the fields at the offsets of the target's layout, MIMO pairs from
// pairsAt with their count at countAt.
SDetail Detail(int size, int type, int pairCount, int countAt, int pairsAt)
{
    quiltest::CDistinctValues distinct;
    SDetail d;
    d.bytes.assign(std::size_t(size), 0);
    std::uint8_t* b = d.bytes.data();
    d.antMask = distinct.For(QString::fromUtf8("antMask"), 256, 4294967295);
    d.feRouteNum = distinct.For(QString::fromUtf8("feRouteNum"), 256, 65535);
    d.srx0 = distinct.For(QString::fromUtf8("srx0"), 10, 255);
    d.srx1 = distinct.For(QString::fromUtf8("srx1"), 10, 255);
    Put32(b, d.antMask);
    Put16(b + 4, d.feRouteNum);
    d.port = PortName(b + 6, QString::fromUtf8("port0"));
    if (size == kRxDetailSizeV7)
        d.port += QString::fromUtf8(", ") + PortName(b + 22, QString::fromUtf8("port1"));
    b[size == kTxDetailSizeV7 ? 22 : 38] = std::uint8_t(d.srx0);
    if (type == 2)
        b[39] = std::uint8_t(d.srx1);
    b[countAt] = std::uint8_t(pairCount);
    for (int i = 0; pairsAt + 2 * i + 1 < size; ++i) {
        const std::int64_t pair = distinct.For(QString::fromUtf8("mimoPair[%1]").arg(i), 256, 65535);
        Put16(b + pairsAt + 2 * i, pair);
        if (i < pairCount)
            d.pairs.push_back(std::uint16_t(pair));
    }
    return d;
}

}  // namespace

TEST(LteHwSettingV7Test, EveryDetailFieldComesFromItsOwnBytesAndPairCountsStopAtTheirRoom)
{
    struct SCase {
        const char* what;
        int size;
        int type;  // 0 TX, 1 or 2 RX
        int pairCount;
        int room;  // the MIMO pairs the record has room for
        int countAt;
        int pairsAt;
    };
    const SCase cases[] = {
        {"TX", kTxDetailSizeV7, 0, 6, 6, 23, 24},
        {"TX", kTxDetailSizeV7, 0, 7, 6, 23, 24},
        {"RX type 1", kRxDetailSizeV7, 1, 6, 6, 39, 40},
        {"RX type 1", kRxDetailSizeV7, 1, 7, 6, 39, 40},
        {"RX type 2", kRxDetailSizeV7, 2, 5, 5, 40, 42},
        {"RX type 2", kRxDetailSizeV7, 2, 6, 5, 40, 42},
    };
    for (const SCase& c : cases) {
        const SDetail d = Detail(c.size, c.type, c.pairCount, c.countAt, c.pairsAt);
        const SHwDetailV7 hw = c.type == 0 ? ParseTxDetailV7(d.bytes.data()) : ParseRxDetailV7(d.bytes.data(), c.type);
        const std::string label = std::string(c.what) + " with " + std::to_string(c.pairCount) + " pairs";
        EXPECT_EQ(hw.antMask, d.antMask) << label;
        EXPECT_EQ(hw.feRouteNum, d.feRouteNum) << label;
        EXPECT_EQ(hw.port, d.port) << label;
        EXPECT_EQ(hw.srx0, d.srx0) << label;
        EXPECT_EQ(hw.srx1, c.type == 2 ? d.srx1 : 0) << label;
        std::vector<std::uint16_t> kept = d.pairs;
        kept.resize(std::size_t(std::min(c.pairCount, c.room)));
        EXPECT_EQ(hw.mimoPairs, kept) << label;
        const QStringList texts = HwSettingTextsV7(hw, hw.srx0);
        ASSERT_EQ(texts.size(), 5) << label;
        EXPECT_EQ(texts[0], QString::number(d.feRouteNum)) << label;
        EXPECT_EQ(texts[1], d.port) << label;
        EXPECT_EQ(texts[2], QString::number(d.srx0)) << label;
        EXPECT_EQ(texts[3], QString::fromUtf8("0x") + QString::number(d.antMask, 16)) << label;
    }
}

// Paired TX routes: the entry count held to the record's room, each entry's count to its route
// slots, both at their largest and one past; every field an entry's own value.
TEST(LteHwSettingV7Test, PairedTxRouteCountsStopAtTheRecordsRoom)
{
    struct SCase {
        int entries;  // the record's room
        int count;    // the count it gives
        int routes;   // the first entry's TX route count
    };
    const SCase cases[] = {
        {2, 2, QUIL_LTE_V7_PAIRED_TX}, {2, 3, QUIL_LTE_V7_PAIRED_TX + 1}, {1, 65535, 65535}, {0, 1, 1},
    };
    for (const SCase& c : cases) {
        std::vector<std::uint8_t> record(2 + std::size_t(c.entries) * sizeof(SLtePairedTxRouteV7), 0);
        Put16(record.data(), c.count);
        quiltest::CDistinctValues distinct;
        std::vector<SLtePairedTxRouteV7> sent(std::size_t(c.entries));
        for (int e = 0; e < c.entries; ++e) {
            std::uint8_t* at = record.data() + 2 + std::size_t(e) * sizeof(SLtePairedTxRouteV7);
            sent[std::size_t(e)].rxRoute = std::uint16_t(distinct.For(QString::fromUtf8("entry%1.rxRoute").arg(e), 0, 65535));
            sent[std::size_t(e)].count = std::uint16_t(e == 0 ? c.routes : 1);
            Put16(at, sent[std::size_t(e)].rxRoute);
            Put16(at + 2, sent[std::size_t(e)].count);
            for (int k = 0; k < QUIL_LTE_V7_PAIRED_TX; ++k) {
                sent[std::size_t(e)].txRoute[k] =
                    std::uint16_t(distinct.For(QString::fromUtf8("entry%1.txRoute[%2]").arg(e).arg(k), 0, 65535));
                Put16(at + 4 + 2 * k, sent[std::size_t(e)].txRoute[k]);
            }
        }
        const std::vector<SLtePairedTxRouteV7> decoded = DecodePairedTxRoutesV7(record.data(), record.size());
        const std::string label = std::to_string(c.count) + " of " + std::to_string(c.entries);
        ASSERT_EQ(int(decoded.size()), std::min(c.count, c.entries)) << label;
        for (std::size_t e = 0; e < decoded.size(); ++e) {
            EXPECT_EQ(decoded[e].rxRoute, sent[e].rxRoute) << label << " entry " << e;
            EXPECT_EQ(decoded[e].count, std::min<int>(sent[e].count, QUIL_LTE_V7_PAIRED_TX)) << label << " entry " << e;
            for (int k = 0; k < QUIL_LTE_V7_PAIRED_TX; ++k)
                EXPECT_EQ(decoded[e].txRoute[k], sent[e].txRoute[k]) << label << " entry " << e << " route " << k;
        }
    }
}
