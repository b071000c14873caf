#include "items/general/CMultiRatTadc.h"

#include <cstring>
#include <string>

#include "nvram/CCalDataIntegritySentry.h"
#include "items/common/CCalItemConventions.h"
#include "items/common/CQuilDeviceCall.h"
#include "common/TIniFile.h"
#include "common/ValueListConversions.h"

namespace {

QByteArray MultiRatTadcKey(int rfic)
{
    return QByteArray("RFIC") + QByteArray::number(rfic);
}

}  // namespace

CMultiRatTadc::CMultiRatTadc() = default;

CMultiRatTadc::~CMultiRatTadc() = default;

std::int16_t CMultiRatTadc::GetValue(int rfic, int point) const
{
    if (rfic < 0 || rfic >= kMaxRfics || point < 0 || point >= kPoints)
        return 0;
    return m_tadcTables[rfic][point];
}

QUIL_MMRF_TadcData_Req CMultiRatTadc::GetTadcData() const
{
    QUIL_MMRF_TadcData_Req table{};
    std::memcpy(table.tables, m_tadcTables, sizeof(table.tables));
    return table;
}

void CMultiRatTadc::SetTadcData(const QUIL_MMRF_TadcData_Req& table)
{
    std::memcpy(m_tadcTables, table.tables, sizeof(m_tadcTables));
}

bool CMultiRatTadc::IsAnyTadcSectionExist(TIniFile* file)
{
    return HasSection(file, kSection);
}

int CMultiRatTadc::RficCount()
{
    const std::uint32_t count = m_mmrfCap.GetTadcVersion();
    if (count > static_cast<std::uint32_t>(kMaxRfics)) {
        m_message = QStringLiteral("The target reports %1 RFICs with temperature sensor tables; the tool holds at most %2.")
                        .arg(count)
                        .arg(kMaxRfics);
        return -1;
    }
    return static_cast<int>(count);
}

// None of the operations clears the message: a text of an earlier failure stays.
int CMultiRatTadc::UploadFromFlash()
{
    m_isDataValid = false;
    QUIL_MMRF_TadcData_Cnf cnf{};
    const int result = QuilCore_MMRF_GetTadcData(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, &cnf);
    if (result != 0)
        return FailCommand(result);
    std::memcpy(m_tadcTables, cnf.tables, sizeof(m_tadcTables));
    m_isDataValid = true;
    return EQuilAppStatusCode_Success;
}

int CMultiRatTadc::DownloadToFlash()
{
    if (!m_isDataValid)
        return RefuseInvalidData();
    QUIL_MMRF_TadcData_Req req{};
    std::memcpy(req.tables, m_tadcTables, sizeof(req.tables));
    CCalDataIntegritySentry sentry;
    const int result = QuilCore_MMRF_SetTadcData(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, &req);
    return result != 0 ? FailCommand(result) : EQuilAppStatusCode_Success;
}

int CMultiRatTadc::ReadFromFile(TIniFile* file)
{
    m_isDataValid = false;
    if (const int code = CheckFile(file, kSection))
        return code;
    const int count = RficCount();
    if (count < 0)
        return EQuilAppStatusCode_General_Error;
    for (int i = 0; i < count; ++i) {
        const std::string text = file->ReadString(kSection, MultiRatTadcKey(i).constData(), "0,0,0,0,0,0,0,0,");
        ParseShortList(text.c_str(), m_tadcTables[i], kPoints);
    }
    m_isDataValid = true;
    return EQuilAppStatusCode_Success;
}

int CMultiRatTadc::WriteToFile(TIniFile* file)
{
    if (const int code = CheckFile(file))
        return code;
    const int count = RficCount();
    if (count < 0)
        return EQuilAppStatusCode_General_Error;
    for (int i = 0; i < count; ++i) {
        unsigned short values[kPoints];
        for (int p = 0; p < kPoints; ++p)
            values[p] = static_cast<unsigned short>(m_tadcTables[i][p]);
        file->WriteString(kSection, MultiRatTadcKey(i).constData(),
                          CCalItemConventions::JoinList(values, kPoints).c_str());
    }
    return EQuilAppStatusCode_Success;
}
