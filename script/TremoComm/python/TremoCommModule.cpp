#include <Python.h>
PyMODINIT_FUNC PyInit_TremoComm(void) { return nullptr; }
