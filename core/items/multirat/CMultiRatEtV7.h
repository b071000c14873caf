#pragma once
// Envelope-tracking calibration data of interface generation V7, for LTE (RAT code 16) or NR
// (any other code, 32 by the NR core). The target's BW capability lists up to four bandwidth
// slots per band and CA combination; the item keeps one BW entry per valid slot with its ET
// control values (PA section number, mode threshold, delay-K settings, algorithm control,
// supply-voltage limits) and the entry's data blocks in one list, entry after entry. One
// calibration-file section per entry ("LTE BAND7 BW0 ET", "NR n78 CA0 BW1 ET").
//
// Blocks travel 22 per device call, at most 40 slots per read and 22 per write. A capability
// entry of more than 22 blocks, or more than 40 slots without blocks, is refused when the BW
// capability is read: such slots could never be moved.
#include <cstdint>
#include <memory>
#include <vector>

#include "QuilCoreV7DpdEt.h"
#include "items/common/ICalItemByL1Operation.h"
#include "items/multirat/V7BwEntries.h"
#include "common/TZeroedArray.h"

class CMultiRatEtV7 : public ICalItemByL1Operation {
public:
    static constexpr int kMaxBlocksPerCall = QUIL_V7_ET_BATCH_BLOCKS;

    struct SBwInfo : v7_bw::SBwEntry {
        std::uint8_t paTempCompOptimized = 0;
        std::uint8_t paSectionNumber = 0;
        std::uint16_t etModeThreshold = 0;
        std::uint16_t etCalDone = 0;
        std::uint16_t delayKTrial = 0;
        std::uint16_t delayKStep = 0;
        std::uint16_t delayKCbwBitmap = 0;
        std::uint16_t algorithmControl = 0;
        // Tenths of a volt: etm_ldo_pavcc1 [2], vpa_max [2], vpa_min [2], vset_max, vset_min,
        // vab_max, vab_min.
        std::uint8_t voltages[QUIL_V7_ET_VOLTAGES] = {};
    };

    explicit CMultiRatEtV7(short rat);
    ~CMultiRatEtV7() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;
    bool IsAnyEtSectionExist(TIniFile* file);
    // Forgets the BW capability and the data, and clears the data-valid flag.
    void ResetData();

    const std::vector<SBwInfo>& BwInfos() const { return m_bwInfos; }
    const std::vector<QUIL_V7EtBlock>& Blocks() const { return m_blkDataList; }

private:
    bool QueryBwInfo();
    int ProcessGetDPDCommand(int first, const QUIL_V7EtReadRequest& request, QUIL_V7EtReadResponse* response,
                             QUIL_V7EtReadBlocks* blocks);
    int ProcessSetDPDCommand(const QUIL_V7EtWriteHeader& header, const QUIL_V7EtWriteData& data);
    int ReadFromFileSingleBw(const char* section, TIniFile* file, SBwInfo& entry);
    void WriteToFileSingleBw(const char* section, TIniFile* file, const SBwInfo& entry, int firstBlock);

    short m_rat;
    bool m_isBwInfoReady = false;
    // The capability was read but cannot be used (the message says why).
    bool m_isBwInfoRefused = false;
    std::vector<SBwInfo> m_bwInfos;
    std::vector<QUIL_V7EtBlock> m_blkDataList;
    TZeroedPtr<QUIL_V7EtBwCapability> m_bwCapability;
};
