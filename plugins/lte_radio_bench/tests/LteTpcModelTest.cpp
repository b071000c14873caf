// The TPC page models of each generation and the V7 APT profile model: each resource passes the
// model checks as a file, and the core serves it fitted to the example handset of its
// generation (bands, routes, path types, BW regions) without a failed update.
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "Controller/CLteBenchCore.h"
#include "framework/check/DataModelLint.h"
#include "framework/model/JsonModelPath.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/QuilTestPaths.h"
#include "LteTpcTestModels.h"

namespace {

class LteTpcModelTest : public CConnectedTest {};

}  // namespace

TEST_F(LteTpcModelTest, EachTpcModelParsesAndFitsItsHandset)
{
    struct SCase {
        const char* profile;
        const char* resource;
        const char* modelName;
        const char* fitted;   // a member the fitting fills from the handset
        const char* expected; // its compact JSON
        const char* absent;   // a path the generation's model does not have ("" none)
    };
    const QString cfg = QString::fromUtf8("calDataIf.config.group1.memberProperty.");
    const SCase cases[] = {
        {"lte-band", "LteTpc", "TPC profile", "band.trait.value", "[\"1\",\"3\",\"7\",\"20\"]",
         "calDataIf.config.group1.memberProperty.calMode"},
        {"lte-ca", "LteTpcV1", "TPC profile", "calMode.trait.valuePair",
         "{\"1\":[\"Normal\"],\"3\":[\"Normal\"],\"7\":[\"Normal\"]}", "calDataIf.data.group6.memberProperty.vBiasDac0.trait.enableStatusPair"},
        {"lte-ca-v2", "LteTpcV2", "TPC profile", "txRoute.trait.valuePair",
         "{\"1\":[\"1\"],\"3\":[\"3\",\"4\"],\"7\":[\"7\"]}", "calDataIf.data.group14"},
        {"lte-ca-v3", "LteTpcV3", "TPC profile", "txRoute.trait.valuePair", "{\"1\":[\"1\"],\"3\":[\"3\"],\"7\":[\"7\"]}",
         "calDataIf.data.group12"},
        {"lte-ca-v5", "LteTpcV5", "TPC profile", "band.trait.value", "[\"1\",\"3\",\"7\",\"41\"]",
         "calDataIf.data.group7"},
        {"lte-v7", "LteAptV7", "APT profile", "txRoute.trait.valuePair",
         "{\"1\":[\"0\"],\"3\":[\"1\",\"2\",\"3\"],\"41\":[\"7\"],\"7\":[]}", "calDataIf.data.group13"},
    };
    for (const SCase& c : cases) {
        const QString file =
            quiltest::SourceDir() + QString::fromUtf8("/plugins/lte_radio_bench/Resource/") + QLatin1String(c.resource) + ".json";
        EXPECT_EQ(LintDataModelFiles(file, QString()), QStringList()) << c.resource;

        ResetCapabilityCaches();
        UseProfileFile(quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/") + QLatin1String(c.profile) +
                       QString::fromUtf8(".ini"));
        Connect();
        CLteBenchCore* core = CLteBenchCore::GetInstance();
        const QJsonObject model =
            QJsonDocument::fromJson(QByteArray::fromStdString(core->GetDataModel(QString::fromUtf8("TPC Profile")))).object();
        EXPECT_EQ(model.value(QString::fromUtf8("modelName")).toString(), QLatin1String(c.modelName)) << c.profile;
        EXPECT_FALSE(model.contains(QString::fromUtf8("modelIntegrity"))) << c.profile;
        EXPECT_EQ(core->GetLastMessage(), QString()) << c.profile;
        EXPECT_EQ(LintDataModel(model), QStringList()) << c.profile;
        const QJsonValue fitted = GetJsonValueByPathConst(model, cfg + QLatin1String(c.fitted));
        const QByteArray text = fitted.isArray() ? QJsonDocument(fitted.toArray()).toJson(QJsonDocument::Compact)
                                                 : QJsonDocument(fitted.toObject()).toJson(QJsonDocument::Compact);
        EXPECT_EQ(text, QByteArray(c.expected)) << c.profile;
        EXPECT_TRUE(IsJsonPathMissing(model, QLatin1String(c.absent))) << c.profile << " " << c.absent;
    }
}

// The table widths of each model: what the response builders fill and the command builders read.
TEST_F(LteTpcModelTest, TableColumnsOfEachModel)
{
    const std::tuple<const char*, int, int> cases[] = {
        {"LteTpc", 9, 21},  {"LteTpc", 10, 21},  {"LteTpcV1", 9, 15}, {"LteTpcV1", 10, 15}, {"LteTpcV2", 10, 15},
        {"LteTpcV2", 13, 15}, {"LteTpcV3", 8, 15}, {"LteTpcV3", 11, 15}, {"LteTpcV5", 9, 15},  {"LteAptV7", 7, 64},
        {"LteAptV7", 8, 8},  {"LteAptV7", 12, 64},
    };
    for (const auto& c : cases) {
        const QJsonObject model = LteResourceModel(std::get<0>(c));
        EXPECT_EQ(GetJsonValueByPathConst(model, QString::fromUtf8("calDataIf.data.group%1.memberProperty.dimentionCount")
                                                     .arg(std::get<1>(c)))
                      .toInt(),
                  std::get<2>(c))
            << std::get<0>(c) << " group " << std::get<1>(c);
    }
}
