// radioeq: the tap generator from a shell. Reads the captured I/Q samples and the tones from
// text files, runs GenRFEQ and prints the tap codes of every carrier and phase hypothesis.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "RadioEqTaps/CRadioEqInput.h"
#include "RadioEqTaps/RadioEqTaps.h"

namespace {

constexpr int kUsageOrInputError = 20;

int Usage()
{
    std::fputs("usage: radioeq IQ_FILE TONE_FILE SAMPLE_RATE_HZ TAPS [MODE]\n"
               "  IQ_FILE    one sample a line: I Q\n"
               "  TONE_FILE  one tone a line: frequency in Hz, analog filter response in dB\n"
               "  MODE       0 compensates the front end's gain and phase (default), 1 its phase only\n",
               stderr);
    return kUsageOrInputError;
}

void PrintCodes(int carrier, int hypothesis, const char* part, const std::vector<uint16_t>& codes, unsigned taps)
{
    std::printf("CC%d hypothesis %d %s:", carrier, hypothesis, part);
    for (unsigned k = 0; k < taps; ++k)
        std::printf(" 0x%04X", codes[static_cast<std::size_t>(hypothesis) * taps + k]);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 5 || argc > 6)
        return Usage();
    double rate = 0;
    double taps = 0;
    double mode = 0;
    if (!CRadioEqInput::ReadNumber(argv[3], rate) || !CRadioEqInput::ReadNumber(argv[4], taps)
        || (argc == 6 && !CRadioEqInput::ReadNumber(argv[5], mode)) || taps < 0 || taps > 1000
        || taps != std::floor(taps) || mode != std::floor(mode) || std::fabs(mode) > 1000)
        return Usage();
    CRadioEqInput iq;
    CRadioEqInput tones;
    if (!iq.Load(argv[1]) || !tones.Load(argv[2])) {
        std::fprintf(stderr, "radioeq: %s\n", (iq.Error().empty() ? tones.Error() : iq.Error()).c_str());
        return kUsageOrInputError;
    }
    std::vector<double> i = iq.First();
    std::vector<double> q = iq.Second();
    // An empty file still hands the library an array, which then reports no samples or tones.
    i.reserve(i.size() + 1);
    q.reserve(q.size() + 1);
    std::vector<double> frequencies = tones.First();
    std::vector<double> responses = tones.Second();
    frequencies.reserve(frequencies.size() + 1);
    responses.reserve(responses.size() + 1);
    const unsigned tapCount = static_cast<unsigned>(taps);
    const std::size_t length = 11u * tapCount;
    std::vector<uint16_t> cc0Re(length + 1), cc0Im(length + 1), cc1Re(length + 1), cc1Im(length + 1);
    const int32_t status =
        GenRFEQ(i.data(), q.data(), static_cast<uint32_t>(i.size()), frequencies.data(), responses.data(),
                static_cast<uint32_t>(frequencies.size()), rate, tapCount, static_cast<int32_t>(mode),
                cc0Re.data(), cc0Im.data(), cc1Re.data(), cc1Im.data(), static_cast<uint32_t>(length),
                static_cast<uint32_t>(length));
    if (status != RFEQ_OK)
        return status;
    for (int hypothesis = 0; hypothesis < 11; ++hypothesis) {
        PrintCodes(0, hypothesis, "real", cc0Re, tapCount);
        PrintCodes(0, hypothesis, "imag", cc0Im, tapCount);
        PrintCodes(1, hypothesis, "real", cc1Re, tapCount);
        PrintCodes(1, hypothesis, "imag", cc1Im, tapCount);
    }
    return 0;
}
