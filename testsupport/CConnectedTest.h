#pragma once
// The base of tests that work through the connection control, as the programs do: besides
// what CQuilTest gives, the connection settings are the defaults with every log in the test's
// log folder, nothing is loaded from a modem database, the target keeps its data in the test's
// state folder, and every capability cache is empty, so no test answers from what an earlier
// test's target said.
#include <memory>
#include <string>

#include "common/TIniFile.h"
#include "testsupport/CQuilTest.h"

class CConnectedTest : public CQuilTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Connects the target as it is now through the connection control, with the data model's
    // settings, as the programs do, and empties the journal. Fails the test when it fails.
    void Connect();
    // Another handset: drops the faults of the one before, loads the profile (empty: the
    // built-in one) and connects. The state folder and the capability caches stay as they are
    // (a quilsim::Reset() forgets the folder: UseStateFolder() takes it up again).
    void ConnectWith(const std::string& profile);
    void Disconnect();
    // Every capability cache, also those a disconnect keeps.
    static void ResetCapabilityCaches();

    // A calibration-data file below the test's folder holding text; a null text leaves the
    // file as it is (or missing), so a file an item wrote can be opened again.
    std::unique_ptr<TIniFile> OpenIni(const QString& name, const QByteArray& text = QByteArray()) const;
    // A calibration-data file written with text (empty when null) and loaded; fails the test
    // when it does not load.
    std::unique_ptr<TIniFile> LoadIni(const QString& name, const QByteArray& text) const;
};
