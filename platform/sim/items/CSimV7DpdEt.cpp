#include "sim/items/CSimV7DpdEt.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <QByteArray>
#include <QStringList>
#include <QVector>

#include "sim/base/CSimTarget.h"
#include "sim/capability/CSimCapabilityReader.h"
#include "sim/capability/CSimLteCapability.h"
#include "sim/capability/CSimNrCapability.h"
#include "sim/capability/SimCapabilityWords.h"
#include "sim/items/CSimLteItems.h"
#include "QuilCore.h"

namespace {

enum class EKind { Dpd, Et };

struct SSlot {
    quint32 bw = 0;
    int blocks = 0;
    bool valid = true;
};

struct SBwEntry {
    int band = 0;
    int route = 0;
    QVector<SSlot> bwSlots;
};

struct SKindTraits {
    const char* name;        // in state names and the journal
    const char* entriesKey;  // description key of the capability sections
    const char* bytesKey;    // raw patches of the BW capability record
    int entrySize;
    int blockSize;
    int maxBlocks;       // per call
    int maxReadEntries;  // slots a read may name
    int maxWriteEntries;
};

const SKindTraits& Traits(EKind kind)
{
    static const SKindTraits kDpd{"dpd",
                                  "DpdBwEntries",
                                  "DpdBwBytes",
                                  sizeof(QUIL_V7DpdEntry),
                                  sizeof(QUIL_V7DpdBlock),
                                  QUIL_V7_DPD_BATCH_BLOCKS,
                                  QUIL_V7_DPD_BATCH_BLOCKS,
                                  QUIL_V7_DPD_BATCH_BLOCKS};
    static const SKindTraits kEt{"et",
                                 "EtBwEntries",
                                 "EtBwBytes",
                                 sizeof(QUIL_V7EtEntry),
                                 sizeof(QUIL_V7EtBlock),
                                 QUIL_V7_ET_BATCH_BLOCKS,
                                 QUIL_V7_ET_READ_ENTRIES,
                                 QUIL_V7_ET_BATCH_BLOCKS};
    return kind == EKind::Dpd ? kDpd : kEt;
}

bool IsNr(int rat)
{
    return rat == QUIL_V7_RAT_NR;
}

// The RAT code must name a RAT of the active modem whose DPD (ET) data are of this generation.
int CheckRat(SSimCallScope& s, int rat, EKind kind, QString* detail, QString* problem)
{
    *detail += QStringLiteral(";rat=%1").arg(rat);
    if (rat != QUIL_V7_RAT_LTE && rat != QUIL_V7_RAT_NR) {
        *detail += QStringLiteral(":unknown");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    int version = -1;
    if (IsNr(rat)) {
        if (!CSimCapability::HasRat(s.modem, "NR"))
            return *detail += QStringLiteral(":absent"), QUIL_CORE_NOT_SUPPORTED;
        QUIL_NrCapability record;
        if (!CSimNrCapability::Build(s.profile, &record, problem))
            return QUIL_CORE_ERROR;
        version = simcapability::VersionOf(kind == EKind::Dpd ? record.dpdVersion : record.etVersion);
        if (version == 1)
            return QUIL_CORE_OK;
    } else {
        if (!CSimCapability::HasRat(s.modem, "LTE"))
            return *detail += QStringLiteral(":absent"), QUIL_CORE_NOT_SUPPORTED;
        QUIL_LteCapability record;
        if (!CSimLteCapability::Build(s.profile, &record, problem))
            return QUIL_CORE_ERROR;
        version = simcapability::VersionOf(kind == EKind::Dpd ? record.dpdVersion : record.etVersion);
        if (version == 4)
            return QUIL_CORE_OK;
    }
    *detail += QStringLiteral(";version=%1").arg(version);
    return QUIL_CORE_NOT_SUPPORTED;
}

// One "band:route:slot[/slot...]" entry; a slot is "bw*blocks" or "-" (reported, not valid).
bool ParseEntry(const QString& text, SBwEntry* entry)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    quint64 band = 0;
    quint64 route = 0;
    if (parts.size() != 3 || !CSimCapabilityReader::ParseUInt(parts[0], 0xFFFF, &band) ||
        !CSimCapabilityReader::ParseUInt(parts[1], 0xFFFF, &route))
        return false;
    const QStringList slotTexts = parts[2].split(QLatin1Char('/'));
    if (slotTexts.isEmpty() || slotTexts.size() > QUIL_V7_BW_SLOTS)
        return false;
    entry->band = static_cast<int>(band);
    entry->route = static_cast<int>(route);
    for (const QString& slotText : slotTexts) {
        SSlot slot;
        if (slotText.trimmed() == QLatin1String("-")) {
            slot.valid = false;
        } else {
            const QStringList pair = slotText.split(QLatin1Char('*'));
            quint64 bw = 0;
            quint64 blocks = 0;
            if (pair.size() != 2 || !CSimCapabilityReader::ParseUInt(pair[0], 0xFFFFFFFFu, &bw) ||
                !CSimCapabilityReader::ParseUInt(pair[1], 0xFFFF, &blocks))
                return false;
            slot.bw = static_cast<quint32>(bw);
            slot.blocks = static_cast<int>(blocks);
        }
        entry->bwSlots.append(slot);
    }
    return true;
}

// The description of the RAT's DPD or ET slots. Without one: one entry per band of the
// receive-gain information, numbered 0, 1, ..., each with one slot of bandwidth 20000 and one
// block.
QVector<SBwEntry> ReadEntries(CSimCapabilityReader& reader, const CSimProfile& profile, int rat, EKind kind,
                              QString* problem)
{
    const char* const key = Traits(kind).entriesKey;
    QVector<SBwEntry> entries;
    if (!reader.Has(key)) {
        auto gain = std::make_unique<QUIL_RxGainInfoV7>();
        if (!CSimLteCapability::BuildRxGainInfoV7(profile, IsNr(rat) ? 1 : 0, gain.get(), problem))
            return entries;
        const int count = std::min(static_cast<int>(gain->bandCount), int(QUIL_RXGAIN_V7_BANDS));
        for (int i = 0; i < count && entries.size() < QUIL_V7_BW_CAP_ENTRIES; ++i) {
            if (gain->bands[i].band != 0) {
                SBwEntry entry;
                entry.band = gain->bands[i].band;
                entry.route = entries.size();
                entry.bwSlots.append(SSlot{20000u, 1, true});
                entries.append(entry);
            }
        }
        return entries;
    }
    for (const QString& text : reader.List(key, {})) {
        SBwEntry entry;
        if (!ParseEntry(text, &entry) || entries.size() >= QUIL_V7_BW_CAP_ENTRIES) {
            reader.Fail(key, QStringLiteral("expects at most %1 'band:route:bw*blocks[/bw*blocks...]' entries of 1 "
                                            "to 4 slots ('-' for a slot that is not valid), not '%2'")
                                 .arg(QUIL_V7_BW_CAP_ENTRIES)
                                 .arg(text));
            return {};
        }
        entries.append(entry);
    }
    return entries;
}

bool Entries(const CSimProfile& profile, int rat, EKind kind, QVector<SBwEntry>* entries, QString* problem)
{
    CSimCapabilityReader reader(profile, IsNr(rat) ? QStringLiteral("NR") : QStringLiteral("LTE"));
    *entries = ReadEntries(reader, profile, rat, kind, problem);
    return problem->isEmpty() && reader.Report(problem);
}

template <typename Capability>
bool FillCapability(const CSimProfile& profile, int rat, EKind kind, Capability* capability, QString* problem)
{
    std::memset(capability, 0, sizeof(*capability));
    CSimCapabilityReader reader(profile, IsNr(rat) ? QStringLiteral("NR") : QStringLiteral("LTE"));
    const QVector<SBwEntry> entries = ReadEntries(reader, profile, rat, kind, problem);
    if (!problem->isEmpty())
        return false;
    capability->entryCount = static_cast<std::uint16_t>(entries.size());
    for (int e = 0; e < entries.size(); ++e) {
        auto& out = capability->entries[e];
        out.band = static_cast<std::uint16_t>(entries[e].band);
        out.compRoute = static_cast<std::uint16_t>(entries[e].route);
        out.slotCount = static_cast<std::uint16_t>(entries[e].bwSlots.size());
        for (int i = 0; i < entries[e].bwSlots.size(); ++i) {
            out.blockCount[i] = static_cast<std::uint16_t>(entries[e].bwSlots[i].blocks);
            out.bwValue[i] = entries[e].bwSlots[i].bw;
            out.slotValid[i] = entries[e].bwSlots[i].valid ? 1u : 0u;
        }
    }
    reader.ApplyBytes(Traits(kind).bytesKey, capability, sizeof(*capability));
    if (!reader.Ok())
        std::memset(capability, 0, sizeof(*capability));
    return reader.Report(problem);
}

const SSlot* FindSlot(const QVector<SBwEntry>& entries, int band, int route, quint32 bw)
{
    for (const SBwEntry& entry : entries) {
        if (entry.band != band || entry.route != route)
            continue;
        for (const SSlot& slot : entry.bwSlots) {
            if (slot.valid && slot.bw == bw)
                return &slot;
        }
    }
    return nullptr;
}

// How the replies misreport, from [V7Items].
struct SV7Quirks {
    QByteArray statusText = "OK";  // StatusText: the status text of every reply
    int okFlag = 1;                // OkFlag: the OK flag of the ET replies
    int extraEntries = 0;          // ReplyExtraEntries: a DPD read claims this many more entries
};

bool ReadV7Quirks(const CSimProfile& profile, SV7Quirks* quirks, QString* problem)
{
    const QString section = QStringLiteral("V7Items");
    const QString text = profile.Value(section, QStringLiteral("StatusText"));
    if (!text.isNull()) {
        quirks->statusText = text.trimmed().toUtf8();
        if (quirks->statusText.size() > 17) {
            *problem = QStringLiteral("[V7Items] StatusText expects at most 17 bytes, not '%1'").arg(text);
            return false;
        }
    }
    const auto number = [&](const char* key, int max, int* value) {
        const QString t = profile.Value(section, QLatin1String(key)).trimmed();
        if (t.isEmpty())
            return true;
        bool ok = false;
        const int parsed = t.toInt(&ok);
        if (!ok || parsed < 0 || parsed > max) {
            *problem = QStringLiteral("[V7Items] %1 expects a whole number from 0 to %2, not '%3'")
                           .arg(QLatin1String(key))
                           .arg(max)
                           .arg(t);
            return false;
        }
        *value = parsed;
        return true;
    };
    return number("OkFlag", 255, &quirks->okFlag) && number("ReplyExtraEntries", 0xFFFF, &quirks->extraEntries);
}

void CopyStatus(char* dest, std::size_t size, const QByteArray& text)
{
    std::memset(dest, 0, size);
    std::memcpy(dest, text.constData(), std::min(static_cast<std::size_t>(text.size()), size - 1));
}

QString SlotName(int rat, EKind kind, int band, int route, quint32 bw)
{
    return QStringLiteral("%1_%2_b%3_r%4_bw%5")
        .arg(IsNr(rat) ? QStringLiteral("nr") : QStringLiteral("lte"), QLatin1String(Traits(kind).name))
        .arg(band)
        .arg(route)
        .arg(bw);
}

QString V7StatePath(const SSimCallScope& s, const QString& name)
{
    return QStringLiteral("v7/md%1/").arg(s.modemIndex) + name;
}

// A fresh slot: its entry, then its blocks. The fields a file carries once per slot are alike
// in all its blocks, and the level codes lie in the level table, so the data survive a save and
// a load unchanged.
QByteArray FreshSlot(const SSimCallScope& s, int rat, EKind kind, int band, int route, quint32 bw, int blocks)
{
    const SKindTraits& traits = Traits(kind);
    QByteArray data = CSimLteItems::FreshBytes(CSimLteItems::Owner(s.profile.Name(), s.modemIndex),
                                               SlotName(rat, kind, band, route, bw),
                                               traits.entrySize + blocks * traits.blockSize);
    char* const first = data.data() + traits.entrySize;
    // A read's reply carries what the slot addresses: the fresh entry holds it as a write of that
    // reply would.
    const auto stamp = [&](auto& entry) {
        entry.band = static_cast<std::uint16_t>(band);
        entry.compRoute = static_cast<std::uint16_t>(route);
        entry.blockCount = static_cast<std::uint16_t>(blocks);
        entry.bwValue = bw;
    };
    if (kind == EKind::Dpd) {
        QUIL_V7DpdEntry entry;
        std::memcpy(&entry, data.constData(), sizeof(entry));
        entry.zero1 = 0;
        stamp(entry);
        std::memcpy(data.data(), &entry, sizeof(entry));
        if (blocks == 0)
            return data;
        QUIL_V7DpdBlock block0;
        std::memcpy(&block0, first, sizeof(block0));
        for (QUIL_V7DpdPaSection& section : block0.paSections) {
            section.dcdcLevel = static_cast<std::uint8_t>(1 + section.dcdcLevel % 52);
            section.filler1 = 0;
        }
        for (int b = 0; b < blocks; ++b) {
            char* block = first + b * traits.blockSize;
            std::memcpy(block + offsetof(QUIL_V7DpdBlock, paSections), &block0.paSections, sizeof(block0.paSections));
            std::memcpy(block + offsetof(QUIL_V7DpdBlock, txGainCompTemperature), &block0.txGainCompTemperature,
                        sizeof(block0.txGainCompTemperature));
        }
    } else {
        QUIL_V7EtEntry entry;
        std::memcpy(&entry, data.constData(), sizeof(entry));
        std::memset(entry.reserved34, 0, sizeof(entry.reserved34));
        stamp(entry);
        std::memcpy(data.data(), &entry, sizeof(entry));
        for (int b = 1; b < blocks; ++b) {
            char* block = first + b * traits.blockSize;
            std::memcpy(block + offsetof(QUIL_V7EtBlock, paControl), first + offsetof(QUIL_V7EtBlock, paControl),
                        sizeof(QUIL_V7EtBlock::paControl));
            std::memcpy(block + offsetof(QUIL_V7EtBlock, txGainCompTemperature),
                        first + offsetof(QUIL_V7EtBlock, txGainCompTemperature),
                        sizeof(QUIL_V7EtBlock::txGainCompTemperature));
        }
    }
    return data;
}

// What the target holds of a slot: the stored entry and blocks, or the fresh ones.
QByteArray SlotData(const SSimCallScope& s, int rat, EKind kind, int band, int route, quint32 bw, int blocks)
{
    const SKindTraits& traits = Traits(kind);
    QByteArray data;
    if (s.target.State().ReadRecord(V7StatePath(s, SlotName(rat, kind, band, route, bw)), &data) &&
        data.size() == traits.entrySize + blocks * traits.blockSize)
        return data;
    data = FreshSlot(s, rat, kind, band, route, bw, blocks);
    s.target.State().KeepServed(V7StatePath(s, SlotName(rat, kind, band, route, bw)), data);
    return data;
}

// The slots a request names, checked against the description: each must be a valid slot, and
// (for a write) carry its slot's block count; their blocks must fit the call's room.
struct SRequestSlot {
    int band;
    int route;
    quint32 bw;
    int blocks;
};

int CheckSlots(const QVector<SBwEntry>& entries, const QVector<SRequestSlot>& bwSlots, bool write, int maxBlocks,
               QVector<int>* blockCounts, QString* detail)
{
    QStringList names;
    int total = 0;
    for (const SRequestSlot& slot : bwSlots) {
        names << QStringLiteral("%1/%2/%3").arg(slot.band).arg(slot.route).arg(slot.bw);
        const SSlot* found = FindSlot(entries, slot.band, slot.route, slot.bw);
        if (found == nullptr) {
            *detail += QStringLiteral(";slots=%1;slot=%2 unsupported").arg(names.join(QLatin1Char(',')), names.last());
            return QUIL_CORE_INVALID_ARGUMENT;
        }
        if (write && slot.blocks != found->blocks) {
            *detail += QStringLiteral(";slots=%1;blocks=%2 of %3").arg(names.join(QLatin1Char(','))).arg(slot.blocks).arg(found->blocks);
            return QUIL_CORE_INVALID_ARGUMENT;
        }
        blockCounts->append(found->blocks);
        total += found->blocks;
    }
    *detail += QStringLiteral(";blocks=%1;slots=%2").arg(total).arg(names.join(QLatin1Char(',')));
    if (total > maxBlocks) {
        *detail += QStringLiteral(";request=too many blocks");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    return QUIL_CORE_OK;
}

// What a data command has once its pointers are checked: the slots its request names (with
// their blocks by the description) and how the replies misreport.
struct SRequest {
    QVector<SRequestSlot> named;
    QVector<int> blocks;
    SV7Quirks quirks;
};

// The checks every data command makes: the RAT, the count, the description and the slots.
// slotOf(item) gives the slot an element of the request's list names.
template <typename Item, typename SlotOf>
int Prepare(SSimCallScope& s, int rat, EKind kind, bool write, int count, const Item* items, SlotOf slotOf,
            SRequest* request, QString* detail, QString* problem)
{
    const SKindTraits& traits = Traits(kind);
    if (const int checked = CheckRat(s, rat, kind, detail, problem))
        return checked;
    *detail += QStringLiteral(";count=%1").arg(count);
    if (count > (write ? traits.maxWriteEntries : traits.maxReadEntries))
        return *detail += QStringLiteral(";request=out of range"), QUIL_CORE_INVALID_ARGUMENT;
    QVector<SBwEntry> entries;
    if (!Entries(s.profile, rat, kind, &entries, problem) || !ReadV7Quirks(s.profile, &request->quirks, problem))
        return QUIL_CORE_ERROR;
    for (int u = 0; u < count; ++u)
        request->named.append(slotOf(items[u]));
    return CheckSlots(entries, request->named, write, traits.maxBlocks, &request->blocks, detail);
}

// A read's answer: each slot's entry, stamped with what it addresses, and its blocks one after
// another from blockArea.
template <typename Entry>
void V7Answer(const SSimCallScope& s, int rat, EKind kind, const SRequest& request, Entry* entries, char* blockArea)
{
    std::size_t next = 0;
    for (int u = 0; u < request.named.size(); ++u) {
        const SRequestSlot& slot = request.named[u];
        const QByteArray data = SlotData(s, rat, kind, slot.band, slot.route, slot.bw, request.blocks[u]);
        Entry entry;
        std::memcpy(&entry, data.constData(), sizeof(entry));
        entry.band = static_cast<std::uint16_t>(slot.band);
        entry.compRoute = static_cast<std::uint16_t>(slot.route);
        entry.blockCount = static_cast<std::uint16_t>(request.blocks[u]);
        entry.bwValue = slot.bw;
        entries[u] = entry;
        const std::size_t size = static_cast<std::size_t>(data.size()) - sizeof(entry);
        std::memcpy(blockArea + next, data.constData() + sizeof(entry), size);
        next += size;
    }
}

// A write: each slot keeps its entry and its blocks, taken one after another from blocks.
template <typename Entry, typename Block>
bool V7Store(SSimCallScope& s, int rat, EKind kind, const SRequest& request, const Entry* entries, const Block* blocks,
             QString* detail)
{
    int next = 0;
    for (int u = 0; u < request.named.size(); ++u) {
        const SRequestSlot& slot = request.named[u];
        QByteArray record(reinterpret_cast<const char*>(&entries[u]), sizeof(Entry));
        record.append(reinterpret_cast<const char*>(&blocks[next]), request.blocks[u] * static_cast<int>(sizeof(Block)));
        next += request.blocks[u];
        QString error;
        if (!s.target.State().WriteRecord(V7StatePath(s, SlotName(rat, kind, slot.band, slot.route, slot.bw)), record,
                                          &error)) {
            *detail += QStringLiteral(";state=") + error;
            return false;
        }
    }
    return true;
}

SRequestSlot SlotOfKey(const QUIL_V7BwKey& key)
{
    return SRequestSlot{key.band, key.compRoute, key.bwValue, 0};
}

template <typename Entry>
SRequestSlot SlotOfEntry(const Entry& entry)
{
    return SRequestSlot{entry.band, entry.compRoute, entry.bwValue, entry.blockCount};
}

}  // namespace

int CSimV7DpdEt::GetDpdBwInfo(SSimCallScope& s, std::int16_t rat, QUIL_V7DpdBwCapability* capability,
                              QString* detail, QString* problem)
{
    if (capability == nullptr)
        return *detail += QStringLiteral(";capability=null"), QUIL_CORE_INVALID_ARGUMENT;
    if (const int checked = CheckRat(s, rat, EKind::Dpd, detail, problem))
        return checked;
    if (!FillCapability(s.profile, rat, EKind::Dpd, capability, problem))
        return QUIL_CORE_ERROR;
    *detail += QStringLiteral(";entries=%1").arg(capability->entryCount);
    return QUIL_CORE_OK;
}

int CSimV7DpdEt::GetEtBwInfo(SSimCallScope& s, std::int16_t rat, QUIL_V7EtBwCapability* capability, QString* detail,
                             QString* problem)
{
    if (capability == nullptr)
        return *detail += QStringLiteral(";capability=null"), QUIL_CORE_INVALID_ARGUMENT;
    if (const int checked = CheckRat(s, rat, EKind::Et, detail, problem))
        return checked;
    if (!FillCapability(s.profile, rat, EKind::Et, capability, problem))
        return QUIL_CORE_ERROR;
    *detail += QStringLiteral(";entries=%1").arg(capability->entryCount);
    return QUIL_CORE_OK;
}

int CSimV7DpdEt::GetDpd(SSimCallScope& s, const QUIL_V7DpdReadRequest* request, QUIL_V7DpdReadResponse* response,
                        QString* detail, QString* problem)
{
    if (request == nullptr || response == nullptr)
        return *detail += QStringLiteral(";record=null"), QUIL_CORE_INVALID_ARGUMENT;
    SRequest r;
    if (const int checked = Prepare(s, request->ratCode, EKind::Dpd, false, request->entryCount, request->entries,
                                    SlotOfKey, &r, detail, problem))
        return checked;
    std::memset(response, 0, sizeof(*response));
    V7Answer(s, request->ratCode, EKind::Dpd, r, response->entries, reinterpret_cast<char*>(response->blocks));
    response->entryCount = static_cast<std::uint16_t>(std::min(r.named.size() + r.quirks.extraEntries, 0xFFFF));
    CopyStatus(response->statusText, sizeof(response->statusText), r.quirks.statusText);
    return QUIL_CORE_OK;
}

int CSimV7DpdEt::SetDpd(SSimCallScope& s, const QUIL_V7DpdWriteHeader* header, const QUIL_V7DpdWriteData* data,
                        QUIL_V7DpdWriteStatus* status, QString* detail, QString* problem)
{
    if (header == nullptr || data == nullptr || status == nullptr)
        return *detail += QStringLiteral(";record=null"), QUIL_CORE_INVALID_ARGUMENT;
    SRequest r;
    if (const int checked = Prepare(s, header->ratCode, EKind::Dpd, true, header->entryCount, header->entries,
                                    SlotOfEntry<QUIL_V7DpdEntry>, &r, detail, problem))
        return checked;
    if (!V7Store(s, header->ratCode, EKind::Dpd, r, header->entries, data->blocks, detail))
        return QUIL_CORE_ERROR;
    std::memset(status, 0, sizeof(*status));
    CopyStatus(status->statusText, sizeof(status->statusText), r.quirks.statusText);
    return QUIL_CORE_OK;
}

int CSimV7DpdEt::GetEt(SSimCallScope& s, const QUIL_V7EtReadRequest* request, QUIL_V7EtReadResponse* response,
                       QUIL_V7EtReadBlocks* blockBuffer, QString* detail, QString* problem)
{
    if (request == nullptr || response == nullptr || blockBuffer == nullptr)
        return *detail += QStringLiteral(";record=null"), QUIL_CORE_INVALID_ARGUMENT;
    if (request->one != 1)
        return *detail += QStringLiteral(";request=no leading 1"), QUIL_CORE_INVALID_ARGUMENT;
    SRequest r;
    if (const int checked = Prepare(s, request->ratCode, EKind::Et, false, request->entryCount, request->entries,
                                    SlotOfKey, &r, detail, problem))
        return checked;
    std::memset(response, 0, sizeof(*response));
    std::memset(blockBuffer, 0, sizeof(*blockBuffer));
    V7Answer(s, request->ratCode, EKind::Et, r, response->entries, reinterpret_cast<char*>(blockBuffer->bytes));
    response->okFlag = static_cast<std::uint8_t>(r.quirks.okFlag);
    CopyStatus(response->statusText, sizeof(response->statusText), r.quirks.statusText);
    return QUIL_CORE_OK;
}

int CSimV7DpdEt::SetEt(SSimCallScope& s, const QUIL_V7EtWriteHeader* header, const QUIL_V7EtWriteData* data,
                       QUIL_V7EtWriteStatus* status, QString* detail, QString* problem)
{
    if (header == nullptr || data == nullptr || status == nullptr)
        return *detail += QStringLiteral(";record=null"), QUIL_CORE_INVALID_ARGUMENT;
    SRequest r;
    if (const int checked = Prepare(s, header->ratCode, EKind::Et, true, header->entryCount, header->entries,
                                    SlotOfEntry<QUIL_V7EtEntry>, &r, detail, problem))
        return checked;
    if (!V7Store(s, header->ratCode, EKind::Et, r, header->entries, data->blocks, detail))
        return QUIL_CORE_ERROR;
    std::memset(status, 0, sizeof(*status));
    status->okFlag = static_cast<std::uint8_t>(r.quirks.okFlag);
    CopyStatus(status->statusText, sizeof(status->statusText), r.quirks.statusText);
    return QUIL_CORE_OK;
}
