#include "items/general/CBarcode.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/TIniFile.h"

namespace {

QByteArray FieldName(int index)
{
    return QByteArray("nvram_ef_barcode_num[") + QByteArray::number(index) + ']';
}

}  // namespace

CBarcode::CBarcode() = default;

CBarcode::~CBarcode() = default;

int CBarcode::InitLidBuffer()
{
    return m_record.Init();
}

int CBarcode::DecomposeData()
{
    for (int i = 0; i < kBarcodeSize - 1; ++i) {
        const int result = m_record.ReadField(FieldName(i).constData(), &m_barcode[i], 1);
        if (result != 0)
            return result;
    }
    m_barcode[kBarcodeSize - 1] = '\0';
    return 0;
}

int CBarcode::ComposeData()
{
    for (int i = 0; i < kBarcodeSize; ++i) {
        const int result = m_record.WriteField(FieldName(i).constData(), &m_barcode[i], 1);
        if (result != 0)
            return result;
    }
    return 0;
}

int CBarcode::UploadFromFlash()
{
    return StandardNvramUpload({&m_record}, EMessageForm::BareText);
}

int CBarcode::DownloadToFlash()
{
    return StandardNvramDownload({&m_record}, EMessageForm::BareText);
}

int CBarcode::ReadFromFile(TIniFile* file)
{
    if (const int code = BeginRead(file, kSection))
        return code;
    m_isDataValid = true;
    const std::string value = file->ReadString(kSection, kKey, "");
    // A longer barcode keeps its first 63 characters: that is all the record holds.
    std::memset(m_barcode, 0, sizeof(m_barcode));
    std::memcpy(m_barcode, value.c_str(), std::min<std::size_t>(value.size(), kBarcodeSize - 1));
    return EQuilAppStatusCode_Success;
}

int CBarcode::WriteToFile(TIniFile* file)
{
    if (const int code = BeginWrite(file))
        return code;
    file->WriteString(kSection, kKey, m_barcode);
    return EQuilAppStatusCode_Success;
}

bool CBarcode::IsAnyBarcodeSectionExist(TIniFile* file)
{
    return HasSection(file, kSection);
}
