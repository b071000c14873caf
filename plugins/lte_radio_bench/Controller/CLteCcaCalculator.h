#pragma once
// The contiguous-CA channel plan of two uplink carriers (units of 100 kHz): the aggregated
// bandwidth of the valid bandwidth pairs, the edges of the aggregated channel, the upper
// carrier's centre F1, the centre between the outer channel edges and the overlap (gap) of the
// two channels, from the bandwidth choices (index 0 to 5: 6 to 100 RB) and the lower centre F0.
#include <QString>

class CLteCcaCalculator {
public:
    static constexpr int kChoices = 6;

    struct SPlan {
        bool valid = false;  // false: the pair has no aggregated bandwidth
        float ccaBandwidth = 0;
        float lowEdge = 0;
        float highEdge = 0;
        float f1 = 0;
        float central = 0;
        float gap = 0;
    };

    static int ResourceBlocks(int index);     // 6, 15, 25, 50, 75, 100
    static int ChannelBandwidth(int index);   // 14, 30, 50, 100, 150, 200
    static QString ChoiceText(int index);     // "6 RB" ...
    // 0 when the ordered pair is not one of the valid combinations.
    static float CcaBandwidth(int lowerIndex, int upperIndex);
    static QString ErrorText(int lowerIndex, int upperIndex);
    static SPlan Plan(int lowerIndex, int upperIndex, int f0);
    // The number as the page shows it: two decimals, any locale.
    static QString Text(float value);
};
