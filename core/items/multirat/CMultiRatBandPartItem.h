#pragma once
// What the older multi-RAT DPD PA, DPD and CIM3 items share: per TX mode and LTE band index a row
// of the target's records, one per part (each an 8-byte header and the part's payload), kept in
// the item's storage order, with a present flag per row; the multi-RAT index the item was built
// with; the transfer of one part in either direction. The rows live on the heap (up to 5.9 MB).
#include <cstdint>
#include <vector>

#include "common/TZeroedArray.h"
#include "QuilCoreMultiRatDpdEt.h"
#include "capability/CLteCapability.h"
#include "items/common/ICalItemByL1Operation.h"

class CMultiRatBandPartItem : public ICalItemByL1Operation {
public:
    static constexpr int kModes = QUIL_MMRF_DPD_MODES;
    static constexpr int kBands = CLteCapability::kBandSlots;

    ~CMultiRatBandPartItem() override;

    bool IsPresent(int mode, int bandIndex) const { return m_present[mode][bandIndex]; }
    // The record of one part as the item keeps it (header and payload).
    const unsigned char* PartRecord(int mode, int bandIndex, int part) const;

protected:
    // storageOrder[k] is the part kept at position k of a row; partSizes the payload bytes.
    struct SLayout {
        int recordSize;
        int partCount;
        const int* storageOrder;
        const int* partSizes;
    };

    CMultiRatBandPartItem(unsigned ratIndex, const SLayout& layout, int modes);

    // One device exchange: the part's read command answers the whole record into record.
    virtual int ReadPartCommand(const QUIL_MmrfBandPartHeader& header, unsigned char* record) = 0;
    virtual int WritePartCommand(const unsigned char* record) = 0;

    // Reads every part of the band in ascending order into its slot; 0 or the failed command's 3.
    int UploadBand(int mode, int bandIndex);
    // Writes every part of the band in ascending order; 0 or 3.
    int DownloadBand(int mode, int bandIndex);

    unsigned char* RecordAt(int mode, int bandIndex, int part);
    unsigned char* PartPayload(int mode, int bandIndex, int part) { return RecordAt(mode, bandIndex, part) + 8; }
    const unsigned char* PartPayload(int mode, int bandIndex, int part) const
    {
        return PartRecord(mode, bandIndex, part) + 8;
    }
    // Zeroes the row and stamps each part's header, before a section is read into it.
    void ResetRow(int mode, int bandIndex);
    void ClearPresent();

    QUIL_MmrfBandPartHeader Header(int mode, int bandIndex, int part) const;

    unsigned m_ratIndex;
    bool m_present[kModes][kBands] = {};
    CLteCapability m_lteCapObj;

private:
    int SlotOf(int part) const;

    SLayout m_layout;
    [[maybe_unused]] int m_modes;
    TZeroedArray<unsigned char> m_rows;
};
