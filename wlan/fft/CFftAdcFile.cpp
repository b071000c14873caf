#include "wlan/fft/CFftAdcFile.h"

#include "wlan/fft/CFftCapture.h"
#include "wlan/platform/CZvbOutputFile.h"
#include "wlan/platform/CZvbPaths.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <memory>

#include <sys/stat.h>

namespace {

// One result file, built whole in memory and put in place by one rename: a capture that fails
// on the way (a full disk, a kill) leaves the earlier file of the name as it was.
class CWholeFile
{
public:
    explicit CWholeFile(std::string path) : m_path(std::move(path)) {}
    void Append(const std::string& text) { m_text += text; }
    bool Commit() const { return CZvbOutputFile::WriteWhole(m_path, m_text.data(), m_text.size()); }

private:
    std::string m_path;
    std::string m_text;
};
using FilePtr = std::unique_ptr<CWholeFile>;

// Only regular files (or new ones) are written, from the folder's checked descriptor: the
// writer refuses a folder, a pipe or a device in the name's place when the file is put there.
FilePtr openForWriting(const std::string& name)
{
    return std::make_unique<CWholeFile>(name);
}

// A double sample as the files hold it: truncated, then its low 16 bits as a signed value.
int fromDouble(double value)
{
    if (!(value > -2147483648.0 && value < 2147483648.0))
        return 0;
    return static_cast<std::int16_t>(static_cast<std::int32_t>(value) & 0xFFFF);
}

void put(CWholeFile* f, const std::string& text) { f->Append(text); }

} // namespace

std::string CFftAdcFile::ResolvePath(const std::string& setting, const std::string& folder)
{
    std::string name = setting;
    if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':')
        name = name.substr(2);
    if (!name.empty() && name[0] == '/')
        return name;
    return folder.empty() ? name : folder + "/" + name;
}

std::string CFftAdcFile::WithAdcExtension(const std::string& name)
{
    const auto at = name.find(".adc");
    if (at == std::string::npos || at < 1)
        return name + ".adc";
    return name;
}

std::string CFftAdcFile::PathFileName(const std::string& name, int w)
{
    const auto at = name.find(".adc");
    return name.substr(0, at) + std::to_string(w) + ".adc";
}

std::string CFftAdcFile::SampleLine(int i, int q, bool wide)
{
    char line[64];
    std::snprintf(line, sizeof line, wide ? "%+05d\t%+05d\t\n" : "%+04d\t%+04d\t\n", i, q);
    return line;
}

bool CFftAdcFile::Save(const CFftCapture& c, const SRequest& request)
{
    const std::string chosen = WithAdcExtension(request.file);
    FilePtr file = openForWriting(chosen);
    if (!file)
        return false;
    const CFftSettings& s = c.m_settings;
    char line[96];

    if (c.IsFamily("Lisk") || c.IsFamily("Dosk") || c.IsFamily("Nauv") || c.IsFamily("Kimb")) {
        const bool lisk = c.IsFamily("Lisk") || c.IsFamily("Dosk");
        const auto& iq = lisk ? c.m_IQLisk : c.m_IQNauv;
        const char* prefix = lisk ? "(I,Q) " : "";
        const bool both = c.m_iWFFISelect == 2;
        if (both)
            put(file.get(), "WF0\t\tWF1\n");
        for (std::size_t n = 0; n < iq[0].size(); ++n) {
            if (both)
                std::snprintf(line, sizeof line, "%s%+04d\t%+04d\t%+04d\t%+04d\n", prefix, fromDouble(iq[0][n].re),
                              fromDouble(iq[0][n].im), fromDouble(iq[1][n].re), fromDouble(iq[1][n].im));
            else
                std::snprintf(line, sizeof line, "%s%+04d\t%+04d\n", prefix, fromDouble(iq[0][n].re),
                              fromDouble(iq[0][n].im));
            put(file.get(), line);
        }
    } else if (c.IsFamily("Wemp")) {
        const int bits = c.m_iTypeSelect == 0 || c.m_iTypeSelect == 2 ? 10 : 13;
        for (std::size_t n = 0; n < CFftCapture::kLiskSamples; ++n)
            put(file.get(), SampleLine(CFftCapture::SignExtend(c.m_SampleI[n][0], bits),
                                       CFftCapture::SignExtend(c.m_SampleQ[n][0], bits), false));
    } else {
        bool wrotePathFile = false;
        for (int w = 0; w < s.m_nFFTTOTWIFI; ++w) {
            FilePtr out = openForWriting(PathFileName(chosen, w));
            if (!out)
                return false;
            wrotePathFile = true;
            if (request.saveIQ) {
                std::snprintf(line, sizeof line, "%%(I%d,Q%d)\n", w, w);
                put(out.get(), line);
                int bits = 0;
                bool wide = false;
                switch (c.m_iTypeSelect) {
                case 3: bits = s.m_iDLPFBit; break;
                case 4: bits = s.m_iAGCDGCBit; break;
                case 5: bits = s.m_iPKLIMBit; break;
                case 6: bits = s.m_iCICBit; break;
                case 7: bits = s.m_iDFSBit; break;
                case 8: bits = s.m_iThermalBit; break;
                case 0:
                case 2: bits = c.IsFamily("Surn") || c.IsFamily("Pilm") || s.m_iADCBit == 12 ? 13 : 10; break;
                default:
                    wide = !(c.IsFamily("Vusk") || c.IsFamily("Pilm") || s.m_iIQCBit == 14);
                    bits = wide ? 13 : 14;
                    break;
                }
                const bool nodeWidth = c.m_iTypeSelect >= 3 && c.m_iTypeSelect <= 8;
                const bool known = !nodeWidth || bits == 14 || bits == 13 || bits == 12 || bits == 8;
                // Only four paths are stored: files of higher paths hold their header alone.
                if (known && static_cast<std::size_t>(w) < CFftCapture::kPaths) {
                    const std::size_t count = std::min<std::size_t>(c.m_iCaptureLen, CFftCapture::kMaxSamples);
                    for (std::size_t i = 0; i < count; ++i)
                        put(out.get(), SampleLine(CFftCapture::SignExtend(c.m_SampleI[i][w], bits),
                                                  CFftCapture::SignExtend(c.m_SampleQ[i][w], bits), wide));
                }
            } else {
                put(out.get(), "%(Freq , Power)\n");
                if (static_cast<std::size_t>(w) < CFftCapture::kPaths)
                    for (std::size_t i = 0; i < 512; ++i) {
                        const SFftPoint& p = c.m_WFSpectrum[w][i];
                        const double f = request.centreMHz + p.x;
                        const long long freq = f > -9e18 && f < 9e18 ? static_cast<long long>(f) : 0;
                        put(out.get(), std::to_string(freq) + "\t" + CFftCapture::Fixed(p.y, 6) + "\t\n");
                    }
            }
            if (!out->Commit())
                return false;
        }
        if (wrotePathFile) {
            if (!CZvbOutputFile::Remove(chosen))
                return false;
            file.reset();
        }
    }
    if (file && !file->Commit())
        return false;
    // The marker says a whole capture is there: one that cannot be made fails the save.
    if (!request.doneFile.empty() && !openForWriting(request.doneFile)->Commit())
        return false;
    return true;
}
