// The areas of the simulated driver: one line per area.
#include "IZvbSimDriverArea.h"

std::unique_ptr<IZvbSimDriverArea> ZvbSimTxRxArea(SZvbSimDriverContext& context);

std::vector<std::unique_ptr<IZvbSimDriverArea>> ZvbSimDriverAreas(SZvbSimDriverContext& context)
{
    std::vector<std::unique_ptr<IZvbSimDriverArea>> areas;
    areas.push_back(ZvbSimTxRxArea(context));
    return areas;
}
