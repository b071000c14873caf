#pragma once
// DPD calibration data of interface generation V7, for LTE (RAT code 16) or NR (any other code,
// 32 by the NR core). The target's BW capability lists up to four bandwidth slots per band and
// CA combination; the item keeps one BW entry per valid slot with its PA section number, DPD
// mode threshold and cal-done word, and the entry's data blocks (PA sections, TX gain
// compensation, DPD norms, LUT gains, TR values and their edge tables) in one list, entry after
// entry. One calibration-file section per entry ("LTE BAND3 BW0 DPD", "NR n78 CA0 BW1 DPD").
//
// Blocks travel 17 per device call. A capability entry of 18 or more blocks, or more than 40
// slots without blocks, is refused when the BW capability is read: such slots could never be
// moved.
#include <cstdint>
#include <memory>
#include <vector>

#include "QuilCoreV7DpdEt.h"
#include "items/common/ICalItemByL1Operation.h"
#include "items/multirat/V7BwEntries.h"
#include "common/TZeroedArray.h"

class CMultiRatDpdV7 : public ICalItemByL1Operation {
public:
    static constexpr int kMaxBlocksPerCall = QUIL_V7_DPD_BATCH_BLOCKS;

    struct SBwInfo : v7_bw::SBwEntry {
        std::uint8_t paSectionNumber = 0;
        std::uint16_t dpdModeThreshold = 0;
        std::uint16_t calDone = 0;
    };

    explicit CMultiRatDpdV7(short rat);
    ~CMultiRatDpdV7() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;
    virtual bool IsAnyDpdSectionExist(TIniFile* file);
    // Forgets the BW capability and the data; the data-valid flag keeps its value.
    void ResetData();

    const std::vector<SBwInfo>& BwInfos() const { return m_bwInfos; }
    const std::vector<QUIL_V7DpdBlock>& Blocks() const { return m_blkDataList; }

private:
    bool QueryBwInfo();
    int ProcessGetDPDCommand(int first, bool* overLimit);
    int ProcessSetDPDCommand();
    int ReadFromFileSingleBw(TIniFile* file, const char* section, SBwInfo& entry);
    void WriteToFileSingleBw(TIniFile* file, const char* section, const SBwInfo& entry, int firstBlock);

    std::vector<SBwInfo> m_bwInfos;
    std::vector<QUIL_V7DpdBlock> m_blkDataList;
    bool m_isBwInfoReady = false;
    TZeroedPtr<QUIL_V7DpdBwCapability> m_bwCapability;
    short m_rat;
    // Transfer buffers of the upload or download under way (about 110 KB together, kept off the
    // stack), null between them.
    TZeroedPtr<QUIL_V7DpdWriteHeader> m_writeHeader;
    TZeroedPtr<QUIL_V7DpdWriteData> m_writeData;
    TZeroedPtr<QUIL_V7DpdReadRequest> m_readRequest;
    TZeroedPtr<QUIL_V7DpdReadResponse> m_readResponse;
};
