// Reads arbitrary bytes as an exported calibration/test item file: the header check, the
// settings lines, the key splitting and every selection-line form.
#include <cstdint>
#include <cstdio>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "cli/CCalibrationAction.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    static bool quiet = (std::freopen("/dev/null", "w", stdout) != nullptr);
    (void)quiet;
    const QString path = dir.path() + "/items.ini";
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        if (size > 0)
            f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    // Fresh memory per input keeps runs reproducible; the console carries one across its file.
    SCalItemFileMemory memory;
    SCalTestInfoFromUI info;
    if (CCalibrationAction::ReadExportedFile(path, info, memory)) {
        // Every root handed on has a chosen item.
        for (const SEachRootInfoFromUI& root : info.m_calRoots + info.m_testRoots)
            if (root.m_checkedItems.isEmpty())
                __builtin_trap();
    }
    return 0;
}
