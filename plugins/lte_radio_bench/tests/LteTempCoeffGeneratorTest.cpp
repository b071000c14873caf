// The temperature-coefficient generators: which bands the target file and the eight ADC files
// hold consistently, and the TPC, RX path-loss and DPD coefficients of each temperature step.
#include <map>
#include <memory>

#include <QLocale>
#include <gtest/gtest.h>

#include "Controller/CLteDpdTempCoeffGenerateV5.h"
#include "Controller/CLteTempCoeffGenerateV3.h"
#include "Controller/CLteTempCoeffGenerateV5.h"
#include "common/TIniFile.h"
#include "testsupport/CQuilTest.h"
#include "testsupport/QuilTestPaths.h"

namespace {

using Generator = CLteTempCoeffGenerateV3;
// The target's key in the text maps, directly below ADC0, so that one loop from -1 to 7 covers all
// nine files.
constexpr int kTargetFile = -1;

// Joins the copies with commas and no trailing one: Repeated("1.5", 3) gives "1.5,1.5,1.5".
QByteArray Repeated(const char* value, int count)
{
    QByteArrayList values;
    for (int i = 0; i < count; ++i)
        values << value;
    return values.join(',');
}

// A full compensation list has 15 values, written with five decimals.
const QByteArray kZeros15 = Repeated("0.00000", 15);

// The target file and ADC0..ADC7, each written from its text and opened.
class LteTempCoeffTest : public CQuilTest {
protected:
    void Open(const std::map<int, QByteArray>& texts)
    {
        // All nine files are written on each call, and one without a text becomes an empty file. A
        // second call in a test therefore leaves nothing of the first set behind.
        for (int i = kTargetFile; i < 8; ++i) {
            const auto text = texts.find(i);
            const QString name = i == kTargetFile ? QString::fromUtf8("target.ini") : QString::fromUtf8("adc%1.ini").arg(i);
            const QString path = WriteFile(name, text == texts.end() ? QByteArray() : text->second);
            // The wide string is a temporary that lives until the end of this statement, so its
            // pointer is valid only while the file object is constructed.
            auto file = std::make_unique<TIniFile>(path.toStdWString().c_str());
            if (i == kTargetFile)
                m_target = std::move(file);
            else {
                m_adc[i] = std::move(file);
                // The generators take plain pointers, which are renewed here because the move
                // above has just destroyed the previous file.
                m_adcFiles[i] = m_adc[i].get();
            }
        }
    }
    // The same text in every ADC file, with per-file changes after it.
    void OpenAdc(const QByteArray& target, const QByteArray& common, const std::map<int, QByteArray>& extra = {})
    {
        std::map<int, QByteArray> texts{{kTargetFile, target}};
        // The extra text follows the common text directly. Keys without a header of their own
        // therefore fall into the last section that the common text opened.
        for (int i = 0; i < 8; ++i)
            texts[i] = common + (extra.count(i) ? extra.at(i) : QByteArray());
        Open(texts);
    }
    QByteArray Read(const char* section, const QByteArray& key)
    {
        return QByteArray::fromStdString(m_target->ReadString(section, key.constData(), "<none>"));
    }

    std::unique_ptr<TIniFile> m_target;
    std::unique_ptr<TIniFile> m_adc[8];
    TIniFile* m_adcFiles[8] = {};
};

// Builds the capability side from fixed lists, so the generators run without a connected target.
// The callbacks capture copies and stay valid after the arguments are gone.
Generator::SSource Source(std::vector<Generator::STxRoute> tx, std::vector<Generator::SRxRoute> rx,
                          std::vector<int> bands, bool capabilityFails = false)
{
    Generator::SSource s;
    // With capabilityFails the route callbacks still fill the list but return false, so the
    // generator has to heed the return value and not the content. The band callback succeeds in
    // either case.
    s.txRoutes = [tx, capabilityFails](std::vector<Generator::STxRoute>* out) {
        *out = tx;
        return !capabilityFails;
    };
    s.rxRoutes = [rx, capabilityFails](std::vector<Generator::SRxRoute>* out) {
        *out = rx;
        return !capabilityFails;
    };
    s.supportBands = [bands](std::vector<int>* out) {
        *out = bands;
        return true;
    };
    return s;
}

}  // namespace

// A band is reported when its sections agree in the target and all eight ADC files. The cases
// cover agreement, bands that are dropped quietly and disagreements that stop the query.
TEST_F(LteTempCoeffTest, BandsAreThoseWhoseSectionsAllNineFilesHold)
{
    struct SCase {
        const char* name;
        std::vector<Generator::STxRoute> tx;
        std::vector<int> capabilityBands;
        QByteArray target;
        QByteArray adc;                    // in every ADC file
        std::map<int, QByteArray> extra;   // more in some ADC files
        bool capabilityFails;
        int code;
        QStringList bands;
        QString message;                   // contained in the last message
    };
    // The last route field is a bit mask of section kinds: 0x5 has bits 0 and 2, for TPC and CCA
    // TPC, and 0x2 has bit 1, for FILTER TPC. A section only in the target drops the band quietly,
    // but one in the ADC files and not in the target, or missing from a single ADC file, gives 53.
    // Failing capabilities and an empty route list give 205.
    const SCase cases[] = {
        {"kinds 0 and 2", {{1, 1, 0, 0x5}}, {1}, "[LTE BAND1 TPC]\n[LTE BAND1 CCA TPC]\n",
         "[LTE BAND1 TPC]\n[LTE BAND1 CCA TPC]\n", {}, false, 0, {"1"}, ""},
        {"CA index 2 names route CA1", {{3, 3, 2, 0x2}}, {3}, "[LTE BAND3 Route CA1 FILTER TPC]\n",
         "[LTE BAND3 Route CA1 FILTER TPC]\n", {}, false, 0, {"3"}, ""},
        {"in no ADC file", {{1, 1, 0, 0x1}, {3, 3, 0, 0x1}}, {1, 3}, "[LTE BAND1 TPC]\n[LTE BAND3 TPC]\n",
         "[LTE BAND3 TPC]\n", {}, false, 0, {"3"}, ""},
        {"not a band of the capability", {{1, 1, 0, 0x1}, {3, 3, 0, 0x1}}, {3}, "[LTE BAND1 TPC]\n[LTE BAND3 TPC]\n",
         "[LTE BAND1 TPC]\n[LTE BAND3 TPC]\n", {}, false, 0, {"3"}, ""},
        {"missing from the target", {{1, 1, 0, 0x1}}, {1}, "", "[LTE BAND1 TPC]\n", {}, false, 53, {},
         "Band1 section: [LTE BAND1 TPC] is inconsistent in [Target INI] and [ADC0~ADC7 INI].\n\nTarget INI: Not "
         "support\nADC0      : Support"},
        {"missing from ADC6", {{1, 1, 0, 0x1}}, {1}, "[LTE BAND1 TPC]\n", "",
         {{0, "[LTE BAND1 TPC]\n"}, {1, "[LTE BAND1 TPC]\n"}, {2, "[LTE BAND1 TPC]\n"}, {3, "[LTE BAND1 TPC]\n"},
          {4, "[LTE BAND1 TPC]\n"}, {5, "[LTE BAND1 TPC]\n"}, {7, "[LTE BAND1 TPC]\n"}},
         false, 53, {}, "ADC5      : Support\nADC6      : Not support\nADC7      : Support"},
        {"capability fails", {{1, 1, 0, 0x1}}, {1}, "", "", {}, true, 205, {}, "Failed to get L1 capbility."},
        {"no routes", {}, {1}, "", "", {}, false, 205, {}, "There is no any TX route info.(TX route count = 0 )"},
    };
    for (const SCase& c : cases) {
        OpenAdc(c.target, c.adc, c.extra);
        // A new generator for each case, since it remembers the bands of its last query.
        Generator generator(Source(c.tx, {}, c.capabilityBands, c.capabilityFails));
        // The old entry must be gone afterwards, also when the query fails.
        QStringList bands{"stale"};
        EXPECT_EQ(generator.GetTxSupportBand(m_target.get(), m_adcFiles, &bands), c.code) << c.name;
        EXPECT_EQ(bands, c.bands) << c.name;
        // The remembered bands are what Generate works on later, so they have to equal the
        // reported ones, and be empty after a failure.
        EXPECT_EQ(generator.RememberedTxBands(), c.bands) << c.name;
        EXPECT_TRUE(generator.GetLastMessage().contains(c.message)) << c.name << generator.GetLastMessage().toStdString();
    }
}

// The last field of an RX route selects the kind of section: 1 for the plain and CA names, 2 for
// the NCCA names, and 3 has no section.
TEST_F(LteTempCoeffTest, RxBandsFollowTheRouteTypes)
{
    const QByteArray sections = "[LTE BAND1 RX loss]\n[LTE BAND3 Route CA1 RX loss]\n[LTE BAND3 Route NCCA1 RX loss]\n";
    OpenAdc(sections, sections);
    // Band 7's route has a type without a section; band 3's routes share one row.
    Generator generator(Source({}, {{1, 0, 0, 1}, {3, 1, 2, 1}, {7, 2, 0, 3}, {3, 512, 1, 2}}, {1, 3, 7}));
    QStringList bands;
    ASSERT_EQ(generator.GetRxSupportBand(m_target.get(), m_adcFiles, &bands), 0) << generator.GetLastMessage().toStdString();
    // Band 3 appears once although two routes lead to it. Band 7 is left out without an error,
    // even though the capability lists it.
    EXPECT_EQ(bands, QStringList({"1", "3"}));
    // The NCCA number is the index itself, so index 1 gives NCCA1. CA names count one lower: in
    // the TX cases above, CA index 2 gives CA1.
    EXPECT_EQ(Generator::RxSection(3, 2, 1), "LTE BAND3 Route NCCA1 RX loss");
    EXPECT_EQ(Generator::RxSection(3, 1, 0), "LTE BAND3 RX loss");
    // An empty name stands for a route type without a section, which is how band 7 drops out
    // above.
    EXPECT_TRUE(Generator::RxSection(3, 3, 0).isEmpty());
}

TEST_F(LteTempCoeffTest, IdenticalAdcFilesGiveZeroListsForEveryStep)
{
    // The lists hold values other than zero on purpose: the zeros expected below must come from
    // subtracting equal files, not from missing data.
    const QByteArray section =
        "[LTE BAND1 TPC]\nPa control pa mode = H,H,M,M,L,L,L,L\nPa control pa gain = 5,6,7,8,9,10,11,12\n"
        "Tx compensation pa gain pa high temperature 4 = " + Repeated("3.25", 15) + "\n"
        "[LTE BAND1 RX loss]\nRX loss hpm mode2 = " + Repeated("-41.5", 15) + "\n";
    OpenAdc("[LTE BAND1 TPC]\n[LTE BAND1 RX loss]\n", section);
    CLteTempCoeffGenerateV5 generator(Source({{1, 1, 0, 0x1}}, {{1, 0, 0, 1}}, {1}));
    QStringList bands;
    // Both queries have to run before Generate, which works on the bands they remember.
    ASSERT_EQ(generator.GetTxSupportBand(m_target.get(), m_adcFiles, &bands), 0);
    ASSERT_EQ(generator.GetRxSupportBand(m_target.get(), m_adcFiles, &bands), 0);
    ASSERT_EQ(generator.Generate(m_adcFiles, m_target.get()), 0) << generator.GetLastMessage().toStdString();
    // Eight steps, two kinds and three modes make 48 lists. Step n belongs to the file ADC(n-1),
    // so step 4 is the reference file itself.
    for (int step = 1; step <= 8; ++step)
        for (const char* kind : {"pa gain", "power detector"})
            for (const char* mode : {"high", "middle", "low"})
                EXPECT_EQ(Read("LTE BAND1 TPC", QString::fromUtf8("Tx compensation %1 pa %2 temperature %3")
                                                    .arg(kind, mode).arg(step).toLatin1()),
                          kZeros15)
                    << kind << " " << mode << " " << step;
    // RX loss has a single list with one number per step, unlike TPC, which has a list of 15 for
    // each step.
    EXPECT_EQ(Read("LTE BAND1 RX loss", "Temperature Offset"), Repeated("0.00000", 8));
}

// Gives single files known deviations from ADC3 and checks that each shows up in its own step and
// mode, while the others stay zero.
TEST_F(LteTempCoeffTest, EachStepGetsItsDifferenceToAdc3)
{
    // ADC3's last H, M and L are at positions 1, 3 and 7; ADC5's gains there are 1, 2 and 3
    // higher (its first gain, an earlier H, is not the one used).
    const QByteArray common = "[LTE BAND1 TPC]\nPa control pa mode = H,H,M,M,L,L,L,L\n";
    std::map<int, QByteArray> extra;
    for (int i = 0; i < 8; ++i)
        extra[i] = "Pa control pa gain = 0,10,0,20,0,0,0,30\n";
    // For step 6 the gains at the last H, M and L give 11 - 10 = 1, 22 - 20 = 2 and 33 - 30 = 3.
    // Using the first H instead would give 99 - 0. The coupler loss is set for high only, so the
    // low power detector list stays zero.
    extra[5] = "Pa control pa gain = 99,11,0,22,0,0,0,33\n"
               "Tx compensation power detector coupler loss high = 0.5\n";
    // The gains equal those of ADC3, so step 3 shows just this list. ADC3 has no such list, and a
    // missing one counts as zeros.
    extra[2] = "Pa control pa gain = 0,10,0,20,0,0,0,30\nTx compensation pa gain pa high temperature 4 = "
               "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\n";
    QByteArray rx = "[LTE BAND1 RX loss]\n[LTE BAND3 Route NCCA0 RX loss]\n";
    // The header has to come after the TPC keys already in the text, since a key belongs to the
    // last section opened before it.
    extra[5] += "[LTE BAND1 RX loss]\nRX loss hpm mode0 = " + Repeated("1", 15) + "\n";
    extra[1] += "[LTE BAND3 Route NCCA0 RX loss]\nRX srx path1 partial on loss for hpm mode0 = " + Repeated("1.68", 15) + "\n";
    // Every file needs both RX sections for the bands to count as held by all nine. Files 1 and 5
    // have one of them already, with data, and get the other just below.
    for (int i : {0, 2, 3, 4, 6, 7})
        extra[i] += rx;
    extra[5] += "[LTE BAND3 Route NCCA0 RX loss]\n";
    extra[1] += "[LTE BAND1 RX loss]\n";
    OpenAdc("[LTE BAND1 TPC]\n" + rx, common, extra);
    Generator generator(Source({{1, 1, 0, 0x1}}, {{1, 0, 0, 1}, {3, 512, 0, 2}}, {1, 3}));
    QStringList bands;
    ASSERT_EQ(generator.GetTxSupportBand(m_target.get(), m_adcFiles, &bands), 0) << generator.GetLastMessage().toStdString();
    ASSERT_EQ(generator.GetRxSupportBand(m_target.get(), m_adcFiles, &bands), 0) << generator.GetLastMessage().toStdString();
    // The user's locale writes decimal commas; the files never do.
    const QLocale before;
    // A decimal comma in the output could not be told from the commas that separate the list's
    // values: 0,50000 would read as two numbers.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const int generated = generator.Generate(m_adcFiles, m_target.get());
    // The default locale belongs to the whole process, so it is restored before the ASSERT below
    // can leave the test.
    QLocale::setDefault(before);
    ASSERT_EQ(generated, 0) << generator.GetLastMessage().toStdString();
    struct SExpect {
        const char* section;
        const char* key;
        QByteArray value;
    };
    // ADC5 fills step 6 and so the sixth RX value; ADC1 fills the second. Temperature 4 compares
    // ADC3 with itself and is zero whatever its data.
    const SExpect expected[] = {
        {"LTE BAND1 TPC", "Tx compensation pa gain pa high temperature 6", Repeated("1.00000", 15)},
        {"LTE BAND1 TPC", "Tx compensation pa gain pa middle temperature 6", Repeated("2.00000", 15)},
        {"LTE BAND1 TPC", "Tx compensation pa gain pa low temperature 6", Repeated("3.00000", 15)},
        {"LTE BAND1 TPC", "Tx compensation pa gain pa high temperature 4", kZeros15},
        {"LTE BAND1 TPC", "Tx compensation pa gain pa high temperature 3",
         "1.00000,2.00000,3.00000,4.00000,5.00000,6.00000,7.00000,8.00000,9.00000,10.00000,11.00000,12.00000,"
         "13.00000,14.00000,15.00000"},
        {"LTE BAND1 TPC", "Tx compensation power detector pa high temperature 6", Repeated("0.50000", 15)},
        {"LTE BAND1 TPC", "Tx compensation power detector pa low temperature 6", kZeros15},
        // 15 values of 1 over 105; 15 values of 1.68 over 1680.
        {"LTE BAND1 RX loss", "Temperature Offset", "0.00000,0.00000,0.00000,0.00000,0.00000,0.14286,0.00000,0.00000"},
        {"LTE BAND3 Route NCCA0 RX loss", "Temperature Offset",
         "0.00000,0.01500,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000"},
    };
    for (const SExpect& e : expected)
        EXPECT_EQ(Read(e.section, e.key), e.value) << e.section << " / " << e.key;
}

// Bad lists do not disturb the band query, which looks at sections; they surface in Generate,
// whose message has to lead the user to the file and key.
TEST_F(LteTempCoeffTest, FailuresNameTheFileAndTheSection)
{
    // The first value of a key counts: a case's own lines come before the common mode list.
    const auto open = [this](const std::map<int, QByteArray>& own) {
        // The target gets a section with a key of its own, so the band is supported in every case.
        std::map<int, QByteArray> texts{{kTargetFile, "[LTE BAND1 TPC]\nkept = 1\n"}};
        for (int i = 0; i < 8; ++i)
            texts[i] = "[LTE BAND1 TPC]\n" + (own.count(i) ? own.at(i) : QByteArray()) +
                       "Pa control pa mode = H,H,M,M,L,L,L,L\n";
        Open(texts);
    };
    struct SCase {
        const char* name;
        std::map<int, QByteArray> extra;
        QString message;  // contained in the message
    };
    // A compensation list needs 15 values, so 3 are refused, and 9 gains are more than the eight
    // positions of a mode list. In the last case two gains cover the last H at position 1, but the
    // last M is at position 3. Without an H in ADC3 the message names ADC0, the first file
    // compared with it. The texts must match exactly, spaces included.
    const SCase cases[] = {
        {"no M in ADC5", {{5, "Pa control pa mode = H,H,L,L,L,L,L,L\n"}},
         "It's without PA Middle mode data under the section[LTE BAND1 TPC] in ADC3 or ADC5file\n Pa control pa "
         "mode = H,H,L,L,L,L,L,L"},
        {"no H in ADC3", {{3, "Pa control pa mode = M,M,L\n"}},
         "It's without PA High mode data under the section[LTE BAND1 TPC] in ADC3 or ADC0 file \n Pa control pa mode = "},
        {"short compensation list", {{4, "Tx compensation pa gain pa high temperature 4 = 1,2,3\n"}},
         "[Tx compensation pa gain pa high temperature 4] under the section[LTE BAND1 TPC] in the ADC4 file holds 3 values"},
        {"overlong gain list", {{2, "Pa control pa gain = 1,2,3,4,5,6,7,8,9\n"}},
         "[Pa control pa gain] under the section[LTE BAND1 TPC] in the ADC2 file holds 9 values"},
        {"no gain at the mode's position", {{6, "Pa control pa gain = 1,2\n"}},
         "[Pa control pa gain] under the section[LTE BAND1 TPC] in the ADC6 file has no gain for its PA mode at position 3"},
    };
    for (const SCase& c : cases) {
        open(c.extra);
        Generator generator(Source({{1, 1, 0, 0x1}}, {{1, 0, 0, 1}}, {1}));
        QStringList bands;
        // An ASSERT, because without remembered bands Generate would return 0 and the case would
        // check nothing.
        ASSERT_EQ(generator.GetTxSupportBand(m_target.get(), m_adcFiles, &bands), 0) << c.name;
        EXPECT_EQ(generator.Generate(m_adcFiles, m_target.get()), 1) << c.name;
        EXPECT_TRUE(generator.GetLastMessage().contains(c.message)) << c.name << ": " << generator.GetLastMessage().toStdString();
    }

    // Without a support step nothing is generated, and that is no failure.
    open({});
    // A new generator has no remembered bands. Generate then has nothing to do, returns 0 and
    // writes no key.
    Generator fresh(Source({{1, 1, 0, 0x1}}, {{1, 0, 0, 1}}, {1}));
    EXPECT_EQ(fresh.Generate(m_adcFiles, m_target.get()), 0);
    EXPECT_EQ(Read("LTE BAND1 TPC", "Tx compensation pa gain pa high temperature 1"), "<none>");
}

// Covers the DPD generator from its section names through its lists to its limits. Unlike TPC it
// uses the fourth gain directly and needs no PA mode list.
TEST_F(LteTempCoeffTest, DpdListsFollowTheFourthPaGain)
{
    using Dpd = CLteDpdTempCoeffGenerateV5;
    const auto source = [](std::vector<Dpd::SDpdRoute> routes) {
        // The returned callback holds its own copy of the routes, as the parameter is gone by the
        // time it is called.
        return [routes](std::vector<Dpd::SDpdRoute>* out) {
            *out = routes;
            return true;
        };
    };
    // The arguments are band, kind and CA index: kind 2 adds CCA, and CA index 1 becomes CA0.
    // Index 0 leaves the route part out, as the next line shows.
    EXPECT_EQ(Dpd::Section(3, 2, 1), "LTE BAND3 Route CA0 CCA DPD");
    EXPECT_EQ(Dpd::Section(3, 0, 0), "LTE BAND3 DPD");

    const QByteArray list3 = Repeated("1.5", 15);
    std::map<int, QByteArray> extra;
    for (int i = 0; i < 8; ++i)
        extra[i] = "Pa control pa gain = 0,0,0,10\nTx compensation pa gain pa high temperature 4 = " + list3 + "\n";
    // Replaces ADC5's text completely, so the file has one gain list and one compensation list.
    // Both differ from ADC3, which makes both parts of the sum visible.
    extra[5] = "Pa control pa gain = 0,0,0,12\nTx compensation pa gain pa high temperature 4 = " + Repeated("4", 15) + "\n";
    OpenAdc("[LTE BAND1 DPD]\n", "[LTE BAND1 DPD]\n", extra);
    Dpd dpd(source({{1, 1, 0, 0}}));
    QStringList bands;
    ASSERT_EQ(dpd.GetDpdSupportBand(m_target.get(), m_adcFiles, &bands), 0);
    EXPECT_EQ(bands, QStringList({"1"}));
    ASSERT_EQ(dpd.Generate(m_adcFiles, m_target.get()), 0) << dpd.GetLastMessage().toStdString();
    // ADC5's own list (4) minus ADC3's (1.5) plus the gain difference (2).
    EXPECT_EQ(Read("LTE BAND1 DPD", "Tx compensation pa gain pa high temperature 6"), Repeated("4.50000", 15));
    // Step 4 is ADC3 against itself, so its own list of 1.5 cancels out.
    EXPECT_EQ(Read("LTE BAND1 DPD", "Tx compensation pa gain pa high temperature 4"), kZeros15);

    struct SCase {
        int adc;
        const char* gains;
        QString message;
    };
    // Only the fourth gain is zero, while the three before it are 1. The list with three values is
    // refused for its length, before a fourth gain could be used.
    const SCase zeros[] = {
        {3, "1,1,1,0", "LTE BAND1 DPD: [Pa control pa gain] 4th pa gain for ADC3 is ZERO!"},
        {6, "1,1,1,0", "LTE BAND1 DPD: [a control pa gain] 4th pa gain for ADC6 is ZERO!"},
        {1, "1,1,1", "The list [Pa control pa gain] under the section[LTE BAND1 DPD] in the ADC1 file holds 3 values"},
    };
    for (const SCase& c : zeros) {
        std::map<int, QByteArray> files;
        for (int i = 0; i < 8; ++i)
            files[i] = "Pa control pa gain = 0,0,0,10\n";
        // Replaces the text of one file; the other seven keep a valid fourth gain of 10.
        files[c.adc] = QByteArray("Pa control pa gain = ") + c.gains + "\n";
        OpenAdc("[LTE BAND1 DPD]\n", "[LTE BAND1 DPD]\n", files);
        Dpd failing(source({{1, 1, 0, 0}}));
        // The query still succeeds, since the DPD section is present in all files, so the failure
        // must come from Generate.
        ASSERT_EQ(failing.GetDpdSupportBand(m_target.get(), m_adcFiles, &bands), 0);
        EXPECT_EQ(failing.Generate(m_adcFiles, m_target.get()), 1) << c.adc;
        EXPECT_TRUE(failing.GetLastMessage().startsWith(c.message)) << failing.GetLastMessage().toStdString();
        // Even with the bad gain in ADC6, the list of step 1 is absent, although ADC0 is good.
        EXPECT_EQ(Read("LTE BAND1 DPD", "Tx compensation pa gain pa high temperature 1"), "<none>") << c.adc;
    }

    // 25 bands fit the table, a 26th is refused.
    for (int count : {25, 26}) {
        std::vector<Dpd::SDpdRoute> routes;
        // The bands are numbered from 1 upwards, so each route brings a new band and the table
        // fills by one per route.
        for (int b = 1; b <= count; ++b)
            routes.push_back({b, b, 0, 0});
        Dpd many(source(routes));
        // The files still hold only band 1's section. Bands 2 to 25 are missing from all nine
        // files, which is no disagreement, so 25 routes give 0.
        EXPECT_EQ(many.GetDpdSupportBand(m_target.get(), m_adcFiles, &bands), count == 25 ? 0 : 205) << count;
        EXPECT_EQ(many.GetLastMessage(),
                  count == 25 ? QString() : QString::fromUtf8("Total Dpd support band number is over limitation(25): 25"));
    }
}

// Runs the whole path, from the fixture texts through both queries and the generation to the saved
// file, and compares the result with a stored one.
TEST_F(LteTempCoeffTest, FixtureFilesGiveTheExpectedOutputByteForByte)
{
    const QString data = quiltest::SourceDir() + QString::fromUtf8("/plugins/lte_radio_bench/tests/data/tempcoeff/");
    std::map<int, QByteArray> texts{{kTargetFile, ReadFile(data + QString::fromUtf8("target.ini"))}};
    // The fixtures are read as texts, and Open writes them to new files. Generating and saving
    // therefore change the copies and not the test data.
    for (int i = 0; i < 8; ++i)
        texts[i] = ReadFile(data + QString::fromUtf8("adc%1.ini").arg(i));
    Open(texts);
    // Band 3 has two TX routes, the second with only bit 2 of the mask, the CCA kind. Its RX route
    // is of the NCCA kind. Both lists must still report each band once.
    CLteTempCoeffGenerateV5 generator(
        Source({{1, 1, 0, 0x1}, {3, 3, 0, 0x1}, {3, 4, 1, 0x4}}, {{1, 0, 0, 1}, {3, 513, 0, 2}}, {1, 3}));
    QStringList tx;
    QStringList rx;
    ASSERT_EQ(generator.GetTxSupportBand(m_target.get(), m_adcFiles, &tx), 0) << generator.GetLastMessage().toStdString();
    ASSERT_EQ(generator.GetRxSupportBand(m_target.get(), m_adcFiles, &rx), 0) << generator.GetLastMessage().toStdString();
    EXPECT_EQ(tx, QStringList({"1", "3"}));
    EXPECT_EQ(rx, QStringList({"1", "3"}));
    ASSERT_EQ(generator.Generate(m_adcFiles, m_target.get()), 0) << generator.GetLastMessage().toStdString();
    // The generated lists live in the open file object until they are saved, and the comparison
    // below reads the file from disk.
    ASSERT_TRUE(m_target->SaveFile());
    // The whole text is compared, so lines that the generator does not touch have to keep their
    // content and place as well.
    EXPECT_EQ(ReadText(TempPath(QString::fromUtf8("target.ini"))), QString::fromUtf8(ReadFile(data + QString::fromUtf8("expected.ini"))));
}
