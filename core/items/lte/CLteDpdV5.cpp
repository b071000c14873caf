#include "items/lte/CLteDpdV5.h"

#include <algorithm>
#include <cstring>

#include <QStringList>

CLteDpdV5::CLteDpdV5()
    : CLteDpdV3(SNoRecords{}), m_v5(std::make_unique<SStore<QUIL_LteDpdRecordV5>>(kRouteSlots, kVariants))
{
}

CLteDpdV5::~CLteDpdV5() = default;

QByteArray CLteDpdV5::GetRecordBytes(int routeId, int variant) const
{
    return m_v5->Bytes(routeId, variant);
}

bool CLteDpdV5::IsRecordPresent(int routeId, int variant) const
{
    return m_v5->Has(routeId, variant);
}

bool CLteDpdV5::SetRecordPart(int routeId, int variant, const QByteArray& part)
{
    return m_v5->SetPart(routeId, variant, part);
}

bool CLteDpdV5::QueryRouteTable(std::vector<SRouteEntry>* entries)
{
    entries->clear();
    std::vector<SLteRouteTableEntry> table(kLteRouteTableCapacity);
    int count = 0;
    std::uint16_t indicator = 0;
    if (!m_lteCapObj.GetDpdRouteTableV5(&count, table.data(), &indicator))
        return false;
    m_paSectionIndicator = indicator;
    m_routeCount = std::min(std::max(count, 0), kLteRouteTableCapacity);
    for (int i = 0; i < m_routeCount; ++i) {
        const SLteRouteTableEntry& e = table[static_cast<std::size_t>(i)];
        // A route's position in its band's primary group is its CA index + 1 (0: the single
        // route); a route without a primary position counts as single.
        const int caIndexPlus1 = e.position == 255 ? 0 : e.position;
        entries->push_back(SRouteEntry{e.band, e.routeId, e.kind, caIndexPlus1, e.inBandList != 0});
    }
    return true;
}

int CLteDpdV5::QueryForTransfer(std::vector<SRouteEntry>* entries, const char* noTableMessage)
{
    if (!QueryRouteTable(entries)) {
        m_message = QString::fromLatin1(noTableMessage);
        return EQuilAppStatusCode_General_Error;
    }
    for (const SRouteEntry& entry : *entries) {
        if (entry.routeId >= kRouteSlots) {
            m_message = RouteLimitMessage(entry.routeId, kRouteSlots);
            return EQuilAppStatusCode_General_Error;
        }
    }
    return EQuilAppStatusCode_Success;
}

QByteArray CLteDpdV5::SectionOf(const SRouteEntry& entry)
{
    return CLteDpdV2::SectionOf(entry.band, entry.type != 0 ? 2 : 0, entry.caIndexPlus1);
}

int CLteDpdV5::ReadBatch(const std::vector<SRouteEntry>& batch)
{
    auto request = std::make_unique<QUIL_LteDpdReadRequestV3>();
    auto response = std::make_unique<QUIL_LteDpdReadResponseV5>();
    std::memset(request.get(), 0, sizeof(*request));
    std::memset(response.get(), 0, sizeof(*response));
    request->ratCode = QUIL_LTE_DPD_RAT_CODE;
    request->count = static_cast<std::uint16_t>(batch.size());
    std::vector<SPair> logged;
    for (std::size_t k = 0; k < batch.size(); ++k) {
        request->pairs[k] = QUIL_LteDpdPair{static_cast<std::uint16_t>(batch[k].routeId),
                                            static_cast<std::uint16_t>(batch[k].type)};
        logged.push_back(SPair{batch[k].routeId, batch[k].type, batch[k].band, batch[k].caIndexPlus1});
    }
    LogBatch("UploadFromFlash", logged);
    const int result = QuilCore_LTE_GetDpdV5(ConnectionContext(), kReadTimeoutMs, request.get(), response.get());
    if (result != 0)
        return FailCommand(result);
    // The count and the records' route ids are the target's: checked before they index.
    const int count = response->count;
    if (count > QUIL_LTE_DPD_V5_BATCH) {
        m_message =
            QString::fromLatin1(multirat_texts::kDpdReplyCountOverCapacity).arg(count).arg(QUIL_LTE_DPD_V5_BATCH);
        return EQuilAppStatusCode_General_Error;
    }
    for (int k = 0; k < count; ++k) {
        const QUIL_LteDpdRecordV5& record = response->records[k];
        if (record.route >= kRouteSlots) {
            m_message = RouteLimitMessage(record.route, kRouteSlots);
            return EQuilAppStatusCode_General_Error;
        }
        const int slot = record.variant != 0 ? 1 : 0;
        std::memcpy(&m_v5->At(record.route, slot), &record, sizeof(record));
        m_v5->present[m_v5->Index(record.route, slot)] = 1;
        m_isDataValid = true;
    }
    return EQuilAppStatusCode_Success;
}

int CLteDpdV5::WriteBatch(const std::vector<SRouteEntry>& batch)
{
    auto request = std::make_unique<QUIL_LteDpdWriteRequestV5>();
    std::memset(request.get(), 0, sizeof(*request));
    QUIL_LteDpdWriteStatusV5 status{};
    request->ratCode = QUIL_LTE_DPD_RAT_CODE;
    request->count = static_cast<std::uint16_t>(batch.size());
    std::vector<SPair> logged;
    for (std::size_t k = 0; k < batch.size(); ++k) {
        std::memcpy(&request->records[k], &m_v5->At(batch[k].routeId, batch[k].Slot()), sizeof(request->records[k]));
        logged.push_back(SPair{batch[k].routeId, batch[k].type, batch[k].band, batch[k].caIndexPlus1});
    }
    LogBatch("DownloadToFlash", logged);
    // The status block is not looked at.
    const int result =
        QuilCore_LTE_SetDpdV5(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, request.get(), &status);
    return result != 0 ? FailCommand(result) : EQuilAppStatusCode_Success;
}

int CLteDpdV5::UploadFromFlash()
{
    BeginUpload();
    std::fill(m_v5->present.begin(), m_v5->present.end(), 0);
    std::vector<SRouteEntry> entries;
    if (const int code = QueryForTransfer(&entries, multirat_texts::kDpdNoLteDpdRouteInfo))
        return code;
    for (std::size_t i = 0; i < entries.size(); i += QUIL_LTE_DPD_V5_BATCH) {
        const std::vector<SRouteEntry> batch(entries.begin() + static_cast<std::ptrdiff_t>(i),
                                             entries.begin() + static_cast<std::ptrdiff_t>(
                                                                   std::min(entries.size(), i + QUIL_LTE_DPD_V5_BATCH)));
        if (const int code = ReadBatch(batch))
            return code;
    }
    return EQuilAppStatusCode_Success;
}

int CLteDpdV5::DownloadToFlash()
{
    if (const int code = BeginDownload())
        return code;
    std::vector<SRouteEntry> entries;
    if (const int code = QueryForTransfer(&entries, multirat_texts::kDpdNoLteDpdRouteInfo))
        return code;
    CCalDataIntegritySentry sentry;
    std::vector<SRouteEntry> batch;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (m_v5->Has(entries[i].routeId, entries[i].Slot()))
            batch.push_back(entries[i]);
        if (static_cast<int>(batch.size()) == QUIL_LTE_DPD_V5_BATCH || (i + 1 == entries.size() && !batch.empty())) {
            if (const int code = WriteBatch(batch))
                return code;
            batch.clear();
        }
    }
    return EQuilAppStatusCode_Success;
}

int CLteDpdV5::ReadFromFile(TIniFile* file)
{
    m_message.clear();
    m_isDataValid = false;
    std::fill(m_v5->present.begin(), m_v5->present.end(), 0);
    if (file == nullptr)
        return EQuilAppStatusCode_File_OperateFailed;
    if (!IsAnyDpdSectionExist(file))
        return EQuilAppStatusCode_File_SectionNonExist;
    std::vector<SRouteEntry> entries;
    if (!QueryRouteTable(&entries)) {
        m_message = QString::fromLatin1(multirat_texts::kDpdNoLteDpdRouteInfo);
        return EQuilAppStatusCode_Target_RfChipIdMismatch;
    }
    for (const SRouteEntry& entry : entries)
        if (!m_rfCapSet.CheckRfChipIdInFile(file, SectionOf(entry).constData(), &m_message))
            return EQuilAppStatusCode_Target_RfChipIdMismatch;
    if (const int code = QueryForTransfer(&entries, multirat_texts::kDpdNoLteDpdRouteInfo))
        return code;
    for (const SRouteEntry& entry : entries) {
        const QByteArray section = SectionOf(entry);
        if (!file->SectionExists(section.constData()))
            continue;
        m_rfCapSet.WriteLteRfChipId(file, section.constData());
        QUIL_LteDpdRecordV5& record = m_v5->At(entry.routeId, entry.Slot());
        std::memset(&record, 0, sizeof(record));
        record.band = static_cast<std::uint16_t>(entry.band);
        record.route = static_cast<std::uint16_t>(entry.routeId);
        record.variant = static_cast<std::uint16_t>(entry.type);
        if (const int code = lte_dpd_sections::ReadSection(file, section.constData(), m_paSectionIndicator == 0,
                                                           entry.extendedBand, &record, &m_message))
            return code;
        record.route = static_cast<std::uint16_t>(entry.routeId);
        m_v5->present[m_v5->Index(entry.routeId, entry.Slot())] = 1;
        m_isDataValid = true;
    }
    return EQuilAppStatusCode_Success;
}

int CLteDpdV5::WriteToFile(TIniFile* file)
{
    m_message.clear();
    if (file == nullptr)
        return EQuilAppStatusCode_File_OperateFailed;
    std::vector<SRouteEntry> entries;
    if (const int code = QueryForTransfer(&entries, multirat_texts::kDpdNoLteTxRouteInfo))
        return code;
    for (const SRouteEntry& entry : entries) {
        const QByteArray section = SectionOf(entry);
        m_rfCapSet.WriteLteRfChipId(file, section.constData());
        lte_dpd_sections::WriteSection(file, section.constData(), m_v5->At(entry.routeId, entry.Slot()));
        m_v5->present[m_v5->Index(entry.routeId, entry.Slot())] = 1;
    }
    return EQuilAppStatusCode_Success;
}

bool CLteDpdV5::IsAnyDpdSectionExist(TIniFile* file)
{
    m_message.clear();
    std::vector<SRouteEntry> entries;
    if (!QueryRouteTable(&entries)) {
        m_message = QString::fromLatin1(multirat_texts::kDpdNoLteDpdRouteInfo);
        return false;
    }
    if (file == nullptr)
        return false;
    for (const SRouteEntry& entry : entries)
        if (file->SectionExists(SectionOf(entry).constData()))
            return true;
    return false;
}
