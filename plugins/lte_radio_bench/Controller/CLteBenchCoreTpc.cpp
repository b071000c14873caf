// The TPC page's relays: between the page model and the record of the TPC item the target's
// generation selects (CLteTpc on V0 and V1, CLteTpcCaV2 on V2, CLteTpcCaV3 on V3 and V5, the APT
// profile item on V7).
// Every selector is checked before it addresses a record: the page model is outside input.
#include <cstring>

#include <QJsonDocument>
#include <QLoggingCategory>

#include "Controller/CLteBenchCore.h"
#include "Controller/CLteDataModelResponseBuilder.h"
#include "Controller/CLteDataModelResponseBuilderV7.h"
#include "framework/model/CRequestReader.h"
#include "framework/v7/TxProfileModelText.h"
#include "Controller/LteRecordFields.h"
#include "Controller/LteTpcLayouts.h"
#include "Controller/LteTpcTexts.h"
#include "cores/CCoreItemSlot.h"
#include "framework/model/JsonModelPath.h"
#include "items/lte/CLteTpc.h"
#include "items/lte/CLteTpcCaV2.h"
#include "items/lte/CLteTpcCaV3.h"
#include "items/multirat/CMultiRatAptProfileV7.h"
#include "Controller/LteLogging.h"


namespace lte_tpc_relay {

namespace texts = lte_tpc_texts;

const QString kSelectors = QStringLiteral("calDataIf.config.group1.memberValue.");

QJsonObject PageOf(const std::string& pageJson)
{
    return ModelObjectOfText(pageJson);
}

// Null when the slot is missing or holds an object of another class; callers treat both as no TPC
// item.
template <typename Item>
Item* ItemOf(CLteBenchCore* core, const char* className)
{
    CCoreItemSlot* slot = core->GetItemSlot(QLatin1String(className));
    return slot != nullptr ? dynamic_cast<Item*>(slot->GetObject()) : nullptr;
}

// The route item of a V2 target, or of a V3 or V5 one (CLteTpcCaV3 derives from CLteTpcCaV2).
CLteTpcCaV2* RouteItemOf(CLteBenchCore* core, CLteBenchCore::EGeneration generation)
{
    if (generation == CLteBenchCore::kV2)
        return ItemOf<CLteTpcCaV2>(core, "CLteTpcCaV2");
    return ItemOf<CLteTpcCaV3>(core, "CLteTpcCaV3");
}

// An unsigned 16-bit decimal text; 0 when it is none.
int U16Of(const QString& text)
{
    bool ok = false;
    // The conversion fails on signs below zero, stray characters and values above 65535: "12"
    // gives 12, while "-1" and "70000" give 0.
    const unsigned short value = text.toUShort(&ok, 10);
    return ok ? value : 0;
}

// What the page's selectors name, read as the item addresses its records; message set when
// they name no record.
struct SSelection {
    int first = 0;   // band index, route
    int second = 0;  // calibration mode, route path type, BW region
    // Rows count from 0. Only the Set relay fills them, through ReadTemperatureRows; they stay 0
    // when reading.
    int paGainRow = 0;
    int pdRow = 0;
    QString message;
};

// Call it after the record selectors are read: it adds to the same selection and keeps a message
// that is already there, so the first problem found is the one reported.
void ReadTemperatureRows(CRequestReader& reader, SSelection* s)
{
    const int paGainIndex = reader.Integer(kSelectors + QStringLiteral("paGainTempIdx"));
    const int pdIndex = reader.Integer(kSelectors + QStringLiteral("pdTempIdx"));
    // The page counts temperature indexes from 1 and the records from 0: index 1 is row 0, and
    // index 0 becomes -1 and goes to the row check below. The message quotes the index as the page
    // sent it.
    s->paGainRow = paGainIndex - 1;
    s->pdRow = pdIndex - 1;
    for (int index : {paGainIndex, pdIndex})
        if (s->message.isEmpty() && !lte_tpc::IsTemperatureRow(index - 1))
            s->message = QString::fromLatin1(texts::kTempIndexOutOfRange).arg(index);
}

// V2 to V5: compensation route and route path type; the route must have a slot in the item.
SSelection RouteSelection(CRequestReader& reader, const CLteTpcCaV2& item)
{
    SSelection s;
    s.first = reader.Integer(kSelectors + QStringLiteral("txRoute"));
    s.second = LteRoutePathTypeCode(reader.Text(kSelectors + QStringLiteral("routePathType")));
    // The path type is checked first, so GetRecordBytes is asked only for a kind within
    // kRouteKinds. Empty bytes are the item's sign that it has no slot for the route.
    if (s.second < 0 || s.second >= CLteTpcCaV2::kRouteKinds)
        s.message = QString::fromLatin1(texts::kPathTypeOutOfRange).arg(s.second);
    else if (item.GetRecordBytes(s.first, s.second).isEmpty())
        s.message = QString::fromLatin1(texts::kRouteOutOfRange).arg(s.first);
    return s;
}

// V7: route and BW region ("BW1" is region 1), both within the APT table.
SSelection AptSelection(CRequestReader& reader)
{
    SSelection s;
    s.first = U16Of(reader.Text(kSelectors + QStringLiteral("txRoute")));
    // Drops the two leading characters: "BW1" leaves "1" and gives 1. A text with nothing after
    // them gives 0.
    s.second = U16Of(reader.Text(kSelectors + QStringLiteral("aggBwRegion")).mid(2));
    // Upper bounds are enough, since U16Of cannot return a negative value.
    if (s.first >= CMultiRatAptProfileV7::kRoutes)
        s.message = QString::fromLatin1(texts::kAptRouteOutOfRange).arg(s.first);
    else if (s.second >= CMultiRatAptProfileV7::kBandwidths)
        s.message = QString::fromLatin1(texts::kBwRegionOutOfRange).arg(s.second);
    return s;
}

// V0/V1: the band's index in the target's band table and the calibration mode.
SSelection BandSelection(CRequestReader& reader, const CLteCapability& capability)
{
    SSelection s;
    const int band = reader.Integer(kSelectors + QStringLiteral("band"));
    s.second = CLteCoreCmdBuilder::GetTpcCalModeCode(reader.Text(kSelectors + QStringLiteral("calMode")));
    // The range is tested before the cast, which would otherwise wrap: band 65537 would become 1
    // and address the record of band 1.
    s.first = band > 0 && band <= 0xFFFF ? capability.GetBandIndex(static_cast<std::uint16_t>(band))
                                         : CLteCapability::kBandNotFound;
    // The index comes from the capability's band table, so it is also held against the number of
    // slots the TPC item has. The message names the band, not the index.
    if (s.first < 0 || s.first >= CLteTpc::kBandSlots)
        s.message = QString::fromLatin1(texts::kBandNotInTable).arg(band);
    else if (s.second < 0 || s.second >= CLteTpc::kKinds)
        s.message = QString::fromLatin1(texts::kCalModeOutOfRange).arg(s.second);
    return s;
}

// Copies no more than both sides hold: short input leaves the rest of the record zero and long
// input is cut. Record must be trivially copyable, as its bytes are written directly.
template <typename Record>
Record RecordFrom(const QByteArray& bytes)
{
    Record record{};
    std::memcpy(&record, bytes.constData(), std::min(sizeof(Record), std::size_t(bytes.size())));
    return record;
}

// The columns of each table the page carries, by the lengths of its lists.
lte_tpc::SShownColumns ShownColumns(const lte_tpc::SLayout& layout, CRequestReader& reader)
{
    // A member the page lacks, or one that is not a list, counts as 0 columns shown.
    const auto count = [&reader](int group, const char* member) {
        return reader.Value(tx_profile_text::DataValuePath(group, QLatin1String(member))).toArray().size();
    };
    lte_tpc::SShownColumns shown;
    shown.ulFreq = count(layout.freqGroup, "ulFreq");
    // High, middle, low: the position in these lists is the index into paGain and pd, so both must
    // keep the order SShownColumns uses.
    const char* const gainNames[3] = {"paHighPaGain", "paMiddlePaGain", "paLowPaGain"};
    const char* const pdNames[3] = {"paHighPd", "paMiddlePd", "paLowPd"};
    for (int i = 0; i < 3; ++i) {
        shown.paGain[i] = count(layout.paGainGroup, gainNames[i]);
        shown.pd[i] = count(layout.pdGroup, pdNames[i]);
    }
    return shown;
}

// The page's record with the rows and columns the page does not show taken from the stored one.
template <typename Record>
QByteArray Merged(const lte_tpc::SLayout& layout, const Record& stored, Record fresh, const SSelection& s,
                  CRequestReader& reader)
{
    // Works on a copy of the page's record and puts stored bytes back over it, first for the other
    // rows, then for the hidden columns. The layout must describe Record, and both rows must have
    // passed ReadTemperatureRows, because they address bytes within it.
    QByteArray bytes(reinterpret_cast<const char*>(&fresh), int(sizeof(Record)));
    const auto* from = reinterpret_cast<const std::uint8_t*>(&stored);
    auto* to = reinterpret_cast<std::uint8_t*>(bytes.data());
    lte_tpc::KeepOtherRows(layout, from, to, s.paGainRow, s.pdRow);
    lte_tpc::KeepHiddenColumns(layout, from, to, s.paGainRow, s.pdRow, ShownColumns(layout, reader));
    return bytes;
}

}  // namespace lte_tpc_relay

// Each generation follows the same path: find the item, read the selectors, stop on a message,
// then build the model from the record. Problems come back as an empty model carrying the message.
// The temperature indexes are not checked here.
std::string CLteBenchCore::GetTpcCalibrationData(const std::string& pageJson)
{
    using namespace lte_tpc_relay;
    QJsonObject page = PageOf(pageJson);
    CRequestReader reader(page);
    const EGeneration generation = GetGeneration();
    CLteDataModelResponseBuilder builder;
    const auto failed = [](const SSelection& s) {
        qCWarning(lcLteTpcRelay).noquote() << "GetTpcCalibrationData:" << s.message;
        return GetEmptyDataModelWithError(s.message);
    };
    switch (generation) {
    case kV2:
    case kV3:
    case kV5: {
        CLteTpcCaV2* item = RouteItemOf(this, generation);
        // Tested before the selectors are read, because RouteSelection asks the item itself
        // whether it has the route.
        if (item == nullptr)
            return GetEmptyDataModelWithError(QLatin1String(lte_tpc_texts::kNoTpcItem));
        const SSelection s = RouteSelection(reader, *item);
        qCDebug(lcLteTpcRelay).noquote() << "GetTpcCalibrationData: route " << s.first << " pathType -" << s.second;
        if (!s.message.isEmpty())
            return failed(s);
        const QByteArray bytes = item->GetRecordBytes(s.first, s.second);
        // V2 has its own record shape, so the same bytes must not be read through the V3 struct.
        if (generation == kV2)
            return builder.GetTpcDataModelV2(page, RecordFrom<SLteTpcRouteRecordV2>(bytes));
        // The V3 and V5 records share a shape; the model builder tells them by capability version.
        return builder.GetTpcDataModelV3(page, RecordFrom<SLteTpcRouteRecordV3>(bytes),
                                         static_cast<unsigned char>(m_lteCapObj.GetCapabilityVersion()));
    }
    case kV7: {
        auto* item = ItemOf<CMultiRatAptProfileV7>(this, "CMultiRatAptProfileV7");
        if (item == nullptr)
            return GetEmptyDataModelWithError(QLatin1String(lte_tpc_texts::kNoTpcItem));
        const SSelection s = AptSelection(reader);
        qCDebug(lcLteTpcRelay).noquote() << "GetTpcCalibrationData: route " << s.first << " bwIdx-" << s.second;
        if (!s.message.isEmpty())
            return failed(s);
        return CLteDataModelResponseBuilderV7().GetAptDataModelV7(page, item->GetRecord(s.first, s.second));
    }
    case kV0:
    case kV1: {
        auto* item = ItemOf<CLteTpc>(this, "CLteTpc");
        if (item == nullptr)
            return GetEmptyDataModelWithError(QLatin1String(lte_tpc_texts::kNoTpcItem));
        const SSelection s = BandSelection(reader, m_lteCapObj);
        qCDebug(lcLteTpcRelay).noquote() << "GetTpcCalibrationData: band "
                                         << reader.Integer(kSelectors + QStringLiteral("band")) << " calMode -" << s.second;
        if (!s.message.isEmpty())
            return failed(s);
        // This item takes the calibration mode first and the band index second, the reverse of the
        // route item's route and path type.
        const std::string model = builder.GetTpcDataModel(page, item->GetRecord(s.second, s.first));
        qCDebug(lcLteTpcRelay).noquote() << "GetTpcCalibrationData: done";
        return model;
    }
    // A generation without a TPC item gets an empty string, not an error model.
    default:
        return std::string();
    }
}

// Checks all selectors, merges the page's values with the stored record and stores the result.
// Returns true only when the item accepted the record; memory is all that changes.
bool CLteBenchCore::SetTpcCalibrationData(const std::string& pageJson)
{
    using namespace lte_tpc_relay;
    const QJsonObject page = PageOf(pageJson);
    CRequestReader reader(page);
    const EGeneration generation = GetGeneration();
    // Leaves the reason in the core's last message, since the bool result cannot carry it; the Get
    // relay puts it into the model instead.
    const auto refuse = [this](const SSelection& s) {
        qCWarning(lcLteTpcRelay).noquote() << "SetTpcCalibration:" << s.message;
        SetLastMessage(s.message);
        return false;
    };
    const auto logRows = [](const SSelection& s) {
        qCDebug(lcLteTpcRelay).noquote() << "SetTpcCalibration: tempIdxPaGain " << s.paGainRow << " tempIdxPd -"
                                         << s.pdRow;
    };
    switch (generation) {
    case kV2:
    case kV3:
    case kV5: {
        CLteTpcCaV2* item = RouteItemOf(this, generation);
        if (item == nullptr)
            return refuse(SSelection{0, 0, 0, 0, QLatin1String(lte_tpc_texts::kNoTpcItem)});
        SSelection s = RouteSelection(reader, *item);
        qCDebug(lcLteTpcRelay).noquote() << "SetTpcCalibration: route " << s.first << " pathType-" << s.second;
        // Runs even if the route was refused, so the rows can be logged; the route's message stays
        // in place, and the single test below covers both checks.
        ReadTemperatureRows(reader, &s);
        logRows(s);
        if (!s.message.isEmpty())
            return refuse(s);
        // Needed as the base of the merge: the page shows one row per temperature index, and the
        // other rows have to come from here.
        const QByteArray stored = item->GetRecordBytes(s.first, s.second);
        if (generation == kV2)
            return item->SetRecordBytes(s.first, s.second,
                                        Merged(lte_tpc::kRouteLayoutV2, RecordFrom<SLteTpcRouteRecordV2>(stored),
                                               m_cmdBuilder.GetTpcCalDataCmdV2(page), s, reader));
        const auto storedV3 = RecordFrom<SLteTpcRouteRecordV3>(stored);
        // Built from the page alone, so whatever the page does not carry has to be put back from
        // storedV3 before the record is stored.
        SLteTpcRouteRecordV3 fresh = m_cmdBuilder.GetTpcCalDataCmdV3(page);
        if (generation == kV5) {
            // The V5 page neither shows nor sends the PGA 12A/12B gains: the route keeps its own
            // rather than taking zeros a later write would send to the target.
            fresh.pga12aPaGain = storedV3.pga12aPaGain;
            fresh.pga12bPaGain = storedV3.pga12bPaGain;
        }
        // V3 and V5 share this layout. The PGA gains have to be restored before this call, as
        // Merged copies fresh when it is called.
        return item->SetRecordBytes(s.first, s.second, Merged(lte_tpc::kRouteLayoutV3, storedV3, fresh, s, reader));
    }
    case kV7: {
        auto* item = ItemOf<CMultiRatAptProfileV7>(this, "CMultiRatAptProfileV7");
        if (item == nullptr)
            return refuse(SSelection{0, 0, 0, 0, QLatin1String(lte_tpc_texts::kNoTpcItem)});
        const SSelection s = AptSelection(reader);
        qCDebug(lcLteTpcRelay).noquote() << "SetTpcCalibrationData: route " << s.first << " bwIdx-" << s.second;
        if (!s.message.isEmpty())
            return refuse(s);
        // The V7 builder receives the stored record together with the page, so there is no Merged
        // step and no temperature row to check.
        return item->SetRecord(s.first, s.second, m_cmdBuilderV7.GetAptCalDataCmdV7(item->GetRecord(s.first, s.second), page));
    }
    case kV0:
    case kV1: {
        auto* item = ItemOf<CLteTpc>(this, "CLteTpc");
        if (item == nullptr)
            return refuse(SSelection{0, 0, 0, 0, QLatin1String(lte_tpc_texts::kNoTpcItem)});
        SSelection s = BandSelection(reader, m_lteCapObj);
        qCDebug(lcLteTpcRelay).noquote() << "SetTpcCalibration: band " << reader.Integer(kSelectors + QStringLiteral("band"))
                                         << " calMode -" << s.second;
        // Comes after BandSelection for the same reason as on the routes: a band or mode message
        // takes precedence over one about a temperature index.
        ReadTemperatureRows(reader, &s);
        logRows(s);
        if (!s.message.isEmpty())
            return refuse(s);
        const QByteArray merged =
            Merged(lte_tpc::kBandLayout, item->GetRecord(s.second, s.first), m_cmdBuilder.GetTpcCalDataCmd(page), s, reader);
        // Merged returns plain bytes, while this item stores a typed record, hence the copy back;
        // mode and band index keep the order used for reading.
        const bool stored = item->SetRecord(s.second, s.first, RecordFrom<SLteTpcBandRecord>(merged));
        qCDebug(lcLteTpcRelay).noquote() << "SetTpcCalibration: setDone ";
        return stored;
    }
    default:
        return false;
    }
}
