// TremoRuntime script-path [arguments ...]: runs a Python script (see CTremoRuntime.h).
#include "TremoRuntime/CTremoRuntime.h"

int main(int argc, char** argv)
{
    return CTremoRuntime::Run(argc, argv);
}
