#include "items/multirat/CMultiRatEtV2.h"

#include "items/multirat/EtSections.h"

int SEtV2Traits::Read(QuilContext context, int timeoutMs, const TReadRequest* request, TReadResponse* response)
{
    return QuilCore_MMRF_GetEtV2(context, timeoutMs, request, response);
}

int SEtV2Traits::Write(QuilContext context, int timeoutMs, const TWriteRequest* request)
{
    return QuilCore_MMRF_SetEtV2(context, timeoutMs, request);
}

void SEtV2Traits::ReadSection(TIniFile* file, const char* section, TRecord* record)
{
    et_sections::ReadV2(file, section, record);
}

void SEtV2Traits::WriteSection(TIniFile* file, const char* section, const TRecord& record)
{
    et_sections::WriteV2(file, section, record);
}

template class TMultiRatEtTxRouteVersion<SEtV2Traits>;
