#pragma once
// The path records of the V7 capability updaters (LTE and NR): each field names the JSON paths
// of a page model that one fitting step writes; an empty list switches that item off and every
// path of a list receives the same value. Plain records passed by value.
#include <QJsonArray>
#include <QString>
#include <QStringList>

struct SBandFilterV7 {
    bool m_isTx = false;
    bool m_isFddOnly = false;
    bool m_is4x4Only = false;  // NR: only bands whose 4x4 flag for the direction is 1
};
struct SCWTxCommonPathV7 {
    QJsonArray m_bandList;
    QString m_routeValuePairPath;
    QString m_bwRegionValuePairPath;
    QString m_bwRangeValuePairPath;
    QString m_routeDefaultPath;
    QString m_bwRegionDefaultPath;
    QString m_bwRangeDefaultPath;
};
struct STxRoutePathV7 {
    QJsonArray m_bandList;
    QStringList m_routeValuePairPaths;
    QStringList m_routeDefaultPaths;
};
struct SHwSettingV7 {
    QJsonArray m_bandList;
    QStringList m_feRouteNumValuePairPaths;
    QStringList m_portValuePairPaths;
    QStringList m_stxValuePairPaths;
    QStringList m_antMaskValuePairPaths;
    QStringList m_mimoPairValuePairPaths;
    QStringList m_feRouteNumDefaultPaths;
    QStringList m_portDefaultPaths;
    QStringList m_stxDefaultPaths;
    QStringList m_antMaskDefaultPaths;
    QStringList m_mimoPairDefaultPaths;
    bool m_withRouteType = false;
    QStringList m_path1FeRouteNumValuePairPaths;
    QStringList m_path1PortValuePairPaths;
    QStringList m_path1StxValuePairPaths;
    QStringList m_path1AntMaskValuePairPaths;
    QStringList m_path1MimoPairValuePairPaths;
};
// The page members of one hardware setting: FE route number, port, STX (SRX on receive pages),
// antenna mask and MIMO pair; a TX setting names only the first three.
struct SHwMembersV7 {
    const char* feRouteNum = nullptr;
    const char* port = nullptr;
    const char* stx = nullptr;
    const char* antMask = nullptr;
    const char* mimoPair = nullptr;
};
// One row per member: the lists of SHwSettingV7 its value-pair and default paths go to, and the
// list of the second path's value pairs.
struct SHwFieldV7 {
    const char* SHwMembersV7::*member;
    QStringList SHwSettingV7::*valuePair;
    QStringList SHwSettingV7::*defaultValue;
    QStringList SHwSettingV7::*path1ValuePair;
};
inline const SHwFieldV7 kHwFieldsV7[] = {
    {&SHwMembersV7::feRouteNum, &SHwSettingV7::m_feRouteNumValuePairPaths, &SHwSettingV7::m_feRouteNumDefaultPaths,
     &SHwSettingV7::m_path1FeRouteNumValuePairPaths},
    {&SHwMembersV7::port, &SHwSettingV7::m_portValuePairPaths, &SHwSettingV7::m_portDefaultPaths,
     &SHwSettingV7::m_path1PortValuePairPaths},
    {&SHwMembersV7::stx, &SHwSettingV7::m_stxValuePairPaths, &SHwSettingV7::m_stxDefaultPaths,
     &SHwSettingV7::m_path1StxValuePairPaths},
    {&SHwMembersV7::antMask, &SHwSettingV7::m_antMaskValuePairPaths, &SHwSettingV7::m_antMaskDefaultPaths,
     &SHwSettingV7::m_path1AntMaskValuePairPaths},
    {&SHwMembersV7::mimoPair, &SHwSettingV7::m_mimoPairValuePairPaths, &SHwSettingV7::m_mimoPairDefaultPaths,
     &SHwSettingV7::m_path1MimoPairValuePairPaths},
};

// The hardware setting of `bands` whose members sit in one group: `group` is the group's member
// prefix ("cmdIf.request.group2.memberProperty."), each member gets "<member>.trait.valuePair"
// and "<member>.trait.defaultValue".
inline SHwSettingV7 HwSettingPathsV7(const QJsonArray& bands, const QString& group, const SHwMembersV7& members)
{
    SHwSettingV7 hw;
    hw.m_bandList = bands;
    for (const SHwFieldV7& field : kHwFieldsV7) {
        const char* member = members.*field.member;
        if (member == nullptr)
            continue;
        hw.*field.valuePair = QStringList{group + QLatin1String(member) + QLatin1String(".trait.valuePair")};
        hw.*field.defaultValue = QStringList{group + QLatin1String(member) + QLatin1String(".trait.defaultValue")};
    }
    return hw;
}

// The second path's value pairs of a two-path receive setting, from the members of its own group.
inline void SetHwPath1PathsV7(SHwSettingV7& hw, const QString& group, const SHwMembersV7& members)
{
    for (const SHwFieldV7& field : kHwFieldsV7) {
        const char* member = members.*field.member;
        if (member != nullptr)
            hw.*field.path1ValuePair = QStringList{group + QLatin1String(member) + QLatin1String(".trait.valuePair")};
    }
}

struct SRxCommonPathV7 {
    QJsonArray m_bandList;
    QStringList m_routeValuePairPaths;
    QStringList m_routeDefaultPaths;
    bool m_withRouteType = false;
    QStringList m_routeTypeValuePairPaths;
    // NR: per band the TDD slot-format enable, the spacings, the RB or channel bandwidth lists
    // and the VRB ranges per RB count, with their defaults.
    QStringList m_slotFormatEnableStatusPairPaths;
    QStringList m_scsValuePairPaths;
    QStringList m_rbBandwidthValuePairPaths;
    QStringList m_vrbStartValuePairPaths;
    QStringList m_vrbLengthValuePairPaths;
    QStringList m_channelBandwidthValuePairPaths;
    QStringList m_slotFormatDefaultEnableStatusPaths;
    QStringList m_scsDefaultValuePaths;
    QStringList m_rbBandwidthDefaultValuePaths;
    QStringList m_channelBandwidthDefaultValuePaths;
};
// NR: the modulated TX members of the PUSCH pages.
struct SModulationTxCommonPathV7 {
    QJsonArray m_bandList;
    QStringList m_txRouteValuePairPaths;
    QStringList m_slotFormatEnableStatusPairPaths;
    QStringList m_scsValuePairPaths;
    QStringList m_ulBandwidthValuePairPaths;
    QStringList m_vrbStartValuePairPaths;
    QStringList m_vrbLengthValuePairPaths;
    QStringList m_mimoValuePairPaths;
    QStringList m_mimoEnableStatusPairPaths;
    QStringList m_txRouteDefaultValuePaths;
    QStringList m_slotFormatDefaultEnableStatusPaths;
    QStringList m_mimoDefaultEnableStatusPaths;
    QStringList m_scsDefaultValuePaths;
    QStringList m_ulBandwidthDefaultValuePaths;
};
struct SRxGainInfoPathV7 {
    QStringList m_path0ValuePairPaths;
    QStringList m_path1ValuePairPaths;
    QStringList m_path0DefaultPaths;
    QStringList m_path1DefaultPaths;
};
struct SBandFreqPathV7 {
    SBandFilterV7 m_bandFilter;
    bool m_isUplinkFreq = false;
    QStringList m_bandValuePaths;
    QStringList m_bandDefaultPaths;
    bool m_isFreqByRoute = false;
    QStringList m_freqValuePairPaths;
};

