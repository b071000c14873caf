#pragma once
// The names and texts of the MM Radio Bench, kept together: the RAT table (a RAT's position is its
// number and its bit in the RAT masks), the band names of GSM and TD-SCDMA, the TAS state texts,
// the MIPI port and read/write type names.
#include <cstdint>

#include <QString>
#include <QStringList>

namespace multirat {

constexpr int kRatCount = 7;
enum ERat { kGsm = 0, kTdscdma = 1, kC2k = 2, kWcdma = 3, kLteTdd = 4, kLteFdd = 5, kNr = 6 };

// "GSM", "TDSCDMA", "C2K", "WCDMA", "LTE_TDD", "LTE_FDD", "NR".
const QStringList& RatNames();

// The GSM band names (indexes 0 to 4) followed by the TD-SCDMA ones (0 to 7, entries 5 to 12).
constexpr int kGsmBandNames = 5;
constexpr int kTdscdmaBandNames = 8;
const QStringList& BandNames();
// The name of a GSM or TD-SCDMA band index; an index outside the table is shown as its number
// ("Band index 9"), never read beyond the table.
QString GsmBandName(int index);
QString TdscdmaBandName(int index);
// The band text of a TAS band entry: the GSM or TD-SCDMA name for those RATs, else "Band %d".
QString TasBandText(const QString& ratText, int band);

// "TAS-%d".
QString TasStateText(int state);
// "TAS-0" ... "TAS-<count-1>"; empty for 0.
QStringList TasStateList(int count);
// "(TAS-%d, TAS-%d)".
QString TasPairText(int first, int second);

// "MIPI 0" to "MIPI 7".
const QStringList& MipiPortNames();
// "MIPI_RW", "EXTRW_1BYTE", "EXTRW_2BYTE", "EXTRW_3BYTE", "EXTRW_4BYTE".
const QStringList& MipiTypeNames();
// The page's port index of a record's port byte: byte - 3 as a signed 8-bit number, clamped to 0 to 7.
int MipiPortIndexOfByte(std::uint8_t port);

}  // namespace multirat

// The RAT number of a name (exact, case-sensitive); 0 for a name outside the table.
unsigned char GetRatIndexByStr(const QString& ratStr);
