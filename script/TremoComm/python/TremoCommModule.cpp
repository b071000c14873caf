// The Python module TremoComm: a thin surface over the device object. Every call runs with the
// interpreter lock held; the device's threads never touch Python objects.
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#include <structmember.h>

#include "TremoComm/DeviceObject.h"
#include "TremoComm/MessageRecord.h"

#include <memory>

namespace {

using tremo::DeviceObject;
using tremo::MessageRecord;

struct DutObject {
    PyObject_HEAD
    DeviceObject* device;
};

struct DutMessageObject {
    PyObject_HEAD
    MessageRecord* record;
};

PyTypeObject g_dutType;
PyTypeObject g_messageType;
PyTypeObject g_protocolType;
PyTypeObject g_modeType;

constexpr long kArgumentError = 9001;
constexpr long kNoBufferProtocol = 9002;
constexpr long kBufferRefused = 9003;

// --- TremoComm.Device -------------------------------------------------------------------------

void DutDealloc(PyObject* self)
{
    auto* dut = reinterpret_cast<DutObject*>(self);
    delete dut->device;
    dut->device = nullptr;
    Py_TYPE(self)->tp_free(self);
}

PyObject* DutConnect(PyObject* self, PyObject* args, PyObject*)
{
    auto* dut = reinterpret_cast<DutObject*>(self);
    const char* text = nullptr;
    if (!PyArg_ParseTuple(args, "s", &text)) {
        PyErr_Clear();
        text = "";
    }
    std::string connectString = text;
    if (connectString.empty())
        connectString = "mode=usb;comport=auto";
    if (!dut->device->connect(connectString))
        return PyLong_FromLong(1);
    if (!dut->device->start())
        return PyLong_FromLong(2);
    return PyLong_FromLong(0);
}

PyObject* DutDisconnect(PyObject* self, PyObject*, PyObject*)
{
    auto* dut = reinterpret_cast<DutObject*>(self);
    return PyLong_FromLong(dut->device->disconnect());
}

PyObject* DutSendCommand(PyObject* self, PyObject* args, PyObject*)
{
    auto* dut = reinterpret_cast<DutObject*>(self);
    unsigned int target = 0;
    unsigned int length = 0;
    PyObject* data = nullptr;
    if (!PyArg_ParseTuple(args, "IOI", &target, &data, &length)) {
        PyErr_Clear();
        return PyLong_FromLong(kArgumentError);
    }
    if (!PyObject_CheckBuffer(data))
        return PyLong_FromLong(kNoBufferProtocol);
    Py_buffer view;
    if (PyObject_GetBuffer(data, &view, PyBUF_SIMPLE) != 0) {
        PyErr_Clear();
        return PyLong_FromLong(kBufferRefused);
    }
    // A length beyond the buffer would read memory that is not the caller's.
    if (static_cast<Py_ssize_t>(length) > view.len) {
        PyBuffer_Release(&view);
        return PyLong_FromLong(kBufferRefused);
    }
    const auto* bytes = static_cast<const std::uint8_t*>(view.buf);
    if (target == 0)
        dut->device->sendModemCommand(bytes, static_cast<int>(length));
    else
        dut->device->sendApCommand(bytes, static_cast<int>(length));
    PyBuffer_Release(&view);
    return PyLong_FromLong(0);
}

PyObject* WrapRecord(std::unique_ptr<MessageRecord> record)
{
    if (!record)
        Py_RETURN_NONE;
    auto* message = PyObject_New(DutMessageObject, &g_messageType);
    if (!message)
        return nullptr;
    message->record = record.release();
    return reinterpret_cast<PyObject*>(message);
}

PyObject* DutGetModemMessage(PyObject* self, PyObject* args, PyObject*)
{
    unsigned int key1 = 0, key2 = 0;
    if (!PyArg_ParseTuple(args, "II", &key1, &key2))
        return nullptr;
    return WrapRecord(reinterpret_cast<DutObject*>(self)->device->takeModemMessage(key1, key2));
}

PyObject* DutGetApMessage(PyObject* self, PyObject* args, PyObject*)
{
    unsigned int key1 = 0, key2 = 0;
    if (!PyArg_ParseTuple(args, "II", &key1, &key2))
        return nullptr;
    return WrapRecord(reinterpret_cast<DutObject*>(self)->device->takeApMessage(key1, key2));
}

PyObject* DutSearchPort(PyObject* self, PyObject*, PyObject*)
{
    return PyLong_FromLong(reinterpret_cast<DutObject*>(self)->device->searchPort());
}

PyMethodDef g_dutMethods[] = {
    {"connect", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)(void)>(DutConnect)), METH_VARARGS | METH_KEYWORDS, "Connect to device"},
    {"disconnect", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)(void)>(DutDisconnect)), METH_VARARGS | METH_KEYWORDS, "Connect to device"},
    {"send_command", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)(void)>(DutSendCommand)), METH_VARARGS | METH_KEYWORDS, "Send command to the device"},
    {"get_modem_message", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)(void)>(DutGetModemMessage)), METH_VARARGS | METH_KEYWORDS, "Get modem primitive message"},
    {"get_ap_message", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)(void)>(DutGetApMessage)), METH_VARARGS | METH_KEYWORDS, "Get AP primitive message"},
    {"search_port", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)(void)>(DutSearchPort)), METH_VARARGS | METH_KEYWORDS, "Auto search available quil port"},
    {nullptr, nullptr, 0, nullptr},
};

// --- TremoComm.DeviceMessage ------------------------------------------------------------------

void MessageDealloc(PyObject* self)
{
    auto* message = reinterpret_cast<DutMessageObject*>(self);
    delete message->record;
    message->record = nullptr;
    Py_TYPE(self)->tp_free(self);
}

const MessageRecord* RecordOf(PyObject* self) { return reinterpret_cast<DutMessageObject*>(self)->record; }

PyObject* GetSrc(PyObject* self, void*)
{
    if (!RecordOf(self))
        Py_RETURN_NONE;
    return PyLong_FromUnsignedLong(RecordOf(self)->src);
}

PyObject* GetDest(PyObject* self, void*)
{
    if (!RecordOf(self))
        Py_RETURN_NONE;
    return PyLong_FromUnsignedLong(RecordOf(self)->dest);
}

PyObject* GetSap(PyObject* self, void*)
{
    if (!RecordOf(self))
        Py_RETURN_NONE;
    return PyLong_FromUnsignedLong(RecordOf(self)->sap);
}

PyObject* GetMessageId(PyObject* self, void*)
{
    if (!RecordOf(self))
        Py_RETURN_NONE;
    return PyLong_FromUnsignedLong(RecordOf(self)->messageId);
}

PyObject* GetLocalSize(PyObject* self, void*)
{
    if (!RecordOf(self))
        Py_RETURN_NONE;
    return PyLong_FromUnsignedLong(RecordOf(self)->localSize);
}

PyObject* GetPeerSize(PyObject* self, void*)
{
    if (!RecordOf(self))
        Py_RETURN_NONE;
    return PyLong_FromUnsignedLong(RecordOf(self)->peerSize);
}

PyObject* GetLocalBuffer(PyObject* self, void*)
{
    const MessageRecord* record = RecordOf(self);
    if (!record || !record->hasLocal)
        Py_RETURN_NONE;
    return PyByteArray_FromStringAndSize(reinterpret_cast<const char*>(record->localBuffer.data()),
                                         static_cast<Py_ssize_t>(record->localBuffer.size()));
}

PyObject* GetPeerBuffer(PyObject* self, void*)
{
    const MessageRecord* record = RecordOf(self);
    if (!record)
        Py_RETURN_NONE;
    if (!record->hasPeer)
        return PyByteArray_FromStringAndSize(nullptr, 0);
    return PyByteArray_FromStringAndSize(reinterpret_cast<const char*>(record->peerBuffer.data()),
                                         static_cast<Py_ssize_t>(record->peerBuffer.size()));
}

PyGetSetDef g_messageGetters[] = {
    {"src", GetSrc, nullptr, "source module id.", nullptr},
    {"dest", GetDest, nullptr, "destintation module id.", nullptr},
    {"sap", GetSap, nullptr, "Sap id.", nullptr},
    {"message_id", GetMessageId, nullptr, "Message Id.", nullptr},
    {"localbuffer_size", GetLocalSize, nullptr, "Local buffer size.", nullptr},
    {"peerbuffer_size", GetPeerSize, nullptr, "Peer buffer size.", nullptr},
    {"localbuffer", GetLocalBuffer, nullptr, "Local buffer.", nullptr},
    {"peerbuffer", GetPeerBuffer, nullptr, "Peer buffer.", nullptr},
    // Scripts have always read the source module id through this name too.
    {"message", GetSrc, nullptr, "Return the device info.", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// --- Module -------------------------------------------------------------------------------------

PyObject* Create(PyObject*, PyObject*)
{
    auto* dut = PyObject_New(DutObject, &g_dutType);
    if (!dut)
        return nullptr;
    dut->device = new DeviceObject();
    return reinterpret_cast<PyObject*>(dut);
}

PyMethodDef g_moduleMethods[] = {
    {"create", Create, METH_VARARGS, "Create DUT communication object."},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef g_module = {PyModuleDef_HEAD_INIT, "TremoComm", "Tremo Communication Python Service", -1, g_moduleMethods,
                        nullptr, nullptr, nullptr, nullptr};

bool AddType(PyObject* module, PyTypeObject* type, const char* name)
{
    Py_INCREF(type);
    if (PyModule_AddObject(module, name, reinterpret_cast<PyObject*>(type)) != 0) {
        Py_DECREF(type);
        return false;
    }
    return true;
}

bool SetConstants(PyTypeObject* type, const char* first, long firstValue, const char* second, long secondValue)
{
    PyObject* dict = type->tp_dict;
    PyObject* a = PyLong_FromLong(firstValue);
    PyObject* b = PyLong_FromLong(secondValue);
    const bool ok = a && b && PyDict_SetItemString(dict, first, a) == 0 && PyDict_SetItemString(dict, second, b) == 0;
    Py_XDECREF(a);
    Py_XDECREF(b);
    PyType_Modified(type);
    return ok;
}

void InitTypes()
{
    // Static types live as long as the process; PyType_Ready fills in their type.
    for (PyTypeObject* type : {&g_dutType, &g_messageType, &g_protocolType, &g_modeType})
        Py_SET_REFCNT(type, 1);
    g_dutType.tp_name = "TremoComm.Device";
    g_dutType.tp_basicsize = sizeof(DutObject);
    g_dutType.tp_dealloc = DutDealloc;
    g_dutType.tp_flags = Py_TPFLAGS_DEFAULT;
    g_dutType.tp_doc = "tremocomm.device";
    g_dutType.tp_methods = g_dutMethods;

    g_messageType.tp_name = "TremoComm.DeviceMessage";
    g_messageType.tp_basicsize = sizeof(DutMessageObject);
    g_messageType.tp_dealloc = MessageDealloc;
    g_messageType.tp_flags = Py_TPFLAGS_DEFAULT;
    g_messageType.tp_doc = "TremoComm.DeviceMessage";
    g_messageType.tp_getset = g_messageGetters;

    g_protocolType.tp_name = "TremoComm.Protocol";
    g_protocolType.tp_basicsize = sizeof(PyObject);
    g_protocolType.tp_flags = Py_TPFLAGS_DEFAULT;

    g_modeType.tp_name = "TremoComm.ChannelModeType";
    g_modeType.tp_basicsize = sizeof(PyObject);
    g_modeType.tp_flags = Py_TPFLAGS_DEFAULT;
}

}  // namespace

PyMODINIT_FUNC PyInit_TremoComm(void)
{
    PyObject* module = PyModule_Create2(&g_module, 1013);
    if (!module)
        return nullptr;
    InitTypes();
    if (PyType_Ready(&g_dutType) == 0)
        AddType(module, &g_dutType, "dut");
    if (PyType_Ready(&g_messageType) == 0)
        AddType(module, &g_messageType, "DutMessage");
    if (PyType_Ready(&g_protocolType) != 0)
        return module;
    SetConstants(&g_protocolType, "zhq", 0, "tst", 1);
    AddType(module, &g_protocolType, "protocol");
    if (PyType_Ready(&g_modeType) != 0)
        return module;
    SetConstants(&g_modeType, "rs232", 0, "ipc", 1);
    AddType(module, &g_modeType, "mode");
    PyErr_Clear();
    return module;
}
