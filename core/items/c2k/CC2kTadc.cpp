/*
 * Moves the C2K temperature sensor calibration between the target, a text file and the editing
 * page. Layout() picks the data shape anew for every transfer and file operation: the multi-RAT
 * table on version-1 targets, otherwise one sensor block, or two on chip type 5. Uploads and file
 * reads fill the same members that downloads, file writes and the page's getters take, and both
 * mark the data valid on success. A download or a page edit leaves that mark alone.
 */
#include "items/c2k/CC2kTadc.h"

#include <cstring>

#include "common/TIniFile.h"
#include "items/c2k/C2kIniValues.h"
#include "items/c2k/C2kItemDefaults.h"
#include "items/common/CQuilDeviceCall.h"

namespace {

// The sensor data is not kept per band class, so every C2K request here passes this one.
constexpr int kC2kTadcBandClass = 0;

}  // namespace

CC2kTadc::CC2kTadc() = default;

CC2kTadc::~CC2kTadc() = default;

// The version-1 test comes first, so the chip type matters only on targets that fail it. Chip type
// 5 has no layout of its own: it is Older with a second block.
CC2kTadc::ELayout CC2kTadc::Layout() const
{
    if (m_c2kCap.IsCapabilityV1())
        return ELayout::V1;
    return m_c2kCap.IsRfChipType3() ? ELayout::ChipType3 : ELayout::Older;
}

bool CC2kTadc::IsAnyTadcSectionExist(TIniFile* file)
{
    if (file == nullptr)
        return false;
    return HasSection(file, Layout() == ELayout::V1 ? kSectionV1 : kSection);
}

// Turns the library's result into the item's status code. Only a zero result can set the valid
// flag, and only when the caller brought data in: an upload passes true, a download false.
int CC2kTadc::Finish(int result, bool setFlag)
{
    m_message = CQuilDeviceCall::ResultMessage(result);
    if (result != 0)
        return EQuilAppStatusCode_General_CommandFailed;
    if (setFlag)
        m_isDataValid = true;
    return EQuilAppStatusCode_Success;
}

int CC2kTadc::UploadFromFlash()
{
    BeginUpload();
    const QuilContext ctx = ConnectionContext();
    int result = 0;
    switch (Layout()) {
    case ELayout::V1:
        result = QuilCore_MMRF_GetTadcData(ctx, kC2kTimeoutMs, &m_multiRat);
        break;
    case ELayout::ChipType3:
        result = QuilCore_C2K_GetCalData(ctx, kC2kTimeoutMs, kC2kTadcBandClass, QUIL_C2K_ID_CHIP3_TADC, &m_sensor,
                                         sizeof(m_sensor));
        break;
    case ELayout::Older:
        result = QuilCore_C2K_GetCalData(ctx, kC2kTimeoutMs, kC2kTadcBandClass, QUIL_C2K_ID_TADC, &m_sensor,
                                         sizeof(m_sensor));
        // The second block is requested only after the first arrived, and its result then replaces
        // the first one's. On chip type 5 the upload therefore succeeds only when both blocks came
        // through.
        if (result == 0 && m_c2kCap.IsRfChipType5())
            result = QuilCore_C2K_GetCalData(ctx, kC2kTimeoutMs, kC2kTadcBandClass, QUIL_C2K_ID_TADC2, &m_sensor2,
                                             sizeof(m_sensor2));
        break;
    }
    return Finish(result, true);
}

int CC2kTadc::DownloadToFlash()
{
    if (const int code = BeginDownload())
        return code;
    const QuilContext ctx = ConnectionContext();
    int result = 0;
    switch (Layout()) {
    case ELayout::V1: {
        // The read form and the request are different types, so the tables are copied into a
        // zeroed request. All RFICs go out, not just the one a file changes.
        QUIL_MMRF_TadcData_Req table{};
        std::memcpy(table.tables, m_multiRat.tables, sizeof(table.tables));
        result = QuilCore_MMRF_SetTadcData(ctx, kC2kTimeoutMs, &table);
        break;
    }
    case ELayout::ChipType3:
        result = QuilCore_C2K_SetCalData(ctx, kC2kTimeoutMs, kC2kTadcBandClass, QUIL_C2K_ID_CHIP3_TADC, &m_sensor,
                                         sizeof(m_sensor));
        break;
    case ELayout::Older:
        result = QuilCore_C2K_SetCalData(ctx, kC2kTimeoutMs, kC2kTadcBandClass, QUIL_C2K_ID_TADC, &m_sensor,
                                         sizeof(m_sensor));
        if (result == 0 && m_c2kCap.IsRfChipType5())
            result = QuilCore_C2K_SetCalData(ctx, kC2kTimeoutMs, kC2kTadcBandClass, QUIL_C2K_ID_TADC2, &m_sensor2,
                                             sizeof(m_sensor2));
        break;
    }
    return Finish(result, false);
}

// The file keeps temperatures and ADC readings as two parallel lists of eight, while the block
// pairs them: the third number of each list fills entries[2].
void CC2kTadc::ReadSensor(TIniFile* file, const char* section, QUIL_C2K_TadcBlock* block)
{
    std::int8_t temps[8];
    std::uint16_t adcs[8];
    c2kini::ReadInts<std::int8_t>(file, section, "TempCelsius", kC2kZeros8, temps, 8, 0);
    c2kini::ReadInts<std::uint16_t>(file, section, "TempAdcValue", kC2kZeros8, adcs, 8, 0);
    for (int i = 0; i < 8; ++i) {
        block->entries[i].tempCelsius = temps[i];
        block->entries[i].tempAdcValue = adcs[i];
    }
}

void CC2kTadc::WriteSensor(TIniFile* file, const char* section, const QUIL_C2K_TadcBlock& block)
{
    std::int8_t temps[8];
    std::uint16_t adcs[8];
    for (int i = 0; i < 8; ++i) {
        temps[i] = block.entries[i].tempCelsius;
        adcs[i] = block.entries[i].tempAdcValue;
    }
    c2kini::WriteInts(file, section, "TempCelsius", temps, 8);
    c2kini::WriteInts(file, section, "TempAdcValue", adcs, 8);
}

int CC2kTadc::ReadFromFile(TIniFile* file)
{
    if (const int code = BeginRead(file))
        return code;
    const ELayout layout = Layout();
    if (!file->SectionExists(layout == ELayout::V1 ? kSectionV1 : kSection))
        return EQuilAppStatusCode_File_SectionNonExist;
    if (layout == ELayout::V1) {
        std::uint16_t rfic0[8];
        c2kini::ReadInts<std::uint16_t>(file, kSectionV1, "RFIC0", kC2kZeros8, rfic0, 8, 0);
        // The file's numbers are unsigned, the table's signed. The cast keeps the 16 bits: 40000
        // is stored as -25536, and WriteToFile turns it back into 40000.
        for (int i = 0; i < 8; ++i)
            m_multiRat.tables[0][i] = static_cast<std::int16_t>(rfic0[i]);
        m_isDataValid = true;
        return EQuilAppStatusCode_Success;
    }
    ReadSensor(file, kSection, &m_sensor);
    if (m_c2kCap.IsRfChipType5()) {
        if (!file->SectionExists(kSection2))
            return EQuilAppStatusCode_File_SectionNonExist;
        ReadSensor(file, kSection2, &m_sensor2);
    }
    m_isDataValid = true;
    return EQuilAppStatusCode_Success;
}

int CC2kTadc::WriteToFile(TIniFile* file)
{
    if (const int code = BeginWrite(file))
        return code;
    if (Layout() == ELayout::V1) {
        std::uint16_t rfic0[8];
        for (int i = 0; i < 8; ++i)
            rfic0[i] = static_cast<std::uint16_t>(m_multiRat.tables[0][i]);
        c2kini::WriteInts(file, kSectionV1, "RFIC0", rfic0, 8);
        return EQuilAppStatusCode_Success;
    }
    WriteSensor(file, kSection, m_sensor);
    if (m_c2kCap.IsRfChipType5())
        WriteSensor(file, kSection2, m_sensor2);
    return EQuilAppStatusCode_Success;
}

C2kTadcTableV3 CC2kTadc::GetTadcTableV3() const
{
    C2kTadcTableV3 table{};
    for (int i = 0; i < 8; ++i) {
        table.tempCelsius[i] = m_v1Temperatures[i];
        table.adc[i] = static_cast<std::uint16_t>(m_multiRat.tables[0][i]);
    }
    // Copies rows 1 to 7 in one go: seven rows of eight 16-bit values, 112 bytes. This relies on
    // otherRfics having the same row layout as the table.
    std::memcpy(table.otherRfics, m_multiRat.tables[1], sizeof(table.otherRfics));
    return table;
}

// Replaces everything GetTadcTableV3 hands out, so an edit should start from that copy. A table
// with zeroed otherRfics would clear RFICs 1 to 7 for the next download.
void CC2kTadc::SetTadcTableV3(const C2kTadcTableV3& table)
{
    for (int i = 0; i < 8; ++i) {
        m_v1Temperatures[i] = table.tempCelsius[i];
        m_multiRat.tables[0][i] = static_cast<std::int16_t>(table.adc[i]);
    }
    std::memcpy(m_multiRat.tables[1], table.otherRfics, sizeof(table.otherRfics));
}
