#include "Controller/CGsmMultiSlotTx.h"

CGsmMultiSlotTx::CGsmMultiSlotTx() = default;

CGsmMultiSlotTx::~CGsmMultiSlotTx() = default;

int CGsmMultiSlotTx::InitLidBuffer()
{
    if (const int result = m_gmskRecord.Init())
        return result;
    return m_gsmCap.IsEpskSupported() ? m_epskRecord.Init() : 0;
}

int CGsmMultiSlotTx::DecomposeData()
{
    if (const int result = m_gmskRecord.ReadField(kField, m_gmsk, int(sizeof m_gmsk)))
        return result;
    return m_gsmCap.IsEpskSupported() ? m_epskRecord.ReadField(kField, m_epsk, int(sizeof m_epsk)) : 0;
}

int CGsmMultiSlotTx::ComposeData()
{
    if (const int result = m_gmskRecord.WriteField(kField, m_gmsk, int(sizeof m_gmsk)))
        return result;
    return m_gsmCap.IsEpskSupported() ? m_epskRecord.WriteField(kField, m_epsk, int(sizeof m_epsk)) : 0;
}

int CGsmMultiSlotTx::UploadFromFlash()
{
    m_isDataValid = false;
    m_isEpskDataValid = false;
    const bool epsk = m_gsmCap.IsEpskSupported();
    const int code = StandardNvramUpload(epsk ? std::vector<CNvramLidBuffer*>{&m_gmskRecord, &m_epskRecord}
                                              : std::vector<CNvramLidBuffer*>{&m_gmskRecord},
                                         EMessageForm::ResultPrefixed);
    m_isEpskDataValid = code == 0 && epsk;
    return code;
}

int CGsmMultiSlotTx::DownloadToFlash()
{
    if (m_gsmCap.IsEpskSupported() && m_isEpskDataValid)
        return StandardNvramDownload({&m_gmskRecord, &m_epskRecord}, EMessageForm::ResultPrefixed);
    return StandardNvramDownload({&m_gmskRecord}, EMessageForm::ResultPrefixed);
}

std::uint32_t CGsmMultiSlotTx::Pack(const std::int8_t (&values)[4])
{
    std::uint32_t value = 0;
    for (int k = 0; k < 4; ++k)
        value |= std::uint32_t(std::uint8_t(values[k])) << (8 * k);
    return value;
}

void CGsmMultiSlotTx::Unpack(std::uint32_t value, std::int8_t (&values)[4])
{
    for (int k = 0; k < 4; ++k)
        values[k] = std::int8_t(std::uint8_t(value >> (8 * k)));
}
