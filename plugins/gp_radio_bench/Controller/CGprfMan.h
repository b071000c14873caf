#pragma once
// Sends one general-purpose RF request through the device command library and keeps the text
// of its last failure.
#include "items/common/IGeneralOperation.h"

#include "QuilCoreGprf.h"

class CGprfMan : public IGeneralOperation {
public:
    CGprfMan() = default;

    // 0 when the confirm arrived; 3 with the message "QUIL_RESULT = <the library's text>"
    // otherwise. The message of an earlier failure stays after a success.
    int SendGprfRequest(SGprfRequest* request, SGprfConfirm* confirm);

    // A request the tool refuses to send names its reason here.
    void SetMessage(const QString& message) { m_message = message; }
};
