#pragma once

#include "wlan/boundary/ZvbTypes.h"
#include "wlan/link/ControlInterfaceRoot.h"

// The transport of device type 6: the host's callback gets the bare payload and the library's
// 1024-byte reply buffer, and answers with a header without Magic.
class QuilControlInterface : public ControlInterfaceRoot
{
public:
    QuilControlInterface(ULMAX* engine, ZVBCallBack callback, int userValue);
    ~QuilControlInterface() override;

    int Close() override;
    int Send(int cmdId, const void* payload, int length, void* out, int* outLength) override;

    // The library's own callback, in force after an open of type 6 until the host registers
    // one: every command gets a success reply without data.
    static int StandbyCallback(int cmdId, const void* request, int requestLength, unsigned char* reply,
                               int userValue);

private:
    ZVBCallBack m_quilCb = nullptr;
    int m_UserValue = 0;
    std::uint8_t m_Reply[1024] = {};
};
