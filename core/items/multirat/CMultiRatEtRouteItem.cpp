#include "items/multirat/CMultiRatEtRouteItem.h"

#include "common/TIniFile.h"
#include "items/lte/LteItemValues.h"
#include "items/multirat/MultiRatDpdEtTexts.h"
#include "items/multirat/MultiRatIndex.h"
#include "nvram/CCalDataIntegritySentry.h"

CMultiRatEtRouteItem::CMultiRatEtRouteItem(unsigned ratIndex, int routeSlots, int variantSlots, int batch,
                                           const char* ratFormat)
    : m_ratIndex(ratIndex),
      m_routeSlots(routeSlots),
      m_variantSlots(variantSlots),
      m_batch(batch),
      m_ratFormat(ratFormat),
      m_present(static_cast<std::size_t>(routeSlots) * static_cast<std::size_t>(variantSlots), false)
{
}

CMultiRatEtRouteItem::~CMultiRatEtRouteItem() = default;

bool CMultiRatEtRouteItem::IsPresent(int route, int slotVariant) const
{
    return route >= 0 && route < m_routeSlots && slotVariant >= 0 && slotVariant < m_variantSlots &&
           m_present[SlotIndex(route, slotVariant)];
}

bool CMultiRatEtRouteItem::CheckSlot(int route, int slotVariant)
{
    if (route < 0 || route >= m_routeSlots) {
        m_message = lte_values::OverMaxRouteMessage(multirat_dpd_et_texts::kOverMaxRouteHead, route, m_routeSlots);
        return false;
    }
    if (slotVariant < 0 || slotVariant >= m_variantSlots) {
        m_message =
            lte_values::OverMaxRouteMessage(multirat_dpd_et_texts::kOverMaxVariantHead, slotVariant, m_variantSlots);
        return false;
    }
    return true;
}

bool CMultiRatEtRouteItem::CheckCount(int count, int room)
{
    if (count >= 0 && count <= room)
        return true;
    m_message = lte_values::OverMaxRouteMessage(multirat_dpd_et_texts::kOverMaxRecordCountHead, count, room);
    return false;
}

void CMultiRatEtRouteItem::MarkStored(int route, int slotVariant)
{
    m_present[SlotIndex(route, slotVariant)] = true;
    m_isDataValid = true;
}

bool CMultiRatEtRouteItem::ChecksStatus() const
{
    return multirat_index::Test(m_ratIndex) == multirat_index::kServed;
}

int CMultiRatEtRouteItem::FailStatus()
{
    m_message = QLatin1String(multirat_dpd_et_texts::kEtStatusNotOk);
    return EQuilAppStatusCode_Target_L1StatusFailed;
}

bool CMultiRatEtRouteItem::RatServed(bool messageForUnknown)
{
    return multirat_index::Admit(m_ratIndex, m_ratFormat, messageForUnknown, &m_message);
}

// Every route id of the table must have its slot before anything moves: a failed query gives
// queryFailure, a route id or variant without a slot 1.
int CMultiRatEtRouteItem::QueryCheckedPairs(EPhase phase, std::vector<SPair>* pairs, int queryFailure)
{
    if (!QueryPairs(phase, pairs))
        return queryFailure;
    for (const SPair& pair : *pairs)
        if (!CheckSlot(pair.route, pair.slotVariant))
            return EQuilAppStatusCode_General_Error;
    return EQuilAppStatusCode_Success;
}

int CMultiRatEtRouteItem::UploadFromFlash()
{
    m_message.clear();
    std::fill(m_present.begin(), m_present.end(), false);
    m_isDataValid = false;
    std::vector<SPair> pairs;
    if (const int code = QueryCheckedPairs(kTransfer, &pairs, EQuilAppStatusCode_General_Error))
        return code;
    std::vector<SPair> batch;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].taken)
            batch.push_back(pairs[i]);
        const bool last = i + 1 == pairs.size();
        if (static_cast<int>(batch.size()) == m_batch || (last && !batch.empty())) {
            if (const int code = ReadBatch(batch))
                return code;
            batch.clear();
        }
    }
    return EQuilAppStatusCode_Success;
}

int CMultiRatEtRouteItem::DownloadToFlash()
{
    if (const int code = BeginDownload())
        return code;
    std::vector<SPair> pairs;
    if (const int code = QueryCheckedPairs(kTransfer, &pairs, EQuilAppStatusCode_General_Error))
        return code;
    CCalDataIntegritySentry sentry;
    std::vector<SPair> batch;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].taken && m_present[SlotIndex(pairs[i].route, pairs[i].slotVariant)])
            batch.push_back(pairs[i]);
        const bool last = i + 1 == pairs.size();
        if (static_cast<int>(batch.size()) == m_batch || (last && !batch.empty())) {
            if (const int code = WriteBatch(batch))
                return code;
            batch.clear();
        }
    }
    return EQuilAppStatusCode_Success;
}

int CMultiRatEtRouteItem::ReadFromFile(TIniFile* file)
{
    std::fill(m_present.begin(), m_present.end(), false);
    m_isDataValid = false;
    m_message.clear();
    if (file == nullptr)
        return EQuilAppStatusCode_File_OperateFailed;

    // Probe: a section of any variant of any route of the target.
    std::vector<SPair> pairs;
    if (!RatServed(false))
        return EQuilAppStatusCode_File_SectionNonExist;
    if (const int code = QueryCheckedPairs(kProbe, &pairs, EQuilAppStatusCode_File_SectionNonExist))
        return code;
    bool found = false;
    for (const SPair& pair : pairs)
        found = found || file->SectionExists(SectionName(pair).constData());
    if (!found)
        return EQuilAppStatusCode_File_SectionNonExist;

    // Check: every section this target could hold must be of its RF chip.
    if (!RatServed(false))
        return EQuilAppStatusCode_Target_RfChipIdMismatch;
    if (const int code = QueryCheckedPairs(kCheck, &pairs, EQuilAppStatusCode_Target_RfChipIdMismatch))
        return code;
    for (const SPair& pair : pairs)
        if (!m_rfCapSet.CheckRfChipIdInFile(file, SectionName(pair).constData(), &m_message))
            return EQuilAppStatusCode_Target_RfChipIdMismatch;

    if (const int code = QueryCheckedPairs(kLoad, &pairs, EQuilAppStatusCode_General_Error))
        return code;
    for (const SPair& pair : pairs) {
        const QByteArray section = SectionName(pair);
        if (!pair.taken || !file->SectionExists(section.constData()))
            continue;
        ReadSection(file, section.constData(), pair);
        MarkStored(pair.route, pair.slotVariant);
    }
    return EQuilAppStatusCode_Success;
}

int CMultiRatEtRouteItem::WriteToFile(TIniFile* file)
{
    if (const int code = BeginWrite(file))
        return code;
    if (!RatServed(true))
        return EQuilAppStatusCode_General_Error;
    std::vector<SPair> pairs;
    if (const int code = QueryCheckedPairs(kSave, &pairs, EQuilAppStatusCode_General_Error))
        return code;
    for (const SPair& pair : pairs) {
        if (!pair.taken)
            continue;
        const QByteArray section = SectionName(pair);
        m_rfCapSet.WriteLteRfChipId(file, section.constData());
        WriteSection(file, section.constData(), pair);
        m_present[SlotIndex(pair.route, pair.slotVariant)] = true;
    }
    return EQuilAppStatusCode_Success;
}

bool CMultiRatEtRouteItem::IsAnyEtSectionExist(TIniFile* file)
{
    m_message.clear();
    std::vector<SPair> pairs;
    if (!RatServed(false) || QueryCheckedPairs(kProbe, &pairs, 1) != 0 || file == nullptr)
        return false;
    for (const SPair& pair : pairs)
        if (file->SectionExists(SectionName(pair).constData()))
            return true;
    return false;
}
