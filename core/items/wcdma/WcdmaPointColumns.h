#pragma once
// The columns of a path-loss table of 15 channel points as the files list them: one key per
// column, the points' channel numbers or one loss of each point.
#include <cstdint>
#include <type_traits>

#include <QByteArray>
#include <QString>

#include "items/wcdma/CWcdmaIniValues.h"
#include "items/wcdma/WcdmaItemTexts.h"
#include "QuilCoreWcdma.h"

namespace wcdma_columns {

constexpr int kPoints = QUIL_WCDMA_UARFCN_POINTS;

// The third mode of the records that have one; the others never reach it.
inline std::int16_t& Tkm(QUIL_WCDMA_PathLossV7Point& p, int g) { return p.tkm[g]; }
inline std::int16_t Tkm(const QUIL_WCDMA_PathLossV7Point& p, int g) { return p.tkm[g]; }
inline std::int16_t& Tkm(QUIL_WCDMA_PathLossV3Point& p, int) { return p.hpm[0]; }
inline std::int16_t Tkm(const QUIL_WCDMA_PathLossV3Point&, int) { return 0; }

template <typename TPoint>
void ReadUarfcns(TIniFile* file, const char* section, TPoint* points)
{
    std::uint16_t values[kPoints];
    CWcdmaIniValues::ReadUarfcns(file, section, wcdma_texts::kMaxUarfcn, wcdma_texts::kUarfcnDefault, values, kPoints);
    for (int k = 0; k < kPoints; ++k)
        points[k].maxUarfcn = values[k];
}

template <typename TPoint>
void WriteUarfcns(TIniFile* file, const char* section, const TPoint* points)
{
    std::uint16_t values[kPoints];
    for (int k = 0; k < kPoints; ++k)
        values[k] = points[k].maxUarfcn;
    CWcdmaIniValues::WriteUarfcns(file, section, wcdma_texts::kMaxUarfcn, values, kPoints);
}

// get(point) gives the loss field of a point (a reference).
template <typename TPoint, typename TGet>
void ReadDb(TIniFile* file, const char* section, const char* key, int scale, TPoint* points, TGet get)
{
    using Value = std::remove_reference_t<decltype(get(points[0]))>;
    Value values[kPoints];
    CWcdmaIniValues::ReadDb(file, section, key, wcdma_texts::kUarfcnDefault, scale, values, kPoints);
    for (int k = 0; k < kPoints; ++k)
        get(points[k]) = values[k];
}

template <typename TPoint, typename TGet>
void WriteDb(TIniFile* file, const char* section, const char* key, int scale, TPoint* points, TGet get)
{
    using Value = std::remove_reference_t<decltype(get(points[0]))>;
    Value values[kPoints];
    for (int k = 0; k < kPoints; ++k)
        values[k] = get(points[k]);
    CWcdmaIniValues::WriteDb(file, section, key, values, kPoints, scale);
}

// The 1/32 dB gain-step keys of the versioned records: "RX loss HPM G<g>", "RX loss LPM G<g>"
// (and "RX loss TKM G<g>" where the record has a third mode), steps G1 .. steps.
const char* const kGainModeKeys[3] = {wcdma_texts::kHpmGainKey, wcdma_texts::kLpmGainKey, wcdma_texts::kTkmGainKey};

inline QByteArray GainKey(int mode, int step)
{
    return QString::fromLatin1(kGainModeKeys[mode]).arg(step + 1).toLatin1();
}

// One band record of the versioned forms in the file's key order: "Max UARFCN", "Temperature
// Offset" and every mode's gain steps.
template <typename TBand>
void ReadGainBand(TIniFile* file, const char* section, int modes, int steps, TBand& band)
{
    ReadUarfcns(file, section, band.point);
    CWcdmaIniValues::ReadDb(file, section, wcdma_texts::kTemperatureOffset, wcdma_texts::kOffsetDefault, 32,
                            band.temperatureOffset, 8);
    for (int mode = 0; mode < modes; ++mode)
        for (int g = 0; g < steps; ++g)
            ReadDb(file, section, GainKey(mode, g).constData(), 32, band.point,
                   [mode, g](auto& p) -> std::int16_t& { return mode == 0 ? p.hpm[g] : mode == 1 ? p.lpm[g] : Tkm(p, g); });
}

template <typename TBand>
void WriteGainBand(TIniFile* file, const char* section, int modes, int steps, const TBand& band)
{
    WriteUarfcns(file, section, band.point);
    CWcdmaIniValues::WriteDb(file, section, wcdma_texts::kTemperatureOffset, band.temperatureOffset, 8, 32);
    for (int mode = 0; mode < modes; ++mode)
        for (int g = 0; g < steps; ++g)
            WriteDb(file, section, GainKey(mode, g).constData(), 32, band.point, [mode, g](const auto& p) {
                return mode == 0 ? p.hpm[g] : mode == 1 ? p.lpm[g] : Tkm(p, g);
            });
}

}  // namespace wcdma_columns
