#include "items/multirat/CMultiRatEtV3.h"

#include "items/multirat/EtSections.h"

int SEtV3Traits::Read(QuilContext context, int timeoutMs, const TReadRequest* request, TReadResponse* response)
{
    return QuilCore_MMRF_GetEtV3(context, timeoutMs, request, response);
}

int SEtV3Traits::Write(QuilContext context, int timeoutMs, const TWriteRequest* request, TWriteStatus* status)
{
    return QuilCore_MMRF_SetEtV3(context, timeoutMs, request, status);
}

void SEtV3Traits::ReadSection(TIniFile* file, const char* section, TRecord* record)
{
    et_sections::ReadV3(file, section, record);
}

void SEtV3Traits::WriteSection(TIniFile* file, const char* section, const TRecord& record)
{
    et_sections::WriteV3(file, section, record);
}

template class TMultiRatEtTxRouteVersion<SEtV3Traits>;
