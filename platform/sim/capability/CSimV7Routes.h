#pragma once
// The V7 route table of a RAT (the gain-table area of the receive-gain information): APT routes
// with their bandwidths, type-1 and type-2 receive routes, from the keys of the RAT's capability
// section. The V7 calibration-data commands take their routes from the same description, so
// what the table lists and what the commands accept cannot disagree.
//
// Keys (all optional): V7AptRoutes = band:route:bw[/bw...] (1 to 4 bandwidth values),
// V7Type1Routes = band:route, V7Type2Routes = band:route; at most 100 entries each. Without a
// key: one APT route (bandwidth 20000) and one type-1 route per band of the table, numbered
// 0, 1, ... in band order, and no type-2 route.
#include <QVector>

#include "QuilCorePaItems.h"

class CSimCapabilityReader;

class CSimV7Routes {
public:
    struct SAptRoute {
        int band = 0;
        int route = 0;
        QVector<quint32> bandwidths;
    };
    struct SRoute {
        int band = 0;
        int route = 0;
    };
    struct STable {
        QVector<SAptRoute> apt;
        QVector<SRoute> type1;
        QVector<SRoute> type2;
    };

    // bands: the band list of the receive-gain information, for the defaults. A key that cannot
    // be read fails the reader and gives the defaults.
    static STable Read(CSimCapabilityReader& reader, const QVector<int>& bands);
    static void Fill(const STable& table, SRxRouteInfoV7* out);
};
