#pragma once
// A handset's back-up with every number of every entry planted at one end, as a hand-made file:
// what the planted sweeps restore onto a handset to make the states a restore can make.
#include <QString>
#include <QStringList>

namespace quiltest {

// The ends, in the order the sweeps turn through them: 0, -1, the ends of a signed 32-bit field,
// a fraction finer than the back-up shows (each decimal with four digits more: "finer"), then
// the ends of the narrower widths a reader casts to (0x7FFF and 0x8000 into 16-bit fields,
// 0xFFFF, 0xFF and the signed 8-bit ends).
const QStringList& PlantedEnds();
// The first ends, which the host's planted spread turned through before the narrower widths came.
constexpr int kFirstPlantedEnds = 5;

// The back-up text with every number of every entry at `end` and the back-up's marks dropped
// (so the restore reads it as a hand-made file); empty when it holds no number.
QString PlantEveryNumber(const QString& backup, const QString& end);

// Whether a program's error output holds a sanitizer's report: a planted restore refuses the
// values its items do not take, and must never end that way instead.
bool HasSanitizerReport(const QString& errorOutput);

}  // namespace quiltest
