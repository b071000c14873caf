#pragma once
// Link-authentication library: answers the target's challenge during a smart-phone connect.
// The suite only hands these two addresses to the connection manager.
#include <cstdint>

#include "QuilPlatformExport.h"

extern "C" {

// Writes the answer to challenge into answer (capacity *answerLen on entry, length on return).
QUIL_API_EXPORT int LinkAuth_AnswerChallenge(void* context, const std::uint8_t* challenge, std::uint32_t challengeLen,
                                             std::uint8_t* answer, std::uint32_t* answerLen);
// Wipes an answer buffer once the connection manager has sent it.
QUIL_API_EXPORT int LinkAuth_ReleaseAnswer(void* context, std::uint8_t* answer);

}
