#pragma once
// The INI reader of the simulated target's files (profile, state, modem database), set up the
// same way wherever it is included: the settings below must come before its first inclusion.
#define SI_NO_CONVERSION  // UTF-8 in, UTF-8 out: no wide conversion needed
#define SI_IMPLEMENTATION  // the packaged header keeps the template bodies behind this switch
#include <SimpleIni.h>
