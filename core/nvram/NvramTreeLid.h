#pragma once
// One LID of the NVRAM tree with its records. Records are created by the first
// NvramWorkbenchCore::InitLid; the LID handle belongs to the NVRAM database and is closed when
// the tree is cleared.
#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

#include "nvram/NvramTreeRecord.h"
#include "QuilCoreNvram.h"

struct NvramTreeLid {
    QString m_name;                 // e.g. "NVRAM_EF_IMEI_IMEISV_LID"
    std::int32_t m_lidNumber = 0;   // as the database's LID enumeration gave it
    std::vector<std::unique_ptr<NvramTreeRecord>> m_records;
    bool m_isModified = false;      // a record holds a changed value not yet written
    std::int32_t m_recordSize = -1; // asked from the database on first need
    QUIL_NVLID m_lidHandle = nullptr;
};
