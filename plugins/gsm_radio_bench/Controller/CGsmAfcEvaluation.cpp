#include "Controller/CGsmAfcEvaluation.h"

#include <cmath>

#include "common/QuilErrorCode.h"

namespace {

// Halves away from zero, in single precision as the values are kept.
double GsmAfcRoundAway(double value)
{
    const float f = float(value);
    return std::trunc(f >= 0.0f ? double(f) + 0.5 : double(f) - 0.5);
}

float GsmAfcBandFactor(int band)
{
    switch (band) {
    case 1:
        return 18.0f / 17.0f;
    case 3:
        return 0.5f;
    case 4:
        return 9.0f / 19.0f;
    default:
        return 1.0f;
    }
}

}  // namespace

bool IsAfcEvaluationInputValid(const SAfcEvaluatePoint& point1, const SAfcEvaluatePoint& point2)
{
    return point1.fbDetection != 0 && point1.afcDac != point2.afcDac && point1.freqError != point2.freqError;
}

SGsmAfcEvaluation EvaluateAfc(int band, const SAfcEvaluatePoint& point1, const SAfcEvaluatePoint& point2)
{
    SGsmAfcEvaluation out;
    const double fe1 = std::int16_t(point1.freqError);
    const double fe2 = std::int16_t(point2.freqError);
    if (fe1 == fe2) {
        out.code = EQuilAppStatusCode_Target_AfcEvaluationFailed;
        out.message = QStringLiteral("\"Frequency Error 1\" and \"Frequency Error 2\" must be different!");
        return out;
    }
    const double d1 = point1.afcDac;
    const double d2 = point2.afcDac;
    out.initDac = std::uint16_t(std::int64_t(GsmAfcRoundAway(d1 - fe1 * (d1 - d2) / (fe1 - fe2))));
    const double slope = GsmAfcRoundAway(-(d1 - d2) / (fe1 - fe2) / double(GsmAfcBandFactor(band)) * 4096.0);
    out.slopeInv = std::int32_t(slope);
    out.stored = true;
    if (out.slopeInv == 0) {
        out.slopeInv = 1;
        out.code = EQuilAppStatusCode_Target_AfcEvaluationFailed;
        out.message = QStringLiteral("After evaluation, Init slop is ZERO. Therefore, tool changes its value to 1.");
    }
    return out;
}

QString AfcSlopeText(std::int32_t slopeInv)
{
    // The slope box's four decimals, or as many more as the word needs to come back from the
    // text: 4096 / 3000 shown as "1.365" would be stored as 3001. Never fewer: a box pads a
    // shorter text, and "20.583" (the word 199) would show as 20.5830 where the handset holds
    // 20.5829. A longer text is one the box rounds to what the held slope is at its decimals
    // ("0.63435" of 0.6343503 would show as 0.6343).
    constexpr int kSlopeBoxDecimals = 4;
    const std::int32_t word = slopeInv == 0 ? 1 : slopeInv;
    const float slope = float(4096.0 / double(word));
    const QString shown = QString::number(double(slope), 'f', kSlopeBoxDecimals);
    QString first;
    for (int decimals = kSlopeBoxDecimals; decimals <= 12; ++decimals) {
        const QString text = QString::number(double(slope), 'f', decimals);
        std::int32_t back = 0;
        if (!AfcSlopeInvFromText(text, &back) || back != word)
            continue;
        if (QString::number(text.toDouble(), 'f', kSlopeBoxDecimals) == shown)
            return text;
        if (first.isEmpty())
            first = text;
    }
    return first.isEmpty() ? QString::number(double(slope), 'f', 9) : first;
}

bool AfcSlopeInvFromText(const QString& text, std::int32_t* slopeInv)
{
    bool ok = false;
    const double slope = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(slope) || slope == 0.0)
        return false;
    const double inv = GsmAfcRoundAway(4096.0 / slope);
    if (!(inv >= -2147483648.0 && inv <= 2147483647.0) || inv == 0.0)
        return false;
    *slopeInv = std::int32_t(inv);
    return true;
}
