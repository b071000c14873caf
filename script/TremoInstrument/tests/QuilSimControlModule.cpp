// quilsimctl: the simulator's journal and profile control for the Python tests of the script
// modules (QuilSimControl.h).
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <string>

#include "QuilSimControl.h"

namespace {

// [(function, result, detail), ...]
PyObject* Journal(PyObject*, PyObject*)
{
    PyObject* list = PyList_New(0);
    if (list == nullptr)
        return nullptr;
    for (const quilsim::JournalEntry& entry : quilsim::Journal()) {
        // Both strings are decoded as UTF-8 up to their first null byte; bytes that are not UTF-8
        // make the call return null with an exception set.
        PyObject* item = Py_BuildValue("(sis)", entry.function.c_str(), entry.result, entry.detail.c_str());
        if (item == nullptr || PyList_Append(list, item) != 0) {
            // The item is null when building the tuple failed and owned when the append failed,
            // hence the X form.
            Py_XDECREF(item);
            Py_DECREF(list);
            return nullptr;
        }
        // PyList_Append took a reference of its own, so ours is dropped here or every tuple would
        // leak.
        Py_DECREF(item);
    }
    return list;
}

PyObject* ClearJournal(PyObject*, PyObject*)
{
    quilsim::ClearJournal();
    Py_RETURN_NONE;
}

// load_profile_text(text) -> None, or the error text.
PyObject* LoadProfileText(PyObject*, PyObject* args)
{
    const char* text = nullptr;
    // The text points into the argument's own buffer and is not freed here; a non-string or an
    // embedded null character raises.
    if (!PyArg_ParseTuple(args, "s", &text))
        return nullptr;
    std::string error;
    if (quilsim::LoadProfileText(text, &error))
        Py_RETURN_NONE;
    // A refused profile is a returned string, not an exception, so a test must compare the result
    // with None.
    return PyUnicode_FromString(error.c_str());
}

PyObject* Reset(PyObject*, PyObject*)
{
    quilsim::Reset();
    Py_RETURN_NONE;
}

PyMethodDef g_methods[] = {
    {"journal", Journal, METH_NOARGS, "The simulator's journal: (function, result, detail) per call."},
    {"clear_journal", ClearJournal, METH_NOARGS, "Empties the journal."},
    {"load_profile_text", LoadProfileText, METH_VARARGS, "Loads a target profile; None or the error text."},
    {"reset", Reset, METH_NOARGS, "A fresh simulated target."},
    {nullptr, nullptr, 0, nullptr}};

PyModuleDef g_module = {PyModuleDef_HEAD_INIT, "quilsimctl", "Simulator control for tests", -1, g_methods,
                        nullptr, nullptr, nullptr, nullptr};

}  // namespace

// The import system looks this symbol up by name: the part after PyInit_ must equal the imported
// module's name.
PyMODINIT_FUNC PyInit_quilsimctl()
{
    return PyModule_Create(&g_module);
}
