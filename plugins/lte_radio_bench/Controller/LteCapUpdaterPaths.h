#pragma once
// The member paths with which the LTE core tells the capability updater where a page keeps the
// members it fills. A list holds one path per carrier or group that shows the member; an
// update writes the same value to every path of a list, and an empty list or text writes
// nothing.
#include <QList>
#include <QString>
#include <QStringList>

#include "framework/model/SBandPathDir.h"


// RX settings of the V1 receive pages; [PCC, SCC] lists hold the primary carrier's path first.
struct SRxCapDataModelPathV1 {
    QString m_enableCaPath;
    QString m_caConfigValuePairPath;
    QString m_sccBandValuePairPath;
    QString m_sccDlFreqValuePairPath;
    QStringList m_vcoSelValuePairPaths;
    QStringList m_srxSelValuePairPaths;
    QString m_settingIndexValuePairPath;
    QStringList m_lnaPortValuePairPaths;
    QStringList m_vcoSelSupportPaths;
    QStringList m_srxSelSupportPaths;
    QStringList m_vcoSelDefaultPaths;
    QStringList m_srxSelDefaultPaths;
    QStringList m_lnaPortDefaultPaths;
};

struct SRxPathLossDataModelPathV1 {
    QString m_caCategoryValuePairPath;
    QString m_sccLnaModeEnablePath;
};

// RX routes of the V2 to V5 receive pages. The request takes two: `trait.valuePair` paths
// (band empty) and the same members' `trait` paths, under which the defaults go. V2 pages use
// the first eleven lists only.
struct SRxCapDataModelPathV3 {
    QStringList m_bandPaths;
    QStringList m_routeTypePaths;
    QStringList m_routePaths;
    QStringList m_calTypePaths;
    QStringList m_routeNumP0Paths;
    QStringList m_routeNumP1Paths;
    QStringList m_rxPortP0Paths;
    QStringList m_rxPortP1Paths;
    QStringList m_srxPaths;
    QStringList m_srxP0Paths;
    QStringList m_srxP1Paths;
    QStringList m_elnaModeMainPaths;
    QStringList m_elnaModeDivPaths;
    QStringList m_elnaTypePaths;
};
using SRxCapDataModelPathV2 = SRxCapDataModelPathV3;

// TX flags and calibration modes of the V0 and V1 transmit and TPC pages.
struct STxCapDataModelPathV1 {
    QStringList m_etSupportPaths;
    QString m_dpdSupportPath;
    QString m_cim3SupportPath;
    QString m_calModeSupportPath;
    QStringList m_calModeValuePairPaths;
    QStringList m_calModeEnablePaths;
};

// TX routes of the V2 to V5 transmit and TPC pages: `trait.valuePair` paths (band empty) or
// `trait.defaultValue` paths.
struct STxCapDataModelPathV3 {
    QStringList m_bandPaths;
    QStringList m_txRoutePaths;
    QStringList m_totalRoutePaths;
    QStringList m_routePathTypePaths;
    QStringList m_feRouteIdxPaths;
    QStringList m_portPaths;
    QStringList m_stxPaths;
    // A calibration page lists only the route path types whose TPC data the route holds (its
    // kind mask): a route without the plain kind offers no "Normal", whose record the handset
    // does not have. The TX test pages offer "Normal" on every route.
    bool m_isHeldKindsOnly = false;
};

struct STxDpdCapDataModelPathV2 {
    QStringList m_bandPaths;
    QStringList m_txRoutePaths;
    QStringList m_totalRoutePaths;
    QStringList m_routePathTypePaths;
    QStringList m_routePathTypeEnablePaths;
};

struct STxDpdCapDataModelPathV5 {
    QStringList m_bandPaths;
    QStringList m_txRoutePaths;
    QStringList m_routePathTypePaths;
    QStringList m_routePathTypeEnablePaths;
    QStringList m_pRfPaths;
    QStringList m_paGainPaths;
    QStringList m_dc2dcLevelPaths;
};

// The RSSI gain members (`trait.valuePair`), and the V5 MIMO and diversity-enable members.
struct SRxElnaGainPath {
    QString m_elnaRxmP0Path;
    QString m_elnaRxdP0Path;
    QString m_elnaRxmP1Path;
    QString m_elnaRxdP1Path;
};
struct SRxMimoAntPathV5 {
    QString m_mimoTypeP0Path;
    QString m_mimoTypeP1Path;
    QString m_mimoPairP0Path;
    QString m_mimoPairP1Path;
    QString m_type2AntPath;
};
struct SRxDivEnablePathV5 {
    QString m_elnaRxdP0EnablePath;
    QString m_rfGainP0DEnablePath;
    QString m_digGainP0DEnablePath;
    QString m_elnaModeDivEnablePath;
};
