/*
 * Supplies the steps that the shared DPD mode item leaves open: the two device commands, and the
 * exchange between a calibration-file section and a band's row. A row holds the PA control as part
 * 0 and the TX path compensation as part 1, so ReadSection and WriteSection must agree on these
 * part numbers.
 */
#include "items/multirat/CMultiRatDpdPa.h"

#include <cstring>

#include "items/common/CQuilDeviceCall.h"
#include "items/multirat/MultiRatDpdEtTexts.h"
#include "items/multirat/MultiRatDpdSections.h"

namespace {

constexpr int kDpdPaStorageOrder[2] = {0, 1};

}  // namespace

CMultiRatDpdPa::CMultiRatDpdPa(unsigned ratIndex)
    : CMultiRatDpdModeItem(ratIndex,
                           SLayout{QUIL_MMRF_DPD_PA_RECORD_SIZE, 2, kDpdPaStorageOrder, QUIL_MMRF_DPD_PA_PART_SIZES},
                           "LTE BAND%d DPD PA%s", multirat_dpd_et_texts::kHrmBandsFailed)
{
}

int CMultiRatDpdPa::ReadPartCommand(const QUIL_MmrfBandPartHeader& header, unsigned char* record)
{
    // The reply lands in a local record and is copied out only on result 0, so a failed command
    // leaves the caller's buffer as it was.
    QUIL_MmrfDpdPaRecord answer{};
    const int result = QuilCore_MMRF_GetDpdPa(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, &header, &answer);
    if (result == 0)
        std::memcpy(record, &answer, sizeof(answer));
    return result;
}

int CMultiRatDpdPa::WritePartCommand(const unsigned char* record)
{
    QUIL_MmrfDpdPaRecord request;
    // The record arrives as plain bytes; copying it into a typed request avoids alignment and
    // aliasing trouble.
    std::memcpy(&request, record, sizeof(request));
    return QuilCore_MMRF_SetDpdPa(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, &request);
}

void CMultiRatDpdPa::ReadSection(TIniFile* file, const char* section, int mode, int bandIndex)
{
    QUIL_MmrfDpdPaControl control;
    QUIL_MmrfTxPathComp path;
    multirat_dpd_sections::ReadDpdPa(file, section, &control, &path);
    std::memcpy(PartPayload(mode, bandIndex, 0), &control, sizeof(control));
    std::memcpy(PartPayload(mode, bandIndex, 1), &path, sizeof(path));
}

void CMultiRatDpdPa::WriteSection(TIniFile* file, const char* section, int mode, int bandIndex)
{
    QUIL_MmrfDpdPaControl control;
    QUIL_MmrfTxPathComp path;
    std::memcpy(&control, PartPayload(mode, bandIndex, 0), sizeof(control));
    std::memcpy(&path, PartPayload(mode, bandIndex, 1), sizeof(path));
    multirat_dpd_sections::WriteDpdPa(file, section, control, path);
}
