#pragma once
// The simulated handset of an example profile, connected as the programs connect one: for the
// benchmarks that measure a page or a core on it. Header only: the programs that use it link the
// connection control and the simulator.
#include "QuilSimControl.h"
#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "testsupport/QuilTestPaths.h"

#include <cstdio>
#include <string>

namespace bench {

// Connects the handset of examples/profiles/<profile>.ini (its state in memory only); false with
// the reason printed.
inline bool ConnectExampleHandset(const char* profile)
{
    quilsim::Reset();
    std::string error;
    if (!quilsim::LoadProfile(std::string(quiltest::SourceDir()) + "/examples/profiles/" + profile + ".ini", &error)) {
        std::fprintf(stderr, "profile: %s\n", error.c_str());
        return false;
    }
    quilsim::SetStateDir(std::string());
    CConnectionDataModel* settings = CConnectionDataModel::GetInstance();
    settings->SetConnectionSettings(ConnectionSettings{});
    if (CConnectionCtrl::GetInstance()->Connect(settings->GetConnectionSettings()) != 0) {
        std::fprintf(stderr, "cannot connect the simulated handset\n");
        return false;
    }
    return true;
}

}  // namespace bench
