#pragma once

#include "wlan/link/ControlInterfaceRoot.h"

// The transport of the driver and access-point types: the command object frames and sends
// each command (EtherQAFunction::SendAPSOCCmdToLib).
class EtherControlInterface : public ControlInterfaceRoot
{
public:
    explicit EtherControlInterface(ULMAX* engine);
    ~EtherControlInterface() override = default;

    int Send(int cmdId, const void* payload, int length, void* out, int* outLength) override;
};
