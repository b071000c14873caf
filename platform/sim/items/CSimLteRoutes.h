#pragma once
// The LTE routes and flags that the simulated target's calibration-data commands accept, read
// from the very records the capability queries report (CSimCapability), so that what a tool
// learns from the capability and what the data commands take can never disagree.
#include <QString>
#include <QVector>

#include "sim/base/CSimProfile.h"

class CSimLteRoutes {
public:
    struct SRxRoute {
        int band = 0;
        int route = 0;
        int type = 1;  // 1 primary (single band, CA0/CA1), 2 secondary (NCCA)
    };
    struct STxRoute {
        int band = 0;
        int route = 0;
        int kindMask = 0;
        int caIndexPlus1 = 0;
    };
    // What the LTE capability record says of the calibration data.
    struct SFlags {
        int bandInfoVersion = -1;  // -1: the field is not valid
        bool caVersion1 = false;
        bool normalTpc = false;    // offset 80
        bool hrmMode = false;      // offset 136
        bool filterMode = false;   // offset 132
        QVector<int> bands;        // the supported band words' bands (1 to 64)
        QVector<int> txBands;      // filter-mode bands
        QVector<int> txBandsEx;    // HRM bands
        int dpdVersion = -1;       // -1: the field is not valid
    };

    // Each returns false with *problem naming the profile entry that cannot be read.
    static bool Flags(const CSimProfile& profile, SFlags* flags, QString* problem);
    // Receive routes of the first CA generation (the CA band information's class groups).
    static bool CaRoutes(const CSimProfile& profile, QVector<SRxRoute>* routes, QString* problem);
    // The receive paths and the TX CA routes of band information version 2, 3 or 4 (none for
    // another version).
    static bool BandInfoRoutes(const CSimProfile& profile, int version, QVector<SRxRoute>* rx, QVector<STxRoute>* tx,
                               QString* problem);

    static const SRxRoute* FindRx(const QVector<SRxRoute>& routes, int route, int type);
    static const STxRoute* FindTx(const QVector<STxRoute>& routes, int route);
};
