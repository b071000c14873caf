// The engine operations of the spectrum capture model: the image-rejection measures.
#include "wlan/engine/ULMAX.h"

#include "wlan/fft/CFftCapture.h"
#include "wlan/fft/CZvbIrrTestFile.h"
#include "wlan/fft/ZvbIrrRecord.h"
#include "wlan/platform/CZvbIniReader.h"
#include "wlan/platform/CZvbOutputFile.h"
#include "wlan/platform/CZvbPaths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <memory>
#include <strings.h>
#include <vector>

CFftCapture& ULMAX::FftCapture()
{
    if (!m_pFftCapture) {
        m_pFftCapture = std::make_unique<CFftCapture>();
        m_pFftCapture->SetTrace([this](const std::string& line) { PrintText(3, line.c_str()); });
        // The path count and scale tables of the settings file, so the readers know their paths
        // without a window.
        m_pFftCapture->m_settings.GetFFTBWScaleIniSettings(CZvbIniReader::ReadSettingsFile(CZvbPaths::SettingsFile()),
                                                           static_cast<unsigned>(m_iChipId));
    }
    m_pFftCapture->SetChipId(static_cast<unsigned>(m_iChipId));
    return *m_pFftCapture;
}

double ULMAX::PLOX_IRRSingleToneCal(int cw_freq, int BW, int, int, int)
{
    static const char* const kName = "ULMAX::PLOX_IRRSingleToneCal";
    PrintMessage(3, "==> %s cw_freq %d BW %d\n", kName, cw_freq, BW);
    if (!m_pFftCapture)
        PrintMessage(3, "==> %s  Device.m_pFFTDlg is NULL, return fail\n", kName);
    CFftCapture& capture = FftCapture();
    return capture.Wrap_cw_irr_cal(cw_freq, TransferBWDefineToValue(BW),
                                   CZvbPaths::Join(CZvbPaths::OutputDir(), "DumpdIQData.txt"));
}

double ULMAX::PLOX_IRRMultiToneCal(int BW, int, int, int)
{
    static const char* const kName = "ULMAX::PLOX_IRRMultiToneCal";
    PrintMessage(3, "==> %s BW %d\n", kName, BW);
    const double irr = FftCapture().Wrap_irr_cal_in_pos_neg(TransferBWDefineToValue(BW));
    PrintMessage(3, "<== %s ret %s \n", kName, CFftCapture::Fixed(irr, 6).c_str());
    return irr;
}

double ULMAX::PLOX_IRR_mul_irr_cal_in_cw(void* pIrrRecords, int a2, int a3)
{
    static const char* const kName = "ULMAX::PLOX_IRR_mul_irr_cal_in_cw";
    PrintMessage(3, "==> %s count %d bandwidth %d\n", kName, a2, a3);
    if (!m_pFftCapture)
        PrintMessage(3, "==> %s  Device.m_pFFTDlg==NULL return\n", kName);
    if (!pIrrRecords || a2 <= 0)
        return 0.0;
    // The records may sit at any address of the host's memory: copied, not cast.
    std::vector<SFftTonePoint> points(static_cast<std::size_t>(a2));
    const auto* bytes = static_cast<const unsigned char*>(pIrrRecords);
    for (std::size_t i = 0; i < points.size(); ++i) {
        SZvbIrrRecord record;
        std::memcpy(&record, bytes + i * sizeof record, sizeof record);
        points[i] = {static_cast<double>(record.toneKHz), record.irrDb};
    }
    return ZvbIrr::avg_power_in_band(points.data(), points.size(), a3);
}

namespace {

// The bandwidth in kHz of a multi-tone row's code; 0 for a code without one.
int sweepBandwidthKHz(int code)
{
    switch (code) {
    case 0: return 20000;
    case 1: return 40000;
    case 2: return 80000;
    case 5:
    case 6: return 160000;
    default: return 0;
    }
}

struct SFileCloser
{
    void operator()(std::FILE* f) const
    {
        if (f)
            std::fclose(f);
    }
};

} // namespace

int ULMAX::PLOX_IRRLoadTestFile(char* file, int SavePattern, int, int, int)
{
    static const char* const kName = "ULMAX::PLOX_IRRLoadTestFile";
    const std::string path = file ? file : "";
    PrintMessage(3, "==> %s file %s SavePattern %d\n", kName, path.c_str(), SavePattern);
    std::unique_ptr<std::FILE, SFileCloser> test(std::fopen(path.c_str(), "r"));
    const int openErrno = errno;
    if (!test) {
        PrintMessage(3, "==> %s  Open TestFile Fail\n", kName);
        PrintMessage(3, "==> %s  Open LogFileName %s file Fail, errorcode = %d, errno = %d\n", kName, path.c_str(),
                     openErrno, openErrno);
        return 0;
    }
    const std::string resultName = CZvbIrrTestFile::ResultFileName(path);
    CZvbOutputFile result;
    if (!result.Open(resultName, false)) {
        PrintMessage(3, "==> %s  Open Test result File Fail\n", kName);
        // The message box of a desktop run is a trace here.
        PrintMessage(3, "==> %s  Open Log Result FileName fail\n", kName);
        return 0;
    }
    if (!m_pIrrTestFile)
        m_pIrrTestFile = std::make_unique<CZvbIrrTestFile>();
    CZvbIrrTestFile& tables = *m_pIrrTestFile;

    char buffer[255];
    while (std::fgets(buffer, sizeof buffer, test.get())) {
        const std::string line = buffer;
        const CZvbIrrTestFile::SParsed parsed = tables.ParseLine(line);
        if (parsed.tooMany) {
            if (parsed.kind == CZvbIrrTestFile::ELine::Header) {
                PrintMessage(3, "==> %s  Open TestFile Fail\n", kName);
                PrintMessage(3, "==> %s  Open File Fail, Please close excel file\n", kName);
            } else {
                PrintMessage(3, "==> %s  too many parameter in csv file, more than %d\n", kName,
                             int(CZvbIrrTestFile::kMaxFields));
            }
        }
        if (parsed.kind != CZvbIrrTestFile::ELine::Row)
            continue;

        const auto number = [&tables](const char* column) {
            return CZvbIrrTestFile::ToInt(tables.GetTestParameter(column));
        };
        const bool singleTone = ::strcasecmp(tables.GetTestParameter("IQCal_mode").c_str(), "FI") == 0;
        const int wf = number("WFx");
        const int channelFreq = number("Channel_Freq");
        const int bw = number("BW");
        const int lna = number("LNA");
        const int pga = number("PGA/LPFG");
        const int rfdgc = number("RFDGC");
        const int ttgPower = number("TTG Power Index");
        const int sx = number("SX");
        number("Band0");
        number("Band1");
        const int node = number("iCap_Node");
        const int toneFreq = number("FI Tone Freq");
        const int channelNum = number("Channel Num");
        number("SWAGC");

        const int band = sx ? 1 : 0;
        const int channelBand = channelFreq >= 3000000 ? 1 : 0;
        PLOX_DBDCSetChannel(band, unsigned(channelNum), unsigned(channelNum), bw, bw, 0, 0, channelBand, 0);
        const auto receiveSetUp = [&] {
            unsigned char mac[6] = {};
            PLOX_DBDCStartRXExtV2(band, unsigned(wf), mac, 0, 0, 0, 0);
            PLOX_IRRSetRxGain(pga, lna, rfdgc, 0, 0, 0, 0);
        };
        const auto capture = [&] {
            PLOX_IRRSetTurnOnTTG(1, 0, 0, 0, 0);
            PLOX_IRRCaptureData(node, unsigned(bw), SavePattern, wf, 0, 0, 0, 0);
            PLOX_IRRSetTurnOnTTG(0, 0, 0, 0, 0);
        };

        double rowResult = 0.0;
        if (singleTone) {
            PLOX_IRRSetADC(wf, channelFreq, bw, sx, 0, 0, 0, 0, 0, 0);
            receiveSetUp();
            PLOX_IRRSetTTG(ttgPower, channelFreq, toneFreq, 0, 0, 0, 0);
            capture();
            PLOX_DBDCStopRX(band);
            rowResult = PLOX_IRRSingleToneCal(toneFreq, bw, 0, 0, 0);
        } else {
            const int bandwidth = sweepBandwidthKHz(bw);
            if (bandwidth == 0) {
                // No sweep is defined for this bandwidth: the row is reported, not measured.
                PrintMessage(3, "==> %s  BW %d has no tone sweep, row skipped\n", kName, bw);
            } else {
                PLOX_IRRSetADC(wf, channelFreq, bw, sx, 0, 0, 1, 0, 0, 0);
                std::vector<SFftTonePoint> sweep;
                const int step = bandwidth * 2 / 64;
                receiveSetUp();
                for (int tone = -bandwidth / 2; tone <= bandwidth / 2; tone += step) {
                    PrintMessage(3, "==> %s  iFDToneFreq %d\n", kName, tone);
                    PLOX_IRRSetTTG(ttgPower, channelFreq, tone, 0, 0, 0, 0);
                    capture();
                    const double irr = PLOX_IRRSingleToneCal(tone, bw, 0, 0, 0);
                    PrintMessage(3, "==> %s  iAindex %d\n", kName, int(sweep.size()));
                    std::fputs((CFftCapture::Fixed(irr, 6) + "\n").c_str(), stdout);
                    sweep.push_back({double(tone), irr});
                }
                PLOX_DBDCStopRX(band);
                rowResult = ZvbIrr::avg_power_in_band(sweep.data(), sweep.size(), bandwidth);
            }
        }

        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char stamp[64];
        std::snprintf(stamp, sizeof stamp, "%d/%d/%d %d:%d:%d,", local.tm_year + 1900, local.tm_mon + 1,
                      local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
        const std::string out = stamp + CZvbIrrTestFile::RowCopy(line) + ", " + CFftCapture::Fixed(rowResult, 4) + "\n";
        result.Write(out);
    }
    // A run whose result file lost rows answers failure (the writer told why).
    return result.Close() ? 1 : 0;
}

int ULMAX::PLOX_ShowFFTCaptureDialog(int a1)
{
    if (m_Device.m_iFFTShow == 0) {
        PrintMessage(3, "==> %s This IC don't support FFT\n", "ULMAX::PLOX_ShowFFTCaptureDialog");
        return 0;
    }
    return m_Device.ShowFFTCaptureDialog(a1);
}
