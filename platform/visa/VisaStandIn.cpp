// Stand-in for the VISA instrument I/O runtime. The suite only checks that the runtime is
// installed and exports its six entry points; every call answers "no resource manager", so
// nothing can be opened through it. Built twice: complete, and without viWrite (QUIL_VISA_INCOMPLETE)
// for the case of a broken installation.
#include <cstdint>

#define QUIL_VISA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
// The runtime's "resource manager not found" status, a negative 32-bit code.
constexpr std::int32_t kNoResourceManager = static_cast<std::int32_t>(0xBFFF0072u);
}  // namespace

QUIL_VISA_EXPORT std::int32_t viOpenDefaultRM(std::uint32_t* session)
{
    if (session)
        *session = 0;
    return kNoResourceManager;
}

QUIL_VISA_EXPORT std::int32_t viOpen(std::uint32_t, const char*, std::uint32_t, std::uint32_t, std::uint32_t* session)
{
    if (session)
        *session = 0;
    return kNoResourceManager;
}

QUIL_VISA_EXPORT std::int32_t viClose(std::uint32_t) { return kNoResourceManager; }

QUIL_VISA_EXPORT std::int32_t viSetAttribute(std::uint32_t, std::uint32_t, std::uint64_t) { return kNoResourceManager; }

QUIL_VISA_EXPORT std::int32_t viRead(std::uint32_t, unsigned char*, std::uint32_t, std::uint32_t* count)
{
    if (count)
        *count = 0;
    return kNoResourceManager;
}

#ifndef QUIL_VISA_INCOMPLETE
QUIL_VISA_EXPORT std::int32_t viWrite(std::uint32_t, const unsigned char*, std::uint32_t, std::uint32_t* count)
{
    if (count)
        *count = 0;
    return kNoResourceManager;
}
#endif
