#pragma once

#include "wlan/ctp/CAdapter.h"

// The adapter the site creates for a module that answered its chip-ID request.
class CVQZxxxx : public CAdapter
{
public:
    CVQZxxxx(const std::wstring& deviceName, const std::wstring& description, COID* channel, CSite* site);
    ~CVQZxxxx() override;
    int GetTypeCode() override { return 0xFFFF; }
};
