#pragma once
// Multi-RAT self-calibration data, generation 7: the target lists its data blocks (id, length,
// key name) once; each block is then read and written by id. The list and the data are kept
// until Reset, which the general core's reset triggers before a new series of operations.
//
// Data file: section "RF SELF CALIBRATION", one key per block (its name), the bytes as spaced
// hexadecimal text.
#include <cstdint>
#include <map>
#include <vector>

#include "items/common/ICalItemByL1Operation.h"
#include "QuilCoreItems.h"

class CMultiRatSelfCalV7 : public ICalItemByL1Operation {
public:
    static constexpr const char* kSection = "RF SELF CALIBRATION";
    static constexpr int kNameSize = QUIL_MMRF_SELFCAL_NAME_SIZE;
    // The most one read reply or write request carries.
    static constexpr int kMaxTransferBytes = QUIL_MMRF_SELFCAL_MAX_DATA;

    struct SSelfCalItem {
        std::uint16_t id = 0;
        std::uint16_t length = 0;
        char name[kNameSize] = {};
        std::vector<std::uint8_t> buffer;  // length bytes
        std::int32_t bufferLength = 0;
    };

    CMultiRatSelfCalV7();
    ~CMultiRatSelfCalV7() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    // Fills the item list from the target once; true when it is (or already was) there.
    bool QueryItemList();
    // Drops the list and the data, empties the message, clears the data-valid flag.
    void Reset();
    bool IsAnySelfCalSectionExist(TIniFile* file);

    const std::map<std::uint16_t, SSelfCalItem>& Items() const { return m_calItems; }

private:
    // QueryItemList, or 1 with "Failed to collect self-cal LID info" when it fails.
    int CollectItemList();
    // Refuses (1, with the message) a block that no single transfer can carry.
    int RefuseOversized(const SSelfCalItem& item);

    std::map<std::uint16_t, SSelfCalItem> m_calItems;
};
