// The MIPI page's data: one band's record between the page and the item, both ways (table
// selector, hexadecimal and decimal control words, the band by its text), and the item's five
// NVRAM records between the simulated target and the core.
#include <cstring>
#include <functional>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "Controller/CC2kBenchCore.h"
#include "Controller/CC2kCoreCmdBuilder.h"
#include "Controller/CC2kDataModelResponseBuilder.h"
#include "framework/model/JsonModelPath.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/CLogCapture.h"
#include "testsupport/QuilWaitFor.h"

namespace {

// Builds the simulated target's profile: one handset with C2K only and, for each section LID of
// the MIPI item, an NVRAM block of five records. Bands names just two band classes, yet the tests
// expect all five records of a LID to be read and written.
std::string C2kMipiTarget()
{
    std::string text = "[Target]\nModems = 1\n[Modem0]\nServiceType = 3\nRats = C2K\n[Capability.C2K]\nStructVersion = 1\n"
                       "Bands = 0, 1\n";
    // Size = 820 fits five tables of 164 bytes: a 16-bit frequency and USID, then 8 rows of 5
    // address and data pairs (4 + 8 * 5 * 4). The four Default bytes cover only the frequency and
    // USID of a record's first table, which the tests on records never written rely on.
    for (const char* lid : CC2kMipi::kSectionLids)
        text += std::string("[NvramLid ") + lid + "]\nSection = C2K\nSize = 820\nRecords = 5\nDefault = 34 12 07 00\n";
    return text;
}

// A MIPI page: the band list BAND_A to BAND_E, the selection, and groups 1 to 8 with the
// control words given by word(group, k, row, addr) and frequency and USID by group.
std::string C2kMipiPage(const char* band, const char* table, const char* mode,
                        const std::function<QString(int group, int k, int row, bool addr)>& word)
{
    QJsonObject data;
    for (int g = 1; g <= 8; ++g) {
        QJsonObject values;
        QJsonObject properties;
        // Groups 1, 2, 5 and 6 carry control words, groups 3, 4, 7 and 8 frequency and USID;
        // section s takes the s-th of each list, so section 2 is groups 5 and 7.
        const bool cwGroup = (g <= 2) || (g == 5 || g == 6);
        if (cwGroup) {
            for (int k = 1; k <= 5; ++k) {
                for (bool addr : {true, false}) {
                    const QString member = QString::fromUtf8("cw%1%2").arg(k).arg(addr ? QString::fromUtf8("Addr") : QString::fromUtf8("Data"));
                    QJsonArray list;
                    for (int j = 0; j < 8; ++j)
                        list.append(word(g, k, j, addr));
                    values.insert(member, list);
                    // The shown value starts empty and apart from memberValue, so a value read
                    // back through C2kShown was put there by the response builder and is no echo
                    // of what the page sent.
                    properties.insert(member, QJsonObject{{"trait", QJsonObject{{"defaultValue", QJsonArray()}}}});
                }
            }
        } else {
            for (const char* member : {"freq", "usid"}) {
                // Group 3 sends frequency "301" and USID "302", so a value stored in the wrong
                // section or member shows up as a wrong number.
                values.insert(QLatin1String(member), QString::number(g * 100 + (member[0] == 'f' ? 1 : 2)));
                properties.insert(QLatin1String(member), QJsonObject{{"trait", QJsonObject{{"defaultValue", QString()}}}});
            }
        }
        data.insert(QString::fromUtf8("group%1").arg(g),
                    QJsonObject{{"groupType", 1}, {"memberValue", values}, {"memberProperty", properties}});
    }
    // The position of a text in this list is its record number: BAND_C is band 2. BAND_F is left
    // out, for the refusal test.
    const QJsonObject bandProperty{
        {"trait", QJsonObject{{"dataType", "list"}, {"value", QJsonArray({"BAND_A", "BAND_B", "BAND_C", "BAND_D", "BAND_E"})}}}};
    const QJsonObject config{
        {"group1", QJsonObject{{"groupType", 1}, {"memberValue", QJsonObject{{"band", band}}},
                               {"memberProperty", QJsonObject{{"band", bandProperty}}}}},
        {"group2", QJsonObject{{"groupType", 1}, {"memberValue", QJsonObject{{"tableIdx", table}, {"displayMode", mode}}}}}};
    return ToCompactModelText(QJsonObject{{"calDataIf", QJsonObject{{"config", config}, {"data", data}}}});
}

// Reads what the page would display, the member's trait.defaultValue: an array of eight texts for
// a control word, a single text for frequency or USID.
QJsonValue C2kShown(const std::string& model, int group, const QString& member)
{
    return GetJsonValueByPathConst(QJsonDocument::fromJson(QByteArray::fromStdString(model)).object(),
                                   QString::fromUtf8("calDataIf.data.group%1.memberProperty.%2.trait.defaultValue")
                                       .arg(group)
                                       .arg(member));
}

// Gives each cell its own decimal number: group 5, word 2, row 4, data is 5000 + 200 + 40 + 2 =
// 5242. With words up to 5 and rows up to 7 the digits never run into each other, and the largest,
// 6572, fits 16 bits. Use it with DEC pages, as HEX would read the same digits as another number.
QString C2kWord(int group, int k, int row, bool addr)
{
    return QString::number(group * 1000 + k * 100 + row * 10 + (addr ? 1 : 2));
}

const auto kEmpty = [](int, int, int, bool) { return QString(); };

class C2kMipiTest : public CConnectedTest {
protected:
    static CC2kBenchCore* Core() { return CC2kBenchCore::GetInstance(); }
    void SetUp() override
    {
        // The caches are emptied before connecting, so that the capabilities come from this target
        // and not from one an earlier test connected.
        CConnectedTest::SetUp();
        ResetCapabilityCaches();
        ConnectWith(C2kMipiTarget());
    }
};

}  // namespace

TEST(C2kMipiBuildersTest, TheTableSelectorPicksOneTableOfEachSection)
{
    C2kTestResultMIPIData data{};
    for (int s = 0; s < C2K_MIPI_SECTIONS; ++s)
        for (int n = 0; n < C2K_MIPI_TABLES; ++n) {
            // Frequency tells both section and table (section 2, table 2 is 202), while the USID
            // tells the section alone.
            data.section[s][n].freq = static_cast<std::uint16_t>(100 * s + n);
            data.section[s][n].usid = static_cast<std::uint16_t>(s + 1);
            // Only table 2 holds 65535, the top of the 16-bit range; it must be shown unsigned,
            // and in the last row.
            data.section[s][n].row[7].cw5Data = static_cast<std::uint16_t>(n == 2 ? 65535 : n);
        }
    const QJsonObject page = QJsonDocument::fromJson(QByteArray::fromStdString(C2kMipiPage("BAND_A", "2", "DEC", kEmpty))).object();
    const std::string shown = CC2kDataModelResponseBuilder().GetMipiDataModel(page, data);
    // Groups 3, 4, 7, 8 show sections 0, 1, 2, 3 (frequency and USID).
    const int tableGroups[4] = {3, 4, 7, 8};
    const int cwGroups[4] = {1, 2, 5, 6};
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(C2kShown(shown, tableGroups[s], QString::fromUtf8("freq")).toString(), QString::number(100 * s + 2));
        EXPECT_EQ(C2kShown(shown, tableGroups[s], QString::fromUtf8("usid")).toString(), QString::number(s + 1));
        EXPECT_EQ(C2kShown(shown, cwGroups[s], QString::fromUtf8("cw5Data")).toArray().at(7).toString(), QString::fromUtf8("65535"));
    }
}

TEST(C2kMipiBuildersTest, ControlWordsReadInThePagesDisplayMode)
{
    struct Row {
        const char* mode;
        const char* text;
        std::uint16_t stored;
    };
    // "1C" is 28 in HEX, with or without 0x, but 0 in DEC: text that isn't wholly a number gives
    // 0, not its leading digit. A value beyond 16 bits is expected as 0xFFFF.
    const Row rows[] = {{"HEX", "1C", 28}, {"HEX", "0x1C", 28}, {"DEC", "1C", 0}, {"DEC", "28", 28},
                        {"HEX", "1FFFF", 0xFFFF}, {"HEX", "zz", 0}};
    for (const Row& row : rows) {
        // The text under test goes into the address of word 1 in row 0 of every control-word
        // group; the other cells hold "0".
        const std::string text =
            C2kMipiPage("BAND_A", "0", row.mode, [&](int, int k, int j, bool addr) { return k == 1 && j == 0 && addr ? QLatin1String(row.text) : QString::fromUtf8("0"); });
        QJsonObject page = QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
        C2kTestResultMIPIData data{};
        ASSERT_TRUE(CC2kCoreCmdBuilder().GetMipiCalDataCmd(&data, page));
        EXPECT_EQ(data.section[0][0].row[0].cw1Addr, row.stored) << row.mode << " " << row.text;
        // Group 3 sends "301"; read as hexadecimal it would arrive as 769 on the HEX rows.
        EXPECT_EQ(data.section[0][0].freq, 301) << "frequency always decimal";
    }
}

TEST(C2kMipiBuildersTest, TheTableIndexWritesOnlyItsTables)
{
    C2kTestResultMIPIData data;
    // A fill pattern instead of zeros makes a stray write visible, even one that writes 0. Its
    // 16-bit value, 0xA5A5 = 42405, equals none of the numbers the page sends.
    std::memset(&data, 0xA5, sizeof data);
    const C2kTestResultMIPIData before = data;
    QJsonObject page = QJsonDocument::fromJson(QByteArray::fromStdString(C2kMipiPage("BAND_A", "2", "DEC", C2kWord))).object();
    ASSERT_TRUE(CC2kCoreCmdBuilder().GetMipiCalDataCmd(&data, page));
    // Tables 2, 7, 12 and 17 of the record: table 2 of each section.
    const int cwGroups[4] = {1, 2, 5, 6};
    const int tableGroups[4] = {3, 4, 7, 8};
    for (int s = 0; s < 4; ++s)
        for (int n = 0; n < 5; ++n) {
            const C2kMipiTable& t = data.section[s][n];
            if (n != 2) {
                // Compared as raw bytes, so the tables not selected must keep their fill in every
                // member, not just in those checked below.
                EXPECT_EQ(std::memcmp(&t, &before.section[s][n], sizeof t), 0) << s << " " << n;
                continue;
            }
            EXPECT_EQ(t.freq, tableGroups[s] * 100 + 1);
            EXPECT_EQ(t.usid, tableGroups[s] * 100 + 2);
            // For section 2 this is group 5, word 4, row 3, address: 5431.
            EXPECT_EQ(t.row[3].cw4Addr, C2kWord(cwGroups[s], 4, 3, true).toUInt());
            EXPECT_EQ(t.row[7].cw5Data, C2kWord(cwGroups[s], 5, 7, false).toUInt());
        }
    // The nearest values on either side of the valid 0 to 4. The command must refuse before it
    // touches the record, and the response must tell the range instead of showing data.
    for (const char* refused : {"5", "-1"}) {
        QJsonObject outside = QJsonDocument::fromJson(QByteArray::fromStdString(C2kMipiPage("BAND_A", refused, "DEC", C2kWord))).object();
        C2kTestResultMIPIData untouched = before;
        EXPECT_FALSE(CC2kCoreCmdBuilder().GetMipiCalDataCmd(&untouched, outside));
        EXPECT_EQ(std::memcmp(&untouched, &before, sizeof before), 0);
        const std::string shown = CC2kDataModelResponseBuilder().GetMipiDataModel(outside, before);
        EXPECT_NE(shown.find("0 to 4"), std::string::npos) << shown;
    }
}

TEST_F(C2kMipiTest, TheBandTextChoosesTheRecordBothWays)
{
    ASSERT_EQ(Core()->UploadMipiData(), 0) << Core()->GetMipiMessage().toStdString();
    // Four section LIDs times five records: one upload reads every band, not only the one shown.
    EXPECT_EQ(CountOf("QuilCore_C2K_NVRAM_Read_r"), 20);
    Core()->SetMipiCalibrationData(C2kMipiPage("BAND_C", "1", "DEC", C2kWord));
    // The page sent here has empty control words, so the ones checked come from the core's record.
    // Nothing has been downloaded yet: the edit lives in the core alone.
    const std::string c = Core()->GetMipiCalibrationData(C2kMipiPage("BAND_C", "1", "DEC", kEmpty));
    EXPECT_EQ(C2kShown(c, 5, QString::fromUtf8("cw2Data")).toArray().at(4).toString(), C2kWord(5, 2, 4, false));
    EXPECT_EQ(C2kShown(c, 8, QString::fromUtf8("freq")).toString(), QString::fromUtf8("801"));
    // Another band keeps what the target holds: the record never written.
    const std::string a = Core()->GetMipiCalibrationData(C2kMipiPage("BAND_A", "1", "DEC", kEmpty));
    // Table 1 lies beyond the four default bytes of its record, so it reads 0, where table 0 would
    // show 4660.
    EXPECT_EQ(C2kShown(a, 3, QString::fromUtf8("freq")).toString(), QString::fromUtf8("0"));
    // A band text outside the list reaches no record.
    const std::string before = Core()->GetMipiCalibrationData(C2kMipiPage("BAND_C", "1", "DEC", kEmpty));
    Core()->SetMipiCalibrationData(C2kMipiPage("BAND_F", "1", "DEC", kEmpty));
    EXPECT_EQ(Core()->GetMipiCalibrationData(C2kMipiPage("BAND_C", "1", "DEC", kEmpty)), before);
    const std::string refused = Core()->GetMipiCalibrationData(C2kMipiPage("BAND_F", "1", "DEC", kEmpty));
    EXPECT_NE(refused.find("BAND_A to BAND_E"), std::string::npos) << refused;
}

// Each way logs the band under its own name; the read also says when it is done.
TEST_F(C2kMipiTest, TheReadAndTheWriteLogTheBandUnderTheirOwnNames)
{
    // Uploaded before the capture starts, so that the exact list below holds the read's lines
    // alone.
    ASSERT_EQ(Core()->UploadMipiData(), 0) << Core()->GetMipiMessage().toStdString();
    CLogCapture log(QString::fromUtf8("quil.c2k.core.debug=true"));
    Core()->GetMipiCalibrationData(C2kMipiPage("BAND_C", "1", "DEC", kEmpty));
    EXPECT_EQ(log.LinesOf("quil.c2k.core"),
              QStringList({QString::fromUtf8("GetMipiCalibrationData: band 2"), QString::fromUtf8("GetMipiCalibrationData: done")}));
    // Without this the read's own lines would still be there and fail the check that the write
    // logs none under the read's name.
    log.Clear();
    Core()->SetMipiCalibrationData(C2kMipiPage("BAND_C", "1", "DEC", C2kWord));
    EXPECT_TRUE(log.Has(QString::fromUtf8("SetMipiCalibrationData: band 2"))) << log.Lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(log.HasContaining(QString::fromUtf8("GetMipiCalibrationData")));
}

TEST_F(C2kMipiTest, TheRecordsTravelToTheTargetAndBack)
{
    ASSERT_EQ(Core()->UploadMipiData(), 0);
    // The record never written: the target's default bytes at the start of every section.
    const std::string fresh = Core()->GetMipiCalibrationData(C2kMipiPage("BAND_E", "0", "DEC", kEmpty));
    // The default bytes 34 12 are little-endian 0x1234 = 4660, and 07 00 is the USID 7. Groups 3
    // and 7 look at two different sections.
    EXPECT_EQ(C2kShown(fresh, 3, QString::fromUtf8("freq")).toString(), QString::fromUtf8("4660"));
    EXPECT_EQ(C2kShown(fresh, 7, QString::fromUtf8("usid")).toString(), QString::fromUtf8("7"));
    // The last band and the last table, so the values cross the far end of each record.
    Core()->SetMipiCalibrationData(C2kMipiPage("BAND_E", "4", "HEX", [](int, int, int, bool) { return QString::fromUtf8("0xBEEF"); }));
    ASSERT_EQ(Core()->DownloadMipiData(), 0) << Core()->GetMipiMessage().toStdString();
    EXPECT_EQ(CountOf("QuilCore_C2K_NVRAM_Write_r"), 20);
    // A fresh upload reads back what was written.
    Core()->SetMipiCalibrationData(C2kMipiPage("BAND_E", "4", "DEC", [](int, int, int, bool) { return QString::fromUtf8("1"); }));
    // The core's copy was just overwritten with 1, so the 48879 (0xBEEF) expected below can only
    // have come from the target.
    ASSERT_EQ(Core()->UploadMipiData(), 0);
    const std::string back = Core()->GetMipiCalibrationData(C2kMipiPage("BAND_E", "4", "DEC", kEmpty));
    EXPECT_EQ(C2kShown(back, 6, QString::fromUtf8("cw3Addr")).toArray().at(5).toString(), QString::fromUtf8("48879"));
}

TEST_F(C2kMipiTest, AFailedReadRefusesTheNextDownload)
{
    // Reads fail with status 5 from the seventh call on, so the upload breaks off with some
    // records already read.
    InjectFaults("QuilCore_C2K_NVRAM_Read_r=5@7");
    EXPECT_EQ(Core()->UploadMipiData(), 3);
    EXPECT_TRUE(Core()->GetMipiMessage().startsWith(QString::fromUtf8("QUIL_RESULT = ") + ErrorText(5)))
        << Core()->GetMipiMessage().toStdString();
    EXPECT_TRUE(Core()->GetMipiMessage().endsWith(QString::fromUtf8("read status=5")));
    EXPECT_EQ(Core()->DownloadMipiData(), 2);
    EXPECT_EQ(Core()->GetMipiMessage(), QString::fromUtf8("Data is not valid now.\nYou should upload it from flash first."));
    // The refusal comes before the first write: a partly read set of records must not reach the
    // flash.
    EXPECT_EQ(CountOf("QuilCore_C2K_NVRAM_Write_r"), 0);
}

// The calibration-data transfers carry the MIPI item in an upload and a download, never in a
// save or load.
TEST_F(C2kMipiTest, TheCalibrationDataTransfersCarryTheMipiRecords)
{
    // The transfer reports its end by a signal, so the spy is connected before the start and the
    // test waits for the signal before it looks at results.
    QSignalSpy uploaded(Core(), &IRfCoreCalDataOperation::Signal_UploadFromFlashDone);
    Core()->UploadFromFlashStart({QString::fromUtf8("MIPI")});
    ASSERT_TRUE(QuilWaitFor([&] { return uploaded.count() == 1; }, 20000));
    EXPECT_TRUE(uploaded.at(0).at(0).toBool());
    EXPECT_EQ(CountOf("QuilCore_C2K_NVRAM_Read_r"), 20);
    EXPECT_TRUE(Core()->GetMipiMessage().isEmpty());
    Core()->SetMipiCalibrationData(C2kMipiPage("BAND_B", "3", "DEC", C2kWord));
    QSignalSpy downloaded(Core(), &IRfCoreCalDataOperation::Signal_DownloadToFlashDone);
    Core()->DownloadToFlashStart({QString::fromUtf8("MIPI")});
    ASSERT_TRUE(QuilWaitFor([&] { return downloaded.count() == 1; }, 20000));
    EXPECT_TRUE(downloaded.at(0).at(0).toBool());
    EXPECT_EQ(CountOf("QuilCore_C2K_NVRAM_Write_r"), 20);
    // Read again from the target, since the core still holds the edited page and would give the
    // expected word, 2162, without the download having worked.
    ASSERT_EQ(Core()->UploadMipiData(), 0);
    const std::string back = Core()->GetMipiCalibrationData(C2kMipiPage("BAND_B", "3", "DEC", kEmpty));
    EXPECT_EQ(C2kShown(back, 2, QString::fromUtf8("cw1Data")).toArray().at(6).toString(), C2kWord(2, 1, 6, false));
}
