/*
 * Moves the MIPI PA records between the target's NVRAM and memory, one fixed-size section at a
 * time. An upload reads a record's four sections into a local copy and then stores it with a valid
 * flag; a download writes the flagged records back and is refused until an upload has gone
 * through. In between, callers take a record out by value, edit it and put it back. m_recordValid
 * tracks single records and m_isDataValid the whole set.
 */
#include "Controller/CC2kMipi.h"

#include "items/common/CQuilDeviceCall.h"
#include "QuilCoreNvram.h"


const char* const CC2kMipi::kSectionLids[C2K_MIPI_SECTIONS] = {
    "NVRAM_EF_CL1_MIPI_PA_SECTION_DATA_1XRTT_LID", "NVRAM_EF_CL1_MIPI_PA_SECTION_DATA_EVDO_LID",
    "NVRAM_EF_CL1_MIPI_PA_SECTION_DPD_DATA_1XRTT_LID", "NVRAM_EF_CL1_MIPI_PA_SECTION_DPD_DATA_EVDO_LID"};

namespace {

bool IsRecord(int record)
{
    return record >= 0 && record < C2K_MIPI_RECORDS;
}

// Views a section's control words as raw bytes; the NVRAM calls transfer C2K_MIPI_SECTION_BYTES
// from here, so a section must be at least that long.
std::uint8_t* SectionBytes(C2kTestResultMIPIData& data, int section)
{
    return reinterpret_cast<std::uint8_t*>(&data.section[section][0]);
}

QString Failure(int result, const char* what)
{
    // The library reports the record's status through its result: one number for both.
    return QStringLiteral("QUIL_RESULT = %1, %2 status=%3")
        .arg(CQuilDeviceCall::ErrorText(result), QLatin1String(what))
        .arg(result);
}

}  // namespace

CC2kMipi::CC2kMipi() = default;

CC2kMipi::~CC2kMipi() = default;

int CC2kMipi::UploadFromFlash()
{
    BeginUpload();
    // Flags of an earlier upload have to go first: if record 2 fails now, records 0 and 1 are
    // valid and 2 to 4 are not.
    m_recordValid.fill(false);
    for (int r = 0; r < C2K_MIPI_RECORDS; ++r) {
        // Filled locally, so a record failing in its third section leaves m_records[r] unchanged.
        C2kTestResultMIPIData record{};
        for (int s = 0; s < C2K_MIPI_SECTIONS; ++s) {
            // NVRAM numbers its records from 1: r = 0 reads record 1, r = 4 reads record 5.
            const int result =
                QuilCore_C2K_NVRAM_Read_r(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, kSectionLids[s],
                                          static_cast<std::uint16_t>(r + 1), SectionBytes(record, s), C2K_MIPI_SECTION_BYTES);
            if (result != 0) {
                m_message = Failure(result, "read");
                return EQuilAppStatusCode_General_CommandFailed;
            }
        }
        m_records[static_cast<std::size_t>(r)] = record;
        m_recordValid[static_cast<std::size_t>(r)] = true;
    }
    m_isDataValid = true;
    return EQuilAppStatusCode_Success;
}

int CC2kMipi::DownloadToFlash()
{
    m_message.clear();
    if (!m_isDataValid) {
        // No file form: only an upload makes the data valid.
        m_message = QStringLiteral("Data is not valid now.\nYou should upload it from flash first.");
        return EQuilAppStatusCode_General_NotExecuted;
    }
    for (int r = 0; r < C2K_MIPI_RECORDS; ++r) {
        if (!m_recordValid[static_cast<std::size_t>(r)])
            continue;
        for (int s = 0; s < C2K_MIPI_SECTIONS; ++s) {
            const int result = QuilCore_C2K_NVRAM_Write_r(
                ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, kSectionLids[s], static_cast<std::uint16_t>(r + 1),
                SectionBytes(m_records[static_cast<std::size_t>(r)], s), C2K_MIPI_SECTION_BYTES);
            // The first failure ends the download; sections written before it stay written.
            if (result != 0) {
                m_message = Failure(result, "write");
                return EQuilAppStatusCode_General_CommandFailed;
            }
        }
    }
    return EQuilAppStatusCode_Success;
}

int CC2kMipi::ReadFromFile(TIniFile* file)
{
    m_message.clear();
    return CheckFile(file);
}

int CC2kMipi::WriteToFile(TIniFile* file)
{
    m_message.clear();
    return CheckFile(file);
}

C2kTestResultMIPIData CC2kMipi::GetMipiData(int record) const
{
    return IsRecord(record) ? m_records[static_cast<std::size_t>(record)] : C2kTestResultMIPIData{};
}

// Changes the stored words but no flag, so setting a record does not make it downloadable without
// an upload.
void CC2kMipi::SetMipiData(int record, const C2kTestResultMIPIData& data)
{
    if (IsRecord(record))
        m_records[static_cast<std::size_t>(record)] = data;
}

bool CC2kMipi::IsRecordValid(int record) const
{
    return IsRecord(record) && m_recordValid[static_cast<std::size_t>(record)];
}
