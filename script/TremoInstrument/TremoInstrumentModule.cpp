// The Python module TremoInstrument: each method of an Instrument packs its arguments into the
// record one function of the instrument library takes, calls it with the instance number and
// turns the answer into Python values. Arguments that do not fit a record raise before any call.
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#include <structmember.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "QUILInstrumentLibrary.h"

namespace {

// --- Types and their members ------------------------------------------------------------------

struct InstrumentObject {
    PyObject_HEAD
    std::int32_t id;
};

struct InstrumentConfigObject {
    PyObject_HEAD
    int deviceType;
    int deviceWcdma;
    int deviceTdscdma;
    int deviceLte;
    char initGge;
    char initWcdma;
    char initTdscdma;
    char initLte;
    char initC2k;
    PyObject* configFile;
};

struct EtTuningConfigObject {
    PyObject_HEAD
    unsigned char carrierCount;
    unsigned short band;
    PyObject* ulFrequency;
    PyObject* ulBandWidth;
    PyObject* ulRbLength;
    unsigned short dlFrequency;
    char isEdgeRbLeft;
    float targetPower;
    char enableTestCca;
};

struct EtTuningResultObject {
    PyObject_HEAD
    unsigned short measureItem;
    unsigned char carrierCount;
    PyObject* result;
};

struct SemResultObject {
    PyObject_HEAD
    signed char cPass;
    PyObject* lists[4];  // absolute peak power lower, upper, delta limit lower, upper
};

struct AcpResultObject {
    PyObject_HEAD
    double values[7];
};

struct EvmResultObject {
    PyObject_HEAD
    double values[5];
};

PyTypeObject g_instrumentType;
PyTypeObject g_instrumentConfigType;
PyTypeObject g_etTuningConfigType;
PyTypeObject g_etTuningResultType;
PyTypeObject g_semResultType;
PyTypeObject g_acpResultType;
PyTypeObject g_evmResultType;

// The instance number of the next instrument.
std::int32_t g_nextInstance = 0;

#define MEMBER(type, field) offsetof(type, field)

PyMemberDef g_instrumentConfigMembers[] = {
    {"device_type", T_INT, MEMBER(InstrumentConfigObject, deviceType), 0, "device_type"},
    {"device_wcdma", T_INT, MEMBER(InstrumentConfigObject, deviceWcdma), 0, "device_type_wcdma"},
    {"device_tdscdma", T_INT, MEMBER(InstrumentConfigObject, deviceTdscdma), 0, "device_type_td"},
    {"device_lte", T_INT, MEMBER(InstrumentConfigObject, deviceLte), 0, "device_type_lte"},
    {"init_gge", T_BOOL, MEMBER(InstrumentConfigObject, initGge), 0, "init_gge"},
    {"init_wcdma", T_BOOL, MEMBER(InstrumentConfigObject, initWcdma), 0, "init_wcdma"},
    {"init_tdscdma", T_BOOL, MEMBER(InstrumentConfigObject, initTdscdma), 0, "init_tdscdma"},
    {"init_lte", T_BOOL, MEMBER(InstrumentConfigObject, initLte), 0, "init_lte"},
    {"init_c2k", T_BOOL, MEMBER(InstrumentConfigObject, initC2k), 0, "init_c2k"},
    {"config_file", T_OBJECT, MEMBER(InstrumentConfigObject, configFile), 0, "config_file"},
    {nullptr, 0, 0, 0, nullptr}};

PyMemberDef g_etTuningConfigMembers[] = {
    {"carrier_count", T_UBYTE, MEMBER(EtTuningConfigObject, carrierCount), 0, "carrier_count"},
    {"band", T_USHORT, MEMBER(EtTuningConfigObject, band), 0, "band"},
    {"ul_frequency", T_OBJECT, MEMBER(EtTuningConfigObject, ulFrequency), 0, "ul_frequency"},
    {"ul_band_width", T_OBJECT, MEMBER(EtTuningConfigObject, ulBandWidth), 0, "ul_band_width"},
    {"ul_rb_length", T_OBJECT, MEMBER(EtTuningConfigObject, ulRbLength), 0, "ul_rb_length"},
    {"dl_frequency", T_USHORT, MEMBER(EtTuningConfigObject, dlFrequency), 0, "dl_frequency"},
    {"is_edge_rb_left", T_BOOL, MEMBER(EtTuningConfigObject, isEdgeRbLeft), 0, "is_edge_rb_left"},
    {"target_power", T_FLOAT, MEMBER(EtTuningConfigObject, targetPower), 0, "target_power"},
    {"enable_test_CCA", T_BOOL, MEMBER(EtTuningConfigObject, enableTestCca), 0, "enable_test_CCA"},
    {nullptr, 0, 0, 0, nullptr}};

PyMemberDef g_etTuningResultMembers[] = {
    {"measureItem", T_USHORT, MEMBER(EtTuningResultObject, measureItem), 0, "measure item"},
    {"carrierCount", T_UBYTE, MEMBER(EtTuningResultObject, carrierCount), 0, "carrier count"},
    {"result", T_OBJECT, MEMBER(EtTuningResultObject, result), 0, "fetch result"},
    {nullptr, 0, 0, 0, nullptr}};

PyMemberDef g_semResultMembers[] = {
    {"cPass", T_BYTE, MEMBER(SemResultObject, cPass), 0, "c pass"},
    {"dAbsPeakPowerLower", T_OBJECT, MEMBER(SemResultObject, lists[0]), 0, "lower peak power"},
    {"dAbsPeakPowerUpper", T_OBJECT, MEMBER(SemResultObject, lists[1]), 0, "upper peak power"},
    {"dDeltaLimitLower", T_OBJECT, MEMBER(SemResultObject, lists[2]), 0, "lower delta limit"},
    {"dDeltaLimitUpper", T_OBJECT, MEMBER(SemResultObject, lists[3]), 0, "upper delta limit"},
    {nullptr, 0, 0, 0, nullptr}};

PyMemberDef g_acpResultMembers[] = {
    {"dCarrierPower", T_DOUBLE, MEMBER(AcpResultObject, values[0]), 0, "carrier power"},
    {"dRel_Low_Power_Eutra", T_DOUBLE, MEMBER(AcpResultObject, values[1]), 0, "low power eutra"},
    {"dRel_Upper_Power_Eutra", T_DOUBLE, MEMBER(AcpResultObject, values[2]), 0, "upper power eutra"},
    {"dRel_Low_Power_Utra1", T_DOUBLE, MEMBER(AcpResultObject, values[3]), 0, "rel low power utra1"},
    {"dRel_Upper_Power_Utra1", T_DOUBLE, MEMBER(AcpResultObject, values[4]), 0, "rel upper power utra1"},
    {"dRel_Low_Power_Utra2", T_DOUBLE, MEMBER(AcpResultObject, values[5]), 0, "rel low power utra2"},
    {"dRel_Upper_Power_Utra2", T_DOUBLE, MEMBER(AcpResultObject, values[6]), 0, "rel upper power utra2"},
    {nullptr, 0, 0, 0, nullptr}};

PyMemberDef g_evmResultMembers[] = {
    {"dRMS_EVM", T_DOUBLE, MEMBER(EvmResultObject, values[0]), 0, ""},
    {"dFreq_Error_Ppm", T_DOUBLE, MEMBER(EvmResultObject, values[1]), 0, ""},
    {"dMagnitude_Error", T_DOUBLE, MEMBER(EvmResultObject, values[2]), 0, ""},
    {"dPhase_Error_Deg", T_DOUBLE, MEMBER(EvmResultObject, values[3]), 0, ""},
    {"dIq_Offset_dB", T_DOUBLE, MEMBER(EvmResultObject, values[4]), 0, ""},
    {nullptr, 0, 0, 0, nullptr}};

// --- Construction and deallocation -------------------------------------------------------------

PyObject* InstrumentConfigNew(PyTypeObject* type, PyObject* args, PyObject* kwargs)
{
    static const char* const kNoKeywords[] = {nullptr};
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, ":InstrumentConfig", const_cast<char**>(kNoKeywords)))
        return nullptr;
    auto* self = reinterpret_cast<InstrumentConfigObject*>(type->tp_alloc(type, 0));
    if (self != nullptr) {
        self->configFile = PyUnicode_FromString("");
        if (self->configFile == nullptr) {
            Py_DECREF(self);
            return nullptr;
        }
    }
    return reinterpret_cast<PyObject*>(self);
}

void InstrumentConfigDealloc(PyObject* self)
{
    Py_CLEAR(reinterpret_cast<InstrumentConfigObject*>(self)->configFile);
    Py_TYPE(self)->tp_free(self);
}

PyObject* EtTuningConfigNew(PyTypeObject* type, PyObject* args, PyObject* kwargs)
{
    static const char* const kNoKeywords[] = {nullptr};
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, ":EtTuningConfig", const_cast<char**>(kNoKeywords)))
        return nullptr;
    auto* self = reinterpret_cast<EtTuningConfigObject*>(type->tp_alloc(type, 0));
    if (self == nullptr)
        return nullptr;
    self->ulFrequency = PyList_New(0);
    self->ulBandWidth = PyList_New(0);
    self->ulRbLength = PyList_New(0);
    if (self->ulFrequency == nullptr || self->ulBandWidth == nullptr || self->ulRbLength == nullptr) {
        Py_DECREF(self);
        return nullptr;
    }
    return reinterpret_cast<PyObject*>(self);
}

void EtTuningConfigDealloc(PyObject* self)
{
    auto* config = reinterpret_cast<EtTuningConfigObject*>(self);
    Py_CLEAR(config->ulFrequency);
    Py_CLEAR(config->ulBandWidth);
    Py_CLEAR(config->ulRbLength);
    Py_TYPE(self)->tp_free(self);
}

void EtTuningResultDealloc(PyObject* self)
{
    Py_CLEAR(reinterpret_cast<EtTuningResultObject*>(self)->result);
    Py_TYPE(self)->tp_free(self);
}

void SemResultDealloc(PyObject* self)
{
    for (PyObject*& list : reinterpret_cast<SemResultObject*>(self)->lists)
        Py_CLEAR(list);
    Py_TYPE(self)->tp_free(self);
}

void PlainDealloc(PyObject* self)
{
    Py_TYPE(self)->tp_free(self);
}

// --- The library's callbacks ------------------------------------------------------------------

// The library's messages are formatted into a bounded buffer and discarded; the text the library
// passes goes in as arguments of its format only.
int MessageCallback(void*, const char* format, va_list args)
{
    char buffer[8000];
    if (format != nullptr)
        std::vsnprintf(buffer, sizeof(buffer), format, args);
    return 0;
}

int IdleCallback()
{
    return 0;
}

// --- Records -----------------------------------------------------------------------------------

// The entries of a list member, each cut to the field's width: at most two, each an integer.
// Raises (and answers false) otherwise.
bool ReadPair(PyObject* member, const char* name, unsigned long out[2])
{
    out[0] = out[1] = 0;
    if (member == nullptr || !PyList_Check(member)) {
        PyErr_Format(PyExc_TypeError, "%s must be a list of integers", name);
        return false;
    }
    const Py_ssize_t count = PyList_GET_SIZE(member);
    if (count > 2) {
        PyErr_Format(PyExc_ValueError, "%s has %zd entries; the record holds 2", name, count);
        return false;
    }
    for (Py_ssize_t i = 0; i < count; ++i) {
        PyObject* number = PyNumber_Index(PyList_GET_ITEM(member, i));
        if (number == nullptr)
            return false;
        out[i] = PyLong_AsUnsignedLongMask(number);
        Py_DECREF(number);
        if (PyErr_Occurred())
            return false;
    }
    return true;
}

bool BuildEtRecord(std::uint16_t measureItem, PyObject* configObject, QuilInstrEtRecord* record)
{
    const auto* config = reinterpret_cast<const EtTuningConfigObject*>(configObject);
    unsigned long frequency[2];
    unsigned long bandWidth[2];
    unsigned long rbLength[2];
    if (!ReadPair(config->ulFrequency, "ul_frequency", frequency) ||
        !ReadPair(config->ulBandWidth, "ul_band_width", bandWidth) ||
        !ReadPair(config->ulRbLength, "ul_rb_length", rbLength))
        return false;
    std::memset(record, 0, sizeof(*record));
    record->measureItem = measureItem;
    record->carrierCount = config->carrierCount;
    record->band = config->band;
    for (int i = 0; i < 2; ++i) {
        record->ulFrequency[i] = static_cast<std::uint16_t>(frequency[i]);
        record->ulBandWidth[i] = static_cast<std::int32_t>(static_cast<std::uint32_t>(bandWidth[i]));
        record->ulRbLength[i] = static_cast<std::uint8_t>(rbLength[i]);
    }
    record->dlFrequency = config->dlFrequency;
    record->isEdgeRbLeft = config->isEdgeRbLeft ? 1 : 0;
    record->targetPower = config->targetPower;
    record->enableTestCca = config->enableTestCca ? 1 : 0;
    return true;
}

PyObject* NewResult(PyTypeObject* type)
{
    return type->tp_alloc(type, 0);
}

PyObject* SemResult(const QuilInstrSemRecord& sem)
{
    auto* self = reinterpret_cast<SemResultObject*>(NewResult(&g_semResultType));
    if (self == nullptr)
        return nullptr;
    self->cPass = sem.pass;
    const double* arrays[4] = {sem.absPeakPowerLower, sem.absPeakPowerUpper, sem.deltaLimitLower, sem.deltaLimitUpper};
    for (int a = 0; a < 4; ++a) {
        self->lists[a] = PyList_New(0);
        if (self->lists[a] == nullptr) {
            Py_DECREF(self);
            return nullptr;
        }
        for (int i = 0; i < 4; ++i) {
            PyObject* value = PyFloat_FromDouble(arrays[a][i]);
            const int appended = value != nullptr ? PyList_Append(self->lists[a], value) : -1;
            Py_XDECREF(value);
            if (appended != 0) {
                Py_DECREF(self);
                return nullptr;
            }
        }
    }
    return reinterpret_cast<PyObject*>(self);
}

PyObject* AcpResult(const QuilInstrAcpRecord& acp)
{
    auto* self = reinterpret_cast<AcpResultObject*>(NewResult(&g_acpResultType));
    if (self == nullptr)
        return nullptr;
    const double values[7] = {acp.carrierPower,     acp.relLowPowerEutra,   acp.relUpperPowerEutra, acp.relLowPowerUtra1,
                              acp.relUpperPowerUtra1, acp.relLowPowerUtra2, acp.relUpperPowerUtra2};
    std::memcpy(self->values, values, sizeof(values));
    return reinterpret_cast<PyObject*>(self);
}

PyObject* EvmResult(const QuilInstrEvmRecord& evm)
{
    auto* self = reinterpret_cast<EvmResultObject*>(NewResult(&g_evmResultType));
    if (self == nullptr)
        return nullptr;
    const double values[5] = {evm.rmsEvm, evm.freqErrorPpm, evm.magnitudeError, evm.phaseErrorDeg, evm.iqOffsetDb};
    std::memcpy(self->values, values, sizeof(values));
    return reinterpret_cast<PyObject*>(self);
}

// An EtTuningResult; measurement null gives a result of None.
PyObject* TuningResult(std::uint16_t measureItem, std::uint8_t carrierCount, PyObject* measurement)
{
    if (measurement == nullptr && PyErr_Occurred())
        return nullptr;
    auto* self = reinterpret_cast<EtTuningResultObject*>(NewResult(&g_etTuningResultType));
    if (self == nullptr) {
        Py_XDECREF(measurement);
        return nullptr;
    }
    self->measureItem = measureItem;
    self->carrierCount = carrierCount;
    if (measurement == nullptr) {
        Py_INCREF(Py_None);
        measurement = Py_None;
    }
    self->result = measurement;
    return reinterpret_cast<PyObject*>(self);
}

std::int32_t InstanceOf(PyObject* self)
{
    return reinterpret_cast<InstrumentObject*>(self)->id;
}

// --- Instrument methods ------------------------------------------------------------------------

PyObject* Initialize(PyObject* self, PyObject* args)
{
    PyObject* configObject = nullptr;
    if (!PyArg_ParseTuple(args, "O!", &g_instrumentConfigType, &configObject))
        return nullptr;
    const auto* config = reinterpret_cast<const InstrumentConfigObject*>(configObject);
    if (config->configFile == nullptr || !PyUnicode_Check(config->configFile)) {
        PyErr_SetString(PyExc_TypeError, "config_file must be a str");
        return nullptr;
    }
    const char* configFile = PyUnicode_AsUTF8(config->configFile);
    if (configFile == nullptr)
        return nullptr;

    QuilInstrInitRecord record;
    std::memset(&record, 0, sizeof(record));
    record.deviceType = config->deviceType;
    record.initGge = config->initGge ? 1 : 0;
    record.deviceWcdma = config->deviceWcdma;
    record.initWcdma = config->initWcdma ? 1 : 0;
    record.deviceTdscdma = config->deviceTdscdma;
    record.initTdscdma = config->initTdscdma ? 1 : 0;
    record.deviceLte = config->deviceLte;
    record.initLte = config->initLte ? 1 : 0;
    record.initC2k = config->initC2k ? 1 : 0;
    record.configFile = configFile;
    record.messageCallback = MessageCallback;
    record.idleCallback = IdleCallback;

    const std::int32_t id = InstanceOf(self);
    QUILInstrumentLibrary_CreateInstance(id);
    return PyLong_FromLong(QUILInstrumentLibrary_Initialize(id, &record, QUIL_INSTR_INIT_RECORD_SIZE));
}

PyObject* Connect(PyObject* self, PyObject*)
{
    return PyLong_FromLong(QUILInstrumentLibrary_Connect(InstanceOf(self)));
}

PyObject* Disconnect(PyObject* self, PyObject*)
{
    return PyLong_FromLong(QUILInstrumentLibrary_Disconnect(InstanceOf(self)));
}

// "HO": a measure item and an EtTuningConfig, made into an ET record.
bool ParseEtArguments(PyObject* args, QuilInstrEtRecord* record)
{
    unsigned short measureItem = 0;
    PyObject* config = nullptr;
    if (!PyArg_ParseTuple(args, "HO!", &measureItem, &g_etTuningConfigType, &config))
        return false;
    return BuildEtRecord(measureItem, config, record);
}

PyObject* InitialLteEtTuning(PyObject* self, PyObject* args)
{
    QuilInstrEtRecord record;
    if (!ParseEtArguments(args, &record))
        return nullptr;
    return PyLong_FromLong(QUILInstrumentLibrary_LteInitEtTuning(InstanceOf(self), &record));
}

PyObject* InitialLteEtGcSearch(PyObject* self, PyObject* args)
{
    QuilInstrEtRecord record;
    if (!ParseEtArguments(args, &record))
        return nullptr;
    return PyLong_FromLong(QUILInstrumentLibrary_LteInitEtGcSearch(InstanceOf(self), &record));
}

PyObject* FetchLteEtTuningResult(PyObject* self, PyObject* args)
{
    QuilInstrEtRecord record;
    if (!ParseEtArguments(args, &record))
        return nullptr;
    QuilInstrEtTuningResult buffer;
    std::memset(&buffer, 0, sizeof(buffer));
    buffer.measureItem = record.measureItem;
    QUILInstrumentLibrary_LteFetchEtTuningResult(InstanceOf(self), &record, &buffer);
    // The tuning knows the spectrum emission mask (512) and the adjacent channel power.
    PyObject* measurement = buffer.measureItem == QUIL_INSTR_MEASURE_SEM ? SemResult(buffer.measurement.sem)
                                                                         : AcpResult(buffer.measurement.acp);
    if (measurement == nullptr)
        return nullptr;
    return TuningResult(buffer.measureItem, buffer.carrierCount, measurement);
}

PyObject* FetchLteEtGcSearchResult(PyObject* self, PyObject* args)
{
    QuilInstrEtRecord record;
    if (!ParseEtArguments(args, &record))
        return nullptr;
    QuilInstrMeasurement buffer;
    std::memset(&buffer, 0, sizeof(buffer));
    QUILInstrumentLibrary_LteFetchEtGcSearchResult(InstanceOf(self), &record, &buffer);
    PyObject* measurement = nullptr;
    switch (record.measureItem) {
    case QUIL_INSTR_MEASURE_SEM:
        measurement = SemResult(buffer.sem);
        break;
    case QUIL_INSTR_MEASURE_ACP:
        measurement = AcpResult(buffer.acp);
        break;
    case QUIL_INSTR_MEASURE_EVM:
        measurement = EvmResult(buffer.evm);
        break;
    default:  // no measurement: the result is None
        break;
    }
    return TuningResult(record.measureItem, 0, measurement);
}

PyObject* LteEtGcSearchPresetting(PyObject* self, PyObject* args)
{
    short value = 0;
    int unused = 0;
    int first = 0;
    int second = 0;
    if (!PyArg_ParseTuple(args, "hipp", &value, &unused, &first, &second))
        return nullptr;
    QuilInstrGcPresettingRecord record;
    std::memset(&record, 0, sizeof(record));
    record.value = static_cast<std::uint16_t>(value);
    record.first = first ? 1 : 0;
    record.second = second ? 1 : 0;
    return PyLong_FromLong(QUILInstrumentLibrary_LteEtGcSearchPresetting(InstanceOf(self), &record));
}

// "hh": two 16-bit values, widened without sign.
bool ParsePortPair(PyObject* args, std::uint32_t* a, std::uint32_t* b)
{
    short first = 0;
    short second = 0;
    if (!PyArg_ParseTuple(args, "hh", &first, &second))
        return false;
    *a = static_cast<std::uint16_t>(first);
    *b = static_cast<std::uint16_t>(second);
    return true;
}

PyObject* LteGetRfPortMapping(PyObject* self, PyObject* args)
{
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    if (!ParsePortPair(args, &a, &b))
        return nullptr;
    return PyLong_FromLong(QUILInstrumentLibrary_LteGetRfPortMapping(InstanceOf(self), a, b));
}

PyObject* LteSwitchRfPortEx(PyObject* self, PyObject* args)
{
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    if (!ParsePortPair(args, &a, &b))
        return nullptr;
    return PyLong_FromLong(QUILInstrumentLibrary_LteSwitchRfPortEx(InstanceOf(self), a, b));
}

PyObject* LteConfigCablelossEx(PyObject* self, PyObject* args)
{
    short a = 0;
    short b = 0;
    int flag = 0;
    if (!PyArg_ParseTuple(args, "hhp", &a, &b, &flag))
        return nullptr;
    QUILInstrumentLibrary_LteConfigCableLossEx(InstanceOf(self), static_cast<std::uint16_t>(a),
                                               static_cast<std::uint16_t>(b), flag ? 1 : 0);
    return PyLong_FromLong(-1);
}

PyObject* WcdmaAfcPresetting(PyObject* self, PyObject* args)
{
    unsigned int n = 0;
    double x = 0.0;
    if (!PyArg_ParseTuple(args, "Id", &n, &x))
        return nullptr;
    QuilInstrAfcRecord record;
    std::memset(&record, 0, sizeof(record));
    record.channel = n;
    record.power = x;
    return PyLong_FromLong(QUILInstrumentLibrary_WcdmaAfcPresetting(InstanceOf(self), &record, QUIL_INSTR_AFC_RECORD_SIZE));
}

PyObject* LteGetWaveformCellid(PyObject* self, PyObject* args)
{
    short a = 0;
    short b = 0;
    if (!PyArg_ParseTuple(args, "hh", &a, &b))
        return nullptr;
    QuilInstrCellIdRecord record;
    std::memset(&record, 0, sizeof(record));
    record.band = static_cast<std::uint16_t>(a);
    record.waveform = static_cast<std::uint8_t>(b & 0xFF);
    std::uint8_t cellId = 0;
    const int answer = QUILInstrumentLibrary_LteGetWaveformCellId(InstanceOf(self), &record, &cellId);
    return PyLong_FromLong(answer == 0 ? cellId : -1);
}

PyMethodDef g_instrumentMethods[] = {
    {"initialize", Initialize, METH_VARARGS, "Initialize instrument library."},
    {"connect", Connect, METH_NOARGS, "Connect to instrument library."},
    {"disconnect", Disconnect, METH_NOARGS, "Disconnect instrument library."},
    {"initial_lte_et_tuning", InitialLteEtTuning, METH_VARARGS, "Initial LTE ET tunning."},
    {"fetch_lte_et_tuning_result", FetchLteEtTuningResult, METH_VARARGS, "Fetch LTE ET tunning result."},
    {"fetch_lte_et_gc_search_result", FetchLteEtGcSearchResult, METH_VARARGS, "Fetch LTE ET GC search result."},
    {"lte_et_gc_search_presetting", LteEtGcSearchPresetting, METH_VARARGS, "LTE ET GC search presetting."},
    {"lte_get_rf_port_mapping", LteGetRfPortMapping, METH_VARARGS, "LTE get rf  port."},
    {"lte_switch_rf_port_ex", LteSwitchRfPortEx, METH_VARARGS, "LTE switch rf port."},
    {"lte_config_cableloss_ex", LteConfigCablelossEx, METH_VARARGS, "LTE config cableloss."},
    {"initial_lte_et_gc_search", InitialLteEtGcSearch, METH_VARARGS, "Initial LTE ET GC search."},
    {"wcdma_afc_presetting", WcdmaAfcPresetting, METH_VARARGS, "WCDMA AFC presetting."},
    {"lte_get_waveform_cellid", LteGetWaveformCellid, METH_VARARGS, "LTE get waveform cell id."},
    {nullptr, nullptr, 0, nullptr}};

// --- The module --------------------------------------------------------------------------------

PyObject* CreateInstrument(PyObject*, PyObject*)
{
    auto* self = reinterpret_cast<InstrumentObject*>(g_instrumentType.tp_alloc(&g_instrumentType, 0));
    if (self == nullptr)
        return nullptr;
    self->id = g_nextInstance++;
    return reinterpret_cast<PyObject*>(self);
}

PyMethodDef g_moduleMethods[] = {
    {"create_instrument", CreateInstrument, METH_NOARGS, "create instrument object."},
    {nullptr, nullptr, 0, nullptr}};

PyModuleDef g_module = {PyModuleDef_HEAD_INIT, "TremoInstrument", "Tremo Instrument Python Service", -1, g_moduleMethods,
                        nullptr, nullptr, nullptr, nullptr};

void SetUpType(PyTypeObject* type, const char* name, Py_ssize_t size, destructor dealloc, PyMemberDef* members)
{
    type->tp_name = name;
    type->tp_doc = name;
    type->tp_basicsize = size;
    type->tp_dealloc = dealloc;
    type->tp_flags = Py_TPFLAGS_DEFAULT;
    type->tp_members = members;
}

bool AddType(PyObject* module, PyTypeObject* type, const char* name)
{
    if (PyType_Ready(type) < 0)
        return false;
    Py_INCREF(type);
    if (PyModule_AddObject(module, name, reinterpret_cast<PyObject*>(type)) < 0) {
        Py_DECREF(type);
        return false;
    }
    return true;
}

}  // namespace

PyMODINIT_FUNC PyInit_TremoInstrument()
{
    SetUpType(&g_instrumentType, "TremoInstrument.PyInstrument", sizeof(InstrumentObject), PlainDealloc, nullptr);
    g_instrumentType.tp_methods = g_instrumentMethods;
    SetUpType(&g_instrumentConfigType, "TremoInstrument.InstrumentConfig", sizeof(InstrumentConfigObject),
              InstrumentConfigDealloc, g_instrumentConfigMembers);
    g_instrumentConfigType.tp_new = InstrumentConfigNew;
    SetUpType(&g_etTuningConfigType, "TremoInstrument.EtTuningConfig", sizeof(EtTuningConfigObject),
              EtTuningConfigDealloc, g_etTuningConfigMembers);
    g_etTuningConfigType.tp_new = EtTuningConfigNew;
    SetUpType(&g_etTuningResultType, "TremoInstrument.EtTuningResultType", sizeof(EtTuningResultObject),
              EtTuningResultDealloc, g_etTuningResultMembers);
    SetUpType(&g_semResultType, "TremoInstrument.EtTuningSemResultType", sizeof(SemResultObject), SemResultDealloc,
              g_semResultMembers);
    SetUpType(&g_acpResultType, "TremoInstrument.EtTuningAcpResultType", sizeof(AcpResultObject), PlainDealloc,
              g_acpResultMembers);
    SetUpType(&g_evmResultType, "TremoInstrument.PyLteNsftEvmResultType", sizeof(EvmResultObject), PlainDealloc,
              g_evmResultMembers);

    PyObject* module = PyModule_Create2(&g_module, 1013);
    if (module == nullptr)
        return nullptr;
    if (!AddType(module, &g_instrumentType, "Instrument")) {
        Py_DECREF(module);
        return nullptr;
    }
    struct SNamedType {
        PyTypeObject* type;
        const char* name;
    };
    const SNamedType others[] = {{&g_instrumentConfigType, "InstrumentConfig"},
                                 {&g_etTuningConfigType, "EtTuningConfig"},
                                 {&g_etTuningResultType, "EtTuningResult"},
                                 {&g_semResultType, "EtTuningSemResult"},
                                 {&g_acpResultType, "EtTuningAcpResult"},
                                 {&g_evmResultType, "EtTuningEvmResult"}};
    for (const SNamedType& other : others) {
        if (!AddType(module, other.type, other.name)) {
            Py_DECREF(module);
            return nullptr;
        }
    }
    return module;
}
