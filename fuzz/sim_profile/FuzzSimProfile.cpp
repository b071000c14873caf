// Loads arbitrary bytes as a simulated-target profile, and as a fault list.
#include <cstdint>
#include <string>

#include "QuilSimControl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    quilsim::LoadProfileText(text, &error);
    quilsim::SetFaults(text, &error);
    quilsim::ClearFaults();
    return 0;
}
