// Runs the temperature-coefficient generators (V3, V5 and DPD V5: band support, then generation)
// over nine INI texts made of the input, the target and ADC0 to ADC7, separated by a 0 byte. The
// first bytes choose the routes: their bands, CA indexes, kinds and route types. Lists of any
// length in the files must never be read past.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Controller/CLteDpdTempCoeffGenerateV5.h"
#include "Controller/CLteTempCoeffGenerateV5.h"
#include "common/TIniFile.h"

namespace {

constexpr std::size_t kMaxInputSize = 65536;
constexpr std::size_t kRouteBytes = 12;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kRouteBytes || size > kMaxInputSize)
        return 0;
    using Generator = CLteTempCoeffGenerateV3;
    std::vector<Generator::STxRoute> tx;
    std::vector<Generator::SRxRoute> rx;
    std::vector<CLteDpdTempCoeffGenerateV5::SDpdRoute> dpd;
    std::vector<int> bands;
    for (std::size_t i = 0; i < kRouteBytes; i += 3) {
        const int band = 1 + data[i] % 8;
        tx.push_back({band, int(i), data[i + 1] % 4, data[i + 2] & 0xf});
        rx.push_back({band, int(i), data[i + 1] % 4, data[i + 2] % 4});
        dpd.push_back({band, int(i), data[i + 2] % 3, data[i + 1] % 3});
        bands.push_back(band);
    }
    std::unique_ptr<TIniFile> files[9];
    TIniFile* adc[8] = {};
    std::size_t at = kRouteBytes;
    for (int f = 0; f < 9; ++f) {
        std::size_t end = at;
        while (end < size && data[end] != 0)
            ++end;
        files[f] = std::make_unique<TIniFile>(L"");
        files[f]->LoadText(reinterpret_cast<const char*>(data + at), end - at);
        if (f > 0)
            adc[f - 1] = files[f].get();
        at = end < size ? end + 1 : end;
    }
    TIniFile* target = files[0].get();

    Generator::SSource source;
    source.txRoutes = [&tx](std::vector<Generator::STxRoute>* out) {
        *out = tx;
        return true;
    };
    source.rxRoutes = [&rx](std::vector<Generator::SRxRoute>* out) {
        *out = rx;
        return true;
    };
    source.supportBands = [&bands](std::vector<int>* out) {
        *out = bands;
        return true;
    };
    Generator v3(source);
    CLteTempCoeffGenerateV5 v5(source);
    for (Generator* generator : {&v3, static_cast<Generator*>(&v5)}) {
        QStringList found;
        generator->GetTxSupportBand(target, adc, &found);
        generator->GetRxSupportBand(target, adc, &found);
        generator->Generate(adc, target);
    }
    CLteDpdTempCoeffGenerateV5 dpdGenerator([&dpd](std::vector<CLteDpdTempCoeffGenerateV5::SDpdRoute>* out) {
        *out = dpd;
        return true;
    });
    QStringList found;
    dpdGenerator.GetDpdSupportBand(target, adc, &found);
    dpdGenerator.Generate(adc, target);
    return 0;
}
