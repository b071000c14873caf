#pragma once
// GSM baseband transmit (BB TX, "TX IQ") calibration in NVRAM_EF_L1_TXIQ_LID: common-mode
// voltage, gain, RC calibration select, I/Q trims and dc offsets, phase select, their high-band
// counterparts on some RF chips, the APC battery limits and a calibrated flag. The GSM core runs
// it as "TX IQ".
//
// Three record formats, learnt once per item from the NVRAM database: format 3 (coarse dc
// fields) is converted whole by the device library, in the extended record on targets that take
// their TX calibration by L1 commands; formats 2 and 1 field by field. The BB TX configuration
// version decides whether the phase select takes part (2 and above) and how an offset splits into
// a coarse and a fine part (3 and above; step 32, or 30 from version 5 on).
//
// Data file: section "BB TX Parameters".
//
// A file read fills the extended record too (the eight battery values of the file), and a
// download reads the target's record first, so fields the file has no key for on this target
// keep the target's values also after a file-only load.
#include <cstdint>

#include "QuilCoreGsmTxItems.h"
#include "capability/CGsmCapability.h"
#include "items/common/CNvramLidBuffer.h"
#include "items/common/ICalItemByNvramOperation.h"
#include "items/gsm/GsmItemTexts.h"

class CGsmTxIQ : public ICalItemByNvramOperation {
public:
    // The file's form of the values.
    struct SParameters {
        std::int8_t commonModeVoltage = 0;
        std::int8_t gain = 0;
        std::int8_t calRcSel = 0;
        std::int8_t trimI = 0;
        std::int8_t trimQ = 0;
        std::int8_t offsetI = 0;  // coarse and fine together
        std::int8_t offsetQ = 0;
        std::int8_t phaseSel = 0;
        std::int8_t high[8] = {};  // the same eight of the high band
        double batLowVoltage = 0.0;
        double batHighVoltage = 0.0;
        double batLowTemperature = 0.0;
        double batHighTemperature = 0.0;
        std::uint8_t calibrated = 0;
        double extended[8] = {};  // voltages ultra low, low, high, ultra high; then temperatures
    };

    CGsmTxIQ();
    ~CGsmTxIQ() override;

    int DecomposeData() override;
    int ComposeData() override;
    int InitLidBuffer() override;
    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyTxIqSectionExist(TIniFile* file);
    // Asks the configuration version and the record format once.
    void QueryFormatVersions();

    int ConfigVersion() const { return m_configVersion; }
    int RecordFormat() const { return m_recordFormat; }
    const QUIL_GsmBbTxRecord& Record() const { return m_record; }
    const QUIL_GsmBbTxRecordEx& ExtendedRecord() const { return m_recordEx; }
    const SParameters& Parameters() const { return m_parameters; }

    // The APC pages' battery thresholds in the records' units (volt x 1 000 000, degree x 1000):
    // ultra low, low, high, ultra high. The standard record takes the low and high ones, the
    // extended record all four, and the file form the same values in volt and degree.
    void SetBatteryThresholds(const std::int32_t (&voltage)[4], const std::int32_t (&temperature)[4]);

    // The offset split of a configuration version: {coarse, fine} of a file offset, and back.
    static void SplitOffset(int configVersion, std::int8_t offset, std::int8_t* coarse, std::int8_t* fine);
    static std::int8_t JoinOffset(int configVersion, std::int8_t coarse, std::int8_t fine);

private:
    bool IsHighBand() const;
    bool IsExtended() const { return m_gsmCap.IsTxCalByTargetCommand(); }
    // The field-by-field conversions of formats 1 and 2 (write: into the buffer).
    int ConvertFields(bool write);
    void FileToTarget();
    // Format 3: the fields without a key on this target (high band, phase select) taken from the
    // target's record in the buffer.
    int KeepTargetFieldsWithoutKeys();
    void TargetToFile();
    // The calibrated-flag byte of the record the last conversion filled.
    std::uint8_t CalibratedByte() const;

    CNvramLidBuffer m_buffer{gsm_item_texts::kTxIqLid};
    bool m_isVersionAsked = false;
    QUIL_GsmBbTxRecord m_record{};
    QUIL_GsmBbTxRecordEx m_recordEx{};
    SParameters m_parameters;
    int m_configVersion = 0;
    int m_recordFormat = 0;
    CGsmCapability m_gsmCap;
};
