#include "items/gsm/CGsmWCoeffLists.h"

#include "common/TIniFile.h"
#include "common/ValueListConversions.h"
#include "items/common/CCalItemConventions.h"
#include "items/gsm/GsmItemTexts.h"

void CGsmWCoeffLists::Read(TIniFile* file, const char* section, const char* key, std::int16_t out[kCount])
{
    std::int16_t values[kCount] = {};
    ParseShortList(file->ReadString(section, key, gsm_item_texts::kWCoeffDefault).c_str(), values, kCount);
    for (int k = 0; k < kCount; ++k)
        out[k] = values[k];
}

void CGsmWCoeffLists::Write(TIniFile* file, const char* section, const char* key, const std::int16_t values[kCount])
{
    file->WriteString(section, key, CCalItemConventions::JoinList(values, kCount).c_str());
}
