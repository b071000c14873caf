// The record-field engine's single fields and member paths, as the builders that move one field
// at a time use them: a field is read and written only where it lies wholly inside its record.
#include "framework/model/CalDataFields.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct SSixBytes {
    std::uint8_t bytes[6];
};

SSixBytes Filled()
{
    SSixBytes record;
    const std::uint8_t bytes[6] = {0x11, 0x22, 0x33, 0x44, 0xfe, 0xff};
    std::memcpy(record.bytes, bytes, sizeof bytes);
    return record;
}

}  // namespace

TEST(CalDataFieldsTest, ASingleFieldIsLittleEndianAndOnlyInsideItsRecord)
{
    const SSixBytes record = Filled();
    // The last field of each width that fits, and the one a byte past it.
    EXPECT_EQ(cal_data_fields::RecordField<std::uint16_t>(record, 4), 0xfffe);
    EXPECT_EQ(cal_data_fields::RecordField<std::int16_t>(record, 4), -2);
    EXPECT_EQ(cal_data_fields::RecordField<std::uint16_t>(record, 5), 0);
    EXPECT_EQ(cal_data_fields::RecordField<std::uint32_t>(record, 2), 0xfffe4433u);
    EXPECT_EQ(cal_data_fields::RecordField<std::int32_t>(record, 3), 0);
    EXPECT_EQ(cal_data_fields::RecordField<std::int8_t>(record, 5), -1);
    EXPECT_EQ(cal_data_fields::RecordField<std::uint8_t>(record, 6), 0);

    SSixBytes written = Filled();
    cal_data_fields::SetRecordField<std::uint16_t>(written, 4, 0x1234);
    EXPECT_EQ(written.bytes[4], 0x34);
    EXPECT_EQ(written.bytes[5], 0x12);
    // Only the field's low bytes are stored, and a field past the end stores nothing.
    cal_data_fields::SetRecordField<std::uint8_t>(written, 0, 0x1ab);
    EXPECT_EQ(written.bytes[0], 0xab);
    const SSixBytes before = written;
    cal_data_fields::SetRecordField<std::uint16_t>(written, 5, 0x7777);
    cal_data_fields::SetRecordField<std::uint32_t>(written, 3, 0x7777);
    EXPECT_EQ(std::memcmp(written.bytes, before.bytes, sizeof before.bytes), 0);
}

TEST(CalDataFieldsTest, MemberPathsNameTheGroupsPartAndMember)
{
    const QString group = cal_data_fields::DataGroup(12);
    EXPECT_EQ(group, QStringLiteral("calDataIf.data.group12"));
    EXPECT_EQ(cal_data_fields::ValuePath(group, QStringLiteral("paGain3")),
              QStringLiteral("calDataIf.data.group12.memberValue.paGain3"));
    EXPECT_EQ(cal_data_fields::DefaultValuePath(group, QStringLiteral("paGain3")),
              QStringLiteral("calDataIf.data.group12.memberProperty.paGain3.trait.defaultValue"));
    const SCalField numbered{0, 1, false, 8, "calDataIf.data.group2", "pRf", ECalRead::Integer, ECalShow::Decimal};
    EXPECT_EQ(cal_data_fields::MemberPath(numbered, 7, "memberValue"),
              QStringLiteral("calDataIf.data.group2.memberValue.pRf7"));
}

// A tenths field takes a text within a millionth of a tenth of a whole number of tenths as that
// number, whether the page showed it or a user typed it; any other text is truncated towards zero
// from its single-precision value, as the records were always written.
TEST(CalDataFieldsTest, ATenthsTextNearAWholeTenthIsThatTenthAndOthersAreTruncated)
{
    struct SCase {
        const char* text;
        std::int64_t field;
    };
    const SCase cases[] = {
        {"-20.8", -208},       {"2924.9", 29249},   {"20.79999999", 208}, {"-20.79999999", -208},
        {"20.80000001", 208},  {"20.7999", 207},    {"20.75", 207},       {"-20.75", -207},
        {"0.1", 1},            {"0", 0},            {"3276.7", 32767},    {"9999", 32767},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(cal_data_fields::ReadText({}, {}, QString::fromLatin1(c.text), ECalRead::Tenths, 2, true), c.field)
            << c.text;
    }
    // What the page shows of a field reads back as the same field.
    for (const std::int64_t field : {-32768, -2924, -208, -1, 0, 1, 7, 208, 2071, 29249, 32767}) {
        const QString shown = cal_data_fields::ShowText(ECalShow::Tenths, field);
        EXPECT_EQ(cal_data_fields::ReadText({}, {}, shown, ECalRead::Tenths, 2, true), field) << shown.toStdString();
    }
}
