#pragma once
// The V7 route table as the V7 APT profile and RX path-loss items read it: a copy of the
// capability's table, checked against the item slots before any entry is used.
#include <QString>

#include "QuilCoreV7TxRx.h"
#include "capability/CLteCapability.h"
#include "capability/CNrCapability.h"

namespace v7_route_table {

enum class ELoad {
    Ok,
    Missing,    // RAT type other than 0/1, or the target's table cannot be read
    OverLimit,  // a count, route or bandwidth count beyond the item's slots; *message says which
};

// Copies the table of the RAT (0 LTE, 1 NR) and checks the APT entries (checkApt: count <= 100,
// routes 0-99, bandwidth counts <= 4) or the receive entries (type-1 routes 0-99, type-2 routes
// 512-611, at most 100 each).
ELoad Load(int ratType, const CLteCapability& lte, const CNrCapability& nr, bool checkApt, SRxRouteInfoV7* table,
           QString* message);

// Whether the table lists a route (or count) beyond the item's slots; *message says which.
bool IsBeyondSlots(int ratType, const CLteCapability& lte, const CNrCapability& nr, bool checkApt, QString* message);

// Lines of the batching walks: the blocks a request holds and those a record adds, and a record
// that opens the next request.
void LogBlockTotals(int total, int blocks);
void LogSwitchRoute(int route);

// The block information of every route of the RAT into *info (zero-filled first). On a failed
// call *message is failText followed by the call's error text and the result is the item's
// command-failed code; 0 on success.
int ReadBlockInfo(QuilContext context, int ratType, const char* failText, QUIL_V7BlockInfoConfirm* info,
                  QString* message);

// "<head><value>)is over the max support route num(<limit>)".
QString OverLimitMessage(const char* head, int value, int limit);

}  // namespace v7_route_table
