#include "framework/model/ValueKinds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

#include <QHash>
#include <QLocale>
#include <QPair>

#include "framework/model/JsonModelPath.h"

namespace value_kinds {

namespace {

constexpr SValueKind kKinds[] = {
    // dataType, hasLimits, isNumber, isDecimal, hasEntries
    {"list", false, false, false, true},       {"range", true, true, false, false},
    {"pointRange", true, true, true, false},   {"label", false, false, false, false},
    {"boolean", false, false, false, false},   {"unsignedRange", true, true, false, false},
};

const SValueKind& RangeKind()
{
    return kKinds[1];
}

// A box shows two decimals unless its trait names its own; a table cell five unless its limits do.
constexpr int kBoxDecimals = 2;
constexpr int kCellDecimals = 5;

// One entry of a range list: "low~high" (inclusive) or a single value.
struct SRangeEntry {
    bool isRange = false;
    QString single;
    QString low;
    QString high;
};

QList<SRangeEntry> ParseRangeList(const QString& rangeList)
{
    QList<SRangeEntry> entries;
    for (const QString& part : rangeList.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        SRangeEntry entry;
        const int tilde = part.indexOf(QLatin1Char('~'));
        if (tilde >= 0) {
            entry.isRange = true;
            entry.low = part.left(tilde);
            entry.high = part.mid(tilde + 1);
        } else {
            entry.single = part;
        }
        entries.append(entry);
    }
    return entries;
}

template <typename TValue, typename FAccepts, typename FReplacement>
std::optional<TValue> RangeListReplacement(const QList<SRangeEntry>& entries, FAccepts accepts, FReplacement replacement)
{
    std::optional<TValue> first;
    for (const SRangeEntry& entry : entries) {
        if (accepts(entry))
            return std::nullopt;
        if (!first)
            first = replacement(entry);
    }
    return first;
}

QString Trait(const QJsonObject& property, const char* key)
{
    return property.value(QStringLiteral("trait")).toObject().value(QLatin1String(key)).toString();
}

QString DefaultValue(const QJsonObject& model, const QString& iface, const QString& path)
{
    return GetJsonValueByPathConst(model, iface + QLatin1Char('.') + path + QStringLiteral(".trait.defaultValue")).toString();
}

QStringList Texts(const QJsonValue& list)
{
    QStringList texts;
    for (const QJsonValue& item : list.toArray())
        texts << item.toString();
    return texts;
}

bool HasMinMax(const QJsonObject& limits)
{
    return limits.value(QStringLiteral("min")).isDouble() && limits.value(QStringLiteral("max")).isDouble();
}

// The decimals a box of `property` shows without its form: the trait's (else two), raised to
// those that carry every end its trait gives.
int OwnBoxDecimals(const QJsonObject& property)
{
    const QJsonObject trait = property.value(QStringLiteral("trait")).toObject();
    const QJsonValue decimals = trait.value(QStringLiteral("decimals"));
    return TraitDecimals(trait, decimals.isDouble() ? decimals.toInt() : kBoxDecimals);
}

bool IsWholeNumber(const QString& text)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok, 10);
    return ok && value >= qlonglong(INT32_MIN) && value <= qlonglong(UINT32_MAX);
}

bool IsDecimal(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value);
}

// A whole number's text (0 for none, as an int's text read 0; one past 32 bits stays itself, for
// the limits to judge), and a whole-number limit (0 without one).
qint64 WholeOf(const QString& text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : 0;
}

qint64 WholeLimit(const QJsonObject& limits, const char* end)
{
    const double limit = limits.value(QLatin1String(end)).toDouble();
    return std::isfinite(limit) ? qint64(std::clamp(limit, double(INT32_MIN), double(UINT32_MAX))) : 0;
}

qint64 WholeMidpoint(qint64 a, qint64 b)
{
    return (a + b) / 2;
}

QString LimitText(double limit)
{
    return QString::number(limit, 'g', 15);
}

}  // namespace

const SValueKind* Kinds(int* count)
{
    *count = static_cast<int>(std::size(kKinds));
    return kKinds;
}

const SValueKind* Find(const QString& dataType)
{
    for (const SValueKind& kind : kKinds) {
        if (dataType == QLatin1String(kind.dataType))
            return &kind;
    }
    return nullptr;
}

const SValueKind* TableKind(const QString& dataType)
{
    if (const SValueKind* kind = Find(dataType))
        return kind;
    return dataType.contains(QLatin1String("range"), Qt::CaseInsensitive) ? &RangeKind() : nullptr;
}

int IntMidpoint(int a, int b)
{
    return static_cast<int>((static_cast<std::int64_t>(a) + b) / 2);
}

int CarriedDecimals(double value)
{
    if (!std::isfinite(value))
        return 0;
    // The shortest text that reads back as the number; beyond 15 decimals a double tells no more
    // values apart.
    const QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    const int point = int(text.indexOf(QLatin1Char('.')));
    return point < 0 ? 0 : std::min(int(text.size()) - point - 1, 15);
}

namespace {

SBoxEnds WorkedBoxEnds(double minimum, double maximum, int decimals)
{
    const int carried = std::max({decimals, CarriedDecimals(minimum), CarriedDecimals(maximum)});
    return {QString::number(minimum, 'f', carried).toDouble(), QString::number(maximum, 'f', carried).toDouble(), carried};
}

// The ends worked out lately, by the numbers' bits: a page's boxes and their value pairs give the
// same few ends again and again, and each working writes and reads back four texts (a tenth of a
// fresh request's judgement).
class CBoxEndsMemo {
public:
    SBoxEnds Of(double minimum, double maximum, int decimals)
    {
        SKey key{};
        std::memcpy(&key.minimum, &minimum, sizeof minimum);
        std::memcpy(&key.maximum, &maximum, sizeof maximum);
        key.decimals = decimals;
        const auto found = m_kept.constFind(key);
        if (found != m_kept.constEnd())
            return *found;
        // A bound on what is held: the ends of a few pages at a time.
        if (m_kept.size() >= kKept)
            m_kept.clear();
        const SBoxEnds ends = WorkedBoxEnds(minimum, maximum, decimals);
        m_kept.insert(key, ends);
        return ends;
    }

private:
    struct SKey {
        quint64 minimum;
        quint64 maximum;
        int decimals;
        bool operator==(const SKey& other) const
        {
            return minimum == other.minimum && maximum == other.maximum && decimals == other.decimals;
        }
    };
    friend uint qHash(const SKey& key, uint seed)
    {
        return qHash(qMakePair(qMakePair(key.minimum, key.maximum), key.decimals), seed);
    }
    static constexpr int kKept = 4096;
    QHash<SKey, SBoxEnds> m_kept;
};

}  // namespace

SBoxEnds BoxEnds(double minimum, double maximum, int decimals)
{
    if (decimals < 0 || !std::isfinite(minimum) || !std::isfinite(maximum))
        return {minimum, maximum, decimals};
    // Each thread its own, as the decimals' memo.
    thread_local CBoxEndsMemo memo;
    return memo.Of(minimum, maximum, decimals);
}

namespace {

// The extremes of each word a field may name.
struct SFieldWord {
    const char* name;
    std::int64_t lowest;
    std::int64_t highest;
};

constexpr SFieldWord kFieldWords[] = {
    {"int8", INT8_MIN, INT8_MAX},     {"uint8", 0, UINT8_MAX},   {"int16", INT16_MIN, INT16_MAX},
    {"uint16", 0, UINT16_MAX},        {"int32", INT32_MIN, INT32_MAX}, {"uint32", 0, UINT32_MAX},
};

// The value of the word nearest `target` from the side `below` names (the largest held value at
// or below it, else the smallest at or above it), among the words a quotient field keeps.
std::optional<double> HeldQuotient(const SRecordField& field, double target, bool below)
{
    std::optional<double> best;
    const auto consider = [&](std::int64_t word) {
        if (word == 0 || word < field.lowest || word > field.highest)
            return;
        const double value = field.inverse / double(word);
        if (below ? !(value <= target) : !(value >= target))
            return;
        if (!best || (below ? value > *best : value < *best))
            best = value;
    };
    // The quotient moves monotonically on either side of 0: the best word lies beside the one the
    // target names, or at a side's extreme.
    const double named = field.inverse / target;
    if (std::isfinite(named) && std::abs(named) < 9e18) {
        const auto near = std::int64_t(std::floor(named));
        for (std::int64_t word = near - 1; word <= near + 2; ++word)
            consider(word);
    }
    for (const std::int64_t word : {std::int64_t(1), std::int64_t(-1), field.lowest, field.highest})
        consider(word);
    return best;
}

}  // namespace

std::optional<SRecordField> RecordField(const QJsonObject& limits)
{
    const QJsonValue declared = limits.value(QStringLiteral("field"));
    if (!declared.isObject())
        return std::nullopt;
    const QJsonObject object = declared.toObject();
    const QJsonValue word = object.value(QStringLiteral("word"));
    const QJsonValue turn = object.value(QStringLiteral("turn"));
    const QJsonValue levels = object.value(QStringLiteral("levels"));
    if (!levels.isUndefined()) {
        // A list of the levels the record gives back as themselves, and nothing beside it.
        SRecordField field;
        field.levels = levels.toString();
        if (object.size() != 1 || ParseRangeList(field.levels).isEmpty())
            return std::nullopt;
        return field;
    }
    const auto found = std::find_if(std::begin(kFieldWords), std::end(kFieldWords),
                                    [&word](const SFieldWord& w) { return word.toString() == QLatin1String(w.name); });
    if ((found == std::end(kFieldWords) && !(word.isUndefined() && turn.isDouble())) ||
        (!turn.isUndefined() && !(turn.toDouble() > 0)))
        return std::nullopt;
    SRecordField field;
    field.lowest = found != std::end(kFieldWords) ? found->lowest : std::numeric_limits<std::int64_t>::min();
    field.highest = found != std::end(kFieldWords) ? found->highest : std::numeric_limits<std::int64_t>::max();
    field.turn = turn.isUndefined() ? 0.0 : turn.toDouble();
    const QJsonValue per = object.value(QStringLiteral("per"));
    const QJsonValue inverse = object.value(QStringLiteral("inverse"));
    if ((!per.isUndefined() && !(per.toDouble() > 0)) || (!inverse.isUndefined() && !(inverse.toDouble() > 0)) ||
        (!per.isUndefined() && !inverse.isUndefined()))
        return std::nullopt;
    field.per = per.isUndefined() ? 1.0 : per.toDouble();
    field.inverse = inverse.isUndefined() ? 0.0 : inverse.toDouble();
    field.isZeroMaximum = object.value(QStringLiteral("zero")).toString() == QLatin1String("max");
    // A word of a scale (no quotient, no turn) may keep the number less an offset, and may take a
    // number as its nearest word.
    const QJsonValue offset = object.value(QStringLiteral("offset"));
    const QJsonValue round = object.value(QStringLiteral("round"));
    const bool isScale = found != std::end(kFieldWords) && inverse.isUndefined() && turn.isUndefined();
    if ((!offset.isUndefined() && !(offset.isDouble() && isScale)) ||
        (!round.isUndefined() && !(round.toString() == QLatin1String("nearest") && isScale)))
        return std::nullopt;
    field.offset = offset.toDouble();
    field.isNearest = !round.isUndefined();
    return field;
}

QString RecordFieldFault(const QJsonObject& limits)
{
    const QJsonValue declared = limits.value(QStringLiteral("field"));
    if (declared.isUndefined() || RecordField(limits))
        return QString();
    return QStringLiteral("declares a field of no word it takes (word: int8, uint8, int16, uint16, int32 or uint32; "
                          "a \"per\" or an \"inverse\" above 0, not both; a \"turn\" above 0; or \"levels\" alone, "
                          "a range list of numbers; an \"offset\" number and \"round\": \"nearest\" only beside a word "
                          "of a scale)");
}

QJsonObject HeldLimits(const QJsonObject& limits, int decimals)
{
    const std::optional<SRecordField> field = RecordField(limits);
    if (!field)
        return limits;
    // An unsigned cell gives its ends as texts of whole numbers, and takes them back so.
    const QJsonValue minText = limits.value(QStringLiteral("min"));
    const QJsonValue maxText = limits.value(QStringLiteral("max"));
    bool isMinText = false;
    bool isMaxText = false;
    const qulonglong minWhole = minText.toString().toULongLong(&isMinText);
    const qulonglong maxWhole = maxText.toString().toULongLong(&isMaxText);
    const bool isText = minText.isString() && maxText.isString() && isMinText && isMaxText;
    if (!isText && !HasMinMax(limits))
        return limits;
    double minimum = isText ? double(minWhole) : minText.toDouble();
    double maximum = isText ? double(maxWhole) : maxText.toDouble();
    if (!field->levels.isEmpty()) {
        // The lowest and highest listed level within the limits.
        std::optional<double> low;
        std::optional<double> high;
        for (const SRangeEntry& entry : ParseRangeList(field->levels)) {
            const double from = std::max(entry.isRange ? entry.low.toDouble() : entry.single.toDouble(), minimum);
            const double to = std::min(entry.isRange ? entry.high.toDouble() : entry.single.toDouble(), maximum);
            if (!(from <= to))
                continue;
            low = low ? std::min(*low, from) : from;
            high = high ? std::max(*high, to) : to;
        }
        if (!low || !high)
            return limits;
        minimum = *low;
        maximum = *high;
    } else if (field->inverse > 0) {
        // A quotient that shows as a limit lies within it (as IsBeyondEnds judges), so the ends
        // given again come back the same.
        const double half = decimals >= 0 && decimals <= 15 ? 0.5 * std::pow(10.0, -decimals) * (1 - 1e-9) : 0.0;
        const std::optional<double> low = HeldQuotient(*field, minimum - half, false);
        const std::optional<double> high = field->isZeroMaximum ? std::optional<double>(maximum)
                                                                : HeldQuotient(*field, maximum + half, true);
        if (!low || !high)
            return limits;
        // As the box shows them: a quotient's shortest text is no end a box could show.
        const auto shown = [decimals](double value) {
            return decimals >= 0 && decimals <= 15 ? QString::number(value, 'f', decimals).toDouble() : value;
        };
        minimum = shown(*low);
        maximum = field->isZeroMaximum ? *high : shown(*high);
    } else if (field->lowest != std::numeric_limits<std::int64_t>::min()) {
        // The words within the limits, then within the field's own. A field that takes a number
        // as its nearest word shows its end at the box's decimals where those tell its words
        // apart: the end is then the word's value as the box shows it (a Q14 word 63897 at five
        // decimals 3.89996, which the record takes back as that word, and a Read shows so), and
        // limits given again at those decimals name the same words.
        const bool isShownAtDecimals =
            field->isNearest && decimals >= 0 && decimals <= 15 && std::pow(10.0, -decimals) * field->per < 1;
        const double margin = isShownAtDecimals ? 0.5 * std::pow(10.0, -decimals) * field->per * (1 - 1e-9) : 1e-9;
        const double lowWord =
            std::max(std::ceil((minimum - field->offset) * field->per - margin), double(field->lowest));
        const double highWord =
            std::min(std::floor((maximum - field->offset) * field->per + margin), double(field->highest));
        if (lowWord > highWord)
            return limits;
        minimum = lowWord / field->per + field->offset;
        maximum = highWord / field->per + field->offset;
        if (isShownAtDecimals) {
            minimum = QString::number(minimum, 'f', decimals).toDouble();
            maximum = QString::number(maximum, 'f', decimals).toDouble();
        }
        // A whole-number box ends at the whole values within, where each is a word (a whole unit
        // is a whole number of words): a 1/32 dB word of 16 bits at 1023, not 1023.96875.
        if (decimals == 0 && field->per == std::floor(field->per)) {
            minimum = std::ceil(minimum - 1e-9);
            maximum = std::floor(maximum + 1e-9);
            if (minimum > maximum)
                return limits;
        }
    }
    // A turn above the minimum is the minimum again: the last value the box shows below it ends.
    if (field->turn > 0 && decimals >= 0 && decimals <= 15 && maximum - minimum >= field->turn)
        maximum = QString::number(minimum + field->turn - std::pow(10.0, -decimals), 'f', decimals).toDouble();
    QJsonObject held = limits;
    if (isText) {
        // A word of no sign keeps no end below 0.
        held.insert(QStringLiteral("min"), QString::number(qulonglong(std::max(minimum, 0.0))));
        held.insert(QStringLiteral("max"), QString::number(qulonglong(std::max(maximum, 0.0))));
        return held;
    }
    held.insert(QStringLiteral("min"), minimum);
    held.insert(QStringLiteral("max"), maximum);
    return held;
}

namespace {

int CarriedTraitDecimals(const QJsonObject& trait, int decimals)
{
    const auto carry = [&decimals](const QJsonValue& limits) {
        const QJsonObject object = HeldLimits(limits.toObject(), decimals);
        if (HasMinMax(object))
            decimals = BoxEnds(object.value(QStringLiteral("min")).toDouble(), object.value(QStringLiteral("max")).toDouble(), decimals)
                           .decimals;
    };
    carry(trait.value(QStringLiteral("value")));
    const QJsonObject pairs = trait.value(QStringLiteral("valuePair")).toObject();
    for (auto it = pairs.begin(); it != pairs.end(); ++it)
        carry(it.value());
    return decimals;
}

// The decimals of the traits met lately, by the trait's shared data: a judgement reads a box's
// decimals at every value of it, and each read went over every value pair's ends again (two
// fifths of a request's judgement). An entry holds its trait, so the data stays that trait's
// while it is kept: a change to the trait makes it other data, which is not found here.
class CTraitDecimalsMemo {
public:
    int Of(const QJsonObject& trait, int decimals)
    {
        // A QJsonObject of Qt 5 is an unused pointer, then the pointer to its shared data.
        static_assert(sizeof(QJsonObject) == 2 * sizeof(const void*), "a QJsonObject is its shared data's pointer");
        const void* data = nullptr;
        std::memcpy(&data, reinterpret_cast<const char*>(&trait) + sizeof(const void*), sizeof data);
        if (data == nullptr)
            return CarriedTraitDecimals(trait, decimals);
        const auto found = m_kept.constFind({data, decimals});
        if (found != m_kept.constEnd())
            return found->decimals;
        // A bound on what is held: the traits of a few pages at a time.
        if (m_kept.size() >= kKept)
            m_kept.clear();
        const int carried = CarriedTraitDecimals(trait, decimals);
        m_kept.insert({data, decimals}, {trait, carried});
        return carried;
    }

private:
    struct SKept {
        QJsonObject trait;
        int decimals;
    };
    static constexpr int kKept = 4096;
    QHash<QPair<const void*, int>, SKept> m_kept;
};

}  // namespace

int TraitDecimals(const QJsonObject& trait, int decimals)
{
    if (decimals < 0)
        return decimals;
    // Each thread its own: the pages judge requests on the GUI thread and the transfer's.
    thread_local CTraitDecimalsMemo memo;
    return memo.Of(trait, decimals);
}

bool IsBeyondEnds(double value, double minimum, double maximum, int decimals)
{
    // What the box shows of the value is what its ends judge: a word the box shows as its end
    // lies within them.
    const bool isRounded = decimals >= 0 && decimals <= 15 && std::isfinite(value) && std::abs(value) < 1e15;
    if (isRounded) {
        // Showing moves a value by half a step at most: one a whole step (and its own rounding
        // error) inside both ends stays inside. A Read judges every cell so.
        const double margin = std::pow(10.0, -decimals) + std::abs(value) * 4 * std::numeric_limits<double>::epsilon();
        if (value - margin >= minimum && value + margin <= maximum)
            return false;
    }
    const double shown = isRounded ? QString::number(value, 'f', decimals).toDouble() : value;
    return !(shown >= minimum && shown <= maximum);
}

QJsonObject ShownLimits(const QJsonObject& given, int decimals)
{
    const QJsonObject limits = HeldLimits(given, decimals);
    if (!HasMinMax(limits))
        return limits;
    const SBoxEnds ends = BoxEnds(limits.value(QStringLiteral("min")).toDouble(), limits.value(QStringLiteral("max")).toDouble(), decimals);
    QJsonObject shown = limits;
    shown.insert(QStringLiteral("min"), ends.minimum);
    shown.insert(QStringLiteral("max"), ends.maximum);
    return shown;
}

QString HeldNumber(const SValueKind& kind, const QString& text, const QJsonObject& given, int decimals)
{
    const QJsonObject limits = HeldLimits(given, kind.isDecimal ? decimals : 0);
    if (kind.isDecimal) {
        double value = text.toDouble();
        if (HasMinMax(limits)) {
            const double minimum = limits.value(QStringLiteral("min")).toDouble();
            const double maximum = limits.value(QStringLiteral("max")).toDouble();
            if (value > maximum || value < minimum)
                value = (minimum + maximum) * 0.5;
            // The box shows its ends at the decimals that carry them, rounds to those, then holds
            // the value within its ends.
            const SBoxEnds ends = BoxEnds(minimum, maximum, decimals);
            decimals = ends.decimals;
            if (decimals >= 0 && ends.minimum <= ends.maximum)
                value = std::clamp(QString::number(value, 'f', decimals).toDouble(), ends.minimum, ends.maximum);
        }
        return QString::number(value, 'f', decimals);
    }
    // A whole number of up to 32 bits of either sign: a word box takes 80000000 to FFFFFFFF too.
    qint64 value = WholeOf(text);
    if (HasMinMax(limits)) {
        const qint64 minimum = WholeLimit(limits, "min");
        const qint64 maximum = WholeLimit(limits, "max");
        if (value > maximum || value < minimum)
            value = WholeMidpoint(minimum, maximum);
    }
    return QString::number(value);
}

QString HeldDecimalText(double held, int decimals)
{
    if (!std::isfinite(held))
        return QString::number(held);
    // A number drops the sign of -0, which reads back as +0: the handset's sign bit goes with it.
    if (held == 0.0 && std::signbit(held))
        return QLatin1Char('-') + QString::number(0.0, 'f', std::max(decimals, 0));
    const QString atDecimals = QString::number(held, 'f', std::max(decimals, 0));
    if (atDecimals.toDouble() == held)
        return atDecimals;
    return QString::number(held, 'f', QLocale::FloatingPointShortest);
}

QString HeldSingleText(float held, int decimals)
{
    if (!std::isfinite(held))
        return QString::number(double(held));
    if (held == 0.0f && std::signbit(held))
        return QLatin1Char('-') + QString::number(0.0, 'f', std::max(decimals, 0));
    const QString atDecimals = QString::number(double(held), 'f', std::max(decimals, 0));
    if (atDecimals.toFloat() == held)
        return atDecimals;
    // Nine significant digits tell any two floats apart.
    QString text;
    for (int digits = 1; digits <= 9; ++digits) {
        text = QString::number(double(held), 'g', digits);
        if (text.toFloat() == held)
            break;
    }
    return text;
}

QString OfferedText(const QStringList& entries, const QString& text)
{
    if (entries.isEmpty())
        return QString();
    return entries.contains(text) ? text : entries.first();
}

QString ChosenNumber(const SValueKind& kind, const QJsonObject& given, int decimals, const QString* kept)
{
    const QJsonObject limits = HeldLimits(given, kind.isDecimal ? decimals : 0);
    // A page that keeps its values keeps the one shown where the new limits still allow it.
    if (kept != nullptr && HasMinMax(limits)) {
        const double value = kept->toDouble();
        if (!(value > limits.value(QStringLiteral("max")).toDouble()) && !(value < limits.value(QStringLiteral("min")).toDouble()))
            return HeldNumber(kind, *kept, limits, decimals);
    }
    if (kind.isDecimal) {
        const double minimum = limits.value(QStringLiteral("min")).toDouble();
        const double maximum = limits.value(QStringLiteral("max")).toDouble();
        const SBoxEnds ends = BoxEnds(minimum, maximum, decimals);
        double midpoint = (minimum + maximum) * 0.5;
        if (ends.decimals >= 0 && ends.minimum <= ends.maximum)
            midpoint = std::clamp(QString::number(midpoint, 'f', ends.decimals).toDouble(), ends.minimum, ends.maximum);
        return QString::number(midpoint, 'f', ends.decimals);
    }
    // A spin box takes the pair's value where it names one (a number or its text), held to its
    // limits as the box holds any value it is given: the nearest limit.
    const QJsonValue pairValue = limits.value(QStringLiteral("value"));
    const qint64 minimum = WholeLimit(limits, "min");
    const qint64 maximum = WholeLimit(limits, "max");
    if (kept == nullptr && IsValidJsonValue(pairValue)) {
        qint64 value = pairValue.isDouble() ? qint64(pairValue.toDouble()) : WholeOf(pairValue.toString());
        if (HasMinMax(limits))
            value = std::clamp(value, minimum, std::max(minimum, maximum));
        return QString::number(value);
    }
    return QString::number(WholeMidpoint(minimum, maximum));
}

std::optional<double> DoubleRangeListReplacement(const QString& rangeList, double value)
{
    // A value just past an end takes that end, never another value (the first entry's midpoint
    // would store 0 for a -3.9 typed beside -3.875~3.875): the nearest value an entry allows.
    const QList<SRangeEntry> entries = ParseRangeList(rangeList);
    std::optional<double> nearest;
    for (const SRangeEntry& entry : entries) {
        double allowed = entry.single.toDouble();
        if (entry.isRange) {
            const double low = entry.low.toDouble();
            const double high = entry.high.toDouble();
            if (value >= low && value <= high)
                return std::nullopt;
            allowed = value < low ? low : high;
        } else if (value == allowed) {
            return std::nullopt;
        }
        if (!nearest || std::abs(allowed - value) < std::abs(*nearest - value))
            nearest = allowed;
    }
    return nearest;
}

std::optional<int> IntRangeListReplacement(const QString& rangeList, const QString& text)
{
    return RangeListReplacement<int>(
        ParseRangeList(rangeList),
        [&text](const SRangeEntry& entry) {
            const int value = text.toInt();
            return entry.isRange ? value >= entry.low.toInt() && value <= entry.high.toInt() : text == entry.single;
        },
        [](const SRangeEntry& entry) {
            return entry.isRange ? IntMidpoint(entry.low.toInt(), entry.high.toInt()) : entry.single.toInt();
        });
}

SSelection Selected(const QJsonObject& model, const QString& iface, const QJsonObject& property, PublisherValue value)
{
    const QJsonObject trait = property.value(QStringLiteral("trait")).toObject();
    const QString subscribe = property.value(QStringLiteral("subscribeValue")).toString();
    const QJsonArray subscribeList = property.value(QStringLiteral("subscribeValueList")).toArray();
    if (subscribe.isEmpty() && subscribeList.isEmpty())
        return {trait.value(QStringLiteral("value")), QString(), QString(), false};
    SSelection selection;
    selection.subscribed = true;
    if (!subscribe.isEmpty()) {
        selection.publishers = subscribe.section(QLatin1Char('.'), -1);
        selection.key = value(model, iface, subscribe);
    } else {
        // The page joins the publishers it has, each once, in the list's order.
        QStringList names;
        QStringList texts;
        for (const QJsonValue& entry : subscribeList) {
            const QString path = entry.toString();
            if (!GetJsonValueByPathConst(model, iface + QLatin1Char('.') + path + QStringLiteral(".trait.dataType")).isString())
                continue;
            names << path.section(QLatin1Char('.'), -1);
            texts << value(model, iface, path);
        }
        selection.publishers = names.join(QStringLiteral(", "));
        selection.key = texts.join(QLatin1Char(','));
    }
    selection.content = PairEntry(trait.value(QStringLiteral("valuePair")).toObject(), selection.key);
    return selection;
}

namespace {

// A ring of publishers' lists would never end: past this depth a publisher counts with its default.
constexpr int kMaxShownDepth = 4;
thread_local int g_shownDepth = 0;

QJsonObject PropertyAt(const QJsonObject& model, const QString& iface, const QString& path)
{
    return GetJsonValueByPathConst(model, iface + QLatin1Char('.') + path).toObject();
}

// What a publisher shows once bound: a list its default where it offers it, else its first entry;
// any other box its default.
QString ShownDefault(const QJsonObject& model, const QString& iface, const QString& path,
                     const std::function<bool(const QString& path)>& hasBox)
{
    const QJsonObject property = PropertyAt(model, iface, path);
    const QString defaultText = Trait(property, "defaultValue");
    if (Trait(property, "dataType") != QLatin1String("list") || g_shownDepth > kMaxShownDepth)
        return defaultText;
    ++g_shownDepth;
    const QJsonArray items = BoundContent(model, iface, property, hasBox).toArray();
    --g_shownDepth;
    if (items.isEmpty() || items.contains(QJsonValue(defaultText)))
        return defaultText;
    return items.first().toString();
}

// The key of a list of publishers: the defaults (or what they show) of those with a box, joined by ",".
QString ListKey(const QJsonObject& model, const QString& iface, const QJsonArray& publishers, bool shown,
                const std::function<bool(const QString& path)>& hasBox)
{
    QString key;
    for (int i = 0; i < publishers.size(); ++i) {
        const QString path = publishers.at(i).toString();
        if (!hasBox(path) || !GetJsonValueByPathConst(model, iface + QLatin1Char('.') + path + QStringLiteral(".trait.dataType")).isString())
            continue;
        key += shown ? ShownDefault(model, iface, path, hasBox) : DefaultValue(model, iface, path);
        if (i != publishers.size() - 1)
            key += QLatin1Char(',');
    }
    return key;
}

}  // namespace

QJsonValue BoundContent(const QJsonObject& model, const QString& iface, const QJsonObject& property,
                        const std::function<bool(const QString& path)>& hasBox)
{
    const QJsonObject trait = property.value(QStringLiteral("trait")).toObject();
    const QJsonObject pairs = trait.value(QStringLiteral("valuePair")).toObject();
    const QJsonValue subscribe = property.value(QStringLiteral("subscribeValue"));
    const QJsonArray subscribeList = property.value(QStringLiteral("subscribeValueList")).toArray();
    if (IsValidJsonValue(subscribe)) {
        const QString path = subscribe.toString();
        if (!GetJsonValueByPathConst(model, iface + QLatin1Char('.') + path).isObject())
            return QJsonValue(QJsonValue::Null);
        const QString key = DefaultValue(model, iface, path);
        const QJsonValue found = PairEntry(pairs, key);
        if (IsValidJsonValue(found))
            return found;
        // A default its publisher cannot show: the publisher's shown value keys the list.
        const QString shownKey = ShownDefault(model, iface, path, hasBox);
        return shownKey != key ? PairEntry(pairs, shownKey) : found;
    }
    if (!subscribeList.isEmpty()) {
        const QString key = ListKey(model, iface, subscribeList, false, hasBox);
        const QJsonValue found = PairEntry(pairs, key);
        if (IsValidJsonValue(found))
            return found;
        const QString shownKey = ListKey(model, iface, subscribeList, true, hasBox);
        return shownKey != key ? PairEntry(pairs, shownKey) : found;
    }
    return trait.value(QStringLiteral("value"));
}

QJsonValue FreshContent(const QJsonObject& model, const QString& iface, const QJsonObject& property)
{
    return BoundContent(model, iface, property, [](const QString&) { return true; });
}

QJsonValue OfferedContent(const QJsonObject& model, const QString& iface, const QJsonObject& property)
{
    const SSelection selection = Selected(model, iface, property, RequestValue);
    return selection.subscribed && selection.content.isUndefined() ? FreshContent(model, iface, property) : selection.content;
}

QJsonValue PairEntry(const QJsonObject& pairs, const QString& key)
{
    return key.contains(QLatin1Char('.')) ? QJsonValue(QJsonValue::Undefined) : pairs.value(key);
}

bool PublishesValueTo(const QJsonObject& model, const QString& iface, const QString& publisher, const QString& subscriber)
{
    const QJsonArray list =
        GetJsonValueByPathConst(model, iface + QLatin1Char('.') + publisher + QStringLiteral(".publishValueList")).toArray();
    return std::any_of(list.begin(), list.end(), [&subscriber](const QJsonValue& entry) { return entry.toString() == subscriber; });
}

QString RequestValue(const QJsonObject& model, const QString& iface, const QString& path)
{
    return GetJsonValueByPathConst(model, iface + QLatin1Char('.') + QString(path).replace(QStringLiteral("memberProperty"), QStringLiteral("memberValue")))
        .toString();
}

QString FreshValue(const QJsonObject& model, const QString& iface, const QString& path)
{
    return FreshText(model, iface, GetJsonValueByPathConst(model, iface + QLatin1Char('.') + path).toObject());
}

QString FreshText(const QJsonObject& model, const QString& iface, const QJsonObject& property)
{
    const QString defaultText = Trait(property, "defaultValue");
    const SValueKind* kind = Find(Trait(property, "dataType"));
    if (kind == nullptr)
        return defaultText;
    const QString dataType = QLatin1String(kind->dataType);
    if (dataType == QLatin1String("boolean"))
        return defaultText == QLatin1String("true") ? QStringLiteral("true") : QStringLiteral("false");
    if (dataType == QLatin1String("label") || dataType == QLatin1String("unsignedRange"))
        return defaultText;
    const QJsonValue content = FreshContent(model, iface, property);
    if (kind->hasEntries) {
        return OfferedText(Texts(content), defaultText);
    }
    return HeldNumber(*kind, defaultText, content.toObject(), OwnBoxDecimals(property));
}

QString ChosenText(const QJsonObject& model, const QString& iface, const QJsonObject& property)
{
    const SValueKind* kind = Find(Trait(property, "dataType"));
    const QJsonValue content = Selected(model, iface, property, RequestValue).content;
    if (kind == nullptr || content.isUndefined())
        return FreshText(model, iface, property);
    const QString dataType = QLatin1String(kind->dataType);
    if (dataType == QLatin1String("boolean"))
        return content.toString() == QLatin1String("true") ? QStringLiteral("true") : QStringLiteral("false");
    if (dataType == QLatin1String("label"))
        return content.toString();
    if (kind->hasEntries) {
        const QStringList entries = Texts(content);
        return entries.isEmpty() ? QString() : entries.first();
    }
    const QJsonObject limits = content.toObject();
    if (!kind->isNumber || !HasMinMax(limits))
        return FreshText(model, iface, property);
    return ChosenNumber(*kind, limits, OwnBoxDecimals(property));
}

QJsonArray FreshRow(const QJsonObject& trait, const QJsonValue& limitsValue, int columns)
{
    const SValueKind* kind = TableKind(trait.value(QStringLiteral("dataType")).toString());
    const QJsonArray defaults = trait.value(QStringLiteral("defaultValue")).toArray();
    // A cell beyond the defaults takes the last of them.
    const auto defaultAt = [](const QJsonArray& shown, int c) {
        return shown.isEmpty() ? QString() : shown.at(c < shown.size() ? c : shown.size() - 1).toString();
    };
    if (columns < 1)
        columns = std::max(1, int(defaults.size()));
    QJsonArray cells;
    if (kind == nullptr || (!kind->hasEntries && !kind->isNumber) || QLatin1String(kind->dataType) == QLatin1String("unsignedRange")) {
        for (int c = 0; c < columns; ++c)
            cells.append(defaultAt(defaults, c));
        return cells;
    }
    if (kind->hasEntries) {
        // A list cell offers the trait's own entries.
        const QStringList choices = Texts(trait.value(QStringLiteral("value")));
        for (int c = 0; c < columns; ++c) {
            const QString cell = defaultAt(defaults, c);
            cells.append(choices.contains(cell) || choices.isEmpty() ? cell : choices.first());
        }
        return cells;
    }
    const QJsonObject limits = limitsValue.toObject();
    // A range list with a value gives every cell that value.
    QJsonArray shown = defaults;
    if (limits.value(QStringLiteral("rangeCheck")).isString() && limits.contains(QStringLiteral("value")))
        shown = QJsonArray{limits.value(QStringLiteral("value"))};
    const QJsonValue decimals = limits.value(QStringLiteral("decimals"));
    for (int c = 0; c < columns; ++c)
        cells.append(HeldNumber(*kind, defaultAt(shown, c), limits, decimals.isDouble() ? decimals.toInt() : kCellDecimals));
    return cells;
}

QString TextFault(const SValueKind& kind, const QString& text, const QJsonValue& content, bool checkLimits,
                  const QString& freshText)
{
    const QString dataType = QLatin1String(kind.dataType);
    if (dataType == QLatin1String("boolean")) {
        if (text != QLatin1String("true") && text != QLatin1String("false"))
            return QStringLiteral("is neither \"true\" nor \"false\"");
        return QString();
    }
    if (dataType == QLatin1String("label")) {
        // A person cannot type into a label: the page sends the text its publishers chose, and a
        // label that shows a number sends a number.
        if (!checkLimits)
            return QString();
        if (content.isString() && text != content.toString())
            return QStringLiteral("is not the text its label shows (\"%1\")").arg(content.toString());
        if (!content.isString() && IsDecimal(freshText) && !IsDecimal(text))
            return QStringLiteral("is not a number, as its label shows one (\"%1\")").arg(freshText);
        return QString();
    }
    if (kind.hasEntries) {
        const QStringList entries = Texts(content);
        if (!entries.isEmpty() && !entries.contains(text))
            return QStringLiteral("is none of the entries it offers (%1)").arg(entries.join(QStringLiteral(", ")));
        return QString();
    }
    if (dataType == QLatin1String("unsignedRange")) {
        // An unsigned cell is sent in the base it shows, 10 or 16.
        QString digits = text.trimmed();
        if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            digits = digits.mid(2);
        bool ok = false;
        const qulonglong number = digits.toULongLong(&ok, 16);
        if (!ok || number > qulonglong(UINT32_MAX))
            return QStringLiteral("is not an unsigned number of at most 32 bits");
        // The cell takes only texts within its ends, held to its record's field as its binder
        // holds them, read in the base it shows.
        const QJsonObject ends = HeldLimits(content.toObject(), 0);
        const bool isHex = ends.value(QStringLiteral("displayBase")).toInt() == 16 ||
                           text.trimmed().startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
        const qulonglong shown = isHex ? number : digits.toULongLong(&ok, 10);
        bool isMin = false;
        bool isMax = false;
        const qulonglong minimum = ends.value(QStringLiteral("min")).toString().toULongLong(&isMin);
        const qulonglong maximum = ends.value(QStringLiteral("max")).toString().toULongLong(&isMax);
        if (checkLimits && ok && isMin && isMax && (shown < minimum || shown > maximum))
            return QStringLiteral("is outside its limits %1 to %2")
                .arg(isHex ? QStringLiteral("0x") + QString::number(minimum, 16).toUpper() : QString::number(minimum),
                     isHex ? QStringLiteral("0x") + QString::number(maximum, 16).toUpper() : QString::number(maximum));
        return QString();
    }
    if (!kind.isNumber)
        return QString();
    if (kind.isDecimal ? !IsDecimal(text) : !IsWholeNumber(text))
        return kind.isDecimal ? QStringLiteral("is not a finite decimal number")
                              : QStringLiteral("is not a whole number of at most 32 bits");
    // What no record field holds is refused whatever the page's limits.
    if (kind.isDecimal && std::fabs(text.trimmed().toDouble()) >= 2147483648.0)
        return QStringLiteral("is beyond every field it is sent in");
    if (!checkLimits)
        return QString();
    // The spin box would show a value beyond its limits as its nearest limit, and replace one its
    // range list does not allow: the handset would get another value than the request names.
    // A decimal box's limits come as it shows them (ShownLimits); a whole-number box's are held to
    // its field here, as its binder holds them.
    const QJsonObject limits = kind.isDecimal ? content.toObject() : HeldLimits(content.toObject(), 0);
    const QString trimmed = text.trimmed();
    const double number = kind.isDecimal ? trimmed.toDouble() : double(trimmed.toLongLong());
    if (HasMinMax(limits)) {
        const double minimum = limits.value(QStringLiteral("min")).toDouble();
        const double maximum = limits.value(QStringLiteral("max")).toDouble();
        if (number < minimum || number > maximum)
            return QStringLiteral("is outside its limits %1 to %2").arg(LimitText(minimum), LimitText(maximum));
    }
    const QJsonValue rangeList = limits.value(QStringLiteral("rangeCheck"));
    if (rangeList.isString()) {
        std::optional<double> replacement;
        if (kind.isDecimal)
            replacement = DoubleRangeListReplacement(rangeList.toString(), number);
        else if (const std::optional<int> whole = IntRangeListReplacement(rangeList.toString(), QString::number(qlonglong(number))))
            replacement = *whole;
        if (replacement)
            return QStringLiteral("is outside its range list \"%1\" (the page would send %2)")
                .arg(rangeList.toString(), LimitText(*replacement));
    }
    return QString();
}

int BoxDecimals(const QJsonObject& property)
{
    return OwnBoxDecimals(property);
}

int CellDecimals(const QJsonObject& limits)
{
    const QJsonValue decimals = limits.value(QStringLiteral("decimals"));
    return decimals.isDouble() ? decimals.toInt() : kCellDecimals;
}

}  // namespace value_kinds
