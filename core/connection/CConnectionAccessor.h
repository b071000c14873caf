#pragma once
// The empty member through which items and the NVRAM manager fetch the connection context. It
// holds nothing: every call asks the connection control for the handle it stored at connect,
// so an object created before the connection sees the live context.
#include "connection/CConnectionCtrl.h"
#include "QuilApp.h"

class CConnectionAccessor {
public:
    QuilContext GetConnectionContext() const { return CConnectionCtrl::GetConnectionContext(); }
    bool IsC2kModemActive() const { return CConnectionCtrl::IsC2kModemActive(); }
};
