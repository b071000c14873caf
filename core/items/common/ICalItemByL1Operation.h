#pragma once
// Base of the items whose data travel through the target's L1 test commands: reading is one or
// more "get" commands, writing one or more "set" commands (inside a CCalDataIntegritySentry
// where the item uses one).
//
// Result contract of every operation: an EQuilAppStatusCode as int, 0 for success; on failure
// the item leaves a text for the user in m_message. Operations are synchronous and do not
// throw on purpose; an exception that still escapes an item is the driving core's to turn
// into a failure (it is never swallowed here). How an item writes its operations with the
// frame's first steps (BeginRead, BeginWrite, BeginUpload, BeginDownload): see IGeneralOperation.
#include "items/common/IGeneralOperation.h"
#include "items/common/SRfCapabilitySet.h"

class TIniFile;

class ICalItemByL1Operation : public IGeneralOperation {
public:
    explicit ICalItemByL1Operation(QObject* parent = nullptr);
    ~ICalItemByL1Operation() override;

    virtual int UploadFromFlash() = 0;
    virtual int DownloadToFlash() = 0;
    virtual int ReadFromFile(TIniFile* file) = 0;
    virtual int WriteToFile(TIniFile* file) = 0;

protected:
    SRfCapabilitySet m_rfCapSet;
};
