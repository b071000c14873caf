#include "wlan/engine/ULMAX.h"
#include "wlan/fft/CFftCapture.h"
#include "wlan/fft/ZvbIrrRecord.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

class UlmaxIrrOperationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_trace = m_dir.filePath("trace.txt").toStdString();
        ::setenv("ZVB_OUTPUT_DIR", m_dir.path().toLocal8Bit().constData(), 1);
        ::setenv("ZVB_TRACE_FILE", m_trace.c_str(), 1);
        const std::string ini = m_dir.filePath("zvb.ini").toStdString();
        std::ofstream(ini) << "[Settings]\nDebugMode=3\n";
        ::setenv("ZVBDLL_INI", ini.c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("ZVB_OUTPUT_DIR");
        ::unsetenv("ZVB_TRACE_FILE");
        ::unsetenv("ZVBDLL_INI");
    }
    std::string Trace() const
    {
        std::ifstream in(m_trace);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    QTemporaryDir m_dir;
    std::string m_trace;
};

TEST_F(UlmaxIrrOperationsTest, SingleToneMeasuresTheLastCaptureAndDumpsIt)
{
    ULMAX engine;
    // Nothing captured yet: 0.0, and the trace says why.
    EXPECT_EQ(engine.PLOX_IRRSingleToneCal(5000, 0, 0, 0, 0), 0.0);
    EXPECT_NE(Trace().find("Device.m_pFFTDlg is NULL"), std::string::npos);
    EXPECT_NE(Trace().find("hold no 512-point segment"), std::string::npos);

    CFftCapture& capture = engine.FftCapture();
    capture.m_iCaptureLen = 16 * 512;
    const double image = std::pow(10.0, -25.0 / 20.0);
    for (std::size_t i = 0; i < capture.m_iCaptureLen; ++i) {
        const double ph = 6.283185307179586 * 5.0 / 40.0 * static_cast<double>(i);
        capture.m_SampleI[i][0] = static_cast<std::int16_t>(std::lround(4000 * (std::cos(ph) + image * std::cos(ph + 1))));
        capture.m_SampleQ[i][0] = static_cast<std::int16_t>(std::lround(4000 * (std::sin(ph) - image * std::sin(ph + 1))));
    }
    EXPECT_NEAR(engine.PLOX_IRRSingleToneCal(5000, 0, 0, 0, 0), -25.0, 0.05);
    const auto dump = m_dir.filePath("DumpdIQData.txt").toStdString();
    ASSERT_TRUE(std::filesystem::exists(dump));
    std::ifstream in(dump);
    std::string header;
    std::getline(in, header);
    EXPECT_EQ(header, "I\t\tQ\t\t");

    // Both tone sets captured alike: the two-tone measure finds no image beyond the noise floor
    // of this capture but returns a ratio, never a positive one.
    capture.CopyPathToIRRBuffer(0);
    capture.CopyPathToIRRBuffer(1);
    EXPECT_LE(engine.PLOX_IRRMultiToneCal(0, 0, 0, 0), 0.0);
    EXPECT_NE(Trace().find("<== ULMAX::PLOX_IRRMultiToneCal ret "), std::string::npos);
}

TEST_F(UlmaxIrrOperationsTest, SweepRecordsAverageInsideTheBand)
{
    // Records as a host lays them out: 16 bytes each, the ratio at offset 8.
    SZvbIrrRecord records[] = {{-10000, {}, -30.0}, {0, {}, 0.0}, {5000, {}, -20.0}, {10001, {}, 0.0}};
    ULMAX engine;
    struct SCase { int count; int bwKHz; double expected; };
    const SCase cases[] = {
        {4, 20000, 10 * std::log10((0.001 + 0.01) / 2)},  // 0 and 10001 kHz stay out
        {4, 20003, 10 * std::log10((0.001 + 0.01 + 1.0) / 3)},
        {0, 20000, 0.0},
        {-3, 20000, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(engine.PLOX_IRR_mul_irr_cal_in_cw(records, c.count, c.bwKHz), c.expected, 1e-12) << c.bwKHz;
    EXPECT_EQ(engine.PLOX_IRR_mul_irr_cal_in_cw(nullptr, 4, 20000), 0.0);
    EXPECT_TRUE(std::isnan(engine.PLOX_IRR_mul_irr_cal_in_cw(records + 1, 1, 20000))) << "no record in band";
}

} // namespace
