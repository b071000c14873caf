#pragma once
// Whether the connected target supports a core's radio access technology, and why not.
#include <QMetaType>
#include <QString>

enum ERatSupportStatus {
    ERatSupportStatus_NotDetermined = 0,
    ERatSupportStatus_Supported = 1,
    ERatSupportStatus_NotSupported = 2,
    ERatSupportStatus_Undetermined = 3,  // a query failed, so the answer is unknown
};

struct SRatSupportStatus {
    int m_status = ERatSupportStatus_NotDetermined;  // an ERatSupportStatus value
    QString m_reason;                                 // "Support" when supported
    QString m_hint;                                   // what the user should check; often empty
};

Q_DECLARE_METATYPE(SRatSupportStatus)
