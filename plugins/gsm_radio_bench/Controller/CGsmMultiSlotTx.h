#pragma once
// The GSM TX power rollback of the multi-slot TX page: per band (GSM450 to PCS1900) one 32-bit
// value per modulation whose four bytes are the signed rollback for 2, 3, 4 and 5 transmitting
// slots, kept in record 1 of "NVRAM_EF_L1_GMSK_TX_POWER_ROLLBACK_TABLE_LID" and, on targets with
// EPSK, of "NVRAM_EF_L1_EPSK_TX_POWER_ROLLBACK_TABLE_LID". The GSM Radio Bench's core runs it as
// its "TX Rollback" item, by upload and download only: the rollback has no file form.
#include <cstdint>

#include "capability/CGsmCapability.h"
#include "items/common/CNvramLidBuffer.h"
#include "items/common/ICalItemByNvramOperation.h"

class CGsmMultiSlotTx : public ICalItemByNvramOperation {
public:
    static constexpr int kBandCount = 5;
    static constexpr const char* kGmskLid = "NVRAM_EF_L1_GMSK_TX_POWER_ROLLBACK_TABLE_LID";
    static constexpr const char* kEpskLid = "NVRAM_EF_L1_EPSK_TX_POWER_ROLLBACK_TABLE_LID";
    static constexpr const char* kField = "tx_power_rollback";

    CGsmMultiSlotTx();
    ~CGsmMultiSlotTx() override;

    int DecomposeData() override;
    int ComposeData() override;
    int InitLidBuffer() override;
    // Both valid flags false first; the EPSK record only with EPSK.
    int UploadFromFlash() override;
    // Refused (2) before a successful upload; the EPSK record only with EPSK and its data read.
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile*) override { return 0; }
    int WriteToFile(TIniFile*) override { return 0; }

    // The band's (0 to 4) value; setting it leaves the valid flags alone.
    std::uint32_t GetGmskTxRollback(int band) const { return m_gmsk[band]; }
    std::uint32_t GetEpskTxRollback(int band) const { return m_epsk[band]; }
    void SetGmskTxRollback(int band, std::uint32_t value) { m_gmsk[band] = value; }
    void SetEpskTxRollback(int band, std::uint32_t value) { m_epsk[band] = value; }
    // The four values of a band as one 32-bit value, 2 slots in the low byte, and back.
    static std::uint32_t Pack(const std::int8_t (&values)[4]);
    static void Unpack(std::uint32_t value, std::int8_t (&values)[4]);

private:
    CNvramLidBuffer m_gmskRecord{kGmskLid};
    CNvramLidBuffer m_epskRecord{kEpskLid};
    std::uint32_t m_gmsk[kBandCount] = {};
    std::uint32_t m_epsk[kBandCount] = {};
    bool m_isEpskDataValid = false;
    CGsmCapability m_gsmCap;
};
