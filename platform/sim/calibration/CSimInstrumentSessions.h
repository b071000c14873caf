#pragma once
// The instrument instances of the instrument library beside the simulated target, as the script
// module drives them: a table of instances 0 .. 63, each created, initialised (with testers of
// the [Testers] table that serve the RATs it initialises), connected and disconnected; the
// records of each call checked as an instrument would check them; and measurements computed
// from the request and the profile's [Instrument] section (see the README).
#include <cstdint>
#include <mutex>

#include <QString>
#include <QVector>

#include "QUILInstrumentLibrary.h"

class CSimProfile;

class CSimInstrumentSessions {
public:
    // The [Instrument] values a measurement is made of.
    struct SValues {
        double semLimits[4] = {-13.0, -13.0, -25.0, -25.0};
        double semPeakOffsetsLower[4] = {-60.0, -55.0, -50.0, -52.0};
        double semPeakOffsetsUpper[4] = {-59.5, -54.5, -49.5, -51.5};
        int semPass = -1;  // 0 or 1; -1: pass when every peak lies under its limit
        double acpRelative[6] = {-38.2, -38.6, -41.1, -41.4, -47.9, -48.3};
        double evm[5] = {2.1, 0.01, 1.4, 0.9, -45.0};
        QVector<int> cellIds = {1, 2, 3, 4};
        int rfPortCount = 4;
        int txPorts[QUIL_INSTR_LOGICAL_PORTS] = {1, 2, 3, 4, 1, 2, 3, 4};
        int rxPorts[QUIL_INSTR_LOGICAL_PORTS] = {1, 2, 3, 4, 1, 2, 3, 4};
    };

    static CSimInstrumentSessions& Instance();

    // Each call checks its instance and record and answers a result code of
    // QUILInstrumentLibrary.h; detail gets what the journal records (the record's bytes included).
    int Create(int instance, QString* detail);
    int Initialize(int instance, const QuilInstrInitRecord* record, int size, QString* detail);
    int Connect(int instance, QString* detail);
    int Disconnect(int instance, QString* detail);
    int AfcPresetting(int instance, const QuilInstrAfcRecord* record, int size, QString* detail);
    int SwitchRfPort(int instance, std::uint32_t logicalPort, std::uint32_t instrumentPort, QString* detail);
    // The instrument port, or the negated result code.
    int RfPortMapping(int instance, std::uint32_t logicalPort, std::uint32_t direction, QString* detail);
    int CableLoss(int instance, std::uint32_t instrumentPort, std::uint32_t lossCentiDb, std::uint8_t direction,
                  QString* detail);
    int InitEt(bool gcSearch, int instance, const QuilInstrEtRecord* record, QString* detail);
    int FetchEtTuning(int instance, const QuilInstrEtRecord* record, QuilInstrEtTuningResult* result, QString* detail);
    int FetchEtGcSearch(int instance, const QuilInstrEtRecord* record, QuilInstrMeasurement* result, QString* detail);
    int GcSearchPresetting(int instance, const QuilInstrGcPresettingRecord* record, QString* detail);
    int WaveformCellId(int instance, const QuilInstrCellIdRecord* record, std::uint8_t* cellId, QString* detail);

    // The profile's [Instrument] values; false with error (naming the key) for a malformed one.
    static bool ReadValues(const CSimProfile& profile, SValues* values, QString* error);
    // The measurements of a request.
    static void MeasureSem(const SValues& values, const QuilInstrEtRecord& request, QuilInstrSemRecord* sem);
    static void MeasureAcp(const SValues& values, const QuilInstrEtRecord& request, QuilInstrAcpRecord* acp);
    static void MeasureEvm(const SValues& values, QuilInstrEvmRecord* evm);
    // Why an ET request cannot be measured; empty when it can.
    static QString EtRecordProblem(const QuilInstrEtRecord& record);

private:
    struct SInstance {
        bool created = false;
        bool initialised = false;
        bool connected = false;
        bool tuningStarted = false;
        bool gcSearchStarted = false;
        int txPorts[QUIL_INSTR_LOGICAL_PORTS] = {};
        int rxPorts[QUIL_INSTR_LOGICAL_PORTS] = {};
        QVector<int> cableLoss[2];  // per instrument port, TX and RX, in 0.01 dB
        QuilInstrAfcRecord afc{};
        QuilInstrGcPresettingRecord gcPresetting{};
    };

    CSimInstrumentSessions() = default;
    // 0 when the instance is connected; else its result code, with detail.
    int CheckConnected(int instance, QString* detail) const;
    static bool LoadValues(SValues* values, QString* detail);
    // The checks of a fetch: 0 when the request can be measured, with the profile's values.
    int CheckFetch(bool gcSearch, int instance, const QuilInstrEtRecord* record, bool haveBuffer, SValues* values,
                   QString* detail);

    std::mutex m_mutex;
    SInstance m_instances[QUIL_INSTR_INSTANCE_COUNT];
};
