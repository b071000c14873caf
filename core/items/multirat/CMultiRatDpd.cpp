#include "items/multirat/CMultiRatDpd.h"

#include <cstring>
#include <memory>

#include "items/common/CQuilDeviceCall.h"
#include "items/multirat/MultiRatDpdEtTexts.h"
#include "items/multirat/MultiRatDpdSections.h"

namespace {

// AM gain, PM gain, frequencies, TX path compensation.
constexpr int kDpdStorageOrder[4] = {1, 2, 0, 3};

}  // namespace

CMultiRatDpd::CMultiRatDpd(unsigned ratIndex)
    : CMultiRatDpdModeItem(ratIndex, SLayout{QUIL_MMRF_DPD_RECORD_SIZE, 4, kDpdStorageOrder, QUIL_MMRF_DPD_PART_SIZES},
                           "LTE BAND%d DPD%s", multirat_dpd_et_texts::kHrmModeBandsFailed)
{
}

int CMultiRatDpd::ReadPartCommand(const QUIL_MmrfBandPartHeader& header, unsigned char* record)
{
    // About 7.5 KB each way: kept off the worker thread's stack.
    auto answer = std::make_unique<QUIL_MmrfDpdRecord>();
    const int result = QuilCore_MMRF_GetDpd(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, &header, answer.get());
    if (result == 0)
        std::memcpy(record, answer.get(), sizeof(*answer));
    return result;
}

int CMultiRatDpd::WritePartCommand(const unsigned char* record)
{
    auto request = std::make_unique<QUIL_MmrfDpdRecord>();
    std::memcpy(request.get(), record, sizeof(*request));
    return QuilCore_MMRF_SetDpd(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, request.get());
}

void CMultiRatDpd::ReadSection(TIniFile* file, const char* section, int mode, int bandIndex)
{
    std::uint16_t frequencies[QUIL_MMRF_SUBBANDS] = {};
    auto am = std::make_unique<QUIL_MmrfDpdAmGain>();
    auto pm = std::make_unique<QUIL_MmrfDpdPmGain>();
    QUIL_MmrfTxPathComp path;
    multirat_dpd_sections::ReadDpd(file, section, frequencies, am.get(), pm.get(), &path);
    std::memcpy(PartPayload(mode, bandIndex, 0), frequencies, sizeof(frequencies));
    std::memcpy(PartPayload(mode, bandIndex, 1), am.get(), sizeof(*am));
    std::memcpy(PartPayload(mode, bandIndex, 2), pm.get(), sizeof(*pm));
    std::memcpy(PartPayload(mode, bandIndex, 3), &path, sizeof(path));
}

void CMultiRatDpd::WriteSection(TIniFile* file, const char* section, int mode, int bandIndex)
{
    std::uint16_t frequencies[QUIL_MMRF_SUBBANDS];
    auto am = std::make_unique<QUIL_MmrfDpdAmGain>();
    auto pm = std::make_unique<QUIL_MmrfDpdPmGain>();
    QUIL_MmrfTxPathComp path;
    std::memcpy(frequencies, PartPayload(mode, bandIndex, 0), sizeof(frequencies));
    std::memcpy(am.get(), PartPayload(mode, bandIndex, 1), sizeof(*am));
    std::memcpy(pm.get(), PartPayload(mode, bandIndex, 2), sizeof(*pm));
    std::memcpy(&path, PartPayload(mode, bandIndex, 3), sizeof(path));
    multirat_dpd_sections::WriteDpd(file, section, frequencies, *am, *pm, path);
}
