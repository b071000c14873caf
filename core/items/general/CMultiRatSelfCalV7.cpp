#include "items/general/CMultiRatSelfCalV7.h"
#include "items/ItemsLogging.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include <QDebug>

#include "nvram/CCalDataIntegritySentry.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/common/CalItemHelpers.h"
#include "common/TIniFile.h"

namespace {

constexpr const char* kListFailedMessage = "Failed to collect self-cal LID info";

QString Num(long long value)
{
    return QString::number(value);
}

QString NameOf(const CMultiRatSelfCalV7::SSelfCalItem& item)
{
    return QString::fromLocal8Bit(item.name, static_cast<int>(strnlen(item.name, sizeof(item.name))));
}

}  // namespace

CMultiRatSelfCalV7::CMultiRatSelfCalV7() = default;

CMultiRatSelfCalV7::~CMultiRatSelfCalV7() = default;

bool CMultiRatSelfCalV7::IsAnySelfCalSectionExist(TIniFile* file)
{
    return HasSection(file, kSection);
}

void CMultiRatSelfCalV7::Reset()
{
    m_calItems.clear();
    m_message.clear();
    m_isDataValid = false;
}

bool CMultiRatSelfCalV7::QueryItemList()
{
    if (!m_calItems.empty())
        return true;
    // 65 KB: too large for a worker thread's stack.
    auto reply = std::make_unique<QUIL_MMRF_SelfCalItemList_Cnf>();
    std::memset(reply.get(), 0, sizeof(*reply));
    if (QuilCore_MMRF_GetSelfCalItemList(ConnectionContext(), CQuilDeviceCall::kSelfCalReadTimeoutMs, reply.get()) != 0)
        return false;
    const int count = std::min<int>(reply->count, QUIL_MMRF_SELFCAL_MAX_ITEMS);
    for (int i = 0; i < count; ++i) {
        const QUIL_MMRF_SelfCalItemInfo& entry = reply->items[i];
        SSelfCalItem item;
        item.id = entry.id;
        item.length = entry.length;
        std::memcpy(item.name, entry.name, sizeof(item.name) - 1);
        item.buffer.assign(entry.length, 0);
        item.bufferLength = entry.length;
        m_calItems[entry.id] = std::move(item);
    }
    return true;
}

int CMultiRatSelfCalV7::CollectItemList()
{
    if (QueryItemList())
        return EQuilAppStatusCode_Success;
    m_message = QString::fromLatin1(kListFailedMessage);
    return EQuilAppStatusCode_General_Error;
}

int CMultiRatSelfCalV7::RefuseOversized(const SSelfCalItem& item)
{
    m_message = QStringLiteral("Self-cal data of Key value [%1] is %2 bytes long; one transfer to the target carries at most %3 bytes.")
                    .arg(NameOf(item), Num(item.length), Num(kMaxTransferBytes));
    return EQuilAppStatusCode_General_Error;
}

int CMultiRatSelfCalV7::UploadFromFlash()
{
    BeginUpload();
    if (const int code = CollectItemList())
        return code;
    auto reply = std::make_unique<QUIL_MMRF_SelfCalData_Cnf>();
    for (auto& entry : m_calItems) {
        SSelfCalItem& item = entry.second;
        if (item.length > kMaxTransferBytes)
            return RefuseOversized(item);
        std::memset(reply.get(), 0, sizeof(*reply));
        const int result = QuilCore_MMRF_GetSelfCalData(ConnectionContext(), CQuilDeviceCall::kSelfCalReadTimeoutMs,
                                                        item.id, reply.get());
        if (result != 0)
            return FailCommand(result);
        if (reply->length != item.length) {
            m_message = QStringLiteral("Execution Warning : The data length (%1) of Key value [%2] reported from get key "
                                       "string command \nis inconsistent with the data length (%3) which reported from "
                                       "get cal data command. Please Check the SW load.\n")
                            .arg(Num(item.length), NameOf(item), Num(reply->length));
            return EQuilAppStatusCode_General_Error;
        }
        std::memcpy(item.buffer.data(), reply->data, item.length);
    }
    m_isDataValid = true;
    return EQuilAppStatusCode_Success;
}

int CMultiRatSelfCalV7::DownloadToFlash()
{
    if (const int code = BeginDownload())
        return code;
    if (const int code = CollectItemList())
        return code;
    // Refuse before the first write, so that the target never holds half a set.
    for (const auto& entry : m_calItems)
        if (entry.second.length > kMaxTransferBytes)
            return RefuseOversized(entry.second);
    auto request = std::make_unique<QUIL_MMRF_SelfCalData_Req>();
    CCalDataIntegritySentry sentry;
    for (const auto& entry : m_calItems) {
        const SSelfCalItem& item = entry.second;
        std::memset(request.get(), 0, sizeof(*request));
        request->id = item.id;
        request->length = item.length;
        std::memcpy(request->data, item.buffer.data(), std::min<std::size_t>(item.buffer.size(), item.length));
        const int result =
            QuilCore_MMRF_SetSelfCalData(ConnectionContext(), CQuilDeviceCall::kSelfCalWriteTimeoutMs, request.get());
        if (result != 0)
            return FailCommand(result);
    }
    return EQuilAppStatusCode_Success;
}

int CMultiRatSelfCalV7::ReadFromFile(TIniFile* file)
{
    if (const int code = BeginRead(file, kSection))
        return code;
    if (const int code = CollectItemList())
        return code;
    for (auto& entry : m_calItems) {
        SSelfCalItem& item = entry.second;
        const std::string text = file->ReadString(kSection, item.name, "");
        if (text.empty()) {
            m_message = QStringLiteral("Execution Warning : The Key value [%1] does not exist under Section [%2].\nPlease "
                                       "Check the INI/Cal file.\n")
                            .arg(NameOf(item), QString::fromLatin1(kSection));
            return EQuilAppStatusCode_File_DataIncomplete;
        }
        const long long textLength = static_cast<long long>(text.size());
        qCDebug(lcItemsGeneral).noquote() << QStringLiteral("DUT: ") + Num(item.length) + QStringLiteral(", File: ") + Num(textLength) +
                                  QStringLiteral(" ") + Num((textLength + 1) / 3);
        if ((textLength + 1) / 3 != item.length) {
            m_message = QStringLiteral("Execution Warning : The data length (%1) of Key value [%2] under Section [%3] \nis "
                                       "inconsistent with the data length (%4) which reported from Dut. Please Check "
                                       "the INI/Cal file.\n")
                            .arg(Num((textLength + 1) / 3), NameOf(item), QString::fromLatin1(kSection), Num(item.length));
            return EQuilAppStatusCode_General_Error;
        }
        if (!SpacedHexToBytes(text.c_str(), static_cast<unsigned>(text.size()), item.buffer.data(),
                              static_cast<unsigned>(item.buffer.size()))) {
            m_message = QStringLiteral("Transform the text to the binary data failed.");
            return EQuilAppStatusCode_General_Error;
        }
    }
    m_isDataValid = true;
    return EQuilAppStatusCode_Success;
}

int CMultiRatSelfCalV7::WriteToFile(TIniFile* file)
{
    if (const int code = BeginWrite(file))
        return code;
    if (const int code = CollectItemList())
        return code;
    for (const auto& entry : m_calItems) {
        const SSelfCalItem& item = entry.second;
        if (item.buffer.empty() || item.length == 0) {
            m_message = QStringLiteral("Operation buffer of self-cal data has the problem.");
            return EQuilAppStatusCode_General_Error;
        }
        std::vector<char> text(static_cast<std::size_t>(item.length) * 3);
        if (!BytesToSpacedHex(item.buffer.data(), item.length, text.data(), static_cast<unsigned>(text.size()))) {
            m_message = QStringLiteral("Transform the binary data to text failed.");
            return EQuilAppStatusCode_General_Error;
        }
        file->WriteString(kSection, item.name, text.data());
    }
    return EQuilAppStatusCode_Success;
}
