// The DPD and MIPI PA page models as the core fits them to a handset: the DPD route lists and
// route path types of each DPD version, and the MIPI TPC types, bands and routes; every selector
// offers more than one choice on the example handsets.
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "Controller/CLteBenchCore.h"
#include "framework/model/JsonModelPath.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/QuilTestPaths.h"

namespace {

// The fixture connects to one example handset at a time and reads the fitted page model as JSON,
// so no widget takes part in these checks.
class LteDpdMipiModelTest : public CConnectedTest {
protected:
    // The caches are cleared and the profile is set before Connect, and the reset action runs
    // before the page's model text is read. Text that doesn't parse as a JSON object gives an
    // empty object, which the tests check for first.
    QJsonObject FittedModel(const char* profile, const char* page)
    {
        ResetCapabilityCaches();
        UseProfileFile(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles/") +
                       QLatin1String(profile) + QString::fromUtf8(".ini"));
        Connect();
        CLteBenchCore::GetInstance()->TriggerResetAction();
        return QJsonDocument::fromJson(
                   QByteArray::fromStdString(CLteBenchCore::GetInstance()->GetDataModel(QLatin1String(page))))
            .object();
    }
    // Builds a dotted path into the model: txRoute with valuePair reads
    // calDataIf.config.group1.memberProperty.txRoute.trait.valuePair.
    static QJsonValue Trait(const QJsonObject& model, const char* member, const char* key)
    {
        return GetJsonValueByPathConst(model, QString::fromUtf8("calDataIf.config.group1.memberProperty.") +
                                                  QLatin1String(member) + QString::fromUtf8(".trait.") +
                                                  QLatin1String(key));
    }
    // Used in failure messages to print a whole map; a value that isn't an object prints as {}.
    static QString Text(const QJsonValue& value) { return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact)); }
};

TEST_F(LteDpdMipiModelTest, DpdRoutesAndPathTypesFollowTheDpdVersion)
{
    struct SCase {
        const char* profile;
        const char* route;         // a route with every path type of its version
        QStringList pathTypes;
        const char* band;
        QStringList bandRoutes;
    };
    // Each version has its own route numbers and path types, so a row reads: on lte-dpd-v3, route
    // 3 offers four path types and band 3 offers routes 3 and 5.
    const SCase cases[] = {
        {"lte-dpd-v2", "1", {"Normal", "Filter Mode"}, "3", {"3", "4"}},
        {"lte-dpd-v3", "3", {"Normal", "Filter Mode", "CCA Mode", "Filter + CCA"}, "3", {"3", "5"}},
        {"lte-dpd-v5", "30", {"Normal", "CCA Mode"}, "3", {"30", "31"}},
    };
    for (const SCase& c : cases) {
        const QJsonObject model = FittedModel(c.profile, "DPD PA Profile");
        ASSERT_FALSE(model.isEmpty()) << c.profile;
        const QJsonObject types = Trait(model, "routePathType", "valuePair").toObject();
        // The map is keyed by route. A missing key converts to an empty list, so it fails the
        // comparison and the message then shows which keys exist. The order of the entries counts
        // too.
        EXPECT_EQ(types.value(QLatin1String(c.route)).toVariant().toStringList(), c.pathTypes)
            << c.profile << " " << Text(types).toStdString();
        // This map is keyed by band, not by route, though both keys are plain numbers.
        const QJsonObject routes = Trait(model, "txRoute", "valuePair").toObject();
        EXPECT_EQ(routes.value(QLatin1String(c.band)).toVariant().toStringList(), c.bandRoutes)
            << c.profile << " " << Text(routes).toStdString();
        EXPECT_EQ(Trait(model, "paGainTempIdx", "value").toArray().size(), 8) << c.profile;
    }
}

TEST_F(LteDpdMipiModelTest, MipiOffersEveryTpcTypeWithItsBandsAndRoutes)
{
    for (const char* profile : {"lte-dpd-v3", "lte-dpd-v5"}) {
        const QJsonObject model = FittedModel(profile, "MIPI PA");
        ASSERT_FALSE(model.isEmpty()) << profile;
        // The type selector depends on no other choice, so its trait is a plain list under value;
        // the selectors below use maps under valuePair.
        EXPECT_EQ(Trait(model, "tpcType", "value").toVariant().toStringList(), QStringList({"APT", "ET", "DPD"}))
            << profile;
        const QJsonObject bands = Trait(model, "band", "valuePair").toObject();
        for (const char* type : {"APT", "ET", "DPD"})
            EXPECT_EQ(bands.value(QLatin1String(type)).toVariant().toStringList(), QStringList({"1", "3"}))
                << profile << " " << type << " " << Text(bands).toStdString();
        // The key joins the TPC type and the band. Both parts matter: on band 3, APT offers routes
        // 12 and 13 while ET offers just 12.
        const QJsonObject routes = Trait(model, "feRoute", "valuePair").toObject();
        EXPECT_EQ(routes.value(QString::fromUtf8("APT,3")).toVariant().toStringList(), QStringList({"12", "13"}))
            << profile << " " << Text(routes).toStdString();
        EXPECT_EQ(routes.value(QString::fromUtf8("ET,3")).toVariant().toStringList(), QStringList({"12"})) << profile;
        // Here the second part of the key is a route: 13 is one of the routes that APT,3 offers
        // above, and 2 is not among the bands.
        const QJsonObject paths = Trait(model, "routePathType", "valuePair").toObject();
        EXPECT_EQ(paths.value(QString::fromUtf8("APT,2")).toVariant().toStringList(),
                  QStringList({"Normal Mode", "CCA PA Mode"}))
            << profile << " " << Text(paths).toStdString();
        EXPECT_EQ(paths.value(QString::fromUtf8("APT,13")).toVariant().toStringList(), QStringList({"Normal Mode"}))
            << profile;
    }
}

}  // namespace
