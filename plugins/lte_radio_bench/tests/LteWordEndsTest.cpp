// The gains and losses these LTE and WCDMA pages send keep a signed 16-bit word of 1/32 dB: each
// member declares that field beside its limits, and each box's ends, as the box shows them (held
// to the field, at the decimals that carry them), are words the record holds. The handset reads
// the word's two bytes as a signed number and divides by 32; an end of 1024 would come back as
// -1024.
#include <cmath>
#include <cstdint>
#include <optional>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <gtest/gtest.h>

#include "framework/model/JsonModelPath.h"
#include "framework/model/ValueKinds.h"
#include "testsupport/QuilTestPaths.h"

namespace {

struct SWordBoxes {
    const char* plugin;
    const char* resource;  // the page's model in the plug-in's resources
    const char* groups;    // the groups, comma separated, whose gain or loss members keep such words
};

// Each member of the groups whose box reaches below -1000 is one of the record's signed words;
// the others (unsigned frequency words from 0, indexes) are not.
const SWordBoxes kCases[] = {
    {"lte_radio_bench", "LteRssi", "cmdIf.request.group1"},
    {"lte_radio_bench", "LteRssiV1", "cmdIf.request.group2,cmdIf.request.group3"},
    {"lte_radio_bench", "LteRssiV2", "cmdIf.request.group3"},
    {"lte_radio_bench", "LteRssiV3", "cmdIf.response.group4,cmdIf.response.group5"},
    {"lte_radio_bench", "LteRssiV5", "cmdIf.response.group4,cmdIf.response.group5"},
    {"lte_radio_bench", "LteContRxV1", "cmdIf.request.group2,cmdIf.request.group3"},
    {"lte_radio_bench", "LteContRxV3", "cmdIf.request.group5"},
    {"lte_radio_bench", "LteContRxV5", "cmdIf.request.group5"},
    {"lte_radio_bench", "LteRxPathloss", "calDataIf.data.group1,calDataIf.data.group2"},
    {"lte_radio_bench", "LteRxPathLossV1",
     "calDataIf.data.group1,calDataIf.data.group2,calDataIf.data.group3,calDataIf.data.group4,"
     "calDataIf.data.group5"},
    {"lte_radio_bench", "LteRxPathLossV2",
     "calDataIf.data.group1,calDataIf.data.group2,calDataIf.data.group3,calDataIf.data.group5,"
     "calDataIf.data.group6,calDataIf.data.group7"},
    {"lte_radio_bench", "LteRxPathLossV3",
     "calDataIf.data.group1,calDataIf.data.group2,calDataIf.data.group3,calDataIf.data.group5,"
     "calDataIf.data.group6,calDataIf.data.group7"},
    {"lte_radio_bench", "LteDpdV5", "calDataIf.data.group5"},
    {"lte_radio_bench", "LteDpdV2", "calDataIf.data.group1,calDataIf.data.group9"},
    {"lte_radio_bench", "LteTpcV5", "calDataIf.data.group1,calDataIf.data.group8"},
    {"wcdma_radio_bench", "WcdmaRssiV3", "cmdIf.response.group1"},
    {"wcdma_radio_bench", "WcdmaRssiV5", "cmdIf.response.group1"},
    {"wcdma_radio_bench", "WcdmaRssiV7", "cmdIf.response.group1"},
};

// The word a handset holds for `value` dB, as its two bytes, and what it reads back from them.
double HeldByHandset(double value)
{
    const long long word = std::llround(value * 32.0);
    const std::uint8_t bytes[2] = {std::uint8_t(word & 0xFF), std::uint8_t((word >> 8) & 0xFF)};
    const auto held = std::int16_t(std::uint16_t(bytes[0] | bytes[1] << 8));
    return held / 32.0;
}

TEST(LteWordEndsTest, EveryGainAndLossBoxEndsAtAWordItsRecordHolds)
{
    for (const SWordBoxes& c : kCases) {
        SCOPED_TRACE(c.resource);
        QFile file(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/plugins/") + QLatin1String(c.plugin) +
                   QString::fromUtf8("/Resource/") + QLatin1String(c.resource) + QString::fromUtf8(".json"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QJsonObject model = QJsonDocument::fromJson(file.readAll()).object();
        int words = 0;
        for (const QString& group : QString::fromUtf8(c.groups).split(QLatin1Char(','))) {
            const QJsonObject members =
                GetJsonValueByPathConst(model, group + QString::fromUtf8(".memberProperty")).toObject();
            ASSERT_FALSE(members.isEmpty()) << group.toStdString();
            for (auto it = members.begin(); it != members.end(); ++it) {
                if (!it.value().isObject())
                    continue;
                const QJsonObject trait = it.value().toObject().value(QString::fromUtf8("trait")).toObject();
                const QJsonObject limits = trait.value(QString::fromUtf8("value")).toObject();
                if (!limits.contains(QString::fromUtf8("min")) ||
                    limits.value(QString::fromUtf8("min")).toDouble() > -1000)
                    continue;
                ++words;
                const bool isDecimal =
                    trait.value(QString::fromUtf8("dataType")).toString() == QLatin1String("pointRange");
                const int own = it.value().toObject().value(QString::fromUtf8("decimals")).toInt(isDecimal ? 2 : 0);
                const std::optional<value_kinds::SRecordField> field = value_kinds::RecordField(limits);
                EXPECT_TRUE(field && field->lowest == INT16_MIN && field->highest == INT16_MAX && field->per == 32)
                    << group.toStdString() << "." << it.key().toStdString() << " declares no signed 1/32 dB field";
                const QJsonObject shown = value_kinds::ShownLimits(limits, isDecimal ? own : 0);
                for (const double end : {shown.value(QString::fromUtf8("min")).toDouble(),
                                         shown.value(QString::fromUtf8("max")).toDouble()}) {
                    EXPECT_EQ(end * 32.0, std::round(end * 32.0))
                        << group.toStdString() << "." << it.key().toStdString() << " ends at " << end
                        << ", no 1/32 dB word";
                    EXPECT_EQ(HeldByHandset(end), end) << group.toStdString() << "." << it.key().toStdString();
                }
            }
        }
        EXPECT_GT(words, 0);
    }
}

}  // namespace
