#pragma once

#include "CZvbOidModule.h"
#include "CZvbPtyPeer.h"

// The simulated serial WLAN module on a pseudo-terminal: reads the host's frames (resyncing on
// the 0xFFFF marker after the length) and writes the module's events.
class CZvbOidPeer : public CZvbPtyPeer
{
public:
    CZvbOidPeer(CZvbSimDevice& device, CZvbOidModule& module);
    ~CZvbOidPeer() override;

protected:
    void Serve() override;

private:
    CZvbOidModule& m_module;
};
