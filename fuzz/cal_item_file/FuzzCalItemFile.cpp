// Reads arbitrary bytes as an exported calibration/test item file: the header check, the
// settings lines, the key splitting and every selection-line form.
#include <cstdint>
#include <cstdio>

#include <QByteArray>
#include <QBuffer>

#include "cli/CCalibrationAction.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static bool quiet = (std::freopen("/dev/null", "w", stdout) != nullptr);
    (void)quiet;
    // The lines are read where they lie: no disk per run.
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    // Fresh memory per input keeps runs reproducible; the console carries one across its file.
    SCalItemFileMemory memory;
    SCalTestInfoFromUI info;
    if (CCalibrationAction::ReadExportedLines(file, info, memory)) {
        // Every root handed on has a chosen item.
        for (const SEachRootInfoFromUI& root : info.m_calRoots + info.m_testRoots)
            if (root.m_checkedItems.isEmpty())
                __builtin_trap();
    }
    return 0;
}
