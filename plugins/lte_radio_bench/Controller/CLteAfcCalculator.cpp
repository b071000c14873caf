#include "Controller/CLteAfcCalculator.h"

#include <cmath>

#include "framework/model/CRequestReader.h"

CLteAfcCalculator::SResult CLteAfcCalculator::Evaluate(std::int16_t d0, std::int16_t d1, double f0, double f1,
                                                       std::uint16_t ulFrequency)
{
    SResult r;
    if (d0 == d1 || f0 == f1)
        return r;
    const double x = double(d1) - f1 * double(d1 - d0) / (f1 - f0);
    if (!std::isfinite(x) || std::fabs(x) > 1.0e30)
        return r;
    const float single = float(x);
    const float rounded = float(double(single) + (single >= 0.0f ? 0.5 : -0.5));
    r.initAfcDac = static_cast<std::int16_t>(CRequestReader::Truncate(double(rounded)));
    r.slopeFactor = 9000.0 / double(ulFrequency == 0 ? 1 : ulFrequency);
    r.slope = float((f1 - f0) / double(d1 - d0) * r.slopeFactor);
    r.valid = std::isfinite(r.slope);
    return r;
}
