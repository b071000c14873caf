#include "items/gsm/CGsmOpenLoop.h"

#include "common/TIniFile.h"
#include "items/gsm/GsmItemTexts.h"

CGsmOpenLoop::CGsmOpenLoop(const char* lid, const char* section) : m_section(section), m_record(lid) {}

CGsmOpenLoop::~CGsmOpenLoop() = default;

CGsmOpenLoopGmsk::CGsmOpenLoopGmsk()
    : CGsmOpenLoop(gsm_item_texts::kGmskOpenLoopLid, gsm_item_texts::kGmskOpenLoopSection)
{
}

CGsmOpenLoopEpsk::CGsmOpenLoopEpsk()
    : CGsmOpenLoop(gsm_item_texts::kEpskOpenLoopLid, gsm_item_texts::kEpskOpenLoopSection)
{
}

bool CGsmOpenLoop::IsAnyOpenLoopSectionExist(TIniFile* file)
{
    return HasSection(file, m_section);
}

int CGsmOpenLoop::InitLidBuffer()
{
    return m_record.Init();
}

int CGsmOpenLoop::ComposeData()
{
    if (!m_hasTargetFields) {
        // The buffer holds the target's record (the download read it): the item's record takes
        // it over but for the two fields the file gave.
        const QUIL_GsmOpenLoopTxpc fromFile = m_txpc;
        if (const int result = DecomposeData()) {
            m_txpc = fromFile;
            return result;
        }
        m_txpc.calibrated = fromFile.calibrated;
        m_txpc.referenceTemperature = fromFile.referenceTemperature;
        m_hasTargetFields = true;
    }
    return QuilCore_NVRAM_ComposeGsmOpenLoopTxpc(&m_txpc, m_record.Data(), m_record.Size());
}

int CGsmOpenLoop::DecomposeData()
{
    return QuilCore_NVRAM_DecomposeGsmOpenLoopTxpc(&m_txpc, m_record.Data(), m_record.Size());
}

int CGsmOpenLoop::UploadFromFlash()
{
    const int code = StandardNvramUpload({&m_record}, EMessageForm::ResultPrefixed);
    if (code == EQuilAppStatusCode_Success)
        m_hasTargetFields = true;
    return code;
}

int CGsmOpenLoop::DownloadToFlash()
{
    if (const int code = BeginDownload())
        return code;
    return MergingNvramDownload({&m_record}, {&m_record}, EMessageForm::ResultPrefixed);
}

int CGsmOpenLoop::ReadFromFile(TIniFile* file)
{
    using namespace gsm_item_texts;
    m_message.clear();
    // A missing file leaves what the item holds as it was.
    if (const int code = CheckFile(file))
        return code;
    if (const int code = BeginRead(file, m_section))
        return code;
    m_isDataValid = true;
    int temperature = file->ReadInteger(m_section, kReferenceTemperatureKey, kDefaultReferenceTemperature);
    temperature = static_cast<std::int16_t>(temperature);
    if (temperature < kLowestReferenceTemperature || temperature > kHighestReferenceTemperature)
        temperature = kDefaultReferenceTemperature;
    m_txpc.referenceTemperature = static_cast<std::int16_t>(temperature);
    m_txpc.calibrated = static_cast<std::uint8_t>(file->ReadInteger(m_section, kCalibratedKey, 0));
    return EQuilAppStatusCode_Success;
}

int CGsmOpenLoop::WriteToFile(TIniFile* file)
{
    using namespace gsm_item_texts;
    if (const int code = BeginWrite(file))
        return code;
    m_rfCapSet.WriteGsmRfChipId(file, m_section);
    file->WriteInteger(m_section, kReferenceTemperatureKey, m_txpc.referenceTemperature);
    file->WriteInteger(m_section, kCalibratedKey, static_cast<std::int8_t>(m_txpc.calibrated));
    return EQuilAppStatusCode_Success;
}
