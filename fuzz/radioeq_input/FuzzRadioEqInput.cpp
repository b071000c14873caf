// Feeds arbitrary bytes to the radioeq front end's reader of I/Q and tone files.
#include "RadioEqTaps/CRadioEqInput.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CRadioEqInput input;
    if (input.Parse(text) && input.First().size() != input.Second().size())
        __builtin_trap();
    double value = 0;
    CRadioEqInput::ReadNumber(text, value);
    return 0;
}
