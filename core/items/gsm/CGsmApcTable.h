#pragma once
// What the GMSK and EPSK APC items share of one band's ramp table: the way the table is put into
// the target's form (level word, subband mid levels as output powers, the TX AFC DAC offset in
// the twelfth subband) and taken back from it, the copies into and out of the L1 APC records,
// and the file keys whose form both items write alike (power levels, ramp profiles, subband
// ARFCNs and mid levels, battery tables, TX AFC DAC offset).
#include <cstdint>
#include <string>

#include "QuilCoreGsmTxItems.h"

class TIniFile;

class CGsmApcTable {
public:
    static constexpr int kBattery5x5 = QUIL_GSM_APC_BATTERY_5X5;
    static constexpr int kBattery3x3 = QUIL_GSM_APC_BATTERY_3X3;
    static constexpr int kFileSubbands = QUIL_GSM_APC_SUBBANDS - 1;  // the twelfth is never in a file
    static constexpr std::uint16_t kNeutralDb = 0x1000;      // 0 dB
    static constexpr std::uint16_t kNeutralFactor = 0x4000;  // factor 1.0

    // The band's first power control level: 5 for GSM850 and GSM900, 0 for DCS1800 and PCS1900.
    static int FirstPowerControlLevel(int band);
    // The value bits of the level word.
    static std::uint32_t Bits(std::uint32_t word, int first, int count);

    // GSM850 and GSM900 use fifteen power levels; the sixteenth repeats the fifteenth.
    static void RepeatLastPowerLevel(int band, QUIL_GsmRampTable* table);
    // The target's form, with the level word the item built: power level 15 repeated, the mid
    // levels as output powers, the twelfth mid level := the TX AFC DAC offset. A max ARFCN the
    // handset held as 0x7FFF (bit k of `heldMaxArfcn` for subband k, as FixUp gave it) goes back
    // as 0x7FFF while it still is the -1 the item shows for it.
    static void Prepare(int band, std::uint32_t levelWord, QUIL_GsmRampTable* table, std::uint16_t heldMaxArfcn);
    // Back to the item's form after a prepare: level word bits 0-7, mid levels as power control
    // levels, the held max ARFCNs as -1 again.
    static void Restore(int band, QUIL_GsmRampTable* table, std::uint16_t heldMaxArfcn);
    // The item's form of a table read from the target, after the caller took the level word's
    // values: level word bits 0-7, the TX AFC DAC offset from the twelfth mid level, mid levels
    // as control levels, a max ARFCN of 0x7FFF as -1. The battery fill and the repeated power
    // level are the caller's next steps. Returns the subbands whose 0x7FFF became -1 (bit k for
    // subband k), which Prepare writes back as the handset held them.
    static std::uint16_t FixUp(int band, QUIL_GsmRampTable* table);
    // A table that is all zeros gets the neutral value in every entry: the value filled in, 0
    // when the table was left as it was.
    static std::uint16_t FillNeutralIfEmpty(std::uint16_t* table, int count, std::uint16_t neutral);
    // The table as it goes back to the target (into `out`): the zeros it was read as while every
    // entry still holds the neutral value the read filled in (`filled`, 0 for none), so a table
    // nobody changed is written as the handset held it; else as it stands.
    static void HeldBattery(const std::uint16_t* table, int count, std::uint16_t filled, std::uint16_t* out);

    // The ramp table's first 644 bytes and the 5x5 battery table into or out of an L1 record.
    static void ToL1(const QUIL_GsmRampTable& table, const std::uint16_t* battery5x5, QUIL_GsmApcL1Band* record);
    static void FromL1(const QUIL_GsmApcL1Band& record, QUIL_GsmRampTable* table, std::uint16_t* battery5x5);

    // Whether the file holds the section of a supported band 1 to 4; false for a null file.
    static bool AnyBandSection(TIniFile* file, const char* const* sections, const bool* supported);

    // File side. The readers take the key's default first, so values past a short list hold
    // the default's values.
    static std::string ReadText(TIniFile* file, const char* section, const char* key, const char* defaultText);
    // One integer as a 64-bit number wrapped to 32 bits (so an unsigned text of a signed field
    // comes back).
    static std::int32_t ReadInt(TIniFile* file, const char* section, const char* key, const char* defaultText);
    // count integers wrapped to 32 bits.
    static void ReadInts(TIniFile* file, const char* section, const char* key, const char* defaultText,
                         std::int32_t* values, int count);
    static void ReadDoubles(TIniFile* file, const char* section, const char* key, const char* defaultText,
                            double* values, int count);
    static void WriteInts(TIniFile* file, const char* section, const char* key, const std::int32_t* values, int count);
    static void WriteDoubles(TIniFile* file, const char* section, const char* key, const double* values, int count);
    // trunc(x) saturated into 0..65535.
    static std::uint16_t SaturateU16(double x);

    // "profile %d ramp up" / "profile %d ramp down" for profiles 0 to 15, up before down.
    static void ReadRamps(TIniFile* file, const char* section, QUIL_GsmRampTable* table);
    static void WriteRamps(TIniFile* file, const char* section, const QUIL_GsmRampTable& table);
    // "Subband max arfcn" (subband 11 := -1) and "Subband mid level" (subband 11 := 0).
    static void ReadSubbandArfcnAndMid(TIniFile* file, const char* section, QUIL_GsmRampTable* table);
    static void WriteSubbandArfcnAndMid(TIniFile* file, const char* section, const QUIL_GsmRampTable& table);

    // The battery keys: 25 (voltage-major, ultra low to ultra high) or 9 (low, mid, high).
    static std::string BatteryKey(int levels, int voltage, int temperature, bool db);
    // stored = trunc(x * 16384 + 0.5) (factor) or trunc(x * 8 + 4096 + 0.5) (dB); written back
    // with five decimals.
    // The dB form's keys end in " (dBm)".
    static void ReadBattery(TIniFile* file, const char* section, int levels, bool db, std::uint16_t* table);
    static void WriteBattery(TIniFile* file, const char* section, int levels, bool db, const std::uint16_t* table);
};
