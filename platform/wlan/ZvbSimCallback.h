#pragma once

// The simulated device behind the host callback of device type 6 (CZvbSimDevice::Shared()):
// register it with ZVB_RegisterCallBack(ZvbSimCallback, 0). It has the callback's form: command
// id, request bytes, their count, the library's 1024-byte reply buffer, the host's value; it
// writes a reply without Magic and returns its size (0 when the device gives no answer).
extern "C" int ZvbSimCallback(int cmdId, const void* request, int requestLength, unsigned char* reply, int userValue);
