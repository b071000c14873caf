#include "Controller/CLteCcaCalculator.h"

#include <algorithm>

namespace {

struct SChoice {
    int resourceBlocks;
    int bandwidth;
};
const SChoice kChoiceTable[CLteCcaCalculator::kChoices] = {{6, 14}, {15, 30}, {25, 50}, {50, 100}, {75, 150}, {100, 200}};

struct SCcaEntry {
    int lower;
    int upper;
    float cca;
};
const SCcaEntry kCcaTable[] = {{50, 200, 249.5f},  {200, 50, 249.5f},  {100, 200, 299.0f}, {200, 100, 299.0f},
                               {150, 150, 300.0f}, {150, 200, 348.5f}, {200, 150, 348.5f}, {200, 200, 398.0f}};

const SChoice& Choice(int index)
{
    return kChoiceTable[std::clamp(index, 0, CLteCcaCalculator::kChoices - 1)];
}

// Half the resource blocks' span plus the guard of the wider carrier, as the original sums it:
// products in double, the guard narrowed to float before the sum, the sum kept in float.
float EdgeOffset(int resourceBlocks, int maxBandwidth)
{
    const double span = resourceBlocks * 1.8 * 0.5;
    const float guard = float(maxBandwidth * 0.05);
    return float(span + guard);
}

}  // namespace

int CLteCcaCalculator::ResourceBlocks(int index)
{
    return Choice(index).resourceBlocks;
}

int CLteCcaCalculator::ChannelBandwidth(int index)
{
    return Choice(index).bandwidth;
}

QString CLteCcaCalculator::ChoiceText(int index)
{
    return QString::number(ResourceBlocks(index)) + QStringLiteral(" RB");
}

float CLteCcaCalculator::CcaBandwidth(int lowerIndex, int upperIndex)
{
    const int bw0 = ChannelBandwidth(lowerIndex);
    const int bw1 = ChannelBandwidth(upperIndex);
    for (const SCcaEntry& e : kCcaTable)
        if (e.lower == bw0 && e.upper == bw1)
            return e.cca;
    return 0.0f;
}

QString CLteCcaCalculator::ErrorText(int lowerIndex, int upperIndex)
{
    return QStringLiteral("It cannot get the CCA BW from combination of UL BW[%1 RB] and UL BW[%2 RB].\nPlease choose "
                          "the correct UL BW combination.")
        .arg(ResourceBlocks(lowerIndex))
        .arg(ResourceBlocks(upperIndex));
}

CLteCcaCalculator::SPlan CLteCcaCalculator::Plan(int lowerIndex, int upperIndex, int f0)
{
    SPlan plan;
    plan.ccaBandwidth = CcaBandwidth(lowerIndex, upperIndex);
    if (plan.ccaBandwidth == 0.0f)
        return plan;
    plan.valid = true;
    const int bw0 = ChannelBandwidth(lowerIndex);
    const int bw1 = ChannelBandwidth(upperIndex);
    const int maxBw = std::max(bw0, bw1);
    const float offLow = EdgeOffset(ResourceBlocks(lowerIndex), maxBw);
    const float offHigh = EdgeOffset(ResourceBlocks(upperIndex), maxBw);
    const float f0f = float(f0);
    plan.lowEdge = f0f - offLow;
    plan.highEdge = plan.lowEdge + plan.ccaBandwidth;
    plan.f1 = plan.highEdge - offHigh;
    plan.central = ((f0f - float(bw0 / 2)) + (plan.f1 + float(bw1 / 2))) * 0.5f;
    plan.gap = (f0f + float(bw0 / 2)) - (plan.f1 - float(bw1 / 2));
    return plan;
}

QString CLteCcaCalculator::Text(float value)
{
    return QString::number(double(value), 'f', 2);
}
