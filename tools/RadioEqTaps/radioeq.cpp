// radioeq: the tap generator from a shell. Reads the captured I/Q samples and the tones from
// text files, runs GenRFEQ and prints the tap codes of every carrier and phase hypothesis.
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "RadioEqTaps/CRadioEqInput.h"
#include "RadioEqTaps/RadioEqTaps.h"

namespace {

constexpr int kUsageOrInputError = 20;
constexpr int kUnknownOption = 2;

int Usage(FILE* to = stderr, int code = kUsageOrInputError)
{
    std::fputs("usage: radioeq IQ_FILE TONE_FILE SAMPLE_RATE_HZ TAPS [MODE]\n"
               "  IQ_FILE    one sample a line: I Q\n"
               "  TONE_FILE  one tone a line: frequency in Hz, analog filter response in dB\n"
               "  MODE       0 compensates the front end's gain and phase (default), 1 its phase only\n",
               to);
    return code;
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
    CLI::App app("radioeq");
    // Extras are kept to tell an unknown option (exit 2) from one word too many (a usage error).
    app.allow_extras();
    std::string iqFile, toneFile, rateText, tapsText, modeText;
    // Counted here rather than required: an unknown option is told before a missing word.
    app.add_option("IQ_FILE", iqFile);
    app.add_option("TONE_FILE", toneFile);
    app.add_option("SAMPLE_RATE_HZ", rateText);
    const CLI::Option* tapsOption = app.add_option("TAPS", tapsText);
    const CLI::Option* modeOption = app.add_option("MODE", modeText);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return Usage(stdout, 0);
    } catch (const CLI::ParseError&) {
        return Usage();
    }
    for (const std::string& extra : app.remaining()) {
        if (extra.size() > 1 && extra[0] == '-') {
            std::fprintf(stderr, "radioeq: Unknown option '%s'.\n", std::string(extra).erase(0, extra.find_first_not_of('-')).c_str());
            return kUnknownOption;
        }
    }
    if (!app.remaining().empty() || tapsOption->count() == 0)
        return Usage();
    double rate = 0;
    double taps = 0;
    double mode = 0;
    if (!CRadioEqInput::ReadNumber(rateText.c_str(), rate) || !CRadioEqInput::ReadNumber(tapsText.c_str(), taps)
        || (modeOption->count() > 0 && !CRadioEqInput::ReadNumber(modeText.c_str(), mode)) || taps < 0 || taps > 1000
        || taps != std::floor(taps) || mode != std::floor(mode) || std::fabs(mode) > 1000)
        return Usage();
    CRadioEqInput iq;
    CRadioEqInput tones;
    if (!iq.Load(iqFile) || !tones.Load(toneFile)) {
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
