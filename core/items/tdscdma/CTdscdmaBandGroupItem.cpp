#include "items/tdscdma/CTdscdmaBandGroupItem.h"

#include "common/TIniFile.h"
#include "items/tdscdma/CTdscdmaBandGroups.h"

void CTdscdmaBandGroupItem::ClearFlags()
{
    m_isDataValid = false;
    for (bool& valid : m_isBandValid)
        valid = false;
}

bool CTdscdmaBandGroupItem::AnySectionOfAHandledBandGroup(TIniFile* file)
{
    return CTdscdmaBandGroups::AnySection(file, m_tdsCap, m_sections);
}

int CTdscdmaBandGroupItem::UploadFromFlash()
{
    ClearFlags();
    const int code = StandardNvramUpload(Records(false), EMessageForm::ResultPrefixed);
    if (code == EQuilAppStatusCode_Success) {
        for (bool& valid : m_isBandValid)
            valid = true;
    }
    return code;
}

int CTdscdmaBandGroupItem::DownloadToFlash()
{
    if (const int code = BeginDownload())
        return code;
    // The records about to be written hold the target's values first.
    return MergingNvramDownload(Records(true), Records(true), EMessageForm::ResultPrefixed);
}

int CTdscdmaBandGroupItem::ReadFromFile(TIniFile* file)
{
    m_message.clear();
    for (int band = 0; band < kBandGroupCount; ++band)
        m_isBandHeld[band] = m_isDataValid && m_isBandValid[band];
    ClearFlags();
    if (const int code = CheckFile(file))
        return code;
    if (!AnySectionOfAHandledBandGroup(file))
        return EQuilAppStatusCode_File_SectionNonExist;
    if (!CTdscdmaBandGroups::CheckChipIds(file, m_rfCapSet, m_tdsCap, m_sections, &m_message))
        return EQuilAppStatusCode_Target_RfChipIdMismatch;
    m_isDataValid = true;
    for (int band = 0; band < kBandGroupCount; ++band) {
        if (!IsHandled(band) || !file->SectionExists(m_sections[band]))
            continue;
        const int result = ReadFromFileSingleBand(file, band);
        if (result != 0)
            return result;
        m_isBandValid[band] = true;
    }
    return EQuilAppStatusCode_Success;
}

int CTdscdmaBandGroupItem::WriteToFile(TIniFile* file)
{
    if (const int code = BeginWrite(file))
        return code;
    for (int band = 0; band < kBandGroupCount; ++band) {
        if (!IsHandled(band))
            continue;
        const int result = WriteToFileSingleBand(file, band);
        if (result != 0)
            return result;
    }
    return EQuilAppStatusCode_Success;
}
