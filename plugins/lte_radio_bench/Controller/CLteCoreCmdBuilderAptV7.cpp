// The APT profile page's record (V7), from the page model over the stored record of its route
// and BW region.
#include "Controller/CLteCoreCmdBuilderV7.h"

#include <utility>

#include "framework/v7/AptProfileV7.h"

SAptProfileRecord CLteCoreCmdBuilderV7::GetAptCalDataCmdV7(SAptProfileRecord record, QJsonObject page) const
{
    return BuildAptProfileRecordV7(record, std::move(page));
}
