#pragma once
// The C2K RF self-calibration result ("POC data") of every supported band class: an opaque
// block whose size the target reports (data id 15), kept in the file as spaced hexadecimal
// text. Reading a file asks the target for the size, so it needs a connected target.
//
// A download re-asks the size; when the target's answer differs from the size the blocks were
// taken with, nothing is sent and the download fails with 1.
//
// Data file: "C2K BC<n> POC DATA", key "POC DATA".
#include <cstdint>
#include <vector>

#include "capability/CC2kCapability.h"
#include "items/common/ICalItemByL1Operation.h"

class CC2kSelfCal : public ICalItemByL1Operation {
public:
    static constexpr const char* kKey = "POC DATA";

    CC2kSelfCal();
    ~CC2kSelfCal() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnySelfCalSectionExist(TIniFile* file);

    std::int32_t GetPocSize() const { return m_pocSize; }
    // The band class's block; null when it has none.
    const std::vector<std::uint8_t>* Block(int bandClass) const;

    // The parser of a "POC DATA" value: bytes of two hex digits, separated by blanks, stored
    // up to capacity; returns how many were stored.
    static int ParsePocText(const char* text, std::uint8_t* out, int capacity);

private:
    // The size query; false with the message and result.
    bool QueryPocSize(std::int32_t* size, int* result);
    // Drops the band's block and makes a zeroed one of the POC size.
    bool Reallocate(int bandClass);

    std::int32_t m_pocSize = 0;
    std::vector<std::uint8_t> m_blocks[CC2kCapability::kBandClassCount];
    bool m_hasBlock[CC2kCapability::kBandClassCount] = {};
    CC2kCapability m_c2kCap;
};
