#include "items/tdscdma/CTdscdmaPathLoss.h"

#include "QuilCoreNvram.h"
#include "items/tdscdma/CTdscdmaBandGroups.h"
#include "common/TIniFile.h"

CTdscdmaPathLoss::CTdscdmaPathLoss() : CTdscdmaBandGroupItem(tdscdma_item_texts::kPathLossSections) {}

CTdscdmaPathLoss::~CTdscdmaPathLoss() = default;

bool CTdscdmaPathLoss::IsAnyPathLossSectionExist(TIniFile* file)
{
    return AnySectionOfAHandledBandGroup(file);
}

std::vector<CNvramLidBuffer*> CTdscdmaPathLoss::Records(bool onlyValid)
{
    using namespace tdscdma_item_texts;
    std::vector<CNvramLidBuffer*> records;
    for (int band = 0; band < kBandGroupCount; ++band) {
        if (IsHandled(band) && (!onlyValid || m_isBandValid[band]))
            records.push_back(&m_buffers[band]);
    }
    return records;
}

int CTdscdmaPathLoss::InitLidBuffer()
{
    using namespace tdscdma_item_texts;
    // The five records share one layout: the first LID the database holds sizes them all.
    const char* found = nullptr;
    int result = CTdscdmaBandGroups::FindFirstLid(kPathLossLids, &found);
    if (result != 0)
        return result;
    for (int band = 0; band < kBandGroupCount; ++band) {
        if (!IsHandled(band))
            continue;
        result = m_buffers[band].InitAs(found);
        if (result != 0)
            return result;
    }
    return 0;
}

int CTdscdmaPathLoss::DecomposeData()
{
    using namespace tdscdma_item_texts;
    for (int band = 0; band < kBandGroupCount; ++band) {
        if (!IsHandled(band))
            continue;
        const int result =
            QuilCore_NVRAM_DecomposeTdsPathLoss(&m_records[band], m_buffers[band].Data(), m_buffers[band].Size());
        if (result != 0)
            return result;
    }
    return 0;
}

int CTdscdmaPathLoss::ComposeData()
{
    using namespace tdscdma_item_texts;
    for (int band = 0; band < kBandGroupCount; ++band) {
        if (!IsHandled(band) || !m_isBandValid[band])
            continue;
        const int result =
            QuilCore_NVRAM_ComposeTdsPathLoss(&m_records[band], m_buffers[band].Data(), m_buffers[band].Size());
        if (result != 0)
            return result;
    }
    return 0;
}

int CTdscdmaPathLoss::ReadFromFileSingleBand(TIniFile* file, int bandIndex)
{
    ReadBandKeys(file, bandIndex, m_records[bandIndex], ModesInUse());
    return EQuilAppStatusCode_Success;
}

int CTdscdmaPathLoss::WriteToFileSingleBand(TIniFile* file, int bandIndex)
{
    WriteBandKeys(file, bandIndex, m_records[bandIndex], ModesInUse());
    return EQuilAppStatusCode_Success;
}

void CTdscdmaPathLoss::ReadLosses(TIniFile* file, const char* section, const std::string& key,
                                  const char* defaultText, std::int16_t* out, int count)
{
    if (IsAgcEx())
        CTdscdmaLists::ReadFixed(file, section, key, defaultText, kLossScale, out, count);
    else
        CTdscdmaLists::ReadShorts(file, section, key, defaultText, out, count);
}

void CTdscdmaPathLoss::WriteLosses(TIniFile* file, const char* section, const std::string& key,
                                   const std::int16_t* values, int count)
{
    if (IsAgcEx())
        CTdscdmaLists::WriteFixed(file, section, key, kLossScale, kLossDecimals, values, count);
    else
        CTdscdmaLists::WriteShorts(file, section, key, values, count);
}
