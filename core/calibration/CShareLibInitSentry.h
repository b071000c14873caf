#pragma once
// Brackets a calibration run with the calibration library's initialise and de-initialise: the
// constructor initialises and keeps the answer for its creator, the destructor de-initialises.
// Created with new by its user and deleted by it once the run has ended.
#include "calibration/CShareLibCtrl.h"

class CShareLibInitSentry : public CShareLibCtrl {
    Q_OBJECT
public:
    CShareLibInitSentry();
    ~CShareLibInitSentry() override;

    // Name "QUILCalibrationLibrary_Init"; code 0, or 206 with "Init failed".
    SEachItemOperationResult Init();
    // Name "QUILCalibrationLibrary_DeInit"; code 0, or 206 with "Deinit failed".
    SEachItemOperationResult DeInit();

    // The answer of the last Init or DeInit.
    const SEachItemOperationResult& GetResult() const { return m_result; }

private:
    SEachItemOperationResult m_result;
};
