#pragma once
// The per-band LIDs of a WCDMA NVRAM item: one record buffer per band (bands 1 to 19), each
// allocated once on first need and kept for the item's life; record 1 of the chosen bands is
// read or written in band order.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "items/common/CNvramLidBuffer.h"
#include "items/wcdma/CWcdmaBands.h"

class CNvramMan;

class CWcdmaBandLids {
public:
    // lidPattern with "%1" for the band number.
    explicit CWcdmaBandLids(const char* lidPattern);
    ~CWcdmaBandLids();

    CNvramLidBuffer& At(int band) { return *m_lids[static_cast<std::size_t>(band - 1)]; }

    // Buffers of the bands without one; the first non-zero size answer is returned at once.
    QUIL_RESULT Init(const std::vector<int>& bands);
    // Record 1 of each band's LID, in the order given.
    QUIL_RESULT Read(CNvramMan& nvram, const std::vector<int>& bands);
    QUIL_RESULT Write(CNvramMan& nvram, const std::vector<int>& bands);
    // convert(band, buffer) for each band in order; the first non-zero result ends the walk.
    QUIL_RESULT Convert(const std::vector<int>& bands, const std::function<int(int, CNvramLidBuffer&)>& convert);

private:
    std::array<std::unique_ptr<CNvramLidBuffer>, CWcdmaBands::kCount> m_lids;
};

// Record 1 of a list of LID buffers, as CNvramMan takes it.
class CWcdmaRecordList {
public:
    void Add(CNvramLidBuffer& lid);
    QUIL_RESULT Read(CNvramMan& nvram);
    QUIL_RESULT Write(CNvramMan& nvram);

private:
    std::vector<const char*> m_names;
    std::vector<std::uint16_t> m_indexes;
    std::vector<std::int32_t> m_sizes;
    std::vector<std::uint8_t*> m_buffers;
};
