#include "common/ProcessMemory.h"

#include <malloc.h>

void QuilConfigureProcessMemory()
{
    mallopt(M_ARENA_MAX, 1);
}
