/*
 * Converts an APT profile record to its page's JSON model and lays a page's request back over a
 * record. Both directions address members by a group number and a member name, so those numbers,
 * names and text formats have to stay in step between the two functions. Going out, a table of
 * groups is built from the record and written into the model in order, and the first path the
 * model lacks ends the work with that group's message. Coming back, values are stored by byte
 * offset into a copy of the record, and what the request does not change keeps the bytes passed
 * in.
 */
#include "framework/v7/AptProfileV7.h"

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include <QJsonArray>

#include "framework/model/CModelTextCache.h"
#include "framework/model/CRequestReader.h"
#include "framework/model/JsonModelPath.h"
#include "framework/model/RequestRecordFields.h"
#include "framework/v7/TxProfileModelText.h"

namespace {

using tx_profile_text::DataValuePath;

// The messages of the model's groups, by the group that could not be written.
constexpr const char* kAptPaControlLevel = "Update PA control level failed";
constexpr const char* kAptPaMode = "Update pa mode failed";
constexpr const char* kAptPrf = "Update prf failed";
constexpr const char* kAptPaGain = "Update paGain failed";
constexpr const char* kAptDc2dcLevel = "Update dc2dcLevel failed";
constexpr const char* kApt256Qam = "Update 256QAMusage failed";
constexpr const char* kAptSubbandPaGain = "Update subband pa gain failed";
constexpr const char* kAptPaGainTempOffset = "Update pa gain temp offset failed";
constexpr const char* kAptSubbandPd = "Update subband pd value failed";
constexpr const char* kAptPdOffset = "Update pd value offset failed";
constexpr const char* kAptNormalTempIndex = "Update normalTempIndex failed";
constexpr const char* kAptCouplerLossHigh = "Update couplerLossHigh failed";
constexpr const char* kAptCouplerLossMiddle = "Update couplerLossMiddle failed";
constexpr const char* kAptCouplerLossLow = "Update couplerLossLow failed";
constexpr const char* kAptUlFreq = "Update ul freq failed";



using tx_profile_text::Q5Fixed;

// The texts of one PA mode's row of a packed [3][count] table of the record (copied out, as
// the record's fields need not be aligned).
QJsonArray Q5Texts(const void* table, int mode, int count)
{
    QJsonArray texts;
    // Rows lie one after another with two bytes per value, so row `mode` starts 2 * count * mode
    // bytes in: with 64 values per row, mode 2 starts at byte 256.
    const auto* bytes = static_cast<const unsigned char*>(table) + 2 * count * mode;
    for (int i = 0; i < count; ++i) {
        std::int16_t value = 0;
        std::memcpy(&value, bytes + 2 * i, sizeof value);
        texts.append(Q5Fixed(value));
    }
    return texts;
}

// A group of three tables, one per PA mode (high, middle, low).
std::vector<std::pair<QString, QJsonValue>> ModeRows(const char* high, const char* middle, const char* low,
                                                     const void* table, int count)
{
    // The row numbers 0, 1 and 2 fix the table order as high, middle, low; the names have to be
    // passed in that order.
    return {{QLatin1String(high), Q5Texts(table, 0, count)},
            {QLatin1String(middle), Q5Texts(table, 1, count)},
            {QLatin1String(low), Q5Texts(table, 2, count)}};
}

// One group's writes: (member, value) in order, stopping at the first the model lacks.
struct SGroup {
    // The group number that goes into the member's path. Several entries may share one: the
    // temperature index and the three coupler losses are all group 11, split up so that each
    // reports its own message.
    int group;
    const char* message;
    std::vector<std::pair<QString, QJsonValue>> writes;
};

}  // namespace

// Both arguments are copies, so the caller's model stays untouched even when a write fails
// halfway; the half-filled copy is then dropped for an empty model carrying the error.
std::string AptProfileDataModelV7(QJsonObject model, SAptProfileRecord record)
{
    // Builds one write per PA mode entry. Member names count from 1 and the array from 0, so
    // "paMode1" shows paModes[0].
    const auto levels = [&record](const char* prefix, const std::function<QString(const QUIL_V7AptPaModeEntry&)>& text) {
        std::vector<std::pair<QString, QJsonValue>> writes;
        for (int n = 1; n <= QUIL_V7_APT_PA_MODES; ++n)
            writes.emplace_back(QLatin1String(prefix) + QString::number(n), text(record.paModes[n - 1]));
        return writes;
    };
    QJsonArray frequencies;
    for (int p = 0; p < 64; ++p) {
        std::uint32_t frequency = 0;
        std::memcpy(&frequency, reinterpret_cast<const unsigned char*>(record.frequencies) + 4 * p, sizeof frequency);
        frequencies.append(QString::number(frequency));
    }

    // Formats by example: a prf of 47 is 1.46875 dB and shows as "1", -40 is -1.25 dB and shows as
    // "-1"; a dcdcLevel of 34 shows as "3.4V". The coupler losses reuse Q5Texts with a count of 1,
    // which makes the mode argument a plain index: mode 1 reads the value at byte 2.
    const SGroup groups[] = {
        {1, kAptPaControlLevel, {{QStringLiteral("paControlLevel"), QString::number(record.paSectionNumber)}}},
        {2, kAptPaMode, levels("paMode", [](const QUIL_V7AptPaModeEntry& e) { return QString::number(e.modeMap); })},
        // Whole dB, truncated toward zero.
        {3, kAptPrf,
         levels("pRf", [](const QUIL_V7AptPaModeEntry& e) { return QString::number(int(e.prf * 0.03125)); })},
        {4, kAptPaGain,
         levels("paGain",
                // Every 1/32 step up to 2047.96875 in full: fewer digits would write another gain back.
                [](const QUIL_V7AptPaModeEntry& e) { return QString::number(std::uint16_t(e.paGain) * 0.03125, 'g', 10); })},
        {5, kAptDc2dcLevel,
         levels("dc2dcLevel",
                [](const QUIL_V7AptPaModeEntry& e) { return QString::number(e.dcdcLevel / 10.0, 'f', 1) + QLatin1Char('V'); })},
        {6, kApt256Qam,
         levels("256QAMusage", [](const QUIL_V7AptPaModeEntry& e) { return QString::number(e.qam256Usage); })},
        {7, kAptSubbandPaGain, ModeRows("paHighPaGain", "paMiddlePaGain", "paLowPaGain", record.txCompPaGain, 64)},
        {8, kAptPaGainTempOffset,
         ModeRows("paHighPaGain", "paMiddlePaGain", "paLowPaGain", record.temperatureOffsetPaGain,
                  QUIL_V7_APT_TEMPERATURES)},
        {9, kAptSubbandPd, ModeRows("paHighPd", "paMiddlePd", "paLowPd", record.txCompPowerDetector, 64)},
        {10, kAptPdOffset, ModeRows("paHighPd", "paMiddlePd", "paLowPd", record.temperatureOffsetPowerDetector,
                   QUIL_V7_APT_TEMPERATURES)},
        {11, kAptNormalTempIndex, {{QStringLiteral("normalTempIndex"), QString::number(record.temperatureIndex)}}},
        {11, kAptCouplerLossHigh, {{QStringLiteral("couplerLossHigh"), Q5Texts(record.couplerLoss, 0, 1)[0]}}},
        {11, kAptCouplerLossMiddle, {{QStringLiteral("couplerLossMiddle"), Q5Texts(record.couplerLoss, 1, 1)[0]}}},
        {11, kAptCouplerLossLow, {{QStringLiteral("couplerLossLow"), Q5Texts(record.couplerLoss, 2, 1)[0]}}},
        {12, kAptUlFreq, {{QStringLiteral("ulFreq"), frequencies}}},
    };
    // Groups are tried in table order and the first failing write decides the message; nothing
    // after it is attempted.
    for (const SGroup& g : groups)
        for (const auto& write : g.writes)
            if (!ModifyJsonValueByPath(model, tx_profile_text::DataDefaultPath(g.group, write.first), write.second))
                return GetEmptyDataModelWithError(QLatin1String(g.message));
    // A band change is answered twice (the band, then its route), with models that differ from
    // the answers before in the record's values only: the text of the rest is written once.
    thread_local CModelTextCache answerText;
    // The cache is one per thread, so calls on different threads do not share its state.
    return ToCompactModelText(model, answerText);
}


// `record` is the base the request is laid over: fields that are not stored below, and those whose
// shown text is unchanged, come back as they were passed in.
SAptProfileRecord BuildAptProfileRecordV7(SAptProfileRecord record, QJsonObject page)
{
    CRequestReader reader(std::move(page));
    std::uint8_t bytes[sizeof(SAptProfileRecord)];
    std::memcpy(bytes, &record, sizeof(bytes));
    // Takes a byte offset into the record, a width in bytes and the value; going through the byte
    // copy avoids writing to fields that may be unaligned.
    const auto store = [&bytes](std::size_t offset, int width, std::int64_t value) {
        StoreLe(bytes, sizeof(bytes), offset, width, value);
    };
    // Requests are read at the member's value path, whereas the model function fills its default
    // path.
    const auto text = [&reader](int group, const QString& member) { return reader.Text(DataValuePath(group, member)); };

    store(offsetof(SAptProfileRecord, paSectionNumber), 1, reader.Integer(DataValuePath(1, QStringLiteral("paControlLevel"))));
    for (int n = 1; n <= QUIL_V7_APT_PA_MODES; ++n) {
        const std::size_t entry = offsetof(SAptProfileRecord, paModes) + sizeof(QUIL_V7AptPaModeEntry) * std::size_t(n - 1);
        const QString k = QString::number(n);
        QUIL_V7AptPaModeEntry held;
        // Copied before this entry's first store, so the comparisons below see the values passed
        // in and not the request's.
        std::memcpy(&held, bytes + entry, sizeof held);
        store(entry + offsetof(QUIL_V7AptPaModeEntry, modeMap), 1, U16Text(text(2, QStringLiteral("paMode") + k)));
        // The page shows whole dB: the stored 1/32 steps stay while the page shows their whole dB.
        const QString prf = text(3, QStringLiteral("pRf") + k);
        const std::int16_t heldPrf = held.prf;
        // With 47 held the page shows "1": a request of "1" leaves 47 in place, while "2" stores
        // 64. Storing without this check would cut 47 down to 32 on an untouched page.
        if (prf != QString::number(int(heldPrf * 0.03125)))
            store(entry + offsetof(QUIL_V7AptPaModeEntry, prf), 2, S16Text(prf) * 32);
        // Stored without comparing it to the held value, so an unchanged gain survives only
        // because the model writes it with all its digits: 1.5 comes back as 48.
        store(entry + offsetof(QUIL_V7AptPaModeEntry, paGain), 2, DoubleTimes32(text(4, QStringLiteral("paGain") + k)));
        // A level the page's list does not offer comes back as the text the model showed of it.
        const int position = reader.Position(DataValuePath(5, QStringLiteral("dc2dcLevel") + k));
        const QString level = text(5, QStringLiteral("dc2dcLevel") + k);
        const std::uint8_t heldLevel = held.dcdcLevel;
        // List positions count from 0 and levels from 1, so position 33 stores level 34. Without a
        // position, the held level stays if the text is the one the model shows for it, for
        // example "6.0V" for 60; any other text stores 0.
        if (position >= 0)
            store(entry + offsetof(QUIL_V7AptPaModeEntry, dcdcLevel), 1, position + 1);
        else if (level != QString::number(heldLevel / 10.0, 'f', 1) + QLatin1Char('V'))
            store(entry + offsetof(QUIL_V7AptPaModeEntry, dcdcLevel), 1, 0);
        // Only the integer 1 turns the flag on; every other value is stored as 0.
        store(entry + offsetof(QUIL_V7AptPaModeEntry, qam256Usage), 1,
              reader.Integer(DataValuePath(6, QStringLiteral("256QAMusage") + k)) == 1 ? 1 : 0);
    }

    // Per PA mode (high, middle, low): the 64 sub-band values and the 8 temperature offsets.
    const struct {
        int group;
        // In row order: the index of a name is also its PA mode's row in the record's table.
        const char* names[3];
        std::size_t offset;
        // Values per PA mode, which is also the row length used to compute offsets.
        int points;
    } tables[] = {
        {7, {"paHighPaGain", "paMiddlePaGain", "paLowPaGain"}, offsetof(SAptProfileRecord, txCompPaGain), 64},
        {8, {"paHighPaGain", "paMiddlePaGain", "paLowPaGain"}, offsetof(SAptProfileRecord, temperatureOffsetPaGain),
         QUIL_V7_APT_TEMPERATURES},
        {9, {"paHighPd", "paMiddlePd", "paLowPd"}, offsetof(SAptProfileRecord, txCompPowerDetector), 64},
        {10, {"paHighPd", "paMiddlePd", "paLowPd"}, offsetof(SAptProfileRecord, temperatureOffsetPowerDetector),
         QUIL_V7_APT_TEMPERATURES},
    };
    // Each mode's array is fetched once, then the values are stored point by point across the
    // three modes. The offset mirrors the layout Q5Texts reads: in a 64-point table, mode 2 and
    // point 5 land at 2 * (64 * 2 + 5) = 266 bytes from the table's start.
    for (const auto& t : tables) {
        QJsonArray arrays[3];
        for (int i = 0; i < 3; ++i)
            arrays[i] = reader.Value(DataValuePath(t.group, QLatin1String(t.names[i]))).toArray();
        for (int p = 0; p < t.points; ++p)
            for (int i = 0; i < 3; ++i)
                store(t.offset + std::size_t(2 * (t.points * i + p)), 2, DoubleTimes32(ArrayText(arrays[i], p)));
    }

    store(offsetof(SAptProfileRecord, temperatureIndex), 1, U16Text(text(11, QStringLiteral("normalTempIndex"))));
    // The order has to match the indexes 0, 1 and 2 under which the model function reads
    // couplerLoss.
    const char* const losses[3] = {"couplerLossHigh", "couplerLossMiddle", "couplerLossLow"};
    for (int i = 0; i < 3; ++i)
        store(offsetof(SAptProfileRecord, couplerLoss) + std::size_t(2 * i), 2,
              DoubleTimes32(text(11, QLatin1String(losses[i]))));

    // The block count follows the first empty frequency: its 16-point block is the last sent.
    const QJsonArray frequencies = reader.Value(DataValuePath(12, QStringLiteral("ulFreq"))).toArray();
    // Four blocks of 16 cover all 64 points; this stands when no frequency is zero.
    std::int64_t blocks = 4;
    // Runs downward so that the lowest zero entry is the last to set `blocks`; counting upward
    // would leave the highest one in charge. Entries after the first zero are still stored.
    for (int p = 63; p >= 0; --p) {
        const std::int64_t frequency = U32Text(ArrayText(frequencies, p));
        store(offsetof(SAptProfileRecord, frequencies) + std::size_t(4 * p), 4, frequency);
        // Rounds p + 1 entries up to whole blocks, counting the zero itself: a first zero at 0 or
        // 15 gives 1, at 16 gives 2, at 63 gives 4. The count is therefore never below 1.
        if (frequency == 0)
            blocks = (p + 1 + 15) / 16;
    }
    // Derived from the frequencies and not read from the request, so it can be stored only after
    // the loop has seen them all.
    store(offsetof(SAptProfileRecord, blockCount), 4, blocks);

    std::memcpy(&record, bytes, sizeof(bytes));
    return record;
}
