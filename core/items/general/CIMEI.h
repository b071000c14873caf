#pragma once
// The IMEI of every SIM of the target: one record of "NVRAM_EF_IMEI_IMEISV_LID" per SIM (record
// i + 1 holds SIM i), at most 10 in this tool. The general core runs the four operations and
// offers SetImeiValue, GetImeiChecksum and GetRecordNum to the console's IMEI action.
//
// Data file: section "IMEI", keys "IMEI" (record 1), "IMEI2" ... "IMEI10".
#include <cstdint>
#include <vector>

#include "items/common/ICalItemByNvramOperation.h"
#include "QuilCoreItems.h"

class CIMEI : public ICalItemByNvramOperation {
public:
    static constexpr int kMaxRecords = 10;
    static constexpr int kImeiTextSize = 16;                // 15 digits and a terminator
    static constexpr int kImeiMaxLength = kImeiTextSize - 1;
    static constexpr const char* kLid = "NVRAM_EF_IMEI_IMEISV_LID";
    static constexpr const char* kSection = "IMEI";
    static constexpr const char* kRecordNumFunction = "QUIL_MISC_GetIMEIRecNum_r";

    CIMEI();
    ~CIMEI() override;

    int DecomposeData() override;
    int ComposeData() override;
    int InitLidBuffer() override;
    int UploadFromFlash() override;
    // The same as DownloadImei(1).
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    // Writes the selected records; checksumFlag goes unchanged to the library's composition
    // (non-zero: the library puts the check digit in itself).
    int DownloadImei(unsigned char checksumFlag);
    // Stores imei + checksum as the IMEI of record index + 1 and selects it for the next
    // download; an empty imei deselects the record. 0, or 1 with the reason in the message.
    int SetImeiValue(int index, const char* imei, const char* checksum);
    // The library's check digit of an IMEI (its first 14 digits). 0, or 1 (logged
    // "GetImeiChecksum failed") with *checksum untouched.
    int GetImeiChecksum(const char* imei, unsigned short* checksum);
    // The target's IMEI record count: asked once (the database, then the target when it offers
    // the command) and kept until ResetRecordNum. 1 when neither answers.
    int GetRecordNum();
    void ResetRecordNum();
    bool IsAnyImeiSectionExist(TIniFile* file);

    // What the item holds (read by tests and by the cores' diagnostics).
    bool IsRecordSelected(int index) const;
    // The IMEI text of record index + 1; empty for an index outside the tool's records.
    const char* GetImeiText(int index) const;
    // Copies the whole kImeiTextSize-byte slot of record index + 1 (IMEI, check digit, zero) to
    // destination, which must hold kImeiTextSize bytes. 0, or 1 for a null destination or an
    // index outside the target's records.
    int GetImeiValue(int index, char* destination);
    unsigned char GetChecksumFlag() const { return m_checksumFlag; }

private:
    int DownloadSteps();
    int RecordsInTool() const;
    // "Current IMEI number  = <current>..." (a count the tool cannot hold).
    static QString ToolLimitMessage(const QString& current);
    static QByteArray KeyOf(int index);

    std::vector<std::uint8_t> m_recordBuffers[kMaxRecords];
    std::int32_t m_recordSizes[kMaxRecords] = {};
    QUIL_IMEI_Record m_imeiRecords[kMaxRecords] = {};
    char m_imeiTexts[kMaxRecords][kImeiTextSize] = {};
    std::int32_t m_recordNum = 0;
    std::uint8_t m_checksumFlag = 0;
    bool m_isRecordNumQueried = false;
    bool m_recordSelected[kMaxRecords] = {};
    // The data came from a calibration file: every record of the target must have its key there.
    bool m_isDataFromFile = false;
};
