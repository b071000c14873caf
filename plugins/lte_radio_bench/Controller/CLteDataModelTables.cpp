/*
 * Decides which capability updates a page model gets for a generation, and runs them. One table,
 * built on first use, pairs generation bits and page ids with steps; small factories bind the JSON
 * member paths into each step, so a step holds no model and is reused by later calls. Fit gathers
 * the steps of all matching rows in table order and runs them on the caller's updater and model.
 * Steps edit the model in place and see what earlier ones left, so their order counts. A failed
 * step doesn't stop the rest. HasPage and StepNames query the same table without running anything.
 */
#include "Controller/CLteDataModelTables.h"

#include <functional>
#include <initializer_list>

#include <QJsonArray>
#include <QSet>
#include <QVector>

#include "Controller/CLteCoreCmdBuilder.h"
#include "Controller/CLteModelCapability.h"
#include "Controller/CLteDataModelCapUpdater.h"
#include "framework/model/JsonModelPath.h"

namespace {

using Updater = CLteDataModelCapUpdater;

// What one call of Fit hands to its steps. It only refers to the caller's updater and model, so a
// step must not keep it after returning.
struct SFit {
    Updater& updater;
    QJsonObject& model;
    // Lets a step hold back when the capability resource was not read; HideTotalRouteAndPathType
    // tests it.
    bool resourceRead;
};

// One update of a page: its name, what it does, and the failure text that a false result
// leaves (null: the result is not reported).
struct SStep {
    // Kept as a bare pointer for the life of the table, so it must be a string literal or other
    // static text. The same holds for failure.
    const char* name;
    std::function<bool(SFit&)> run;
    const char* failure = nullptr;
};

// One bit per generation, so that a row can serve several: V2 | V3 is 12 and matches both. No
// generation has the value 0, which GenerationBit keeps for an unknown one. These are not the
// generation numbers themselves: V5 is 16.
enum EGen : int { V0 = 1, V1 = 2, V2 = 4, V3 = 8, V5 = 16 };

// A page may appear in several rows, and its steps then add up in table order. A row with an empty
// step list still makes its pages known to HasPage.
struct SRow {
    int generations;
    QVector<int> pages;
    QVector<SStep> steps;
};

// ---------------------------------------------------------------------------------------------
// Member paths. Groups of the request ("cmdIf.request."), of the calibration-data configuration
// ("calDataIf.config.") and of its data ("calDataIf.data.").

enum EArea { kReq, kCal, kData };

// Builds the path of a member's property object: kCal, 1 and "band" give
// "calDataIf.config.group1.memberProperty.band". Callers append the key, with its leading dot.
QString Member(EArea area, int group, const QString& member)
{
    // Indexed by EArea, so the order here must follow the order of that enum.
    static const char* const prefixes[] = {"cmdIf.request.group", "calDataIf.config.group", "calDataIf.data.group"};
    return QLatin1String(prefixes[area]) + QString::number(group) + QStringLiteral(".memberProperty.") + member;
}

// An empty key gives the path of the whole member object, which the steps that read, edit and
// write back a member rely on.
QString Req(int group, const char* member, const char* key)
{
    return Member(kReq, group, QLatin1String(member)) + QLatin1String(key);
}

QString Cal(int group, const char* member, const char* key)
{
    return Member(kCal, group, QLatin1String(member)) + QLatin1String(key);
}

// A band or frequency member: area, group, name and side.
struct SDir {
    EArea area;
    int group;
    const char* member;
    // The direction handed on with the path: true from U, false from D. It is independent of the
    // member's name.
    bool up;
};
// The area defaults to the request; calibration pages must pass kCal, or the path points into the
// wrong part of the model.
SDir U(int group, const char* member, EArea area = kReq)
{
    return SDir{area, group, member, true};
}
SDir D(int group, const char* member, EArea area = kReq)
{
    return SDir{area, group, member, false};
}

// Band members are addressed at their plain value list, ".trait.value", while Freqs addresses the
// keyed lists at ".trait.valuePair".
QList<SBandPathDir> Bands(std::initializer_list<SDir> dirs)
{
    QList<SBandPathDir> out;
    for (const SDir& d : dirs)
        out.append(SBandPathDir{Member(d.area, d.group, QLatin1String(d.member)) + QStringLiteral(".trait.value"), d.up});
    return out;
}

QList<SFreqPathDir> Freqs(std::initializer_list<SDir> dirs)
{
    QList<SFreqPathDir> out;
    for (const SDir& d : dirs)
        out.append(SFreqPathDir{Member(d.area, d.group, QLatin1String(d.member)) + QStringLiteral(".trait.valuePair"), d.up});
    return out;
}

// ---------------------------------------------------------------------------------------------
// Steps.

SStep BandFreq(std::initializer_list<SDir> bands, std::initializer_list<SDir> freqs = {})
{
    // The paths are built now and copied into the lambda, because the storage behind an
    // initializer_list ends with the call while the step lives as long as the table.
    const QList<SBandPathDir> b = Bands(bands);
    const QList<SFreqPathDir> f = Freqs(freqs);
    // No failure text is given, so a false result of this update is not reported by Fit.
    return {"UpdateBandFreqInDataModel", [b, f](SFit& s) { return s.updater.UpdateBandFreqInDataModel(s.model, b, f); }};
}

SStep DpdBandFreq(std::initializer_list<SDir> bands)
{
    const QList<SBandPathDir> b = Bands(bands);
    // DPD pages pass bands alone; the frequency list stays empty.
    return {"UpdateDpdBandFreqInDataModel",
            [b](SFit& s) { return s.updater.UpdateDpdBandFreqInDataModel(s.model, b, {}); }};
}

SStep Csr()
{
    const QStringList paths{Req(1, "enableCarrierSearch", ".defaultSupport"), Req(1, "dlFrequency", ".defaultSupport")};
    return {"UpdateCsrEnable", [paths](SFit& s) { return s.updater.UpdateCsrEnable(s.model, paths); }};
}

// The lambda takes its own copy of the paths, so a temporary may be passed, as the table does.
SStep GeneralTxV1(const STxCapDataModelPathV1& p)
{
    return {"UpdateGeneralTxV1", [p](SFit& s) { return s.updater.UpdateGeneralTxV1(s.model, p); }};
}

// Paths of a V1 transmit page. The ET switch sits in request group 1 and its settings in group 2,
// yet all six go into one list because they are supported together. Path fields not set here stay
// empty.
STxCapDataModelPathV1 TxPageV1()
{
    STxCapDataModelPathV1 p;
    p.m_etSupportPaths = QStringList{Req(1, "enableEt", ".defaultSupport"), Req(2, "etMode", ".defaultSupport"),
                                     Req(2, "laGain", ".defaultSupport"),  Req(2, "laDac", ".defaultSupport"),
                                     Req(2, "lfpDac", ".defaultSupport"),  Req(2, "hfpDac", ".defaultSupport")};
    p.m_dpdSupportPath = Req(1, "enableDpd", ".defaultSupport");
    p.m_cim3SupportPath = Req(1, "enableCim3", ".defaultSupport");
    p.m_calModeSupportPath = Req(1, "calMode", ".defaultSupport");
    p.m_calModeValuePairPaths = QStringList{Req(1, "calMode", ".trait.valuePair")};
    p.m_calModeEnablePaths = QStringList{Req(1, "calMode", ".trait.enableStatusPair")};
    return p;
}

// The V1 TPC page has just the CAL mode to fit, and has it in the calibration configuration
// instead of the request; the ET, DPD and CIM3 paths stay empty.
STxCapDataModelPathV1 TpcPageV1()
{
    STxCapDataModelPathV1 p;
    p.m_calModeValuePairPaths = QStringList{Cal(1, "calMode", ".trait.valuePair")};
    p.m_calModeEnablePaths = QStringList{Cal(1, "calMode", ".trait.enableStatusPair")};
    return p;
}

// The argument is the group that holds the secondary carrier's frequency, which differs by page: 5
// on the RSSI page, 3 on continuous RX and RSRP/RSRQ. The secondary band is in group 3 on all of
// them.
SRxCapDataModelPathV1 RxPageV1(int caFreqGroup)
{
    SRxCapDataModelPathV1 p;
    p.m_enableCaPath = Req(1, "enableCA", ".defaultEnableStatus");
    p.m_caConfigValuePairPath = Req(1, "caConfig", ".trait.valuePair");
    p.m_sccBandValuePairPath = Req(3, "band", ".trait.valuePair");
    p.m_sccDlFreqValuePairPath = Req(caFreqGroup, "dlFreq", ".trait.valuePair");
    // Groups 2 and 3 are listed in the same order in the value and support lists. The default
    // lists further down name group 2 alone.
    p.m_vcoSelValuePairPaths = QStringList{Req(2, "vcoSel", ".trait.valuePair"), Req(3, "vcoSel", ".trait.valuePair")};
    p.m_srxSelValuePairPaths = QStringList{Req(2, "srxSel", ".trait.valuePair"), Req(3, "srxSel", ".trait.valuePair")};
    p.m_settingIndexValuePairPath = Req(2, "vcoLnaPortCfgIndex", ".trait.valuePair");
    p.m_lnaPortValuePairPaths = QStringList{Req(2, "lnaPort", ".trait.valuePair"), Req(3, "lnaPort", ".trait.valuePair")};
    p.m_vcoSelSupportPaths = QStringList{Req(2, "vcoSel", ".defaultSupport"), Req(3, "vcoSel", ".defaultSupport")};
    p.m_srxSelSupportPaths = QStringList{Req(2, "srxSel", ".defaultSupport"), Req(3, "srxSel", ".defaultSupport")};
    p.m_vcoSelDefaultPaths = QStringList{Req(2, "vcoSel", ".trait.defaultValue")};
    p.m_srxSelDefaultPaths = QStringList{Req(2, "srxSel", ".trait.defaultValue")};
    p.m_lnaPortDefaultPaths = QStringList{Req(2, "lnaPort", ".trait.defaultValue")};
    return p;
}

SStep GeneralRxV1(int caFreqGroup)
{
    const SRxCapDataModelPathV1 p = RxPageV1(caFreqGroup);
    return {"UpdateGeneralRxV1", [p](SFit& s) { return s.updater.UpdateGeneralRxV1(s.model, p); },
            "CLteCore UpdateGeneralRxV1 Fail."};
}

// The TX route members: their area, the groups of the route members, of the front-end members
// and of the band defaults, and which route members the page has.
struct STxPage {
    EArea area;
    // The three group lists are independent, since a page can keep routes, front-end members and
    // bands in different groups and in different numbers.
    QVector<int> routeGroups;
    QVector<int> feGroups;
    QVector<int> bandGroups;
    // False leaves the totalRoute list empty, so no path is offered for a member the page doesn't
    // have; pathType does the same for routePathType.
    bool totalRoute;
    bool pathType;
};

// Appends the paths of one key to the lists. GeneralTxV3 calls it once for values and once for
// defaults with the same page, so the two results match entry by entry.
void TxPaths(const STxPage& page, const char* key, STxCapDataModelPathV3* out)
{
    for (int g : page.routeGroups) {
        out->m_txRoutePaths << Member(page.area, g, QStringLiteral("txRoute")) + QLatin1String(key);
        if (page.totalRoute)
            out->m_totalRoutePaths << Member(page.area, g, QStringLiteral("totalRoute")) + QLatin1String(key);
        if (page.pathType)
            out->m_routePathTypePaths << Member(page.area, g, QStringLiteral("routePathType")) + QLatin1String(key);
    }
    // The front-end groups are walked separately from the route groups; an empty list, as on the
    // TPC pages, adds no front-end paths.
    for (int g : page.feGroups) {
        out->m_feRouteIdxPaths << Member(page.area, g, QStringLiteral("feRouteIdx")) + QLatin1String(key);
        out->m_portPaths << Member(page.area, g, QStringLiteral("port")) + QLatin1String(key);
        out->m_stxPaths << Member(page.area, g, QStringLiteral("stx")) + QLatin1String(key);
    }
}

// Serves V2, V3 and V5 alike; what differs between them is held in the page description.
SStep GeneralTxV3(const STxPage& page)
{
    STxCapDataModelPathV3 values;
    STxCapDataModelPathV3 defaults;
    TxPaths(page, ".trait.valuePair", &values);
    TxPaths(page, ".trait.defaultValue", &defaults);
    // Bands are added to the defaults only, so the values part keeps an empty band list.
    for (int g : page.bandGroups)
        defaults.m_bandPaths << Member(page.area, g, QStringLiteral("band")) + QStringLiteral(".trait.defaultValue");
    // Both parts carry the same flag, which is true for pages in the calibration configuration and
    // false for request pages.
    values.m_isHeldKindsOnly = defaults.m_isHeldKindsOnly = page.area == kCal;
    return {"UpdateGeneralTxV3",
            [values, defaults](SFit& s) { return s.updater.UpdateGeneralTxV3(s.model, values, defaults); }};
}

// The initializers are positional: area, route groups, front-end groups, band groups, then the
// totalRoute and routePathType flags. The group numbers must match the page's model.
const STxPage kTxA{kReq, {1}, {2}, {1}, true, true};
const STxPage kTxPusch{kReq, {2, 6}, {5, 8}, {2, 6}, true, true};
const STxPage kTxSrs{kReq, {2, 4}, {3, 5}, {2, 4}, true, true};
// The TPC page lies in the calibration configuration and has no front-end group.
const STxPage kTxTpc{kCal, {1}, {}, {1}, true, true};
// The V5 pages from here on have no totalRoute to fit; those that keep routePathType set the last
// flag.
const STxPage kTx5St{kReq, {1}, {2}, {1}, false, true};
const STxPage kTx5Ctrl{kReq, {1}, {2}, {1}, false, false};
// One route group but three band groups: the route is fitted in group 2, while the band defaults
// are set in groups 2, 5 and 6.
const STxPage kTx5Pusch{kReq, {2}, {4}, {2, 5, 6}, false, false};
const STxPage kTx5Srs{kReq, {2}, {3}, {2, 4, 5}, false, false};
const STxPage kTx5Tpc{kCal, {1}, {}, {1}, false, true};

// RX route members of a page by name; the single-path members take the path-0 lists.
SRxCapDataModelPathV3 RxPaths(EArea area, const QStringList& members, const char* key, bool withBand)
{
    SRxCapDataModelPathV3 p;
    // Maps a member name to the path list it fills through a pointer to member. "routeNum" and
    // "routeNumP0" lead to the same list, as do "rxPort" and "rxPortP0", so a single-path page
    // needs no lists of its own.
    const std::pair<const char*, QStringList SRxCapDataModelPathV3::*> fields[] = {
        {"routeType", &SRxCapDataModelPathV3::m_routeTypePaths},
        {"route", &SRxCapDataModelPathV3::m_routePaths},
        {"calType", &SRxCapDataModelPathV3::m_calTypePaths},
        {"routeNumP0", &SRxCapDataModelPathV3::m_routeNumP0Paths},
        {"routeNum", &SRxCapDataModelPathV3::m_routeNumP0Paths},
        {"routeNumP1", &SRxCapDataModelPathV3::m_routeNumP1Paths},
        {"rxPortP0", &SRxCapDataModelPathV3::m_rxPortP0Paths},
        {"rxPort", &SRxCapDataModelPathV3::m_rxPortP0Paths},
        {"rxPortP1", &SRxCapDataModelPathV3::m_rxPortP1Paths},
        {"srx", &SRxCapDataModelPathV3::m_srxPaths},
        {"srxP0", &SRxCapDataModelPathV3::m_srxP0Paths},
        {"srxP1", &SRxCapDataModelPathV3::m_srxP1Paths},
        {"elnaModeMain", &SRxCapDataModelPathV3::m_elnaModeMainPaths},
        {"elnaModeDiv", &SRxCapDataModelPathV3::m_elnaModeDivPaths},
        {"elnaType", &SRxCapDataModelPathV3::m_elnaTypePaths},
    };
    // The band is asked for by flag and not by name, because only the defaults need it.
    if (withBand)
        p.m_bandPaths << Member(area, 1, QStringLiteral("band")) + QLatin1String(key);
    // A name without an entry in the table adds nothing and raises no error, so a misspelled
    // member is silently left out. Within a list the order follows members, not the table.
    for (const QString& member : members)
        for (const auto& f : fields)
            if (member == QLatin1String(f.first))
                (p.*f.second) << Member(area, 1, member) + QLatin1String(key);
    return p;
}

// The RSSI page names both paths. V2 uses this list alone; V3 and V5 append kElnaMembers to it.
const QStringList kRssiMembers{"routeType", "route", "calType", "routeNumP0", "routeNumP1",
                               "srxP0",     "srxP1", "rxPortP0", "rxPortP1"};
const QStringList kElnaMembers{"elnaModeMain", "elnaModeDiv", "elnaType"};
const QStringList kContMembers{"routeType", "route", "calType"};
// Single-path names, which RxPaths files under the path-0 lists.
const QStringList kRsrpMembers{"routeType", "route", "routeNum", "srx", "rxPort"};
// Also used with kCal, since the path-loss pages keep their route members in the calibration
// configuration.
const QStringList kPlMembers{"routeType", "route"};

SStep GeneralRx(int generation, EArea area, const QStringList& members, bool type1Only = false)
{
    const SRxCapDataModelPathV3 lists = RxPaths(area, members, ".trait.valuePair", false);
    // The defaults point at the whole trait and not at ".trait.defaultValue", unlike in
    // GeneralTxV3.
    const SRxCapDataModelPathV3 defaults = RxPaths(area, members, ".trait", true);
    // Expects an EGen bit, not a generation number: V3 is 8 here. Anything but V2 and V3 ends in
    // the V5 branch.
    switch (generation) {
    case V2:
        return {"UpdateGeneralRxV2", [=](SFit& s) { return s.updater.UpdateGeneralRxV2(s.model, lists, defaults); },
                "CLteCore UpdateGeneralRxV2 Fail."};
    case V3:
        return {"UpdateGeneralRxV3", [=](SFit& s) { return s.updater.UpdateGeneralRxV3(s.model, lists, defaults); },
                "CLteCore UpdateGeneralRxV3 Fail."};
    default:
        // Only the V5 update takes type1Only; for V2 and V3 the argument has no effect. The V5
        // RSRP/RSRQ page is the one that sets it.
        return {"UpdateGeneralRxV5",
                [=](SFit& s) { return s.updater.UpdateGeneralRxV5(s.model, lists, defaults, type1Only); },
                "CLteCore UpdateGeneralRxV5 Fail."};
    }
}

QStringList EnablePairs(EArea area, std::initializer_list<const char*> members)
{
    // Paths of the enable states of group 1 members; the group is fixed.
    QStringList out;
    for (const char* m : members)
        out << Member(area, 1, QLatin1String(m)) + QStringLiteral(".trait.enableStatusPair");
    return out;
}

// The three lists are told apart by position alone: all, type 1, type 2. They have the same type,
// so swapping two of them compiles without a warning. An empty list leaves that class without
// members.
SStep RouteType(EArea area, const QStringList& all, const QStringList& type1, const QStringList& type2)
{
    // The band is read from its plain list and the route type from its keyed lists, so the two
    // paths end in different keys.
    const QString bands = Member(area, 1, QStringLiteral("band")) + QStringLiteral(".trait.value");
    const QString types = Member(area, 1, QStringLiteral("routeType")) + QStringLiteral(".trait.valuePair");
    return {"UpdateRouteTypeValuePair",
            [=](SFit& s) { return s.updater.UpdateRouteTypeValuePair(s.model, bands, types, all, type1, type2); },
            "CLteCore UpdateTypeField Fail."};
}

// Captures nothing and builds its two paths on each run. Its result is not reported.
SStep AllFalse()
{
    return {"UpdateValuePairAllFalse", [](SFit& s) {
                return s.updater.UpdateValuePairAllFalse(s.model, Req(1, "band", ".trait.value"),
                                                         Req(1, "forcedMode", ".trait.valuePair"));
            }};
}

SStep RssiV3()
{
    // Filled by position: rxm and rxd of path 0, then rxm and rxd of path 1. All four are strings,
    // so a wrong order would go unnoticed by the compiler.
    const SRxElnaGainPath p{Req(1, "elnaRxmP0", ".trait.valuePair"), Req(1, "elnaRxdP0", ".trait.valuePair"),
                            Req(1, "elnaRxmP1", ".trait.valuePair"), Req(1, "elnaRxdP1", ".trait.valuePair")};
    return {"UpdateRssiV3", [p](SFit& s) { return s.updater.UpdateRssiV3(s.model, p); }, "CLteCore UpdateRssiV3 Fail."};
}

SStep RssiV5()
{
    const SRxElnaGainPath g{Req(1, "elnaRxmP0", ".trait.valuePair"), Req(1, "elnaRxdP0", ".trait.valuePair"),
                            Req(1, "elnaRxmP1", ".trait.valuePair"), Req(1, "elnaRxdP1", ".trait.valuePair")};
    const SRxMimoAntPathV5 m{Req(1, "mimoTypeP0", ".trait.valuePair"), Req(1, "mimoTypeP1", ".trait.valuePair"),
                             Req(1, "mimoPairP0", ".trait.valuePair"), Req(1, "mimoPairP1", ".trait.valuePair"),
                             Req(1, "type2Ant", ".trait.valuePair")};
    // Enable states rather than value lists. Two of them belong to response members, which Member
    // has no area for, so their paths are written out in full.
    const SRxDivEnablePathV5 e{Req(1, "elnaRxdP0", ".trait.enableStatusPair"),
                               QStringLiteral("cmdIf.response.group4.memberProperty.rfGainP0D.trait.enableStatusPair"),
                               QStringLiteral("cmdIf.response.group5.memberProperty.digGainP0D.trait.enableStatusPair"),
                               Req(1, "elnaModeDiv", ".trait.enableStatusPair")};
    return {"UpdateRssiV5", [=](SFit& s) { return s.updater.UpdateRssiV5(s.model, g, m, e); },
            "CLteCore UpdateRssiV5 Fail."};
}

SStep Mcs(std::initializer_list<QString> paths)
{
    // The copy outlives the initializer_list. The RSRP/RSRQ page passes one path, PUSCH one for
    // each of its three groups.
    const QStringList p(paths);
    return {"UpdateMcsV5", [p](SFit& s) { return s.updater.UpdateMcsV5(s.model, p); }, "CLteCore UpdateMcsV5 Fail."};
}

SStep Ulcc()
{
    return {"UpdateUlccNumV5",
            [](SFit& s) { return s.updater.UpdateUlccNumV5(s.model, Req(1, "txCCNum", ".trait.value")); },
            "CLteCore UpdateUlccNumV5 Fail."};
}

// Wraps updates that need only the model. The name is passed beside the method pointer, so both
// must be changed together.
SStep Simple(const char* name, bool (Updater::*update)(QJsonObject&))
{
    return {name, [update](SFit& s) { return (s.updater.*update)(s.model); }};
}

// The paths are the same for V2 and V3; the flag picks only the update method and the step name
// that goes with it.
SStep DpdV2V3(bool v3)
{
    STxDpdCapDataModelPathV2 values;
    values.m_txRoutePaths << Cal(1, "txRoute", ".trait.valuePair");
    values.m_totalRoutePaths << Cal(1, "totalRoute", ".trait.valuePair");
    values.m_routePathTypePaths << Cal(1, "routePathType", ".trait.valuePair");
    values.m_routePathTypeEnablePaths << Cal(1, "routePathType", ".trait.enableStatusPair");
    STxDpdCapDataModelPathV2 defaults;
    // The band occurs among the defaults only, and the enable state of routePathType among the
    // values only.
    defaults.m_bandPaths << Cal(1, "band", ".trait.defaultValue");
    defaults.m_txRoutePaths << Cal(1, "txRoute", ".trait.defaultValue");
    defaults.m_totalRoutePaths << Cal(1, "totalRoute", ".trait.defaultValue");
    defaults.m_routePathTypePaths << Cal(1, "routePathType", ".trait.defaultValue");
    if (v3)
        return {"UpdateDpdRouteInfoInDataModelV3",
                [=](SFit& s) { return s.updater.UpdateDpdRouteInfoInDataModelV3(s.model, values, defaults); }};
    return {"UpdateDpdRouteInfoInDataModelV2",
            [=](SFit& s) { return s.updater.UpdateDpdRouteInfoInDataModelV2(s.model, values, defaults); }};
}

SStep DpdV5()
{
    // V5 hands its bands to the route update itself, which is why page 12 of V5 has no separate
    // DpdBandFreq step as V2 and V3 have.
    const QList<SBandPathDir> bands = Bands({U(1, "band", kCal)});
    STxDpdCapDataModelPathV5 v;
    v.m_txRoutePaths << Cal(1, "txRoute", ".trait.valuePair");
    v.m_routePathTypePaths << Cal(1, "routePathType", ".trait.valuePair");
    v.m_routePathTypeEnablePaths << Cal(1, "routePathType", ".trait.enableStatusPair");
    // The three data members are named at level 0 only, and through their enable states.
    v.m_pRfPaths << Member(kData, 2, QStringLiteral("pRf0")) + QStringLiteral(".trait.enableStatusPair");
    v.m_paGainPaths << Member(kData, 3, QStringLiteral("paGain0")) + QStringLiteral(".trait.enableStatusPair");
    v.m_dc2dcLevelPaths << Member(kData, 4, QStringLiteral("dc2dcLevel0")) + QStringLiteral(".trait.enableStatusPair");
    STxDpdCapDataModelPathV5 d;
    d.m_bandPaths << Cal(1, "band", ".trait.defaultValue");
    d.m_txRoutePaths << Cal(1, "txRoute", ".trait.defaultValue");
    d.m_routePathTypePaths << Cal(1, "routePathType", ".trait.defaultValue");
    // On the defaults side the enable state is found at ".defaultEnableStatus", directly under the
    // member and not inside its trait.
    d.m_routePathTypeEnablePaths << Cal(1, "routePathType", ".defaultEnableStatus");
    d.m_pRfPaths << Member(kData, 2, QStringLiteral("pRf0")) + QStringLiteral(".defaultEnableStatus");
    d.m_paGainPaths << Member(kData, 3, QStringLiteral("paGain0")) + QStringLiteral(".defaultEnableStatus");
    d.m_dc2dcLevelPaths << Member(kData, 4, QStringLiteral("dc2dcLevel0")) + QStringLiteral(".defaultEnableStatus");
    return {"UpdateDpdRouteInfoInDataModelV5",
            [=](SFit& s) { return s.updater.UpdateDpdRouteInfoInDataModelV5(s.model, bands, v, d); }};
}

// The AFC DAC range and default of the members, from the multi-RAT capability: every range
// first, then every default (member path without ".trait", offset of the default).
SStep AfcDac(std::initializer_list<std::pair<QString, int>> members)
{
    const QVector<std::pair<QString, int>> list(members);
    return {"AfcDac", [list](SFit& s) {
                // Range and default have separate validity checks, so one can be applied without
                // the other.
                if (CLteModelCapability::IsAfcDacMaxValid())
                    for (const auto& m : list) {
                        ModifyJsonValueByPath(s.model, m.first + QStringLiteral(".trait.value.min"), 0);
                        ModifyJsonValueByPath(s.model, m.first + QStringLiteral(".trait.value.max"),
                                              int(CLteModelCapability::GetAfcDacMax()));
                    }
                // The offset is added to the capability's initial value and is not limited to the
                // range. With an initial value of 4000, offsets of -1000, 1000 and 0 give "3000",
                // "5000" and "4000". Defaults are stored as text, the range as numbers.
                if (CLteModelCapability::IsInitAfcDacValid())
                    for (const auto& m : list)
                        ModifyJsonValueByPath(s.model, m.first + QStringLiteral(".trait.defaultValue"),
                                              QString::number(int(CLteModelCapability::GetInitAfcDac()) + m.second));
                // The results of the writes are not looked at, so the step counts as done even if
                // a member is missing.
                return true;
            }};
}

// The member name must match the model's spelling, which varies by page: "afcDac" on RSRP/RSRQ,
// "afcdac" on the transmit pages.
SStep AfcDacOf(const char* member)
{
    return AfcDac({{Member(kReq, 1, QLatin1String(member)), 0}});
}

// The older control-channel models hide the members that V5 has no routes for.
SStep HideTotalRouteAndPathType()
{
    return {"HideTotalRouteAndPathType", [](SFit& s) {
                // Without a read resource the model keeps the support state it came with. The step
                // still reports success in that case.
                if (s.resourceRead) {
                    ModifyJsonValueByPath(s.model, Req(1, "totalRoute", ".defaultSupport"), 0);
                    ModifyJsonValueByPath(s.model, Req(1, "routePathType", ".defaultSupport"), 0);
                }
                return true;
            }};
}

// The forced continuous RX page of V3 and V5 offers the path-1 gains only where the request
// carries them (CLteCoreCmdBuilder::ContRxCarriesPathOneGains): their boxes follow the CAL type
// and the route together, keyed "CAL type,route" over every route and CAL type the page lists.
SStep ContRxPathOneGains(int twoPathRoute)
{
    // twoPathRoute is captured by value because the table outlives this call; V3 and V5 pass
    // different constants.
    return {"UpdateContRxPathOneGains", [twoPathRoute](SFit& s) {
                // Sets, because the same route or CAL type may be listed under several keys of the
                // value pairs. A model without the lists gives empty sets and so no pairs.
                QSet<QString> routes;
                QSet<QString> calTypes;
                for (const QJsonValue& list : GetJsonValueByPathConst(s.model, Req(1, "route", ".trait.valuePair")).toObject())
                    for (const QJsonValue& route : list.toArray())
                        routes.insert(route.toString());
                for (const QJsonValue& list : GetJsonValueByPathConst(s.model, Req(1, "calType", ".trait.valuePair")).toObject())
                    for (const QJsonValue& calType : list.toArray())
                        calTypes.insert(calType.toString());
                // One entry for each combination, so 3 CAL types and 4 routes give 12 keys. The
                // value is 1 where the builder says the request carries the gains, otherwise 0.
                QJsonObject pairs;
                for (const QString& calType : calTypes)
                    for (const QString& route : routes)
                        pairs.insert(calType + QLatin1Char(',') + route,
                                     CLteCoreCmdBuilder::ContRxCarriesPathOneGains(route.toInt(), calType, twoPathRoute) ? 1 : 0);
                // The order must match the keys built above, CAL type first and then route. These
                // lists name members from "request." on, without the leading "cmdIf.".
                const QJsonArray keyedBy{QStringLiteral("request.group1.memberProperty.calType"),
                                         QStringLiteral("request.group1.memberProperty.route")};
                // A copy of the whole route member, edited below and written back at the end once
                // the boxes are in place.
                QJsonObject route = GetJsonValueByPathConst(s.model, Req(1, "route", "")).toObject();
                QJsonArray published = route.value(QStringLiteral("publishEnableStatusList")).toArray();
                bool offered = false;
                for (const char* gain : {"rfGainP1M", "rfGainP1D"}) {
                    QJsonObject box = GetJsonValueByPathConst(s.model, Req(5, gain, "")).toObject();
                    // A model without the box has nothing to offer or keep off.
                    if (box.isEmpty())
                        continue;
                    offered = true;
                    QJsonObject trait = box.value(QStringLiteral("trait")).toObject();
                    // Replaces the box's earlier pairs, and the subscription list is replaced with
                    // it, so keys and subscribed members stay in agreement.
                    trait.insert(QStringLiteral("enableStatusPair"), pairs);
                    box.insert(QStringLiteral("trait"), trait);
                    box.insert(QStringLiteral("subscribeEnableStatusList"), keyedBy);
                    // A failure here returns before route is written, so route doesn't announce a
                    // box that wasn't updated.
                    if (!ModifyJsonValueByPath(s.model, Req(5, gain, ""), box))
                        return false;
                    const QString path = QStringLiteral("request.group5.memberProperty.") + QLatin1String(gain);
                    // The test keeps a second run on the same model from listing the box twice.
                    if (!published.contains(path))
                        published.append(path);
                }
                // With neither box present, route is left untouched and the step succeeds.
                if (!offered)
                    return true;
                route.insert(QStringLiteral("publishEnableStatusList"), published);
                return ModifyJsonValueByPath(s.model, Req(1, "route", ""), route);
            }, "CLteCore UpdateContRxPathOneGains Fail."};
}

// Boxes of group 1 whose values the request carries only from route `fromRoute` on (a CAL
// type, an antenna selection, path 1's eLNA modes: CLteCoreCmdBuilder's route thresholds): their
// enable state follows what it followed before and the route, keyed "...,route" over every route
// the page lists, and is off below `fromRoute`.
SStep OffBelowRoute(std::initializer_list<const char*> members, int fromRoute)
{
    // Copies the names into strings the lambda can own; the initializer_list itself must not be
    // captured.
    const QStringList names = [members] {
        QStringList list;
        for (const char* member : members)
            list << QLatin1String(member);
        return list;
    }();
    // Expects a model it has not widened yet: a second run would add the route to the subscription
    // list and to each key once more.
    return {"UpdateOffBelowRoute", [names, fromRoute](SFit& s) {
                QSet<QString> routes;
                for (const QJsonValue& list : GetJsonValueByPathConst(s.model, Req(1, "route", ".trait.valuePair")).toObject())
                    for (const QJsonValue& route : list.toArray())
                        routes.insert(route.toString());
                const QString routePath = QStringLiteral("request.group1.memberProperty.route");
                // A snapshot taken before any box is written. The search for a switching member
                // below therefore sees the publish lists as they were, not the entries this loop
                // adds.
                const QJsonObject group = GetJsonValueByPathConst(s.model, QStringLiteral("cmdIf.request.group1.memberProperty")).toObject();
                QJsonObject route = group.value(QStringLiteral("route")).toObject();
                QJsonArray published = route.value(QStringLiteral("publishEnableStatusList")).toArray();
                for (const QString& name : names) {
                    const QString path = QStringLiteral("request.group1.memberProperty.") + name;
                    QJsonObject box = group.value(name).toObject();
                    QJsonArray keyedBy = box.value(QStringLiteral("subscribeEnableStatusList")).toArray();
                    // A box with a subscription list is keyed by that list. Only without one is
                    // the switching member looked for among the publish lists of the group.
                    if (keyedBy.isEmpty()) {
                        // Keyed by the one box that switches it, if one does.
                        for (auto it = group.begin(); it != group.end(); ++it)
                            if (it.value().toObject().value(QStringLiteral("publishEnableStatusList")).toArray().contains(path))
                                keyedBy.append(QStringLiteral("request.group1.memberProperty.") + it.key());
                        // With two or more switching members the order of the parts in the
                        // existing keys can't be known, so the step fails. Boxes handled earlier
                        // in the loop are already written by then.
                        if (keyedBy.size() > 1)
                            return false;
                    }
                    QJsonObject trait = box.value(QStringLiteral("trait")).toObject();
                    // A box nothing switches keeps its own state from the route on.
                    const QJsonObject before =
                        keyedBy.isEmpty() ? QJsonObject{{QString(), box.value(QStringLiteral("defaultEnableStatus")).toInt(1)}}
                                          : trait.value(QStringLiteral("enableStatusPair")).toObject();
                    // Must be settled before the route is appended, since an empty list is what
                    // marks a box that nothing switched. Such a box gets plain route numbers as
                    // keys, without a comma.
                    const QString joint = keyedBy.isEmpty() ? QString() : QStringLiteral(",");
                    keyedBy.append(routePath);
                    QJsonObject pairs;
                    // Each old entry is spread over the routes. With "A" at 1, "B" at 0, routes 2
                    // and 5 and fromRoute 4, the result is "A,2" 0, "A,5" 1, "B,2" 0 and "B,5" 0:
                    // the route can switch a box off but not turn on one that was off.
                    for (auto it = before.begin(); it != before.end(); ++it)
                        for (const QString& number : routes)
                            pairs.insert(it.key() + joint + number, number.toInt() >= fromRoute ? it.value().toInt() : 0);
                    trait.insert(QStringLiteral("enableStatusPair"), pairs);
                    box.insert(QStringLiteral("trait"), trait);
                    box.insert(QStringLiteral("subscribeEnableStatusList"), keyedBy);
                    // The temporary byte array lives until the end of the full expression, long
                    // enough for Req to copy the name.
                    if (!ModifyJsonValueByPath(s.model, Req(1, name.toLatin1().constData(), ""), box))
                        return false;
                    if (!published.contains(path))
                        published.append(path);
                }
                // Written once after the loop, from the copy that gathered all box paths, so the
                // route member is stored with the complete list.
                route.insert(QStringLiteral("publishEnableStatusList"), published);
                return ModifyJsonValueByPath(s.model, Req(1, "route", ""), route);
            }, "CLteCore UpdateOffBelowRoute Fail."};
}

// ---------------------------------------------------------------------------------------------
// The tables. Page ids: 0 AFC, 1 RSSI, 2 continuous RX, 3 RSRP/RSRQ, 5 RX path loss, 6 single
// tone, 7 PUSCH, 9 PUCCH, 10 PRACH, 11 SRS, 12 DPD, 13 TPC, 14 TADC, 15 MIPI PA.

const QVector<SRow>& Rows()
{
    // Built once on the first call and not changed afterwards. StepsOf hands out pointers into it,
    // so it must stay static and unmodified.
    static const QVector<SRow> rows = [] {
        // Steps used by several rows are built once and copied into them; the copies share no
        // mutable state.
        const SStep afcBands = BandFreq({U(1, "band")}, {U(1, "ulFrequency")});
        const SStep txBandsV1 = BandFreq({U(1, "band")}, {U(1, "ulFrequency"), D(1, "dlFrequency")});
        // Used by V3 and V5. V2 writes its own list because its group 4 goes on to bandC3 and
        // bandC4.
        const SStep contRxV3Bands =
            BandFreq({D(1, "band"), U(3, "bandC1"), U(3, "bandC2"), D(4, "bandC1"), D(4, "bandC2")},
                     {D(1, "freq"), U(3, "freqC1"), U(3, "freqC2"), D(4, "freqC1"), D(4, "freqC2")});
        const SStep puschBandsV2 = BandFreq({U(2, "band"), U(6, "band")},
                                            {U(2, "ulFrequency"), D(3, "dlFrequency"), U(6, "ulFrequency"), D(7, "dlFrequency")});
        const SStep srsBandsV2 = BandFreq({U(2, "band"), U(4, "band")}, {U(2, "ulFrequency"), U(4, "ulFrequency")});
        const SStep toneBands = BandFreq({U(1, "band")}, {U(1, "ulFrequency0"), U(1, "ulFrequency1")});
        const SStep tpcBands = BandFreq({U(1, "band", kCal)});
        // Only members belonging to type 2 routes are listed; the RSSI rows pass empty lists for
        // the other two classes.
        const QStringList rssiType2 = EnablePairs(kReq, {"calType", "type2Ant"});
        const QStringList contAll = EnablePairs(kReq, {"elnaModeMain"});
        const QStringList contType1 = EnablePairs(kReq, {"elnaModeDiv"});
        const QStringList contType2 = EnablePairs(kReq, {"calType"});
        using B = CLteCoreCmdBuilder;
        // The boxes are the same for V3 and V5, but the first two-path route isn't, so the row
        // supplies it. In the rows this step follows RouteType, which is given the enable pairs of
        // two of these boxes; it then widens the pairs it finds.
        const auto rssiTwoPathOnly = [](int route) {
            return OffBelowRoute({"calType", "type2Ant", "elnaRxmP1", "elnaRxdP1"}, route);
        };
        // Placed last in its rows: RouteType is given the CAL type's enable pairs, and
        // ContRxPathOneGains edits the same route member. This step reads both afresh, so it adds
        // to their results.
        const SStep contCalType = OffBelowRoute({"calType"}, B::kContRxCalTypeRoute);
        // Order matters within a row and between rows. A row shared by V2 and V3 stands before the
        // rows of each, so that bands and frequencies are fitted before the routes. The TADC row
        // has no steps but makes the page known for V0 and V1.
        return QVector<SRow>{
            {V0 | V1 | V2 | V5, {0}, {afcBands}},
            {V3, {0}, {AfcDac({{Member(kReq, 1, "afcdac1"), -1000}, {Member(kReq, 1, "afcdac2"), 1000},
                               {QStringLiteral("cmdIf.response.group1.memberProperty.initAfcdac"), 0}}),
                       afcBands}},
            {V0, {1}, {BandFreq({D(1, "band")}, {D(2, "dlFrequency")})}},
            {V0, {2}, {BandFreq({D(1, "band")}, {D(1, "dlFrequency")})}},
            {V0, {3}, {BandFreq({U(1, "band")}, {U(2, "ulFreq"), D(3, "dlFreq")})}},
            {V0, {5}, {BandFreq({U(1, "band", kCal)})}},
            {V0, {6, 7, 9, 10, 11}, {txBandsV1, Csr()}},
            {V0, {13}, {tpcBands, Simple("UpdateTpcDefaultEnable", &Updater::UpdateTpcDefaultEnable)}},
            {V0 | V1, {14}, {}},
            {V1, {1}, {BandFreq({D(2, "band")}, {D(4, "dlFreq")}), GeneralRxV1(5)}},
            {V1, {2}, {BandFreq({D(2, "band")}, {D(2, "dlFreq")}), GeneralRxV1(3)}},
            {V1, {3}, {BandFreq({D(2, "band")}, {D(2, "dlFreq"), D(3, "dlFreq"), U(4, "ulFreq")}), GeneralRxV1(3),
                       {"UpdateRsrpRsrqRxCalModeV1", [](SFit& s) {
                            // Written in place because only this row uses it. It runs after
                            // GeneralRxV1 on the same model.
                            return s.updater.UpdateRsrpRsrqRxCalModeV1(s.model, Req(4, "calMode", ".trait.valuePair"));
                        }, "CLteCore UpdateRsrpRsrqRxCalModeV1 Fail."}}},
            {V1, {5}, {BandFreq({D(1, "band", kCal)}),
                       {"UpdateRxPathLossV1", [](SFit& s) {
                            // The first path is a value list and the second an enable state, told
                            // apart by position. No failure text follows, so the result isn't
                            // reported.
                            return s.updater.UpdateRxPathLossV1(
                                s.model, {Cal(1, "caCategory", ".trait.valuePair"), Cal(1, "sccLnaMode", ".trait.enableStatusPair")});
                        }}}},
            {V1, {6, 7, 9, 10, 11}, {txBandsV1, Csr(), GeneralTxV1(TxPageV1())}},
            {V1, {13}, {tpcBands, GeneralTxV1(TpcPageV1())}},
            {V2, {1}, {BandFreq({D(1, "band")}, {D(2, "dlFreq")}), GeneralRx(V2, kReq, kRssiMembers),
                       RouteType(kReq, {}, {}, rssiType2)}},
            {V2, {2}, {BandFreq({D(1, "band"), U(3, "bandC1"), U(3, "bandC2"), D(4, "bandC1"), D(4, "bandC2"),
                                 D(4, "bandC3"), D(4, "bandC4")},
                                {D(1, "freq"), U(3, "freqC1"), U(3, "freqC2"), D(4, "freqC1"), D(4, "freqC2"),
                                 D(4, "freqC3"), D(4, "freqC4")}),
                       GeneralRx(V2, kReq, kContMembers), AllFalse(), RouteType(kReq, {}, {}, contType2)}},
            {V2 | V3, {3}, {BandFreq({D(1, "band")}, {D(1, "freq")})}},
            {V2, {3}, {GeneralRx(V2, kReq, kRsrpMembers)}},
            {V2, {5}, {BandFreq({D(1, "band", kCal)}, {D(4, "freq", kData)}), GeneralRx(V2, kCal, kPlMembers),
                       RouteType(kCal, {}, {}, EnablePairs(kCal, {"freq", "path"}))}},
            {V2, {6}, {toneBands, GeneralTxV3(kTxA)}},
            {V2, {7}, {puschBandsV2, GeneralTxV3(kTxPusch)}},
            {V2, {9, 10}, {afcBands, GeneralTxV3(kTxA)}},
            {V2, {11}, {srsBandsV2, GeneralTxV3(kTxSrs)}},
            {V2 | V3, {12}, {DpdBandFreq({U(1, "band", kCal)})}},
            {V2, {12}, {DpdV2V3(false)}},
            {V2 | V3, {13}, {tpcBands, GeneralTxV3(kTxTpc)}},
            {V3, {1}, {BandFreq({D(1, "band")}, {D(2, "dlFreq")}), GeneralRx(V3, kReq, kRssiMembers + kElnaMembers),
                       RssiV3(), RouteType(kReq, {}, {}, rssiType2), rssiTwoPathOnly(B::kRssiTwoPathRouteV3)}},
            {V3, {2}, {contRxV3Bands, GeneralRx(V3, kReq, kContMembers + kElnaMembers), AllFalse(),
                       RouteType(kReq, contAll, contType1, contType2),
                       ContRxPathOneGains(B::kContRxTwoPathRouteV3), contCalType}},
            {V3, {3}, {AfcDacOf("afcDac"), GeneralRx(V3, kReq, kRsrpMembers)}},
            {V3, {5}, {BandFreq({D(1, "band", kCal)}, {D(4, "freq", kData)}), GeneralRx(V3, kCal, kPlMembers)}},
            {V3, {6}, {toneBands, AfcDacOf("afcdac"), GeneralTxV3(kTxA)}},
            {V3, {7}, {puschBandsV2, AfcDacOf("afcdac"), GeneralTxV3(kTxPusch)}},
            {V3, {9, 10}, {afcBands, AfcDacOf("afcdac"), GeneralTxV3(kTxA)}},
            {V3, {11}, {srsBandsV2, AfcDacOf("afcdac"), GeneralTxV3(kTxSrs)}},
            {V3, {12}, {DpdV2V3(true)}},
            {V3 | V5, {15}, {Simple("UpdatePaBiasDataModel", &Updater::UpdatePaBiasDataModel)}},
            {V5, {1}, {BandFreq({D(1, "band")}, {D(2, "dlFreq")}), GeneralRx(V5, kReq, kRssiMembers + kElnaMembers),
                       RssiV5(), RouteType(kReq, {}, {}, rssiType2), rssiTwoPathOnly(B::kRssiTwoPathRouteV5)}},
            {V5, {2}, {contRxV3Bands, GeneralRx(V5, kReq, kContMembers + kElnaMembers),
                       RouteType(kReq, contAll, contType1, contType2),
                       ContRxPathOneGains(B::kContRxTwoPathRouteV5), contCalType}},
            {V5, {3}, {BandFreq({D(1, "band")}, {D(1, "freq"), U(1, "ulFrequency")}),
                       GeneralRx(V5, kReq, kRsrpMembers, true), Mcs({Req(1, "mcs", ".trait.value")})}},
            {V5, {5}, {BandFreq({D(1, "band", kCal)}, {D(4, "freq", kData)}), GeneralRx(V5, kCal, kPlMembers)}},
            {V5, {6}, {toneBands, GeneralTxV3(kTx5St)}},
            {V5, {7}, {BandFreq({U(2, "band"), U(5, "band"), U(6, "band")},
                                {U(2, "ulFrequency"), D(2, "dlFrequency"), U(5, "ulFrequency"), D(5, "dlFrequency"),
                                 U(6, "ulFrequency"), D(6, "dlFrequency")}),
                       GeneralTxV3(kTx5Pusch),
                       Mcs({Req(2, "mcsMode", ".trait.value"), Req(5, "mcsMode", ".trait.value"),
                            Req(6, "mcsMode", ".trait.value")}),
                       Ulcc()}},
            {V5, {9, 10}, {HideTotalRouteAndPathType(), afcBands, GeneralTxV3(kTx5Ctrl)}},
            {V5, {11}, {BandFreq({U(2, "band"), U(4, "band"), U(5, "band")},
                                 {U(2, "ulFrequency"), U(4, "ulFrequency"), U(5, "ulFrequency")}),
                        GeneralTxV3(kTx5Srs), Ulcc()}},
            {V5, {12}, {DpdV5()}},
            {V5, {13}, {tpcBands, GeneralTxV3(kTx5Tpc)}},
        };
    }();
    return rows;
}

// Translates the outside generation number into the table's bit. A number without a row set, such
// as 4, gives 0, which matches no row, so the page counts as unknown.
int GenerationBit(int generation)
{
    switch (generation) {
    case 0:
        return V0;
    case 1:
        return V1;
    case 2:
        return V2;
    case 3:
        return V3;
    case 5:
        return V5;
    default:
        return 0;
    }
}

// The page's steps: the rows of the generation that name the page, in table order.
QVector<const SStep*> StepsOf(int generation, int pageId, bool* found)
{
    // Holds pointers, not copies, so that the bound path lists aren't duplicated on each call.
    QVector<const SStep*> steps;
    *found = false;
    const int bit = GenerationBit(generation);
    for (const SRow& row : Rows()) {
        // Both must hold: the row covers the generation and names the page. The search goes on
        // after a hit, because later rows may add steps for the same page.
        if ((row.generations & bit) == 0 || !row.pages.contains(pageId))
            continue;
        *found = true;
        // Takes the address of the table's own element; the loop variable must stay a reference,
        // or the pointers would dangle.
        for (const SStep& step : row.steps)
            steps << &step;
    }
    return steps;
}

}  // namespace

// Asks for the found flag and not for steps, so page 14 of V0 counts as present although nothing
// is done for it.
bool CLteDataModelTables::HasPage(int generation, int pageId)
{
    bool found = false;
    StepsOf(generation, pageId, &found);
    return found;
}

QString CLteDataModelTables::Fit(int generation, int pageId, bool resourceRead, CLteDataModelCapUpdater& updater,
                                 QJsonObject& model)
{
    // Not looked at afterwards: an unknown page runs no steps and returns an empty text, just as a
    // page without failures does. HasPage tells the two apart.
    bool found = false;
    QString failure;
    SFit fit{updater, model, resourceRead};
    for (const SStep* step : StepsOf(generation, pageId, &found))
        if (!step->run(fit) && step->failure != nullptr)
            failure = QLatin1String(step->failure);
    return failure;
}

// Lists the names in the order Fit would run them, without touching a model. Page 12 of V2 gives
// UpdateDpdBandFreqInDataModel and then UpdateDpdRouteInfoInDataModelV2. An unknown page and a
// page without steps both give an empty list.
QStringList CLteDataModelTables::StepNames(int generation, int pageId)
{
    bool found = false;
    QStringList names;
    for (const SStep* step : StepsOf(generation, pageId, &found))
        names << QLatin1String(step->name);
    return names;
}
