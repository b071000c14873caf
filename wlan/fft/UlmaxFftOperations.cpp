// The engine operations of the spectrum capture model: the image-rejection measures.
#include "wlan/engine/ULMAX.h"

#include "wlan/fft/CFftCapture.h"
#include "wlan/fft/ZvbIrrRecord.h"
#include "wlan/platform/CZvbPaths.h"

#include <cstring>
#include <vector>

CFftCapture& ULMAX::FftCapture()
{
    if (!m_pFftCapture) {
        m_pFftCapture = std::make_unique<CFftCapture>();
        m_pFftCapture->SetTrace([this](const std::string& line) { PrintMessage(3, "%s", line.c_str()); });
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
