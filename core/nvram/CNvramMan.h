#pragma once
// Reads and writes whole NVRAM records of the active modem of the connected target. Each call
// asks for the active modem again, so a modem switch between two calls takes effect at the
// next record; a C2K modem has record calls of its own. A list runs record by record and stops
// at the first failure (no rollback). Writes run inside the target's calibration-data
// integrity recording.
//
// Runs on the thread of its owner's operation; no locks. Both signals are emitted on that
// thread before the call returns.
#include <QObject>
#include <QString>

#include <cstdint>

#include "connection/CConnectionAccessor.h"
#include "common/ModemServiceType.h"
#include "QuilCoreNvram.h"
#include "nvram/SNvramRecordList.h"

class CNvramMan : public QObject {
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = 10000;

    explicit CNvramMan(QObject* parent = nullptr);
    ~CNvramMan() override;
    CNvramMan(const CNvramMan&) = delete;
    CNvramMan& operator=(const CNvramMan&) = delete;

    // Reads every record of the list into its buffer. An entry without LID name or buffer, with
    // record index 0 or size 0 stops the walk with 1 (the entries before it were read). An empty
    // list gives 0. Emits Signal_ReadNvramDone(result) once and returns the same result.
    QUIL_RESULT ReadNvram(SNvramRecordList list);
    QUIL_RESULT ReadNvram(int count, const char* const lidNames[], const std::uint16_t recordIndexes[],
                          const std::int32_t sizes[], std::uint8_t* const buffers[]);
    // Writes every record of the list from its buffer, with the same stop rules, while one
    // CCalDataIntegritySentry is alive (also for an empty list). The signal is emitted while the
    // recording still runs.
    QUIL_RESULT WriteNvram(SNvramRecordList list);
    QUIL_RESULT WriteNvram(int count, const char* const lidNames[], const std::uint16_t recordIndexes[],
                           const std::int32_t sizes[], std::uint8_t* const buffers[]);

    // Record format of "NVRAM_EF_L1_TXIQ_LID": 3, 2 or 1 (kept in m_txIqFormat).
    int GetGsmTxIqFormat();
    int TxIqFormat() const { return m_txIqFormat; }

    // Sends the multi-RAT post-download command; its result is not reported.
    void SendPostDownloadCommand();

    // Deletes the target's calibration-data integrity records. A target without the command
    // answers the support probe's non-zero result, and nothing is sent.
    QUIL_RESULT ClearCalibrationFlag();

signals:
    void Signal_ReadNvramDone(QUIL_RESULT quilResult);
    void Signal_WriteNvramDone(QUIL_RESULT quilResult);

private:
    static bool IsValidEntry(const SNvramRecordList& list, int i);
    bool IsC2kModemActive() const;
    QUIL_RESULT ReadRecord(const char* lid, std::uint16_t recordIndex, std::int32_t size, std::uint8_t* buffer);
    QUIL_RESULT WriteRecord(const char* lid, std::uint16_t recordIndex, std::int32_t size,
                            const std::uint8_t* buffer);

    std::int32_t m_txIqFormat = 0;
    CConnectionAccessor m_connectionAccessor;
    QString m_message;
    CConnectionAccessor m_connManagerAccessor;
};
