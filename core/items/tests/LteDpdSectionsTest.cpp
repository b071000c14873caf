// The DPD sections of interface versions 2 and 3: the file forms of the keys, their defaults,
// the values that wrap, and records that come back whole from their sections.
#include <cstring>
#include <memory>
#include <string>

#include <QByteArray>

#include "common/TIniFile.h"
#include "items/lte/LteDpdSections.h"
#include "testsupport/CConnectedTest.h"

namespace {

const char kDpdSection[] = "LTE BAND3 DPD";

class LteDpdSectionsTest : public CConnectedTest {
protected:
    // The V2 record a section gives (band 3, route 12, variant 0 preset).
    std::unique_ptr<QUIL_LteDpdRecordV2> Read(const QByteArray& body)
    {
        auto file = OpenIni(QString::fromUtf8("dpd-in.ini"), QByteArray("[LTE BAND3 DPD]\n") + body);
        auto record = std::make_unique<QUIL_LteDpdRecordV2>();
        std::memset(record.get(), 0x5A, sizeof(*record));  // nothing of this may stay
        record->head.band = 3;
        record->head.route = 12;
        record->head.variant = 0;
        lte_dpd_sections::ReadSection(file.get(), kDpdSection, record.get());
        return record;
    }
    std::string Written(const QUIL_LteDpdRecordV2& record, const char* key)
    {
        auto file = OpenIni(QString::fromUtf8("dpd-out.ini"), QByteArray(""));
        lte_dpd_sections::WriteSection(file.get(), kDpdSection, record);
        return file->ReadString(kDpdSection, key, "<absent>");
    }
};

TEST_F(LteDpdSectionsTest, KeysInAndOut)
{
    struct SCase {
        const char* what;
        const char* key;
        const char* in;
        const char* out;
    };
    const SCase cases[] = {
        {"temperature index 0 wraps to 255 and is written as 256", "Temperature Index", "0", "256"},
        {"temperature index", "Temperature Index", "3", "3"},
        {"DC-DC between two levels", "Pa control dc2dc level", "1.25V,6V,abc,0.9V,5.2V,0.1V,2V,1.0V",
         "1.3V,5.2V,0.1V,0.9V,5.2V,0.1V,2.0V,1.0V"},
        {"PA modes", "Pa control pa mode", "H,M,L,X,h,L,M,H", "H,M,L,M,M,L,M,H"},
        {"PRF in tenths", "Pa control prf", "-12.3,0.1,3276.7,1,2,3,4,5", "-12.3,0.1,3276.7,1.0,2.0,3.0,4.0,5.0"},
        {"PA gain as unsigned words", "Pa control pa gain", "-1,1.5", "2047.00000,1.50000,0.00000,0.00000,0.00000,"
                                                                     "0.00000,0.00000,0.00000"},
        {"hysteresis truncated toward zero", "Hysteresis start", "-1.5,0.04", "-1.50000,0.03125"},
        {"TR values written unsigned read back signed", "Tr Val subband 0", "65535,-2,7", "-1,-2,7,0,0,0"},
        {"short list: zeros", "Pa control vbias dac", "5", "5,0,0,0,0,0,0,0"},
        {"absent: default", "Pa control vm0", nullptr, "0,0,0,0,0,0,0,0"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray body = c.in ? QByteArray(c.key) + " = " + c.in + "\n" : QByteArray();
        const auto record = Read(body);
        EXPECT_EQ(Written(*record, c.key), c.out);
    }
    // Absent PA control keys: 0.9V levels and high-power modes.
    const auto empty = Read("");
    EXPECT_EQ(Written(*empty, "Pa control dc2dc level"), "0.9V,0.9V,0.9V,0.9V,0.9V,0.9V,0.9V,0.9V");
    EXPECT_EQ(Written(*empty, "Pa control pa mode"), "H,H,H,H,H,H,H,H");
    EXPECT_EQ(Written(*empty, "Temperature Index"), "256");
}

TEST_F(LteDpdSectionsTest, TheRouteEntryDecidesTheRoute)
{
    const auto record = Read("Route = 99\n");
    EXPECT_EQ(record->head.route, 12);
    EXPECT_EQ(record->head.band, 3);
    EXPECT_EQ(Written(*record, "Route"), "12");
}

TEST_F(LteDpdSectionsTest, RecordsComeBackWholeFromTheirSections)
{
    auto fill = [](auto& record) {
        std::uint8_t* bytes = reinterpret_cast<std::uint8_t*>(&record);
        for (std::size_t i = 0; i < sizeof(record); ++i)
            bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
        for (int i = 0; i < QUIL_LTE_DPD_PA_SECTIONS; ++i) {
            record.head.dcdcLevel[i] = static_cast<std::uint8_t>(1 + (i * 13) % 52);
            record.head.paMode[i] = static_cast<std::uint8_t>(i % 3);
        }
    };
    auto v2 = std::make_unique<QUIL_LteDpdRecordV2>();
    fill(*v2);
    auto v3 = std::make_unique<QUIL_LteDpdRecordV3>();
    fill(*v3);
    auto file = OpenIni(QString::fromUtf8("dpd.ini"), QByteArray(""));
    lte_dpd_sections::WriteSection(file.get(), "LTE BAND3 DPD", *v2);
    lte_dpd_sections::WriteSection(file.get(), "LTE BAND3 CCA DPD", *v3);
    ASSERT_TRUE(file->SaveFile());
    auto loaded = OpenIni(QString::fromUtf8("dpd.ini"));
    auto v2back = std::make_unique<QUIL_LteDpdRecordV2>();
    v2back->head.band = v2->head.band;
    v2back->head.route = v2->head.route;
    v2back->head.variant = v2->head.variant;
    lte_dpd_sections::ReadSection(loaded.get(), "LTE BAND3 DPD", v2back.get());
    EXPECT_EQ(std::memcmp(v2back.get(), v2.get(), sizeof(*v2)), 0);
    auto v3back = std::make_unique<QUIL_LteDpdRecordV3>();
    v3back->head.band = v3->head.band;
    v3back->head.route = v3->head.route;
    v3back->head.variant = v3->head.variant;
    lte_dpd_sections::ReadSection(loaded.get(), "LTE BAND3 CCA DPD", v3back.get());
    EXPECT_EQ(std::memcmp(v3back.get(), v3.get(), sizeof(*v3)), 0);
}

}  // namespace

namespace {

const char kV5Section[] = "LTE BAND41 DPD";
const QByteArray kFullPaControl = "Pa control prf = 1,2,3,4,0,0,0,0\n"
                                  "Pa control pa gain = 1,2,3,4,0,0,0,0\n"
                                  "Pa control dc2dc level = 1.0V,1.1V,1.2V,1.3V,0.1V,0.1V,0.1V,0.1V\n";

class LteDpdV5SectionsTest : public CConnectedTest {};

TEST_F(LteDpdV5SectionsTest, PaControlListsAreChecked)
{
    struct SCase {
        const char* what;
        QByteArray body;
        bool shortTables;
        bool extendedBand;
        int code;
        const char* message;
    };
    const SCase cases[] = {
        {"all 8 values", kFullPaControl, true, false, 0, ""},
        {"PRF with 7 values",
         "Pa control prf = 1,2,3,4,0,0,0\nPa control pa gain = 0,0,0,0,0,0,0,0\n"
         "Pa control dc2dc level = 0.1V,0.1V,0.1V,0.1V,0.1V,0.1V,0.1V,0.1V\n",
         false, false, 1, "Number of Pa control prf is not equal to 8 @ [LTE BAND41 DPD]"},
        {"PA gain absent", "Pa control prf = 0,0,0,0,0,0,0,0\n", false, false, 1,
         "Number of Pa control pa gain is not equal to 8 @ [LTE BAND41 DPD]"},
        {"DC-DC with 9 values: the first 8",
         "Pa control prf = 0,0,0,0,0,0,0,0\nPa control pa gain = 0,0,0,0,0,0,0,0\n"
         "Pa control dc2dc level = 0.1V,0.1V,0.1V,0.1V,0.1V,0.1V,0.1V,0.1V,3V\n",
         true, false, 0, ""},
        {"fifth PRF on a plain band", "Pa control prf = 1,2,3,4,5,0,0,0\n" + kFullPaControl.mid(kFullPaControl.indexOf("Pa control pa gain")),
         true, false, 1, "Please check the value of Pa control prf @ [LTE BAND41 DPD]"},
        {"fifth PRF on an extended band", "Pa control prf = 1,2,3,4,5,0,0,0\n" + kFullPaControl.mid(kFullPaControl.indexOf("Pa control pa gain")),
         true, true, 0, ""},
        {"fifth PRF, long tables", "Pa control prf = 1,2,3,4,5,6,7,8\n" + kFullPaControl.mid(kFullPaControl.indexOf("Pa control pa gain")),
         false, false, 0, ""},
        {"seventh PA gain on an extended band",
         "Pa control prf = 0,0,0,0,0,0,0,0\nPa control pa gain = 0,0,0,0,0,0,1,0\n"
         "Pa control dc2dc level = 0.1V,0.1V,0.1V,0.1V,0.1V,0.1V,0.1V,0.1V\n",
         true, true, 1, "Please check the value of Pa control pa gain @ [LTE BAND41 DPD]"},
        {"fifth DC-DC level above the lowest",
         "Pa control prf = 0,0,0,0,0,0,0,0\nPa control pa gain = 0,0,0,0,0,0,0,0\n"
         "Pa control dc2dc level = 0.1V,0.1V,0.1V,0.1V,0.2V,0.1V,0.1V,0.1V\n",
         true, false, 1, "Please check the value of Pa control dc2dc level @ [LTE BAND41 DPD]"},
        {"fifth DC-DC level below the table or without V",
         "Pa control prf = 0,0,0,0,0,0,0,0\nPa control pa gain = 0,0,0,0,0,0,0,0\n"
         "Pa control dc2dc level = 0.1V,0.1V,0.1V,0.1V,0.05V,x,0V,0.1V\n",
         true, false, 0, ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto file = OpenIni(QString::fromUtf8("v5.ini"), QByteArray("[LTE BAND41 DPD]\n") + c.body);
        auto record = std::make_unique<QUIL_LteDpdRecordV5>();
        QString message;
        EXPECT_EQ(lte_dpd_sections::ReadSection(file.get(), kV5Section, c.shortTables, c.extendedBand, record.get(),
                                                &message),
                  c.code);
        EXPECT_EQ(message, QString::fromLatin1(c.message));
    }
}

TEST_F(LteDpdV5SectionsTest, RecordsComeBackWholeAndLutValuesWrap)
{
    auto record = std::make_unique<QUIL_LteDpdRecordV5>();
    std::uint8_t* bytes = reinterpret_cast<std::uint8_t*>(record.get());
    for (std::size_t i = 0; i < sizeof(*record); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 11 + 5);
    record->padding319 = 0;
    for (int i = 0; i < QUIL_LTE_DPD_PA_SECTIONS; ++i)
        record->dcdcLevel[i] = static_cast<std::uint8_t>(1 + (i * 7) % 52);
    for (auto& subband : record->lutGain)
        for (auto& num : subband)
            for (QUIL_LteDpdLutTriple& triple : num)
                std::memset(triple.filler2, 0, sizeof(triple.filler2));
    record->lutGain[0][0][0].second = -5;
    record->lutGain[14][7][2].third = INT32_MIN;
    auto file = OpenIni(QString::fromUtf8("v5.ini"), QByteArray(""));
    lte_dpd_sections::WriteSection(file.get(), kV5Section, *record);
    const std::string lut = file->ReadString(kV5Section, "Subband0 DPD LUT Gain Num0", "");
    EXPECT_EQ(lut.rfind(std::to_string(record->lutGain[0][0][0].first) + ",4294967291,", 0), 0u) << lut;
    auto back = std::make_unique<QUIL_LteDpdRecordV5>();
    back->band = record->band;
    back->route = record->route;
    back->variant = record->variant;
    QString message;
    ASSERT_EQ(lte_dpd_sections::ReadSection(file.get(), kV5Section, false, false, back.get(), &message), 0)
        << message.toStdString();
    EXPECT_EQ(std::memcmp(back.get(), record.get(), sizeof(*record)), 0);
}

}  // namespace
