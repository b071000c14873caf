#pragma once
// The field tables of the calibration-data pages (DPD, MIPI PA): each row names a record field
// by offset and width, the page member it belongs to, how the page's text becomes the field
// (merge) and how the field becomes the text the page shows (response). One table serves both
// directions, so a field can never be read from one place and written to another. Record fields
// are little-endian whatever the host's byte order. The paths of a page's members and the single
// fields of a record are here too, for the builders that move a field at a time.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include <QJsonObject>
#include <QString>

enum class ECalRead : std::uint8_t {
    Integer,            // base-10 integer text, wrapped to the field's width
    IntegerMinus1,      // the same, less 1 (a 1-based index stored 0-based)
    SingleTimes32,      // parsed and multiplied by 32 in single precision, truncated
    Tenths,             // a text within a millionth of a tenth of a whole number of tenths is
                        // that number exactly ("-20.8" as the page shows what it read, "20.79999999"
                        // as a user may type 20.8: 208); other texts parsed in single precision,
                        // multiplied by 10 in double, truncated ("20.75": 207)
    SingleTimes32Wide,  // parsed in single precision, multiplied by 32 in double, truncated
    DoubleTimes10,      // parsed and multiplied by 10 in double precision, truncated
    DoubleTimes32,
    Position,           // position in the member's list
    PositionPlus1,      // position plus 1 (the DC-DC level "0.1V" is 1)
};
// A list member's text that its list does not offer (a value the page could not show, handed
// back as it came) leaves the record's field as it was: there is no position to store.

enum class ECalShow : std::uint8_t {
    Decimal,      // the value in base 10
    DecimalPlus1, // the 0-based value shown 1-based
    Q5Fixed,      // signed value / 32, five decimals
    UQ5Fixed,     // unsigned value / 32, five decimals
    Tenths,       // value / 10, up to six significant digits
    PaMode,       // 0 "High", 1 "Middle", 2 "Low", else "High"
    Volts,        // value / 10 with one decimal and "V"
};

struct SCalField {
    std::uint16_t offset;
    std::uint8_t width;    // 1 or 2 bytes
    bool isSigned;
    std::uint8_t count;    // 1, or 8 numbered members (prefix + 0..7) at consecutive fields
    const char* group;     // "calDataIf.data.group2"
    const char* member;    // the member, or the prefix of the numbered members
    ECalRead read;
    ECalShow show;
};

// A table of 8 temperature rows by 15 frequency points (signed 16-bit, 1/32 dB) of which the
// page shows one row as the array of a table member.
struct SCalTempRow {
    std::uint16_t offset;
    const char* group;
    const char* member;
    ECalRead read;
};

constexpr int kCalTempRows = 8;
constexpr int kCalFreqPoints = 15;
constexpr std::size_t kCalTempTableBytes = std::size_t(kCalTempRows) * kCalFreqPoints * 2;

template <std::size_t N>
constexpr bool CalFieldsFit(const SCalField (&fields)[N], std::size_t recordSize)
{
    for (std::size_t i = 0; i < N; ++i) {
        const SCalField& f = fields[i];
        if ((f.width != 1 && f.width != 2) || (f.count != 1 && f.count != 8) ||
            f.offset + std::size_t(f.width) * f.count > recordSize)
            return false;
    }
    return true;
}

template <std::size_t N>
constexpr bool CalTempRowsFit(const SCalTempRow (&rows)[N], std::size_t recordSize)
{
    for (std::size_t i = 0; i < N; ++i)
        if (rows[i].offset + kCalTempTableBytes > recordSize)
            return false;
    return true;
}

namespace cal_data_fields {

// "calDataIf.data.group<g>": data group g of a calibration-data page.
QString DataGroup(int g);
// "<group>.<part>.<member>", part "memberValue" or "memberProperty".
QString GroupMemberPath(const QString& group, const char* part, const QString& member);
// What the page sends of a member: "<group>.memberValue.<member>".
QString ValuePath(const QString& group, const QString& member);
// What the page shows of a member: "<group>.memberProperty.<member>.trait.defaultValue".
QString DefaultValuePath(const QString& group, const QString& member);

// The member path of field f's i-th member below part ("memberValue" or "memberProperty").
QString MemberPath(const SCalField& f, int index, const char* part);

// Merge: the page's values into the record, row by row of the table.
void Merge(const QJsonObject& page, std::uint8_t* record, std::size_t recordSize, const SCalField* fields,
           std::size_t count);
// Row t of each temperature table from the page's arrays (missing points give 0). A row outside
// the tables writes nothing.
void MergeTempRow(const QJsonObject& page, std::uint8_t* record, std::size_t recordSize, const SCalTempRow& row,
                  int t);

// Response: the record's fields as texts into the members' trait.defaultValue; false at the
// first member the model lacks.
bool Show(QJsonObject& model, const std::uint8_t* record, std::size_t recordSize, const SCalField* fields,
          std::size_t count);
// Columns 0..columns-1 of row t as Q5 fixed texts; t must lie within the tables.
QJsonArray TempRowTexts(const std::uint8_t* record, std::size_t recordSize, const SCalTempRow& row, int t,
                        int columns);
bool ShowArray(QJsonObject& model, const char* group, const char* member, const QJsonArray& texts);

QString ShowText(ECalShow show, std::int64_t value);
std::int64_t LoadLe(const std::uint8_t* record, std::size_t recordSize, std::size_t offset, int width, bool isSigned);
void StoreLe(std::uint8_t* record, std::size_t recordSize, std::size_t offset, int width, std::int64_t value);
// The field value of a text as read says, saturated to the field's range where a decimal is
// scaled (an integer wraps to the width).
std::int64_t ReadText(const QJsonObject& page, const QString& path, const QString& text, ECalRead read, int width,
                      bool isSigned);

// Field T (an integer of 1 to 4 bytes) of a record at its byte offset; 0 when the field is not
// wholly inside the record.
template <typename T, typename Record>
T RecordField(const Record& record, std::size_t offset)
{
    static_assert(std::is_integral<T>::value && sizeof(T) <= 4, "a record field is an integer of 1 to 4 bytes");
    return static_cast<T>(LoadLe(reinterpret_cast<const std::uint8_t*>(&record), sizeof record, offset, int(sizeof(T)),
                                 std::is_signed<T>::value));
}

// Stores the low bytes of value in the field of T's width at offset; nothing when the field is
// not wholly inside the record.
template <typename T, typename Record>
void SetRecordField(Record& record, std::size_t offset, std::int64_t value)
{
    static_assert(std::is_integral<T>::value && sizeof(T) <= 4, "a record field is an integer of 1 to 4 bytes");
    StoreLe(reinterpret_cast<std::uint8_t*>(&record), sizeof record, offset, int(sizeof(T)), value);
}

}  // namespace cal_data_fields

template <typename Record, std::size_t N>
void MergeCalFields(const QJsonObject& page, Record& record, const SCalField (&fields)[N])
{
    cal_data_fields::Merge(page, reinterpret_cast<std::uint8_t*>(&record), sizeof(Record), fields, N);
}

template <typename Record, std::size_t N>
bool ShowCalFields(QJsonObject& model, const Record& record, const SCalField (&fields)[N])
{
    return cal_data_fields::Show(model, reinterpret_cast<const std::uint8_t*>(&record), sizeof(Record), fields, N);
}
