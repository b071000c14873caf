#include "wlan/fft/CFftAdcFile.h"
#include "wlan/fft/CFftCapture.h"

#include "testsupport/CCommaNumericLocale.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string firstLines(const std::string& text, int count)
{
    std::size_t at = 0;
    for (int i = 0; i < count && at != std::string::npos; ++i)
        at = text.find('\n', at) == std::string::npos ? std::string::npos : text.find('\n', at) + 1;
    return text.substr(0, at);
}

TEST(CFftAdcFileTest, NamesFollowTheSettingAndTheExtensionRule)
{
    struct SCase { const char* setting; const char* resolved; };
    const SCase paths[] = {{"C:iCapFile.adc", "/prog/iCapFile.adc"},
                           {"C:iCapFile_done.txt", "/prog/iCapFile_done.txt"},
                           {"caps/x.adc", "/prog/caps/x.adc"},
                           {"/data/x.adc", "/data/x.adc"}};
    for (const auto& c : paths)
        EXPECT_EQ(CFftAdcFile::ResolvePath(c.setting, "/prog"), c.resolved);

    struct SName { const char* name; const char* withExtension; const char* path1; };
    const SName names[] = {{"/d/cap.adc", "/d/cap.adc", "/d/cap1.adc"},
                           {"/d/cap", "/d/cap.adc", "/d/cap1.adc"},
                           {".adc", ".adc.adc", "1.adc"},
                           {"/d/a.adc.txt", "/d/a.adc.txt", "/d/a1.adc"}};
    for (const auto& c : names) {
        EXPECT_EQ(CFftAdcFile::WithAdcExtension(c.name), c.withExtension);
        EXPECT_EQ(CFftAdcFile::PathFileName(CFftAdcFile::WithAdcExtension(c.name), 1), c.path1);
    }
}

TEST(CFftAdcFileTest, PerPathFilesHoldTheSamplesOfTheirNodeWidth)
{
    struct SCase { const char* what; unsigned chip; int type; int adcBit; std::int16_t i; std::int16_t q; const char* line; bool wide; };
    const SCase cases[] = {
        {"ADC 10-bit", 0x7636, 0, 10, 0x3FF, 0x1FF, "-001\t+511\t\n", false},
        {"ADC 13-bit on Surn", 0x7663, 0, 10, 0x1FFF, 0x0FFF, "-001\t+4095\t\n", false},
        {"ADC 13-bit when ADCBit is 12", 0x7636, 2, 12, 0x1000, 5, "-4096\t+005\t\n", false},
        {"IQC 13-bit, five wide", 0x7636, 1, 10, 0x1FFF, 12, "-0001\t+0012\t\n", true},
        {"IQC 14-bit on Vusk", 0x7650, 1, 10, 0x3FFF, 0x1FFF, "-001\t+8191\t\n", false},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        CFftCapture cap;
        cap.SetChipId(c.chip);
        cap.m_iTypeSelect = c.type;
        cap.m_settings.m_iADCBit = c.adcBit;
        cap.m_settings.m_nFFTTOTWIFI = 2;
        cap.m_iCaptureLen = 1;
        cap.m_SampleI[0][1] = c.i;
        cap.m_SampleQ[0][1] = c.q;
        const std::string base = dir.filePath("cap").toStdString();
        const std::string done = dir.filePath("done.txt").toStdString();
        ASSERT_TRUE(CFftAdcFile::Save(cap, {base, done, true, 0})) << c.what;
        EXPECT_EQ(readAll(base + "1.adc"), std::string("%(I1,Q1)\n") + c.line) << c.what;
        EXPECT_EQ(readAll(base + "0.adc"), std::string("%(I0,Q0)\n") + (c.wide ? "+0000\t+0000\t\n" : "+000\t+000\t\n"))
            << c.what;
        EXPECT_FALSE(std::filesystem::exists(base + ".adc")) << "the chosen file goes once a path file is written";
        EXPECT_TRUE(std::filesystem::exists(done));
        EXPECT_EQ(std::filesystem::file_size(done), 0u);
    }
}

TEST(CFftAdcFileTest, FrequencyPowerFilesAreLocaleFreeAndStopAtFourPaths)
{
    CCommaNumericLocale comma;
    QTemporaryDir dir;
    CFftCapture cap;
    cap.SetChipId(0x7636);
    cap.m_settings.m_nFFTTOTWIFI = 5;
    cap.m_WFSpectrum[3][0] = {-19.9, 12.25};
    cap.m_WFSpectrum[3][1] = {0.5, -3.5};
    const std::string base = dir.filePath("fp.adc").toStdString();
    ASSERT_TRUE(CFftAdcFile::Save(cap, {base, "", false, 2412}));
    const std::string file3 = readAll(dir.filePath("fp3.adc").toStdString());
    EXPECT_EQ(firstLines(file3, 3), "%(Freq , Power)\n2392\t12.250000\t\n2412\t-3.500000\t\n");
    EXPECT_EQ(std::count(file3.begin(), file3.end(), '\n'), 513);
    EXPECT_EQ(readAll(dir.filePath("fp4.adc").toStdString()), "%(Freq , Power)\n");
}

TEST(CFftAdcFileTest, FamilyFilesAndFailuresLeaveNoDoneFile)
{
    QTemporaryDir dir;
    CFftCapture cap;
    cap.SetChipId(0x7615);  // Lisk
    cap.m_iWFFISelect = 2;
    cap.m_IQLisk[0][0] = {-5.7, 12.0};
    cap.m_IQLisk[1][0] = {70000.0, -1.0};  // low 16 bits of 70000 are 4464
    const std::string name = dir.filePath("lisk.adc").toStdString();
    const std::string done = dir.filePath("done.txt").toStdString();
    ASSERT_TRUE(CFftAdcFile::Save(cap, {name, done, true, 0}));
    const std::string text = readAll(name);
    EXPECT_EQ(firstLines(text, 2), "WF0\t\tWF1\n(I,Q) -005\t+012\t+4464\t-001\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 30721);

    // The chosen name is a folder, or a path file cannot be made: nothing tells the host "done".
    std::filesystem::remove(done);
    std::filesystem::create_directory(dir.filePath("folder.adc").toStdString());
    EXPECT_FALSE(CFftAdcFile::Save(cap, {dir.filePath("folder.adc").toStdString(), done, true, 0}));
    CFftCapture other;
    other.SetChipId(0x7636);
    other.m_settings.m_nFFTTOTWIFI = 2;
    std::filesystem::create_directory(dir.filePath("blocked1.adc").toStdString());
    EXPECT_FALSE(CFftAdcFile::Save(other, {dir.filePath("blocked.adc").toStdString(), done, true, 0}));
    EXPECT_TRUE(std::filesystem::exists(dir.filePath("blocked0.adc").toStdString()));
    EXPECT_FALSE(std::filesystem::exists(done));

    // No path at all: the chosen file stays, empty.
    other.m_settings.m_nFFTTOTWIFI = 0;
    ASSERT_TRUE(CFftAdcFile::Save(other, {dir.filePath("none").toStdString(), done, true, 0}));
    EXPECT_EQ(readAll(dir.filePath("none.adc").toStdString()), "");
}

} // namespace
