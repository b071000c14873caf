// The areas of the simulated driver: one line per area.
#include "IZvbSimDriverArea.h"

std::unique_ptr<IZvbSimDriverArea> ZvbSimTxRxArea(SZvbSimDriverContext& context);
std::unique_ptr<IZvbSimDriverArea> ZvbSimEfuseArea(SZvbSimDriverContext& context);
std::unique_ptr<IZvbSimDriverArea> ZvbSimEepromArea(SZvbSimDriverContext& context);
std::unique_ptr<IZvbSimDriverArea> ZvbSimCalibrationArea(SZvbSimDriverContext& context);
std::unique_ptr<IZvbSimDriverArea> ZvbSimBeamformingArea(SZvbSimDriverContext& context);
std::unique_ptr<IZvbSimDriverArea> ZvbSimSecurityArea(SZvbSimDriverContext& context);

std::vector<std::unique_ptr<IZvbSimDriverArea>> ZvbSimDriverAreas(SZvbSimDriverContext& context)
{
    std::vector<std::unique_ptr<IZvbSimDriverArea>> areas;
    areas.push_back(ZvbSimTxRxArea(context));
    areas.push_back(ZvbSimEfuseArea(context));
    areas.push_back(ZvbSimEepromArea(context));
    areas.push_back(ZvbSimCalibrationArea(context));
    areas.push_back(ZvbSimBeamformingArea(context));
    areas.push_back(ZvbSimSecurityArea(context));
    return areas;
}
