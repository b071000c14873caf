#pragma once
// The simulated target notes every call it answers: the notes go with the run, so runs do not
// grow and a run that leaves nothing behind spares the fuzzer a leak check over the whole heap.
// A target holds one of these for the length of each input.
#include "QuilSimControl.h"

struct SFuzzJournalScope {
    SFuzzJournalScope() { quilsim::ClearJournal(); }
    ~SFuzzJournalScope() { quilsim::ClearJournal(); }
    SFuzzJournalScope(const SFuzzJournalScope&) = delete;
    SFuzzJournalScope& operator=(const SFuzzJournalScope&) = delete;
};
