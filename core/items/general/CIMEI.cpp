#include "items/general/CIMEI.h"
#include "items/ItemsLogging.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <QDebug>

#include "items/common/CCalItemConventions.h"
#include "items/common/CQuilDeviceCall.h"
#include "common/TIniFile.h"
#include "common/CSupportQueryScope.h"

namespace {

constexpr const char* kTooManyForToolText = "\nIMEI number max support in the tool = ";
constexpr const char* kUpdateToolText = "\nPlease update the tool version.";

}  // namespace

CIMEI::CIMEI() = default;

CIMEI::~CIMEI() = default;

int CIMEI::RecordsInTool() const
{
    // Every loop over the target's records stops at the tool's arrays, whatever the target says.
    return std::max(0, std::min<int>(m_recordNum, kMaxRecords));
}

QString CIMEI::ToolLimitMessage(const QString& current)
{
    return QStringLiteral("Current IMEI number  = ") + current + QLatin1String(kTooManyForToolText) +
           QString::number(kMaxRecords) + QLatin1String(kUpdateToolText);
}

QByteArray CIMEI::KeyOf(int index)
{
    return index == 0 ? QByteArray(kSection) : QByteArray(kSection) + QByteArray::number(index + 1);
}

bool CIMEI::IsRecordSelected(int index) const
{
    return index >= 0 && index < kMaxRecords && m_recordSelected[index];
}

const char* CIMEI::GetImeiText(int index) const
{
    return index >= 0 && index < kMaxRecords ? m_imeiTexts[index] : "";
}

int CIMEI::GetImeiValue(int index, char* destination)
{
    if (destination == nullptr || index < 0 || index >= std::min(GetRecordNum(), int{kMaxRecords}))
        return EQuilAppStatusCode_General_Error;
    std::memcpy(destination, m_imeiTexts[index], kImeiTextSize);
    return EQuilAppStatusCode_Success;
}

int CIMEI::GetRecordNum()
{
    if (m_isRecordNumQueried)
        return m_recordNum;
    m_recordNum = 1;
    int databaseCount = 0;
    const int databaseResult = CSupportQueryScope::Check(
        "QuilCore_NVRAM_GetRecNum", QuilCore_NVRAM_GetRecNum(kLid, &databaseCount), QUIL_CORE_NOT_FOUND,
        QUIL_CORE_DB_NOT_LOADED);
    bool isAnswered = databaseResult == 0 || databaseResult == QUIL_CORE_NOT_FOUND ||
                      databaseResult == QUIL_CORE_DB_NOT_LOADED || databaseResult == QUIL_CORE_NOT_SUPPORTED;
    if (databaseResult == 0)
        m_recordNum = databaseCount;
    // The target's own count wins where it can tell; older targets lack the command.
    const QuilContext context = ConnectionContext();
    if (CQuilDeviceCall::IsSupported(context, kRecordNumFunction, CQuilDeviceCall::kImeiRecordNumTimeoutMs)) {
        std::uint16_t targetCount = 0;
        const int targetResult = CSupportQueryScope::Check(
            "QUIL_MISC_GetIMEIRecNum_r",
            QUIL_MISC_GetIMEIRecNum_r(context, CQuilDeviceCall::kImeiRecordNumTimeoutMs, &targetCount));
        isAnswered = isAnswered && (targetResult == 0 || targetResult == QUIL_CORE_NOT_SUPPORTED);
        if (targetResult == 0)
            m_recordNum = targetCount;
    }
    // A count that could not be asked is asked again, so each operation sees its query fail.
    m_isRecordNumQueried = isAnswered;
    return m_recordNum;
}

void CIMEI::ResetRecordNum()
{
    m_isRecordNumQueried = false;
}

int CIMEI::InitLidBuffer()
{
    for (int i = 0; i < RecordsInTool(); ++i) {
        if (!m_recordBuffers[i].empty())
            continue;
        int size = 0;
        const int result = CSupportQueryScope::Check("QuilCore_NVRAM_GetRecLen", QuilCore_NVRAM_GetRecLen(kLid, &size),
                                                     QUIL_CORE_NOT_FOUND, QUIL_CORE_DB_NOT_LOADED);
        if (result != 0)
            return result;
        if (size <= 0 || size > QUIL_NVRAM_MAX_RECORD_SIZE)
            return QUIL_CORE_ERROR;  // no record can have that size
        m_recordSizes[i] = size;
        m_recordBuffers[i].assign(static_cast<std::size_t>(size), 0);
    }
    return 0;
}

int CIMEI::DecomposeData()
{
    for (int i = 0; i < RecordsInTool(); ++i) {
        const std::uint8_t* buffer = m_recordBuffers[i].empty() ? nullptr : m_recordBuffers[i].data();
        const int result = QuilCore_NVRAM_DecomposeIMEI(&m_imeiRecords[i], buffer, m_recordSizes[i]);
        if (result != 0)
            return result;
        // The text keeps its terminator even if the library filled all 16 bytes.
        std::memcpy(m_imeiTexts[i], m_imeiRecords[i].imei, kImeiTextSize - 1);
        m_imeiTexts[i][kImeiTextSize - 1] = '\0';
    }
    return 0;
}

int CIMEI::ComposeData()
{
    int lastFailure = 0;
    for (int i = 0; i < RecordsInTool(); ++i) {
        if (!m_recordSelected[i])
            continue;
        std::memcpy(m_imeiRecords[i].imei, m_imeiTexts[i], kImeiTextSize);
        std::uint8_t* buffer = m_recordBuffers[i].empty() ? nullptr : m_recordBuffers[i].data();
        const int result = QuilCore_NVRAM_ComposeIMEI(&m_imeiRecords[i], buffer, m_recordSizes[i], m_checksumFlag);
        if (result != 0) {
            // This record is left out of the write; the others still go.
            m_recordSelected[i] = false;
            lastFailure = result;
        }
    }
    return lastFailure;
}

int CIMEI::UploadFromFlash()
{
    BeginUpload();
    m_isDataFromFile = false;
    std::fill(std::begin(m_recordSelected), std::end(m_recordSelected), false);
    GetRecordNum();
    if (m_recordNum > kMaxRecords) {
        m_message = QStringLiteral("IMEI number queried from target or DB = ") + QString::number(m_recordNum) +
                    QStringLiteral("\nIMEI number support in the tool = ") + QString::number(kMaxRecords) +
                    QLatin1String(kUpdateToolText);
        return EQuilAppStatusCode_General_Error;
    }
    int result = InitLidBuffer();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_GetDataFailed, result, EMessageForm::BareText);

    const int count = RecordsInTool();
    std::vector<const char*> names(static_cast<std::size_t>(count), kLid);
    std::vector<std::uint16_t> indexes;
    std::vector<std::int32_t> sizes;
    std::vector<std::uint8_t*> buffers;
    for (int i = 0; i < count; ++i) {
        indexes.push_back(static_cast<std::uint16_t>(i + 1));
        sizes.push_back(m_recordSizes[i]);
        buffers.push_back(m_recordBuffers[i].data());
    }
    result = m_nvramMan.ReadNvram(count, names.data(), indexes.data(), sizes.data(), buffers.data());
    if (result != 0)
        return FailCommand(result, EMessageForm::BareText);
    result = DecomposeData();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_DecomposeFailed, result, EMessageForm::BareText);
    m_isDataValid = true;
    for (int i = 0; i < count; ++i)
        m_recordSelected[i] = true;
    return EQuilAppStatusCode_Success;
}

int CIMEI::DownloadToFlash()
{
    return DownloadImei(1);
}

int CIMEI::DownloadImei(unsigned char checksumFlag)
{
    m_message.clear();
    m_checksumFlag = checksumFlag;
    GetRecordNum();
    return DownloadSteps();
}

int CIMEI::DownloadSteps()
{
    if (!m_isDataValid)
        return RefuseInvalidData();
    if (m_recordNum > kMaxRecords) {
        m_message = ToolLimitMessage(QString::number(kMaxRecords + 1));
        return EQuilAppStatusCode_General_Error;
    }
    if (m_isDataFromFile) {
        // A calibration file speaks for every record: one without a record's key would have the
        // others written and then the item fail. It fails here, before anything is written.
        for (int i = 0; i < RecordsInTool(); ++i) {
            if (!m_recordSelected[i]) {
                m_message = QStringLiteral("%1: %2 is missing; the target has %3 IMEI records.")
                                .arg(QLatin1String(kSection), QLatin1String(KeyOf(i)))
                                .arg(m_recordNum);
                return EQuilAppStatusCode_General_Error;
            }
        }
    }
    int result = InitLidBuffer();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_GetDataFailed, result, EMessageForm::BareText);
    const int composeResult = ComposeData();

    std::vector<const char*> names;
    std::vector<std::uint16_t> indexes;
    std::vector<std::int32_t> sizes;
    std::vector<std::uint8_t*> buffers;
    bool skipped = false;
    for (int i = 0; i < RecordsInTool(); ++i) {
        if (m_recordSelected[i]) {
            names.push_back(kLid);
            indexes.push_back(static_cast<std::uint16_t>(i + 1));
            sizes.push_back(m_recordSizes[i]);
            buffers.push_back(m_recordBuffers[i].data());
            m_message += QStringLiteral("\nIMEI %1| Downloaded to flash successfully.").arg(i + 1);
        } else {
            m_message += QStringLiteral("\nIMEI %1| Not downloaded.").arg(i + 1);
            skipped = true;
        }
    }
    result = m_nvramMan.WriteNvram(static_cast<int>(names.size()), names.data(), indexes.data(), sizes.data(),
                                   buffers.data());
    if (result != 0)
        return FailCommand(result, EMessageForm::BareText);
    if (composeResult != 0) {
        m_message = CQuilDeviceCall::ErrorText(composeResult) + m_message;
        return EQuilAppStatusCode_NvramDb_ComposeFailed;
    }
    if (skipped && !m_message.isEmpty())
        return EQuilAppStatusCode_NvramDb_PartialUpdate;
    return EQuilAppStatusCode_Success;
}

int CIMEI::SetImeiValue(int index, const char* imei, const char* checksum)
{
    m_message.clear();
    m_isDataValid = false;
    m_isDataFromFile = false;
    if (imei == nullptr || checksum == nullptr)
        return EQuilAppStatusCode_General_Error;
    qCDebug(lcItemsGeneral).noquote() << QStringLiteral("CIMEI::SetImeiValue: index(%1), value(%2)")
                                  .arg(QString::number(index), QString::fromLocal8Bit(imei));
    m_isDataValid = true;
    GetRecordNum();
    if (index < 0) {
        m_message = QStringLiteral("IMEI index %1 is not a SIM of the target.").arg(index);
        return EQuilAppStatusCode_General_Error;
    }
    if (index >= kMaxRecords) {
        m_message = ToolLimitMessage(QString::number(index + 1));
        return EQuilAppStatusCode_General_Error;
    }
    if (index >= m_recordNum) {
        m_message = QStringLiteral("Current IMEI number  = ") + QString::number(index + 1) +
                    QStringLiteral("\nIMEI number max support on the target = ") + QString::number(m_recordNum) +
                    QStringLiteral("\nPlease update the target load is correct.");
        return EQuilAppStatusCode_General_Error;
    }
    if (imei[0] == '\0') {
        m_recordSelected[index] = false;
        return EQuilAppStatusCode_Success;
    }
    const std::string text = std::string(imei) + checksum;
    if (text.size() > static_cast<std::size_t>(kImeiMaxLength)) {
        // Never cut an IMEI silently: a shortened one would be written as a different number.
        m_recordSelected[index] = false;
        return CCalItemConventions::RefuseTooLong(&m_message, QStringLiteral("IMEI %1").arg(index + 1), text.size(),
                                                  kImeiMaxLength);
    }
    std::memset(m_imeiRecords[index].imei, 0, sizeof(m_imeiRecords[index].imei));
    std::memcpy(m_imeiRecords[index].imei, text.c_str(), text.size() + 1);
    qCDebug(lcItemsGeneral).noquote() << QStringLiteral("Composed IMEI: ") + QString::fromLocal8Bit(text.c_str());
    std::memcpy(m_imeiTexts[index], m_imeiRecords[index].imei, kImeiTextSize);
    m_recordSelected[index] = true;
    return EQuilAppStatusCode_Success;
}

int CIMEI::GetImeiChecksum(const char* imei, unsigned short* checksum)
{
    std::uint16_t digit = 0;
    if (checksum == nullptr || QuilCore_IMEI_GetCheckDigit(imei, &digit) != 0) {
        qCDebug(lcItemsGeneral) << "GetImeiChecksum failed";
        return EQuilAppStatusCode_General_Error;
    }
    *checksum = digit;
    return EQuilAppStatusCode_Success;
}

int CIMEI::ReadFromFile(TIniFile* file)
{
    std::fill(std::begin(m_recordSelected), std::end(m_recordSelected), false);
    m_isDataFromFile = false;
    if (const int code = BeginRead(file, kSection))
        return code;
    m_isDataValid = true;
    m_isDataFromFile = true;
    GetRecordNum();
    for (int i = 0; i < m_recordNum; ++i) {
        if (i >= kMaxRecords) {
            m_message = ToolLimitMessage(QString::number(i + 1));
            return EQuilAppStatusCode_General_Error;
        }
        const QByteArray key = KeyOf(i);
        if (!file->KeyExists(kSection, key.constData()))
            continue;
        const std::string value = file->ReadString(kSection, key.constData(), "FFFFFFFF");
        if (value.size() > static_cast<std::size_t>(kImeiMaxLength)) {
            m_isDataValid = false;
            return CCalItemConventions::RefuseTooLong(&m_message, QStringLiteral("IMEI %1").arg(i + 1), value.size(),
                                                      kImeiMaxLength);
        }
        std::memset(m_imeiRecords[i].imei, 0, sizeof(m_imeiRecords[i].imei));
        std::memcpy(m_imeiRecords[i].imei, value.c_str(), value.size() + 1);
        std::memcpy(m_imeiTexts[i], m_imeiRecords[i].imei, kImeiTextSize);
        m_recordSelected[i] = true;
    }
    return EQuilAppStatusCode_Success;
}

int CIMEI::WriteToFile(TIniFile* file)
{
    if (const int code = BeginWrite(file))
        return code;
    GetRecordNum();
    for (int i = 0; i < m_recordNum; ++i) {
        if (i >= kMaxRecords) {
            m_message = ToolLimitMessage(QString::number(i + 1));
            return EQuilAppStatusCode_General_Error;
        }
        if (m_recordSelected[i])
            file->WriteString(kSection, KeyOf(i).constData(), m_imeiTexts[i]);
    }
    return EQuilAppStatusCode_Success;
}

bool CIMEI::IsAnyImeiSectionExist(TIniFile* file)
{
    return HasSection(file, kSection);
}
