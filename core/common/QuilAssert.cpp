#include "common/QuilAssert.h"

namespace quil {

void ReportBrokenContract(const char* condition, const char* file, int line)
{
    qCWarning(lcQuilAssert).noquote().nospace()
        << "SOFT ASSERT: \"" << condition << "\" in " << file << ':' << line;
}

}  // namespace quil
