#pragma once
// The lab tuning's controller: builds the calibration library's tuning record from a selection,
// runs one tuning flow through the library with the stop word the library watches, answers
// whether a selection needs an INI file, and collects the init info: the testers and, from the
// target's RF capabilities, the tuning items it supports. One object per process; its flows and
// collections run on pool threads, one at a time.
#include "Controller/BenchTunerRecords.h"
#include "Controller/CBenchTunerShareLibCtrl.h"
#include "capability/CC2kCapability.h"
#include "capability/CGsmCapability.h"
#include "capability/CLteCapability.h"
#include "capability/CMmrfCapability.h"
#include "capability/CNrCapability.h"
#include "capability/CWcdmaCapability.h"

#include <QMutex>

#include <string>

// A tuning record and the path copies its pointers name; the copies live as long as the object.
struct SBenchTunerCommand {
    QUILCalibrationLibrary_BenchTuner_COMMON_CFG_TW m_cfg{};
    std::u16string m_cfgPath;
    std::u16string m_iniPath;
    std::u16string m_logPath;
    std::u16string m_outputPath;
    std::u16string m_resultPath;

    // The request for the library, its pointers into this object.
    QUILCalibrationLibrary_BenchTuner_Request Request() const;
    QString LogPath() const { return QString::fromStdU16String(m_logPath); }
};

class CBenchTunerCtrl : public CBenchTunerShareLibCtrl {
    Q_OBJECT
public:
    static CBenchTunerCtrl* GetInstance();

    SBenchTunerCommand BuildCmd(STuningInfoFromUI info);
    static void BuildFileConfigCmd(SFileInfoFromUI info, SBenchTunerCommand& cmd);
    void BuildTesterCmd(STesterInfoFromUI info, SBenchTunerCommand& cmd);
    static void BuildEtCmd(SEachRootInfoFromUI root, SBenchTunerCommand& cmd);
    static void BuildDpdCmd(SEachRootInfoFromUI root, SBenchTunerCommand& cmd);
    static void BuildAptCalCmd(SEachRootInfoFromUI root, SBenchTunerCommand& cmd);
    static void BuildTPutCalCmd(SEachRootInfoFromUI root, SBenchTunerCommand& cmd);
    static void BuildGsmSweepCmd(SEachRootInfoFromUI root, SBenchTunerCommand& cmd);
    static void BuildLteSweepCmd(SEachRootInfoFromUI root, SBenchTunerCommand& cmd);

    // Runs one flow; blocks until it has ended. Code 0, 206 when the library failed, 4 when a
    // stop arrived after the flow began.
    SEachItemOperationResult StartFlow(STuningInfoFromUI info);
    static bool IsNeedIniFile(STuningInfoFromUI info);
    STuningInfo GetInfo();

    // The record's byte of a tuning item id; -1 for ids without one.
    static int FlagOfItem(int id);

private:
    CBenchTunerCtrl();

    SAllItemByRoot CollectEtItems();
    SAllItemByRoot CollectDpdItems();
    SAllItemByRoot CollectGsmTuningItems();

    CMmrfCapability m_mmrfCapability;
    CLteCapability m_lteCapability;
    CNrCapability m_nrCapability;
    CWcdmaCapability m_wcdmaCapability;
    CGsmCapability m_gsmCapability;
    CC2kCapability m_c2kCapability;
    // Two windows may ask for the init info at once: one collection at a time.
    QMutex m_infoLock;
    STuningInfo m_tuningInfo;
};
