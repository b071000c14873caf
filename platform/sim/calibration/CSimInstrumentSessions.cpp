#include "sim/calibration/CSimInstrumentSessions.h"

#include <cmath>
#include <cstdarg>
#include <cstring>

#include <QByteArray>
#include <QStringList>

#include "sim/base/CSimProfile.h"
#include "sim/base/CSimTarget.h"
#include "sim/calibration/CSimInstrument.h"

namespace {

const char kSection[] = "Instrument";

template <typename T>
QString RecordHex(const T& record, std::size_t size = sizeof(T))
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(&record), static_cast<int>(size)).toHex());
}

bool AllZero(const std::uint8_t* bytes, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        if (bytes[i] != 0)
            return false;
    return true;
}

bool IsFlag(std::uint8_t value)
{
    return value == 0 || value == 1;
}

QString KeyError(const QString& key, const QString& problem)
{
    return QStringLiteral("[%1] %2 %3").arg(QString::fromLatin1(kSection), key, problem);
}

// A list of exactly count numbers.
bool ReadNumbers(const CSimProfile& profile, const char* key, double* out, int count, QString* error)
{
    const QString text = profile.Value(QString::fromLatin1(kSection), QString::fromLatin1(key));
    if (text.isEmpty())
        return true;
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != count) {
        *error = KeyError(QString::fromLatin1(key), QStringLiteral("needs %1 numbers").arg(count));
        return false;
    }
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        const double value = parts.at(i).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(value)) {
            *error = KeyError(QString::fromLatin1(key), QStringLiteral("has no number in '%1'").arg(parts.at(i).trimmed()));
            return false;
        }
        out[i] = value;
    }
    return true;
}

// A list of whole numbers in [low, high]; count 0 takes any length of at least one.
bool ReadIntegers(const CSimProfile& profile, const char* key, int low, int high, int count, QVector<int>* out,
                  QString* error)
{
    const QString text = profile.Value(QString::fromLatin1(kSection), QString::fromLatin1(key));
    if (text.isEmpty())
        return true;
    const QStringList parts = text.split(QLatin1Char(','));
    if (count > 0 && parts.size() != count) {
        *error = KeyError(QString::fromLatin1(key), QStringLiteral("needs %1 numbers").arg(count));
        return false;
    }
    QVector<int> values;
    for (const QString& part : parts) {
        bool ok = false;
        const int value = part.trimmed().toInt(&ok);
        if (!ok || value < low || value > high) {
            *error = KeyError(QString::fromLatin1(key),
                              QStringLiteral("needs whole numbers %1 to %2, not '%3'").arg(low).arg(high).arg(part.trimmed()));
            return false;
        }
        values << value;
    }
    *out = values;
    return true;
}

int SendMessage(QuilInstrMessageCallback callback, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int answer = callback(nullptr, format, args);
    va_end(args);
    return answer;
}

}  // namespace

CSimInstrumentSessions& CSimInstrumentSessions::Instance()
{
    static CSimInstrumentSessions sessions;
    return sessions;
}

bool CSimInstrumentSessions::ReadValues(const CSimProfile& profile, SValues* values, QString* error)
{
    SValues v;
    if (!ReadNumbers(profile, "SemLimits", v.semLimits, 4, error) ||
        !ReadNumbers(profile, "SemPeakOffsetsLower", v.semPeakOffsetsLower, 4, error) ||
        !ReadNumbers(profile, "SemPeakOffsetsUpper", v.semPeakOffsetsUpper, 4, error) ||
        !ReadNumbers(profile, "AcpRelativePowers", v.acpRelative, 6, error) ||
        !ReadNumbers(profile, "EvmFigures", v.evm, 5, error))
        return false;
    const QString pass = profile.Value(QString::fromLatin1(kSection), QStringLiteral("SemPass")).trimmed();
    if (!pass.isEmpty() && pass.compare(QLatin1String("auto"), Qt::CaseInsensitive) != 0) {
        QVector<int> flag;
        if (!ReadIntegers(profile, "SemPass", 0, 1, 1, &flag, error))
            return false;
        v.semPass = flag.at(0);
    }
    if (!ReadIntegers(profile, "WaveformCellIds", 0, 255, 0, &v.cellIds, error))
        return false;
    QVector<int> count;
    if (!ReadIntegers(profile, "RfPortCount", 1, 64, 1, &count, error))
        return false;
    if (!count.isEmpty())
        v.rfPortCount = count.at(0);
    for (int direction = 0; direction < 2; ++direction) {
        const char* key = direction == 0 ? "TxPortMapping" : "RxPortMapping";
        int* ports = direction == 0 ? v.txPorts : v.rxPorts;
        QVector<int> mapping;
        if (!ReadIntegers(profile, key, 1, v.rfPortCount, QUIL_INSTR_LOGICAL_PORTS, &mapping, error))
            return false;
        for (int i = 0; i < mapping.size(); ++i)
            ports[i] = mapping.at(i);
        for (int i = 0; mapping.isEmpty() && i < QUIL_INSTR_LOGICAL_PORTS; ++i)
            ports[i] = i % v.rfPortCount + 1;
    }
    *values = v;
    return true;
}

bool CSimInstrumentSessions::LoadValues(SValues* values, QString* detail)
{
    CSimTarget& target = CSimTarget::Instance();
    auto lock = target.Lock();
    QString error;
    if (ReadValues(target.Profile(), values, &error))
        return true;
    *detail += QStringLiteral(";profile=") + error;
    return false;
}

void CSimInstrumentSessions::MeasureSem(const SValues& values, const QuilInstrEtRecord& request, QuilInstrSemRecord* sem)
{
    *sem = QuilInstrSemRecord{};
    bool under = true;
    for (int i = 0; i < 4; ++i) {
        sem->absPeakPowerLower[i] = request.targetPower + values.semPeakOffsetsLower[i];
        sem->absPeakPowerUpper[i] = request.targetPower + values.semPeakOffsetsUpper[i];
        sem->deltaLimitLower[i] = values.semLimits[i] - sem->absPeakPowerLower[i];
        sem->deltaLimitUpper[i] = values.semLimits[i] - sem->absPeakPowerUpper[i];
        under = under && sem->deltaLimitLower[i] >= 0 && sem->deltaLimitUpper[i] >= 0;
    }
    sem->pass = static_cast<std::int8_t>(values.semPass >= 0 ? values.semPass : (under ? 1 : 0));
}

void CSimInstrumentSessions::MeasureAcp(const SValues& values, const QuilInstrEtRecord& request, QuilInstrAcpRecord* acp)
{
    acp->carrierPower = request.targetPower;
    acp->relLowPowerEutra = values.acpRelative[0];
    acp->relUpperPowerEutra = values.acpRelative[1];
    acp->relLowPowerUtra1 = values.acpRelative[2];
    acp->relUpperPowerUtra1 = values.acpRelative[3];
    acp->relLowPowerUtra2 = values.acpRelative[4];
    acp->relUpperPowerUtra2 = values.acpRelative[5];
}

void CSimInstrumentSessions::MeasureEvm(const SValues& values, QuilInstrEvmRecord* evm)
{
    evm->rmsEvm = values.evm[0];
    evm->freqErrorPpm = values.evm[1];
    evm->magnitudeError = values.evm[2];
    evm->phaseErrorDeg = values.evm[3];
    evm->iqOffsetDb = values.evm[4];
}

QString CSimInstrumentSessions::EtRecordProblem(const QuilInstrEtRecord& r)
{
    if (r.measureItem != QUIL_INSTR_MEASURE_ACP && r.measureItem != QUIL_INSTR_MEASURE_SEM &&
        r.measureItem != QUIL_INSTR_MEASURE_EVM)
        return QStringLiteral("measure item %1 is not 256, 512 or 2048").arg(r.measureItem);
    if (r.carrierCount != 1 && r.carrierCount != 2)
        return QStringLiteral("carrier count %1 is not 1 or 2").arg(r.carrierCount);
    if (r.band == 0 || r.band > 255)
        return QStringLiteral("band %1 is not 1 to 255").arg(r.band);
    for (int carrier = 0; carrier < 2; ++carrier) {
        const bool used = carrier < r.carrierCount;
        const bool empty = r.ulFrequency[carrier] == 0 && r.ulBandWidth[carrier] == 0 && r.ulRbLength[carrier] == 0;
        if (!used && !empty)
            return QStringLiteral("carrier %1 is given beyond the carrier count").arg(carrier);
        if (used && (r.ulBandWidth[carrier] <= 0 || r.ulRbLength[carrier] == 0))
            return QStringLiteral("carrier %1 has no bandwidth or resource blocks").arg(carrier);
    }
    if (!IsFlag(r.isEdgeRbLeft) || !IsFlag(r.enableTestCca))
        return QStringLiteral("a flag is not 0 or 1");
    if (!std::isfinite(r.targetPower) || r.targetPower < -50.0f || r.targetPower > 33.0f)
        return QStringLiteral("target power is not -50 to 33 dBm");
    if (r.reserved2 != 0 || r.reserved5 != 0 || !AllZero(r.reserved25, 3) || !AllZero(r.reserved33, 3))
        return QStringLiteral("reserved bytes are not 0");
    return QString();
}

int CSimInstrumentSessions::CheckConnected(int instance, QString* detail) const
{
    if (instance < 0 || instance >= QUIL_INSTR_INSTANCE_COUNT) {
        *detail += QStringLiteral(";problem=no such instance");
        return QUIL_INSTR_INVALID_ARGUMENT;
    }
    const SInstance& slot = m_instances[instance];
    if (!slot.initialised) {
        *detail += QStringLiteral(";problem=not initialised");
        return QUIL_INSTR_NOT_INITIALISED;
    }
    if (!slot.connected) {
        *detail += QStringLiteral(";problem=not connected");
        return QUIL_INSTR_NOT_CONNECTED;
    }
    return QUIL_INSTR_OK;
}

int CSimInstrumentSessions::Create(int instance, QString* detail)
{
    *detail = QStringLiteral("instance=%1").arg(instance);
    if (instance < 0 || instance >= QUIL_INSTR_INSTANCE_COUNT)
        return QUIL_INSTR_INVALID_ARGUMENT;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_instances[instance] = SInstance{};
    m_instances[instance].created = true;
    return QUIL_INSTR_OK;
}

int CSimInstrumentSessions::Initialize(int instance, const QuilInstrInitRecord* record, int size, QString* detail)
{
    *detail = QStringLiteral("instance=%1;size=%2").arg(instance).arg(size);
    if (record == nullptr || size != QUIL_INSTR_INIT_RECORD_SIZE) {
        *detail += QStringLiteral(";problem=record");
        return QUIL_INSTR_INVALID_ARGUMENT;
    }
    *detail += QStringLiteral(";record=") + RecordHex(*record, QUIL_INSTR_INIT_RECORD_SIZE);
    if (instance < 0 || instance >= QUIL_INSTR_INSTANCE_COUNT)
        return QUIL_INSTR_INVALID_ARGUMENT;
    const QString config = record->configFile ? QString::fromUtf8(record->configFile) : QString();
    *detail += QStringLiteral(";config=") + config;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_instances[instance].created) {
            *detail += QStringLiteral(";problem=not created");
            return QUIL_INSTR_NOT_INITIALISED;
        }
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(record);
    const bool flagsValid = IsFlag(record->initGge) && IsFlag(record->initWcdma) && IsFlag(record->initTdscdma) &&
                            IsFlag(record->initLte) && IsFlag(record->initC2k);
    const bool reservedZero = record->reserved0 == 0 && record->configFileSlot == 0 && AllZero(bytes + 13, 3) &&
                              AllZero(bytes + 21, 3) && AllZero(bytes + 29, 3) && AllZero(bytes + 37, 15) &&
                              AllZero(bytes + 53, 31);
    if (!flagsValid || !reservedZero) {
        *detail += QStringLiteral(";problem=flags or reserved bytes");
        return QUIL_INSTR_INVALID_ARGUMENT;
    }

    // Each RAT to initialise needs a tester that serves it.
    QVector<CSimInstrument::STester> testers;
    {
        CSimTarget& target = CSimTarget::Instance();
        auto lock = target.Lock();
        QString error;
        if (!CSimInstrument::ReadTesters(target.Profile(), &testers, &error)) {
            *detail += QStringLiteral(";profile=") + error;
            return QUIL_INSTR_ERROR;
        }
    }
    struct SRatDevice {
        std::uint8_t init;
        std::int32_t device;
        int rat;
    };
    const SRatDevice rats[] = {{record->initGge, record->deviceType, QUIL_INSTR_RAT_GSM},
                               {record->initWcdma, record->deviceWcdma, QUIL_INSTR_RAT_WCDMA},
                               {record->initTdscdma, record->deviceTdscdma, QUIL_INSTR_RAT_TDSCDMA},
                               {record->initLte, record->deviceLte, QUIL_INSTR_RAT_LTE},
                               {record->initC2k, record->deviceType, QUIL_INSTR_RAT_C2K}};
    QStringList initialised;
    for (const SRatDevice& rat : rats) {
        if (!rat.init)
            continue;
        const bool known = rat.device >= 0 && rat.device < testers.size() && !testers.at(rat.device).name.isEmpty();
        if (!known || !(testers.at(rat.device).cal[rat.rat] || testers.at(rat.device).test[rat.rat])) {
            *detail += QStringLiteral(";problem=tester %1 does not serve %2").arg(rat.device).arg(CSimInstrument::RatName(rat.rat));
            return QUIL_INSTR_INVALID_ARGUMENT;
        }
        initialised << CSimInstrument::RatName(rat.rat) + QLatin1Char('@') + testers.at(rat.device).name;
    }

    // The library reports what it did and asks the idle callback once; no lock is held.
    const QByteArray rats8 = initialised.join(QStringLiteral(", ")).toUtf8();
    if (record->messageCallback)
        SendMessage(record->messageCallback, "Instrument %d initialised: %s; configuration file \"%s\"\n", instance,
                    rats8.constData(), record->configFile ? record->configFile : "");
    if (record->idleCallback)
        *detail += QStringLiteral(";idle=%1").arg(record->idleCallback());
    *detail += QStringLiteral(";rats=") + initialised.join(QLatin1Char('/'));

    std::lock_guard<std::mutex> lock(m_mutex);
    SInstance& slot = m_instances[instance];
    if (!slot.created)
        return QUIL_INSTR_NOT_INITIALISED;
    slot.initialised = true;
    slot.connected = false;
    return QUIL_INSTR_OK;
}

int CSimInstrumentSessions::Connect(int instance, QString* detail)
{
    *detail = QStringLiteral("instance=%1").arg(instance);
    SValues values;
    if (!LoadValues(&values, detail))
        return QUIL_INSTR_ERROR;
    std::lock_guard<std::mutex> lock(m_mutex);
    const int state = CheckConnected(instance, detail);
    if (state == QUIL_INSTR_INVALID_ARGUMENT || state == QUIL_INSTR_NOT_INITIALISED)
        return state;
    detail->remove(QStringLiteral(";problem=not connected"));
    SInstance& slot = m_instances[instance];
    if (!slot.connected) {
        // A fresh connection: the profile's port mapping, no cable losses, no measurement.
        slot.connected = true;
        std::memcpy(slot.txPorts, values.txPorts, sizeof(slot.txPorts));
        std::memcpy(slot.rxPorts, values.rxPorts, sizeof(slot.rxPorts));
        for (QVector<int>& losses : slot.cableLoss)
            losses = QVector<int>(values.rfPortCount, 0);
        slot.tuningStarted = slot.gcSearchStarted = false;
    }
    return QUIL_INSTR_OK;
}

int CSimInstrumentSessions::Disconnect(int instance, QString* detail)
{
    *detail = QStringLiteral("instance=%1").arg(instance);
    std::lock_guard<std::mutex> lock(m_mutex);
    const int state = CheckConnected(instance, detail);
    if (state != QUIL_INSTR_OK)
        return state;
    m_instances[instance].connected = false;
    return QUIL_INSTR_OK;
}

int CSimInstrumentSessions::AfcPresetting(int instance, const QuilInstrAfcRecord* record, int size, QString* detail)
{
    *detail = QStringLiteral("instance=%1;size=%2").arg(instance).arg(size);
    if (record == nullptr || size != QUIL_INSTR_AFC_RECORD_SIZE)
        return QUIL_INSTR_INVALID_ARGUMENT;
    *detail += QStringLiteral(";record=") + RecordHex(*record);
    std::lock_guard<std::mutex> lock(m_mutex);
    const int state = CheckConnected(instance, detail);
    if (state != QUIL_INSTR_OK)
        return state;
    // UARFCN 0 .. 16383, a cell power the generator can give.
    if (record->channel > 16383 || record->reserved4 != 0 || !std::isfinite(record->power) || record->power < -140.0 ||
        record->power > 0.0) {
        *detail += QStringLiteral(";problem=channel, power or reserved bytes");
        return QUIL_INSTR_INVALID_ARGUMENT;
    }
    m_instances[instance].afc = *record;
    return QUIL_INSTR_OK;
}

int CSimInstrumentSessions::SwitchRfPort(int instance, std::uint32_t logicalPort, std::uint32_t instrumentPort,
                                         QString* detail)
{
    *detail = QStringLiteral("instance=%1;port=%2;to=%3").arg(instance).arg(logicalPort).arg(instrumentPort);
    std::lock_guard<std::mutex> lock(m_mutex);
    const int state = CheckConnected(instance, detail);
    if (state != QUIL_INSTR_OK)
        return state;
    SInstance& slot = m_instances[instance];
    if (logicalPort >= QUIL_INSTR_LOGICAL_PORTS || instrumentPort < 1 ||
        instrumentPort > static_cast<std::uint32_t>(slot.cableLoss[0].size()))
        return QUIL_INSTR_INVALID_ARGUMENT;
    slot.txPorts[logicalPort] = slot.rxPorts[logicalPort] = static_cast<int>(instrumentPort);
    return QUIL_INSTR_OK;
}

int CSimInstrumentSessions::RfPortMapping(int instance, std::uint32_t logicalPort, std::uint32_t direction,
                                          QString* detail)
{
    *detail = QStringLiteral("instance=%1;port=%2;direction=%3").arg(instance).arg(logicalPort).arg(direction);
    std::lock_guard<std::mutex> lock(m_mutex);
    const int state = CheckConnected(instance, detail);
    if (state != QUIL_INSTR_OK)
        return -state;
    if (logicalPort >= QUIL_INSTR_LOGICAL_PORTS || direction > 1)
        return -QUIL_INSTR_INVALID_ARGUMENT;
    const SInstance& slot = m_instances[instance];
    return direction == 0 ? slot.txPorts[logicalPort] : slot.rxPorts[logicalPort];
}

int CSimInstrumentSessions::CableLoss(int instance, std::uint32_t instrumentPort, std::uint32_t lossCentiDb,
                                      std::uint8_t direction, QString* detail)
{
    *detail = QStringLiteral("instance=%1;port=%2;loss=%3;direction=%4")
                  .arg(instance)
                  .arg(instrumentPort)
                  .arg(lossCentiDb)
                  .arg(direction);
    std::lock_guard<std::mutex> lock(m_mutex);
    const int state = CheckConnected(instance, detail);
    if (state != QUIL_INSTR_OK)
        return state;
    SInstance& slot = m_instances[instance];
    // At most 60 dB of loss on a port the instrument has.
    if (direction > 1 || instrumentPort < 1 || instrumentPort > static_cast<std::uint32_t>(slot.cableLoss[0].size()) ||
        lossCentiDb > 6000)
        return QUIL_INSTR_INVALID_ARGUMENT;
    slot.cableLoss[direction][static_cast<int>(instrumentPort) - 1] = static_cast<int>(lossCentiDb);
    return QUIL_INSTR_OK;
}

int CSimInstrumentSessions::InitEt(bool gcSearch, int instance, const QuilInstrEtRecord* record, QString* detail)
{
    *detail = QStringLiteral("instance=%1").arg(instance);
    if (record == nullptr)
        return QUIL_INSTR_INVALID_ARGUMENT;
    *detail += QStringLiteral(";record=") + RecordHex(*record);
    std::lock_guard<std::mutex> lock(m_mutex);
    const int state = CheckConnected(instance, detail);
    if (state != QUIL_INSTR_OK)
        return state;
    const QString problem = EtRecordProblem(*record);
    if (!problem.isEmpty()) {
        *detail += QStringLiteral(";problem=") + problem;
        return QUIL_INSTR_INVALID_ARGUMENT;
    }
    (gcSearch ? m_instances[instance].gcSearchStarted : m_instances[instance].tuningStarted) = true;
    return QUIL_INSTR_OK;
}

int CSimInstrumentSessions::CheckFetch(bool gcSearch, int instance, const QuilInstrEtRecord* record, bool haveBuffer,
                                       SValues* values, QString* detail)
{
    *detail = QStringLiteral("instance=%1").arg(instance);
    if (record == nullptr || !haveBuffer)
        return QUIL_INSTR_INVALID_ARGUMENT;
    *detail += QStringLiteral(";record=") + RecordHex(*record);
    if (!LoadValues(values, detail))
        return QUIL_INSTR_ERROR;
    std::lock_guard<std::mutex> lock(m_mutex);
    const int state = CheckConnected(instance, detail);
    if (state != QUIL_INSTR_OK)
        return state;
    const QString problem = EtRecordProblem(*record);
    if (!problem.isEmpty()) {
        *detail += QStringLiteral(";problem=") + problem;
        return QUIL_INSTR_INVALID_ARGUMENT;
    }
    const SInstance& slot = m_instances[instance];
    return (gcSearch ? slot.gcSearchStarted : slot.tuningStarted) ? QUIL_INSTR_OK : QUIL_INSTR_NO_MEASUREMENT;
}

int CSimInstrumentSessions::FetchEtTuning(int instance, const QuilInstrEtRecord* record, QuilInstrEtTuningResult* result,
                                          QString* detail)
{
    SValues values;
    const int state = CheckFetch(false, instance, record, result != nullptr, &values, detail);
    if (state != QUIL_INSTR_OK)
        return state;
    // The tuning measures the spectrum emission mask for 512 and the adjacent channel power otherwise.
    result->carrierCount = record->carrierCount;
    if (record->measureItem == QUIL_INSTR_MEASURE_SEM)
        MeasureSem(values, *record, &result->measurement.sem);
    else
        MeasureAcp(values, *record, &result->measurement.acp);
    *detail += QStringLiteral(";result=") + RecordHex(*result);
    return QUIL_INSTR_OK;
}

int CSimInstrumentSessions::FetchEtGcSearch(int instance, const QuilInstrEtRecord* record, QuilInstrMeasurement* result,
                                            QString* detail)
{
    SValues values;
    const int state = CheckFetch(true, instance, record, result != nullptr, &values, detail);
    if (state != QUIL_INSTR_OK)
        return state;
    if (record->measureItem == QUIL_INSTR_MEASURE_SEM)
        MeasureSem(values, *record, &result->sem);
    else if (record->measureItem == QUIL_INSTR_MEASURE_ACP)
        MeasureAcp(values, *record, &result->acp);
    else
        MeasureEvm(values, &result->evm);
    *detail += QStringLiteral(";result=") + RecordHex(*result);
    return QUIL_INSTR_OK;
}

int CSimInstrumentSessions::GcSearchPresetting(int instance, const QuilInstrGcPresettingRecord* record, QString* detail)
{
    *detail = QStringLiteral("instance=%1").arg(instance);
    if (record == nullptr)
        return QUIL_INSTR_INVALID_ARGUMENT;
    *detail += QStringLiteral(";record=") + RecordHex(*record);
    std::lock_guard<std::mutex> lock(m_mutex);
    const int state = CheckConnected(instance, detail);
    if (state != QUIL_INSTR_OK)
        return state;
    if (!IsFlag(record->first) || !IsFlag(record->second) || record->reserved2 != 0 || record->reserved4 != 0 ||
        !AllZero(record->reserved10, 2)) {
        *detail += QStringLiteral(";problem=flags or reserved bytes");
        return QUIL_INSTR_INVALID_ARGUMENT;
    }
    m_instances[instance].gcPresetting = *record;
    return QUIL_INSTR_OK;
}

int CSimInstrumentSessions::WaveformCellId(int instance, const QuilInstrCellIdRecord* record, std::uint8_t* cellId,
                                           QString* detail)
{
    *detail = QStringLiteral("instance=%1").arg(instance);
    if (cellId != nullptr)
        *cellId = 0;
    if (record == nullptr || cellId == nullptr)
        return QUIL_INSTR_INVALID_ARGUMENT;
    *detail += QStringLiteral(";record=") + RecordHex(*record);
    SValues values;
    if (!LoadValues(&values, detail))
        return QUIL_INSTR_ERROR;
    std::lock_guard<std::mutex> lock(m_mutex);
    const int state = CheckConnected(instance, detail);
    if (state != QUIL_INSTR_OK)
        return state;
    // A waveform of the generator's list, for an LTE band.
    if (record->band == 0 || record->band > 255 || record->reserved3 != 0 || record->waveform >= values.cellIds.size()) {
        *detail += QStringLiteral(";problem=band, waveform or reserved byte");
        return QUIL_INSTR_INVALID_ARGUMENT;
    }
    *cellId = static_cast<std::uint8_t>(values.cellIds.at(record->waveform));
    *detail += QStringLiteral(";cellid=%1").arg(*cellId);
    return QUIL_INSTR_OK;
}
