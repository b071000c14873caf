#pragma once
// What the simulated handset does for the V7 TX/RX calibration commands (QuilCoreV7TxRx.h): one
// combined record carries type-1 and type-2 RX path-loss routes and APT profiles; each region is
// processed by its own count, so a request that carries only APT data leaves the path loss as
// it is.
//
// The target keeps per RAT (0 LTE, 1 NR) and active modem the blocks of each APT route and
// bandwidth ("<lte|nr>/md<m>/v7_apt_r<route>_bw<bandwidth>"), of each type-1 route
// ("v7_t1_r<route>") and of each type-2 route ("v7_t2_r<route>", the record's block count and its
// four block slots: a type-2 record may arrive in parts, addressed by block index). A route
// never written reads as the pattern of its identity, with the block count the profile gives.
//
// Routes and bandwidths are those of the RAT's V7 route table (V7AptRoutes, V7Type1Routes,
// V7Type2Routes), so the capability and the data commands cannot disagree. Profile keys of the
// RAT's capability section: V7AptBlocks, V7Type1Blocks, V7Type2Blocks (block counts of a fresh
// target) and V7L1Status (the L1 status every confirm reports).
#include <QString>

#include "QuilCoreV7TxRx.h"
#include "sim/capability/SimRatCallFrame.h"

class CSimV7TxRx {
public:
    static int GetBlockInfo(SSimCallScope& s, std::int32_t ratType, QUIL_V7BlockInfoConfirm* confirm, QString* detail,
                            QString* problem);
    static int Read(SSimCallScope& s, const QUIL_V7TxRxReadRequest* request, QUIL_V7TxRxReadConfirm* confirm,
                    QString* detail, QString* problem);
    static int Write(SSimCallScope& s, const QUIL_V7TxRxWriteRequest* request, QUIL_V7TxRxWriteConfirm* confirm,
                     QString* detail, QString* problem);
};
