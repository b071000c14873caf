#include "wlan/fft/CFftCapture.h"
#include "wlan/fft/gui/CGraph.h"

#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cmath>
#include <vector>

namespace {

QImage paint(CGraph& graph, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    graph.Paint(painter);
    return image;
}

TEST(CGraphTest, RangesScalesAndPixelsFollowTheRecord)
{
    CGraph graph(nullptr, -5, 10, 100, 100, 0);
    // A negative left becomes 0, sizes below the minimum become 350 x 200.
    EXPECT_EQ(graph.PlotLeft(), 20 * graph.CharWidth());
    EXPECT_EQ(graph.PlotBottom(), 10 + 200 - 3 * graph.CharHeight());

    FunctionParams params;
    params.type = 9;
    params.style = 1;
    params.xMin = 20;  // swapped into order
    params.xMax = -20;
    params.yMin = -20;
    params.yMax = 80;
    params.title = "The noise is larger than golden noise power by";
    params.xLegend = "Frequency (MHz)";
    ASSERT_EQ(graph.DoFunction(&params), 1);
    EXPECT_EQ(graph.XMin(), -20.0);
    EXPECT_EQ(graph.XMax(), 20.0);
    EXPECT_EQ(graph.FunctionText(), "");
    EXPECT_EQ(graph.Title(), "The noise is larger than golden noise power by");

    EXPECT_EQ(graph.ValueToPixel(21, 0), 0xFFFFFFFFu) << "outside the x range";
    EXPECT_EQ(graph.ValueToPixel(0, -21), 0xFFFFFFFFu) << "outside the y range";
    const std::uint32_t corner = graph.ValueToPixel(-20, -20);
    EXPECT_EQ(corner & 0xFFFFu, static_cast<std::uint32_t>(graph.PlotLeft()));
    EXPECT_EQ(corner >> 16, static_cast<std::uint32_t>(graph.PlotBottom()));
    const std::uint32_t top = graph.ValueToPixel(20, 80);
    EXPECT_NEAR(static_cast<double>(top & 0xFFFFu), graph.PlotRight(), 1.0);
    EXPECT_NEAR(static_cast<double>(top >> 16), graph.PlotTop(), 1.0);

    params.type = 12;
    EXPECT_EQ(graph.DoFunction(&params), 0) << "no such type";
    EXPECT_EQ(graph.DoFunction(nullptr), 0);
    params.type = 3;
    ASSERT_EQ(graph.DoFunction(&params), 1);
    EXPECT_EQ(graph.FunctionText(), "function: y=sin(x)");
}

TEST(CGraphTest, LabelsRunEveryTenthOfTheRangeAndCarryTheChannelInFrequencyMode)
{
    struct SCase { double yMin, yMax; int frequency; int offset; QStringList x; QStringList y; };
    const SCase cases[] = {
        // -20..80 dB: ten divisions, labels every 10 dB; x labels with the channel added.
        {-20, 80, 1, 2412, {"2392", "2396", "2400", "2404", "2408", "2412", "2416", "2420", "2424", "2428", "2432"},
         {"80", "-10", "0", "10", "20", "30", "40", "50", "60", "70", "-20"}},
        // Below 10 only the two ends; time mode ignores the offset.
        {0, 5, 0, 2412, {"-20", "-16", "-12", "-8", "-4", "0", "4", "8", "12", "16", "20"}, {"5", "0"}},
        // Above 20 divisions the grid and labels use 8.
        {0, 400, 0, 0, {"-20", "-16", "-12", "-8", "-4", "0", "4", "8", "12", "16", "20"},
         {"400", "50", "100", "150", "200", "250", "300", "350", "0"}},
    };
    for (const auto& c : cases) {
        CGraph graph(nullptr, 0, 0, 870, 400, 0);
        FunctionParams params;
        params.type = 9;
        params.xMin = -20;
        params.xMax = 20;
        params.yMin = c.yMin;
        params.yMax = c.yMax;
        graph.DoFunction(&params);
        graph.SetFrequencyDomain(c.frequency);
        graph.SetXLabelOffset(c.offset);
        paint(graph, 870, 400);
        EXPECT_EQ(graph.XLabels(), c.x) << c.yMax;
        EXPECT_EQ(graph.YLabels(), c.y) << c.yMax;
    }
    EXPECT_EQ(CGraph::Label(16.666667), "16.67");
    EXPECT_EQ(CGraph::FromColorRef(0x0000FF), QColor(255, 0, 0)) << "colour values hold red in the low byte";
}

TEST(CGraphTest, SpectrumAndTimeSeriesOfACapturedToneArePainted)
{
    // A 5 MHz tone with its image 25 dB down, as the model computes its spectrum.
    CFftCapture capture;
    capture.SetChipId(0x7636);
    capture.m_dFFTGraphScale = 40.0;
    const double imageLevel = std::pow(10.0, -25.0 / 20.0);
    for (std::size_t i = 0; i < 8192; ++i) {
        const double ph = 6.283185307179586 * 5.0 / 40.0 * static_cast<double>(i);
        capture.m_SampleI[i][0] = static_cast<std::int16_t>(std::lround(200 * (std::cos(ph) + imageLevel * std::cos(ph))));
        capture.m_SampleQ[i][0] = static_cast<std::int16_t>(std::lround(200 * (std::sin(ph) - imageLevel * std::sin(ph))));
    }
    capture.CalFrequencyN(0, 1024);

    QWidget window;
    window.resize(870, 800);
    CGraph spectrum(&window, 0, 0, 870, 400, 0);
    spectrum.SetPathCount(1);
    FunctionParams freq;
    freq.type = 9;
    freq.style = 1;
    freq.xMin = -20;
    freq.xMax = 20;
    freq.yMin = -20;
    freq.yMax = 80;
    freq.xLegend = "Frequency (MHz)";
    freq.yLegend = "Power Spectrum Magnitude (dB)";
    freq.data = &capture.m_FreqItems[0].x;
    freq.count = 1024;
    freq.m = 1;
    spectrum.DoFunction(&freq);
    spectrum.SetFrequencyDomain(1);

    std::vector<double> time;
    for (std::size_t i = 0; i < 400; ++i)
        time.insert(time.end(), {static_cast<double>(i) / 40.0, static_cast<double>(capture.m_SampleI[i][0])});
    for (std::size_t i = 0; i < 400; ++i)
        time.insert(time.end(), {static_cast<double>(i) / 40.0, static_cast<double>(capture.m_SampleQ[i][0])});
    CGraph series(&window, 0, 400, 870, 400, 0);
    FunctionParams tp;
    tp.type = 9;
    tp.style = 1;
    tp.xMin = 0;
    tp.xMax = 10;
    tp.yMin = -250;
    tp.yMax = 250;
    tp.xLegend = "Time (micro second)";
    tp.yLegend = "Value";
    tp.data = time.data();
    tp.count = 400;
    tp.m = 2;
    series.DoFunction(&tp);

    QImage image(870, 800, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        spectrum.Paint(painter);
        series.Paint(painter);
    }
    // The tone's peak at +5 MHz is drawn in WF0's green near the top of the plot; the image at
    // -5 MHz stays well below it.
    const auto greenTopAt = [&](double mhz) {
        const int px = static_cast<int>(spectrum.ValueToPixel(mhz, 0) & 0xFFFFu);
        for (int y = spectrum.PlotTop(); y < spectrum.PlotBottom(); ++y)
            for (int dx = -2; dx <= 2; ++dx)
                if (image.pixelColor(px + dx, y) == QColor(0, 255, 0))
                    return y;
        return -1;
    };
    const int tone = greenTopAt(5.0);
    const int mirror = greenTopAt(-5.0);
    ASSERT_GT(tone, 0);
    ASSERT_GT(mirror, 0);
    EXPECT_GT(mirror - tone, 50) << "the image 25 dB below the tone";

    const QString dir = QDir::cleanPath(QString::fromUtf8(quiltest::BinDir()) + "/../screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(image.save(dir + "/WlanCaptureGraph.png"));
}

} // namespace
