#pragma once
// The lab tuning's additions to the calibration library binding: the tuning start, the tuning
// item table's look-ups, the power supply of a text and the stop request with its status text.
#include "calibration/CShareLibCtrl.h"

#include <cstdint>

#include "QUILCalibrationLibrary.h"

// A row of the calibration library's tuning item table.
struct SCalLibTuningItem {
    std::int32_t m_id;
    char m_name[64];
    std::int32_t m_needsIniFile;  // 1: the item reads the INI file
};

class CBenchTunerShareLibCtrl : public CShareLibCtrl {
    Q_OBJECT
public:
    static constexpr int kTuningItemEndId = 120;
    // Tuning categories 8 .. 13 of the category table; category c owns the item ids
    // (c - 8) * 20 up to (c - 8) * 20 + 9.
    static constexpr int kFirstTuningCategory = 8;
    static constexpr int kLastTuningCategory = 13;

    // Runs one tuning flow and returns when it has ended. Name
    // "QUILCalibrationLibrary_BenchTuner_Start"; code 0, or 206 with "Start calibration failed - "
    // and the last error the library reported.
    SEachItemOperationResult BenchTunerStart(const QUILCalibrationLibrary_BenchTuner_Request& request,
                                             QUILCalibrationLibrary_StatusCallback callback);

    // The row of that name among the ids of the category's block ("End" when none matches, or
    // for a category that is no tuning category). Names compare case-sensitively.
    static const SCalLibTuningItem* GetTuningItemByName(const QString& name, int categoryId);
    // The first row with that id, else the "End" row.
    static const SCalLibTuningItem* GetTuningItemById(int id);
    // 0 when the text holds "None" (looked for first), 1 when it holds "Agilent E3631A", else -1.
    static int GetPowerSupplyFromString(const QString& text);

    // Asks a running flow to end: reports "Try to stop calibration...(It may take few minutes.)"
    // and sets the stop word. Any thread.
    SEachItemOperationResult Stop();

    static const SCalLibTuningItem kTuningItemTable[19];
};
