// Stand-in for the VISA instrument I/O runtime. The suite only checks that the runtime is
// installed and exports its six entry points; no resource manager is there behind them, so
// nothing can be opened through it. Each call answers the status the VISA status table gives
// what it does: the default resource manager is not found, so no session exists and every
// session given is invalid (the null session only warned of, where the table says so). Built
// twice: complete, and without viWrite (QUIL_VISA_INCOMPLETE) for the case of a broken
// installation.
#include <cstdint>

#define QUIL_VISA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
// VI_ERROR_RSRC_NFOUND: "Insufficient location information or resource not present in the
// system" (the resource manager itself, and any resource, is not there).
constexpr std::int32_t kResourceNotFound = static_cast<std::int32_t>(0xBFFF0011u);
// VI_ERROR_INV_OBJECT: "The given session or object reference is invalid".
constexpr std::int32_t kInvalidSession = static_cast<std::int32_t>(0xBFFF000Eu);
// VI_WARN_NULL_OBJECT: "The specified object reference is uninitialized" (closing VI_NULL).
constexpr std::int32_t kNullObject = 0x3FFF0082;
}  // namespace

QUIL_VISA_EXPORT std::int32_t viOpenDefaultRM(std::uint32_t* session)
{
    if (session)
        *session = 0;
    return kResourceNotFound;
}

QUIL_VISA_EXPORT std::int32_t viOpen(std::uint32_t, const char*, std::uint32_t, std::uint32_t, std::uint32_t* session)
{
    if (session)
        *session = 0;
    return kInvalidSession;
}

QUIL_VISA_EXPORT std::int32_t viClose(std::uint32_t session) { return session == 0 ? kNullObject : kInvalidSession; }

QUIL_VISA_EXPORT std::int32_t viSetAttribute(std::uint32_t, std::uint32_t, std::uint64_t) { return kInvalidSession; }

QUIL_VISA_EXPORT std::int32_t viRead(std::uint32_t, unsigned char*, std::uint32_t, std::uint32_t* count)
{
    if (count)
        *count = 0;
    return kInvalidSession;
}

#ifndef QUIL_VISA_INCOMPLETE
QUIL_VISA_EXPORT std::int32_t viWrite(std::uint32_t, const unsigned char*, std::uint32_t, std::uint32_t* count)
{
    if (count)
        *count = 0;
    return kInvalidSession;
}
#endif
