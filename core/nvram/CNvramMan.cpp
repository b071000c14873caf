#include "nvram/CNvramMan.h"

#include <cstring>
#include <memory>

#include "nvram/CCalDataIntegritySentry.h"
#include "QuilCoreCalFlag.h"
#include "common/CSupportQueryScope.h"

namespace {

const char kTxIqLid[] = "NVRAM_EF_L1_TXIQ_LID";

bool LidHasField(const char* lid, const char* field)
{
    bool exists = false;
    // A failed question counts as "no" here, and is recorded for the operation that asked.
    return CSupportQueryScope::Check("QuilCore_NVRAM_HasField", QuilCore_NVRAM_HasField(lid, field, &exists),
                                     QUIL_CORE_NOT_FOUND, QUIL_CORE_DB_NOT_LOADED) == 0 &&
           exists;
}

}  // namespace

CNvramMan::CNvramMan(QObject* parent) : QObject(parent)
{
    // Receivers on other threads (and signal spies) need the result type by its name. The
    // modem action frame registers it too; registering an alias twice is harmless.
    static const int registered = qRegisterMetaType<QUIL_RESULT>("QUIL_RESULT");
    Q_UNUSED(registered);
}

CNvramMan::~CNvramMan() = default;

bool CNvramMan::IsValidEntry(const SNvramRecordList& list, int i)
{
    return list.m_lidNames != nullptr && list.m_recordIndexes != nullptr && list.m_sizes != nullptr &&
           list.m_buffers != nullptr && list.m_lidNames[i] != nullptr && list.m_recordIndexes[i] != 0 &&
           list.m_sizes[i] > 0 && list.m_buffers[i] != nullptr;
}

bool CNvramMan::IsC2kModemActive() const
{
    return m_connManagerAccessor.IsC2kModemActive();
}

QUIL_RESULT CNvramMan::ReadRecord(const char* lid, std::uint16_t recordIndex, std::int32_t size,
                                  std::uint8_t* buffer)
{
    const QuilContext context = m_connectionAccessor.GetConnectionContext();
    if (IsC2kModemActive())
        return QuilCore_C2K_NVRAM_Read_r(context, kTimeoutMs, lid, recordIndex, buffer, size);
    QUIL_NVRAM_READ_REQ request{};
    if (std::strlen(lid) >= sizeof(request.lid))
        return QUIL_CORE_INVALID_ARGUMENT;  // would not reach the target intact
    std::strncpy(request.lid, lid, sizeof(request.lid) - 1);
    request.recordIndex = recordIndex;
    QUIL_NVRAM_READ_CNF reply{};
    reply.bufferSize = size;
    return QuilCore_NVRAM_Read_r(context, kTimeoutMs, &request, &reply, buffer);
}

QUIL_RESULT CNvramMan::WriteRecord(const char* lid, std::uint16_t recordIndex, std::int32_t size,
                                   const std::uint8_t* buffer)
{
    const QuilContext context = m_connectionAccessor.GetConnectionContext();
    if (IsC2kModemActive())
        return QuilCore_C2K_NVRAM_Write_r(context, kTimeoutMs, lid, recordIndex, buffer, size);
    QUIL_NVRAM_WRITE_REQ request{};
    if (std::strlen(lid) >= sizeof(request.lid))
        return QUIL_CORE_INVALID_ARGUMENT;
    std::strncpy(request.lid, lid, sizeof(request.lid) - 1);
    request.recordIndex = recordIndex;
    request.recordSize = size;
    return QuilCore_NVRAM_Write_r(context, kTimeoutMs, &request, buffer);
}

QUIL_RESULT CNvramMan::ReadNvram(SNvramRecordList list)
{
    QUIL_RESULT result = 0;
    for (int i = 0; i < list.m_count; ++i) {
        if (!IsValidEntry(list, i)) {
            result = 1;
            break;
        }
        result = ReadRecord(list.m_lidNames[i], list.m_recordIndexes[i], list.m_sizes[i], list.m_buffers[i]);
        if (result != 0)
            break;
    }
    emit Signal_ReadNvramDone(result);
    return result;
}

QUIL_RESULT CNvramMan::ReadNvram(int count, const char* const lidNames[], const std::uint16_t recordIndexes[],
                                 const std::int32_t sizes[], std::uint8_t* const buffers[])
{
    return ReadNvram(SNvramRecordList{count, lidNames, recordIndexes, sizes, buffers});
}

QUIL_RESULT CNvramMan::WriteNvram(SNvramRecordList list)
{
    QUIL_RESULT result = 0;
    {
        // The recording covers the writes and the done signal, also for an empty list.
        CCalDataIntegritySentry sentry;
        for (int i = 0; i < list.m_count; ++i) {
            if (!IsValidEntry(list, i)) {
                result = 1;
                break;
            }
            result = WriteRecord(list.m_lidNames[i], list.m_recordIndexes[i], list.m_sizes[i], list.m_buffers[i]);
            if (result != 0)
                break;
        }
        emit Signal_WriteNvramDone(result);
    }
    return result;
}

QUIL_RESULT CNvramMan::WriteNvram(int count, const char* const lidNames[], const std::uint16_t recordIndexes[],
                                  const std::int32_t sizes[], std::uint8_t* const buffers[])
{
    return WriteNvram(SNvramRecordList{count, lidNames, recordIndexes, sizes, buffers});
}

int CNvramMan::GetGsmTxIqFormat()
{
    if (LidHasField(kTxIqLid, "BBTXParameters.bbtx_dccoarseI"))
        m_txIqFormat = 3;
    else if (LidHasField(kTxIqLid, "BBTXParameters.bbtx_calrcsel"))
        m_txIqFormat = 2;
    else
        m_txIqFormat = 1;
    return m_txIqFormat;
}

void CNvramMan::SendPostDownloadCommand()
{
    QUIL_MMRF_POST_DOWNLOAD_CNF record{};
    QuilCore_MMRF_PostDownload_r(m_connectionAccessor.GetConnectionContext(), kTimeoutMs, &record);
}

QUIL_RESULT CNvramMan::ClearCalibrationFlag()
{
    static const char kFunction[] = "QUIL_MISC_CalDataIntegrity_DelAll_r";
    const QuilContext ctx = m_connectionAccessor.GetConnectionContext();
    const int supported = QuilCore_IsFunctionSupported(ctx, kFunction, kTimeoutMs);
    if (supported != 0)
        return supported;
    return QUIL_MISC_CalDataIntegrity_DelAll_r(ctx, kTimeoutMs);
}
