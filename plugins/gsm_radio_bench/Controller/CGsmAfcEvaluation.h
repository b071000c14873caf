#pragma once
// The two-point AFC evaluation: from two measured points {AFC DAC, frequency error, bursts
// detected} the initial DAC (where the error is zero) and the inverse slope (DAC steps per Hz,
// times 4096, scaled by the band's factor), each rounded half away from zero in single precision.
#include <cstdint>

#include <QString>

struct SAfcEvaluatePoint {
    std::int16_t afcDac = 0;
    std::int32_t freqError = 0;
    std::int16_t fbDetection = 0;
};

struct SGsmAfcEvaluation {
    int code = 0;        // 0, or EQuilAppStatusCode_Target_AfcEvaluationFailed
    QString message;     // empty on a plain success
    bool stored = false; // whether initDac and slopeInv hold new values
    std::uint16_t initDac = 0;
    std::int32_t slopeInv = 0;
};

// Point 1 found bursts, and the two DACs and the two errors differ.
bool IsAfcEvaluationInputValid(const SAfcEvaluatePoint& point1, const SAfcEvaluatePoint& point2);
// band: 0 GSM450 .. 4 PCS1900, -1 none (factor 1).
SGsmAfcEvaluation EvaluateAfc(int band, const SAfcEvaluatePoint& point1, const SAfcEvaluatePoint& point2);
// 4096 / slopeInv in single precision with the slope box's four decimals, or with the fewest
// more (up to twelve) that make AfcSlopeInvFromText give slopeInv back and that the box shows as
// the slope at its decimals; a slopeInv of 0 reads as 1.
QString AfcSlopeText(std::int32_t slopeInv);
// The inverse slope of a page's slope text (Hz per DAC step): round(4096 / slope); false for a
// text that is no number, a slope of 0 or a quotient beyond 32 bits.
bool AfcSlopeInvFromText(const QString& text, std::int32_t* slopeInv);
