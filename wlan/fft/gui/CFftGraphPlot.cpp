// The capture window's plot builder: axes and texts of the current domain, the spectrum slots
// with the golden reference and the time series of the selected path.
#include "wlan/engine/ULMAX.h"
#include "wlan/fft/gui/CFftGraph.h"

#include <QComboBox>
#include <QWidget>

#include <algorithm>
#include <array>

namespace {

// The golden unit's bins at the points that were measured; the bins between follow a straight
// line from one to the next.
struct SGoldenAnchor
{
    // Each bin must be greater than the one before it, the first must be 0 and the last 511;
    // goldenTable relies on that order to fill the table without gaps.
    int bin;
    double db;
};
constexpr SGoldenAnchor kGoldenAnchors[] = {
    {0, 5.420693},    {1, 5.033983},    {2, 2.646926},    {4, 1.925727},    {64, 10.508182},  {128, 21.738506},
    {192, 23.021544}, {255, 26.600973}, {256, 33.88015},  {257, 26.989609}, {282, 55.991707}, {320, 24.624687},
    {384, 22.979628}, {448, 11.820646}, {510, 3.810498},  {511, 3.267514}};

// Runs at compile time, because kGolden is constexpr, so an anchor bin that leads outside the
// array stops the build instead of writing past it.
constexpr std::array<double, 512> goldenTable()
{
    std::array<double, 512> t {};
    constexpr std::size_t count = sizeof kGoldenAnchors / sizeof kGoldenAnchors[0];
    for (std::size_t a = 0; a + 1 < count; ++a) {
        const SGoldenAnchor lo = kGoldenAnchors[a];
        const SGoldenAnchor hi = kGoldenAnchors[a + 1];
        // The segment stops before hi.bin, so each anchor keeps its exact value as the start of
        // its own segment. Bin 3 lies halfway between bins 2 and 4 and gets 2.646926 + (1.925727 -
        // 2.646926) * 1 / 2 = 2.2863265.
        for (int b = lo.bin; b < hi.bin; ++b)
            t[static_cast<std::size_t>(b)] = lo.db + (hi.db - lo.db) * (b - lo.bin) / (hi.bin - lo.bin);
    }
    // The half-open segments end at bin 510, so the last anchor has to be written separately.
    t[511] = kGoldenAnchors[count - 1].db;
    return t;
}
constexpr std::array<double, 512> kGolden = goldenTable();

} // namespace

// A built-in array cannot be copied from a std::array, so the macros write out every element: 4
// per row, 16 and 64 per block, and eight blocks of 64 make 512.
const double g_goldenNoisePower[512] = {
#define GOLDEN_ROW(i) kGolden[i], kGolden[i + 1], kGolden[i + 2], kGolden[i + 3]
#define GOLDEN_16(i) GOLDEN_ROW(i), GOLDEN_ROW(i + 4), GOLDEN_ROW(i + 8), GOLDEN_ROW(i + 12)
#define GOLDEN_64(i) GOLDEN_16(i), GOLDEN_16(i + 16), GOLDEN_16(i + 32), GOLDEN_16(i + 48)
    GOLDEN_64(0),   GOLDEN_64(64),  GOLDEN_64(128), GOLDEN_64(192),
    GOLDEN_64(256), GOLDEN_64(320), GOLDEN_64(384), GOLDEN_64(448)
#undef GOLDEN_64
#undef GOLDEN_16
#undef GOLDEN_ROW
};

// Sets axes and texts for the current domain, publishes them to the graph and then has
// UpdateFrequenyTimeDomain_N build the points, which publishes the parameters again through
// UpdateFftGraph. The axes must come first, because the time build widens the y range that is
// reset here.
void CFftGraph::RefreshGraph()
{
    static const char* const kName = "CFftGraph::RefreshGraph";
    // The parameters are created on first use; everything below writes through m_lpfs.
    if (!m_lpfs)
        CreateDefaultGraph();
    Trace("%s  m_iDomain = %d m_iGoldenUnitIOutput = %d m_iGoldenUnitQOutput = %d\n", kName, m_iDomain,
          m_iGoldenUnitIOutput, m_iGoldenUnitQOutput);
    FunctionParams& p = *m_lpfs;
    const bool frequency = m_iDomain == 1;
    Control(1016)->setEnabled(frequency);
    for (int id : {1014, 1015, 1018, 1026})
        Control(id)->setEnabled(!frequency);
    if (frequency) {
        p.title = m_iGoldenShow ? "The noise is larger than golden noise power by" : "";
        p.xLegend = "Frequency (MHz)";
        p.yLegend = "Power Spectrum Magnitude (dB)";
        const int bw = m_model.m_iCurrentBW;
        const bool adc = m_model.m_iTypeSelect == 0;
        if (IsFamily("Korv")) {
            // ADC data of this family is shown at -40..40 for bandwidths 20 and 40 and at -80..80
            // for 80. With another bandwidth both limits stay as the last refresh left them.
            if (adc) {
                if (bw == 20 || bw == 40)
                    p.xMax = 40;
                else if (bw == 80)
                    p.xMax = 80;
                if (bw == 20 || bw == 40 || bw == 80)
                    p.xMin = -p.xMax;
            } else {
                // Other nodes span plus and minus the bandwidth itself, so 20 gives -20..20. An
                // unlisted bandwidth keeps the old xMax, and xMin is still mirrored from it.
                if (bw == 20 || bw == 40 || bw == 80)
                    p.xMax = bw;
                p.xMin = -p.xMax;
            }
        } else if (IsFamily("Halm")) {
            // As for Korv, with 160 added: ADC data then shares the -80..80 axis of bandwidth 80,
            // while the other nodes get -160..160.
            if (adc) {
                if (bw == 20 || bw == 40)
                    p.xMax = 40;
                else if (bw == 80 || bw == 160)
                    p.xMax = 80;
                if (bw == 20 || bw == 40 || bw == 80 || bw == 160)
                    p.xMin = -p.xMax;
            } else {
                if (bw == 20 || bw == 40 || bw == 80 || bw == 160)
                    p.xMax = bw;
                p.xMin = -p.xMax;
            }
        } else {
            // The remaining families take the width from the model's scale, halved around the
            // centre: a scale of 160 gives -80..80.
            p.xMax = m_model.m_dFFTGraphScale / 2.0;
            p.xMin = -p.xMax;
        }
        // The spectrum has a fixed range of -20..80 dB. It does not follow the data; the graph
        // pins values outside it to the nearer edge.
        p.yMax = 80;
        p.yMin = -20;
    } else {
        p.title = "";
        p.xLegend = "Time (micro second)";
        p.yLegend = "Value";
        p.xMax = m_iTimeEnd;
        p.xMin = m_iTimeStart;
        // An empty range at zero lets the time build widen it from the samples. If it stays empty,
        // CGraph::SetYRange adds 0.1 so that the scale never divides by zero.
        p.yMax = p.yMin = 0;
    }
    // Publishing here makes the new axes and texts show even when the build below returns early,
    // as it does when m_bNoNeedGraph is 1 or the size is unusable.
    m_pGraph->DoFunction(&p);
    UpdateFrequenyTimeDomain_N(m_iFFTSize);
    if (m_plotArea)
        m_plotArea->update();
}

// Hands a finished buffer to the graph. The buffer holds whole series one behind another, and the
// graph steps from one to the next by p.count points. In the frequency domain that step is
// m_iFFTSize and the count argument is not used, so the slots must be packed with that same size.
void CFftGraph::UpdateFftGraph(const SFftPoint* items, double power, int count)
{
    static const char* const kName = "CFftGraph::UpdateFftGraph";
    Trace("%s m_iDomain %d \n", kName, m_iDomain);
    FunctionParams& p = *m_lpfs;
    int series = 0;
    if (m_iDomain == 1) {
        const bool narrow = IsFamily("Nauv") || IsFamily("Kimb") || IsFamily("Lisk");
        // The narrow families draw only slot 0, or slots 0 and 1 when the golden reference is on.
        // The others draw all five; a slot left cleared has every point at (0, 0) and so collapses
        // to one spot.
        series = narrow ? (m_iGoldenUnit ? 2 : 1) : 5;
        p.count = static_cast<std::uint32_t>(m_iFFTSize > 0 ? m_iFFTSize : 0);
    } else {
        p.count = static_cast<std::uint32_t>(count > 0 ? count : 0);
        if (m_iGoldenUnitIOutput) {
            m_pGraph->SetSingleSecondSeries(0);
            series = m_iGoldenUnitQOutput ? 2 : 1;
        } else if (m_iGoldenUnitQOutput) {
            // The Q series starts where this build put it.
            m_pGraph->SetSingleSecondSeries(1);
            // Moving the pointer makes Q the first and only series. The flag set above keeps it in
            // the red that it has as second series when both are shown.
            items += m_qOffset;
            series = 1;
        } else {
            m_pGraph->SetSingleSecondSeries(0);
            // With neither output chosen the data is cleared and DoFunction is not called. The
            // graph keeps a pointer to this same parameter block, so it sees the null data and
            // draws no points.
            m_pPlotItems = nullptr;
            p.data = nullptr;
            p.count = 0;
            p.m = 0;
            return;
        }
    }
    m_pPlotItems = items;
    // The graph reads plain doubles as x, y, x, y, so SFftPoint must stay exactly two doubles with
    // x first.
    p.data = reinterpret_cast<const double*>(items);
    p.m = series;
    Trace("%s m_pPlotItems %d numitems %d num_graphs %d \n", kName, items ? 1 : 0, int(p.count), series);
    // This second call is needed because the time build may have changed yMin and yMax since
    // RefreshGraph published them. It also resets the function text, so the power text can only be
    // set after it.
    m_pGraph->DoFunction(&p);
    if (m_iDomain == 1)
        m_pGraph->SetFunctionText(m_iGoldenShow ? QString::asprintf("%f dB", power) : QString());
}

void CFftGraph::UpdateFrequenyTimeDomain()
{
    static const char* const kName = "CFftGraph::UpdateFrequenyTimeDomain";
    if (m_iDomain != 1) {
        // The Korv and Wemp time series are built as on every other path; only the spectrum
        // differs.
        const int keep = m_bNoNeedGraph;
        // UpdateFrequenyTimeDomain_N returns at once while this flag is 1, so it is lowered for
        // the call and put back afterwards.
        m_bNoNeedGraph = 0;
        UpdateFrequenyTimeDomain_N(m_iFFTSize);
        m_bNoNeedGraph = keep;
        return;
    }
    constexpr std::size_t n = 512;
    for (auto& spectrum : m_model.m_WFSpectrum)
        std::fill(spectrum.begin(), spectrum.end(), SFftPoint {});
    Trace("%s m_iShowWFAll %d, m_iWFSelect %d\n", kName, m_iShowWFAll, m_iWFSelect);
    double power = 0.0;
    if (m_iShowWFAll) {
        // Each call overwrites power, so with all paths shown the value passed on is that of the
        // last path.
        for (unsigned w = 0; w < CFftCapture::kPaths; ++w)
            power = m_model.CalFrequency(w);
    } else if (m_iWFSelect >= 0 && m_iWFSelect < int(CFftCapture::kPaths)) {
        power = m_model.CalFrequency(static_cast<unsigned>(m_iWFSelect));
    }
    std::fill(m_FreqPlot.begin(), m_FreqPlot.begin() + 5 * n, SFftPoint {});
    if (m_iGoldenUnit) {
        // Slot 1 of the five belongs to the golden reference. With a bandwidth of 80 its x values
        // run from -80 at bin 0 through 0 at bin 256 to 79.6875 at bin 511.
        SFftPoint* golden = &m_FreqPlot[n];
        const float bw = static_cast<float>(m_model.m_iCurrentBW);
        // Single precision, as the axis of the 512-point spectrum.
        for (int i = 0; i < 256; ++i)
            golden[i].x = static_cast<double>(static_cast<float>(i - 256) * bw / 256.0f);
        golden[256].x = 0;
        for (int i = 0; i < 255; ++i)
            golden[257 + i].x = static_cast<double>(static_cast<float>(i + 1) * bw / 256.0f);
        for (std::size_t i = 0; i < n; ++i)
            golden[i].y = g_goldenNoisePower[i];
    }
    // The four paths go around the golden slot: path 0 to slot 0, paths 1 to 3 to slots 2 to 4.
    // The graph colours series by position, so the legend colours in CGraph::Paint depend on this
    // order.
    const std::size_t kSlot[] = {0, 2, 3, 4};
    for (std::size_t w = 0; w < CFftCapture::kPaths; ++w)
        std::copy(m_model.m_WFSpectrum[w].begin(), m_model.m_WFSpectrum[w].begin() + n,
                  m_FreqPlot.begin() + static_cast<std::ptrdiff_t>(kSlot[w] * n));
    UpdateFftGraph(m_FreqPlot.data(), power, static_cast<int>(5 * n));
}

int CFftGraph::UpdateFrequenyTimeDomain_N(int requested)
{
    static const char* const kName = "CFftGraph::UpdateFrequenyTimeDomain_N";
    if (m_bNoNeedGraph == 1)
        return 1;
    Trace("%s  N_fft %d,  m_iFFTSize %d\n", kName, requested, m_iFFTSize);
    // A negative request becomes a very large unsigned number and is then cut to m_iFFTSize like
    // any other request that is too big.
    unsigned n = static_cast<unsigned>(requested);
    if (n > static_cast<unsigned>(m_iFFTSize))
        n = static_cast<unsigned>(m_iFFTSize);
    if (m_iDomain == 1) {
        // A size the spectrum cannot take draws nothing rather than indexing past the slots.
        if (n < 2 || n > CFftCapture::kMaxSpectrum)
            return 1;
        for (auto& spectrum : m_model.m_WFSpectrum)
            std::fill(spectrum.begin(), spectrum.begin() + n, SFftPoint {});
        double power = 0.0;
        if (m_iShowWFAll) {
            for (unsigned w = 0; w < CFftCapture::kPaths; ++w)
                power = m_model.CalFrequencyN(w, n);
        } else if (m_iWFSelect >= 0 && m_iWFSelect < int(CFftCapture::kPaths)) {
            power = m_model.CalFrequencyN(static_cast<unsigned>(m_iWFSelect), n);
        }
        Trace("%s  m_iCurrentBW %d FFTGraphScale %d\n", kName, m_model.m_iCurrentBW,
              static_cast<int>(m_model.m_dFFTGraphScale));
        std::fill(m_FreqPlot.begin(), m_FreqPlot.begin() + 5 * n, SFftPoint {});
        if (m_iGoldenUnit) {
            // Bin h is the centre. With n = 1024 and a scale of 160 the x values run from -80 at
            // bin 0 through 0 at bin 512 to 79.84375 at bin 1023.
            const int h = static_cast<int>(n / 2);
            const double half = m_model.m_dFFTGraphScale / 2.0;
            SFftPoint* golden = &m_FreqPlot[n];
            for (int i = 0; i < h; ++i)
                golden[i].x = (i - h) * half / h;
            golden[h].x = 0;
            for (int i = 0; i + 1 < h; ++i)
                golden[h + 1 + i].x = (i + 1) * half / h;
            for (unsigned i = 0; i < n; ++i) {
                if (n == 512) {
                    golden[i].y = g_goldenNoisePower[i];
                } else if (n < 512) {
                    // A shorter spectrum takes every (512 / n)th reference bin: with n = 256, bin
                    // 128 reads entry 256, so the centre stays the centre.
                    golden[i].y = g_goldenNoisePower[i * (512 / n)];
                } else {
                    // A longer spectrum interpolates, with n a multiple of 512 so that k stays
                    // below 512. With n = 1024, l is 2; bin 513 gives k = 256 and lies halfway
                    // between entries 256 and 257, about 30.4349 dB. The last entry runs towards
                    // entry 0.
                    const unsigned l = n / 512;
                    const unsigned k = i / l;
                    const double t0 = g_goldenNoisePower[k];
                    const double t1 = g_goldenNoisePower[(k + 1) % 512];
                    golden[i].y = t0 + (t1 - t0) / l * (i - k * l);
                }
            }
        }
        const std::size_t kSlot[] = {0, 2, 3, 4};
        for (std::size_t w = 0; w < CFftCapture::kPaths; ++w)
            std::copy(m_model.m_WFSpectrum[w].begin(), m_model.m_WFSpectrum[w].begin() + n,
                      m_FreqPlot.begin() + static_cast<std::ptrdiff_t>(kSlot[w] * n));
        UpdateFftGraph(m_FreqPlot.data(), power, static_cast<int>(5 * n));
        return 1;
    }

    // Time domain: the selected path's samples; a path beyond the fourth shows the first.
    const std::size_t wf = m_iWFSelect >= 0 && m_iWFSelect < int(CFftCapture::kPaths) ? std::size_t(m_iWFSelect) : 0;
    const int type = m_model.m_iTypeSelect;
    const int bwCode = m_pEngine->Device().CurrentSystemBW;
    std::size_t count = 32768;
    double clock = 0;
    int bits = 16;
    bool rangeOnQ = true;
    if (IsFamily("Korv") || IsFamily("Wemp") || IsFamily("Halm")) {
        bits = type == 0 ? 10 : 13;
        rangeOnQ = false;
        m_qOffset = 32768;
        if (IsFamily("Korv")) {
            // The clock is the sample spacing in units of 1/8000 microsecond: 100 means 0.0125
            // microseconds per sample, 200 means 0.025.
            clock = (bwCode == 2 && (type == 0 || type == 1)) ? 50 : (bwCode == 1 && type == 0) ? 100
                    : (bwCode == 1 && type == 1)                ? 200
                                                                 : 100;
        } else if (IsFamily("Wemp")) {
            count = 30720;
            clock = type == 0 ? 100 : type == 1 ? 200 : 0;
        } else {
            clock = type == 0 ? 16.666667 : type == 1 ? 200 : 0;
        }
    } else {
        Trace("==> %s nCapRegNum %d\t\n", kName, 32768);
        if (IsFamily("Surn")) {
            count = std::min<std::size_t>(m_model.m_iCaptureLen, 32768);
            Trace("==> %s nCapRegNum %d\t\n", kName, int(count));
            // This family starts from -20..20 instead of an empty range, so small samples do not
            // fill the whole height.
            m_lpfs->yMax = 20;
            m_lpfs->yMin = -20;
        }
        if (IsFamily("Vusk"))
            bits = 14;
        // Scale rows: ADC, IQC, then DLPF..Thermal for node types 3..8.
        const int row = type == 0 ? 0 : type == 1 ? 1 : (type >= 3 && type <= 8) ? type - 1 : -1;
        const bool codeOk = bwCode == 0 || bwCode == 1 || bwCode == 2 || bwCode == 5 || bwCode == 6;
        clock = (row >= 0 && codeOk) ? m_model.m_settings.m_iGraphScale[row][bwCode] : 0;
        m_qOffset = count;
    }
    // Removes samples of an earlier, longer build that the loop below would not overwrite.
    std::fill(m_TimeItemsKorv.begin(), m_TimeItemsKorv.end(), SFftPoint {});
    FunctionParams& p = *m_lpfs;
    // Widens the y range symmetrically around zero. From 0..0, a sample of 300 gives -300..300 and
    // a following -450 gives -450..450.
    const auto range = [&](std::size_t i, double v) {
        if (v > p.yMax) {
            Trace("==> %s g_XYaxis_TimeDomain_Korv[%d] %d m_lpfs->yMax %d m_lpfs->yMin %d\n", kName, int(i), int(v),
                  int(p.yMax), int(p.yMin));
            p.yMax = v;
            p.yMin = -v;
        }
        if (p.yMin > v) {
            Trace("==> %s g_XYaxis_TimeDomain_Korv[%d] %d m_lpfs->yMax %d m_lpfs->yMin %d\n", kName, int(i), int(v),
                  int(p.yMax), int(p.yMin));
            p.yMax = -v;
            p.yMin = v;
        }
    };
    count = std::min(count, m_model.m_SampleI.size());
    // The second condition keeps the Q write, which lies m_qOffset points further on, inside the
    // buffer.
    for (std::size_t i = 0; i < count && m_qOffset + i < m_TimeItemsKorv.size(); ++i) {
        const double x = clock * static_cast<double>(i) / 8000.0;
        const double vi = CFftCapture::SignExtend(m_model.m_SampleI[i][wf], bits);
        const double vq = CFftCapture::SignExtend(m_model.m_SampleQ[i][wf], bits);
        m_TimeItemsKorv[i] = {x, vi};
        range(i, vi);
        m_TimeItemsKorv[m_qOffset + i] = {x, vq};
        if (rangeOnQ)
            range(i, vq);
    }
    UpdateFftGraph(m_TimeItemsKorv.data(), 0.0, static_cast<int>(count));
    return 1;
}
