#pragma once
// The TAS operations: set the TAS state of the RATs of a command (older interface) or force
// or release their TX and RX states (V7), and read back, RAT by RAT, the state of every RAT the
// capability's TAS mask names, keeping each RAT's record for the pages. The records are large
// (8386 and 4296 bytes) and live on the heap.
#include <memory>
#include <mutex>

#include <QMap>

#include "Controller/CMmrfBenchCapability.h"
#include "items/common/IGeneralOperation.h"
#include "QuilCoreMmrfTest.h"

class CMultiRatTas : public IGeneralOperation {
public:
    CMultiRatTas();
    ~CMultiRatTas() override;

    // 0, or 3 with "QUIL_RESULT = ..." on a device failure.
    int SetTas(const MMRfTestCmdSetTas& record);
    int SetTasV7(const MMRfTestCmdSetTasV7& record);
    // Empties the kept states and queries each RAT of the mask in turn; a failure ends the loop
    // at once (3), the states read before it stay kept.
    int QueryTasState();
    int QueryTasStateV7();

    // A copy of the RAT's kept record; all zeros when there is none.
    std::unique_ptr<MMRfTestCmdGetTasStateCfgV5Cnf> GetTasState(unsigned char rat) const;
    std::unique_ptr<MMRfTestResultGetTasStateCfgV7> GetTasStateV7(unsigned char rat) const;

private:
    CMmrfBenchCapability m_mmrfCap;
    // The kept states are read on the GUI thread while a query may run on the pool.
    mutable std::mutex m_stateMutex;
    QMap<unsigned char, std::shared_ptr<const MMRfTestCmdGetTasStateCfgV5Cnf>> m_tasStates;
    QMap<unsigned char, std::shared_ptr<const MMRfTestResultGetTasStateCfgV7>> m_tasStatesV7;
};
