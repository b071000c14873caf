#pragma once
// The MM Radio Bench's two kinds of calibration data as its pages move them: the TADC table and
// the MIPI register, both on the multi-RAT core.
#include "framework/shell/CRadioBenchCore.h"

namespace multirat_families {

CRadioBenchCore::SCalDataFamily Tadc();
CRadioBenchCore::SCalDataFamily Mipi();

}  // namespace multirat_families
