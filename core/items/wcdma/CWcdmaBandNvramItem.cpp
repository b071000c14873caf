#include "items/wcdma/CWcdmaBandNvramItem.h"

#include "common/TIniFile.h"

CWcdmaBandNvramItem::CWcdmaBandNvramItem(const char* lidPattern, const char* sectionPattern)
    : m_sections(CWcdmaBands::NamesOf(sectionPattern)), m_lids(lidPattern)
{
}

CWcdmaBandNvramItem::~CWcdmaBandNvramItem() = default;

std::vector<int> CWcdmaBandNvramItem::HandledBands() const
{
    return CWcdmaBands::Where([this](int band) { return IsHandled(band); });
}

bool CWcdmaBandNvramItem::HasAnySection(TIniFile* file) const
{
    if (file == nullptr)
        return false;
    for (const int band : HandledBands())
        if (file->SectionExists(Section(band)))
            return true;
    return false;
}

int CWcdmaBandNvramItem::InitLidBuffer()
{
    return m_lids.Init(HandledBands());
}

int CWcdmaBandNvramItem::DecomposeData()
{
    return m_lids.Convert(HandledBands(), [this](int band, CNvramLidBuffer& lid) {
        return DecomposeBand(band, lid.Data(), lid.Size());
    });
}

int CWcdmaBandNvramItem::ComposeData()
{
    return m_lids.Convert(CWcdmaBands::Where([this](int band) { return IsHandled(band) && IsBandValid(band); }),
                          [this](int band, CNvramLidBuffer& lid) { return ComposeBand(band, lid.Data(), lid.Size()); });
}

int CWcdmaBandNvramItem::UploadFromFlash()
{
    BeginUpload();
    m_bandValid.fill(false);
    int result = InitLidBuffer();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_GetDataFailed, result, EMessageForm::ResultPrefixed);
    result = m_lids.Read(m_nvramMan, HandledBands());
    if (result != 0)
        return FailCommand(result, EMessageForm::ResultPrefixed);
    result = DecomposeData();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_DecomposeFailed, result, EMessageForm::ResultPrefixed);
    m_bandValid.fill(true);
    m_isDataValid = true;
    return EQuilAppStatusCode_Success;
}

int CWcdmaBandNvramItem::DownloadToFlash()
{
    if (const int code = BeginDownload())
        return code;
    int result = InitLidBuffer();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_GetDataFailed, result, EMessageForm::ResultPrefixed);
    result = ComposeData();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_ComposeFailed, result, EMessageForm::ResultPrefixed);
    const std::vector<int> bands = CWcdmaBands::Where([this](int band) { return IsHandled(band) && IsBandValid(band); });
    result = m_lids.Write(m_nvramMan, bands);
    if (result != 0)
        return FailCommand(result, EMessageForm::ResultPrefixed);
    return EQuilAppStatusCode_Success;
}

int CWcdmaBandNvramItem::ReadFromFile(TIniFile* file)
{
    m_bandValid.fill(false);
    if (const int code = BeginRead(file))
        return code;
    if (!HasAnySection(file))
        return EQuilAppStatusCode_File_SectionNonExist;
    const std::vector<int> bands = HandledBands();
    for (const int band : bands)
        if (!m_rfCapSet.CheckRfChipIdInFile(file, Section(band), &m_message))
            return EQuilAppStatusCode_Target_RfChipIdMismatch;
    m_isDataValid = true;
    for (const int band : bands) {
        if (!file->SectionExists(Section(band)))
            continue;
        ReadBand(file, band);
        m_bandValid[static_cast<std::size_t>(band - 1)] = true;
    }
    return EQuilAppStatusCode_Success;
}

int CWcdmaBandNvramItem::WriteToFile(TIniFile* file)
{
    if (const int code = BeginWrite(file))
        return code;
    for (const int band : HandledBands()) {
        m_rfCapSet.WriteWcdmaRfChipId(file, Section(band));
        WriteBand(file, band);
    }
    return EQuilAppStatusCode_Success;
}
