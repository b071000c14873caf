#pragma once
// The keys of the profile's [Capability.<RAT>] sections, one table for the capability readers
// (which ask for no key outside it) and for the profile's load (which refuses a section or key
// outside it, so a misspelt key is not silently the default handset).
#include <vector>

#include <QString>

struct SSimCapabilitySection {
    const char* rat;  // the section is [Capability.<rat>]
    std::vector<const char*> keys;
};

const std::vector<SSimCapabilitySection>& SimCapabilitySections();
// The section of a RAT name (any case); null for none.
const SSimCapabilitySection* FindSimCapabilitySection(const QString& rat);
bool SimCapabilityKeyKnown(const SSimCapabilitySection& section, const QString& key);
