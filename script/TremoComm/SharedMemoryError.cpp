/*
 * Gives an error code its name as a string literal, which outlives the exception object; unlisted
 * codes read as UnknownError.
 */
#include "TremoComm/SharedMemoryError.h"

namespace tremo {

const char* SharedMemoryError::what() const noexcept
{
    switch (m_code) {
    case OK: return "OK";
    case UnmatchedParameter: return "UnmatchedParameter";
    case MagicNumberIncorrect: return "MagicNumberIncorrect";
    case InvalidParameter: return "InvalidParameter";
    case OpenFailed: return "OpenFailed";
    case CreateFailed: return "CreateFailed";
    default: return "UnknownError";
    }
}

}  // namespace tremo
