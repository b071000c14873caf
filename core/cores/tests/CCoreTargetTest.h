#pragma once
// The connected test base for the cores: each connect is a fresh target, and since the
// capability caches are process-wide, nothing learnt before the connect answers for it.
#include <string>

#include "testsupport/CConnectedTest.h"

class CCoreTargetTest : public CConnectedTest {
protected:
    // Loads the profile text and connects the target; fails the test when either goes wrong.
    void ConnectWithProfile(const std::string& profile)
    {
        ConnectWith(profile);
        ResetCapabilityCaches();
    }
};
