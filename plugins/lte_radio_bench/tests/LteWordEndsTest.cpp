// The gains and losses these LTE and WCDMA pages send keep a signed 16-bit word of 1/32 dB: each
// member declares that field beside its limits, and each box's ends, as the box shows them (held
// to the field, at the decimals that carry them), are words the record holds. The handset reads
// the word's two bytes as a signed number and divides by 32; an end of 1024 would come back as
// -1024.
#include <cmath>
#include <cstdint>
#include <optional>

#include <limits>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QMap>
#include <QJsonObject>
#include <QStringList>
#include <gtest/gtest.h>

#include "framework/model/JsonModelPath.h"
#include "framework/model/ValueKinds.h"
#include "items/multirat/SAptProfileRecord.h"
#include "QuilCoreLte.h"
#include "QuilCoreLteRx.h"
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

namespace lte_record_ends {

// The members whose ends are the extreme words of the record field they are sent in, as the
// records' layouts give them: each member of these names in every LTE and NR page model declares
// its field, and its box (or cell) ends at that field's extreme words as the box shows them.
struct SRecordEnds {
    const char* member;
    double lowestWord;
    double highestWord;
    double per;
    bool reachesField;  // only limits that reach past the field's end judged (narrower ones are the page's)
};

// A TX power and a baseband back-off of 1/256 dB in a signed 16-bit word; a normal temperature
// index in a byte (the older pages count it from 1, kept less one); a MIPI PA codeword in 16 bits.
const SRecordEnds kRecordEnds[] = {
    {"txPowerValue", std::numeric_limits<decltype(ERfTestCmdMixRx{}.txPower)>::min(),
     std::numeric_limits<decltype(ERfTestCmdMixRx{}.txPower)>::max(), 256, true},
    {"bbBackoff", std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max(), 256, true},
    {"normalTempIndex", std::numeric_limits<decltype(SLteTpcBandRecord{}.normalTempIndex)>::min(),
     std::numeric_limits<decltype(SAptProfileRecord{}.temperatureIndex)>::max(), 1, false},
    {"cw1", 0, std::numeric_limits<std::uint16_t>::max(), 1, false},
    {"cw2", 0, std::numeric_limits<std::uint16_t>::max(), 1, false},
    {"cw3", 0, std::numeric_limits<std::uint16_t>::max(), 1, false},
    {"cw4", 0, std::numeric_limits<std::uint16_t>::max(), 1, false},
    {"cw5", 0, std::numeric_limits<std::uint16_t>::max(), 1, false},
};

double EndOf(const QJsonValue& end)
{
    return end.isString() ? double(end.toString().toULongLong()) : end.toDouble();
}

TEST(LteRecordEndsTest, EachMemberEndsAtTheExtremeWordsOfItsRecordField)
{
    QMap<QString, int> judged;
    for (const char* plugin : {"lte_radio_bench", "nr_radio_bench"}) {
        const QDir folder(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/plugins/") + QLatin1String(plugin) +
                          QString::fromUtf8("/Resource"));
        for (const QString& name : folder.entryList({QString::fromUtf8("*.json")}, QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            const QJsonObject model = QJsonDocument::fromJson(file.readAll()).object();
            for (const char* iface : {"cmdIf", "calDataIf"})
                for (const char* side : {"request", "response", "config", "data"}) {
                    const QJsonObject groups = GetJsonValueByPathConst(model, QLatin1String(iface) + QLatin1Char('.') +
                                                                                  QLatin1String(side)).toObject();
                    for (auto g = groups.begin(); g != groups.end(); ++g) {
                        const QJsonObject members = g.value().toObject().value(QString::fromUtf8("memberProperty")).toObject();
                        for (const SRecordEnds& c : kRecordEnds) {
                            const QJsonObject property = members.value(QLatin1String(c.member)).toObject();
                            const QJsonObject trait = property.value(QString::fromUtf8("trait")).toObject();
                            const QJsonObject limits = trait.value(QString::fromUtf8("value")).toObject();
                            if (!limits.contains(QString::fromUtf8("max")))
                                continue;
                            const std::string where = name.toStdString() + " " + g.key().toStdString() + "." + c.member;
                            const double given = EndOf(limits.value(QString::fromUtf8("max")));
                            if (c.reachesField && given <= c.highestWord / c.per && !limits.contains(QString::fromUtf8("field")))
                                continue;
                            ++judged[QLatin1String(c.member)];
                            const std::optional<value_kinds::SRecordField> field = value_kinds::RecordField(limits);
                            ASSERT_TRUE(field.has_value()) << where << " declares no record field";
                            EXPECT_EQ(double(field->lowest), c.lowestWord) << where;
                            EXPECT_EQ(double(field->highest), c.highestWord) << where;
                            EXPECT_EQ(field->per, c.per) << where;
                            const bool isDecimal = trait.value(QString::fromUtf8("dataType")).toString() == QLatin1String("pointRange");
                            const int own = isDecimal ? value_kinds::BoxDecimals(property) : 0;
                            const QJsonObject shown = isDecimal ? value_kinds::ShownLimits(limits, own) : value_kinds::HeldLimits(limits, 0);
                            // A field's offset is what its lowest word stands for: the page shows
                            // a word and its offset (1 where the page counts from 1).
                            EXPECT_EQ(EndOf(shown.value(QString::fromUtf8("min"))), c.lowestWord / c.per + field->offset) << where;
                            EXPECT_EQ(EndOf(shown.value(QString::fromUtf8("max"))), c.highestWord / c.per + field->offset) << where;
                            EXPECT_EQ(field->offset, EndOf(limits.value(QString::fromUtf8("min"))) > c.lowestWord / c.per ? 1.0 : 0.0)
                                << where;
                        }
                    }
                }
        }
    }
    for (const SRecordEnds& c : kRecordEnds)
        EXPECT_GT(judged.value(QLatin1String(c.member)), 0) << c.member;
}

}  // namespace lte_record_ends
