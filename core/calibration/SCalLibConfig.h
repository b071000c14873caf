#pragma once
// One round's configuration for the calibration library: the record in the library's byte
// layout and the texts of the seven paths the record's pointer slots stand for. A copy is
// independent of the original; Pointers() points into the object it was called on.
#include <cstdint>

#include <QString>

#include "QUILCalibrationLibrary.h"

struct SCalLibConfig {
    enum EPath : int {
        ePathCfg,       // cfg_path
        ePathIni,       // ini_path
        ePathLog,       // log_path
        ePathOutput,    // output_path
        ePathResult,    // cal_result_path
        ePathSpDb,      // sp_nvram_database_path
        ePathMdDb,      // md_nvram_database_path
        ePathCount
    };

    SCalLibConfig();

    // Every byte of the record 0 and no path given.
    void Clear();

    void SetPath(EPath path, const QString& text);
    void ClearPath(EPath path);
    bool HasPath(EPath path) const { return m_hasPath[path]; }
    // The text of a path; empty when it is not given.
    QString Path(EPath path) const { return m_hasPath[path] ? m_paths[path] : QString(); }
    static const char* PathName(EPath path);

    // Pointers to zero-terminated UTF-16 copies of the paths (null for a path not given). They
    // stay valid while this object lives and its paths are not changed.
    QUILCalibrationLibrary_COMMON_CFG_Ptrs Pointers() const;

    // The record's byte at offset (0 .. 199).
    std::uint8_t ByteAt(int offset) const;
    std::int32_t IntAt(int offset) const;

    QUILCalibrationLibrary_COMMON_CFG_TW m_record;

private:
    QString m_paths[ePathCount];
    bool m_hasPath[ePathCount];
};
