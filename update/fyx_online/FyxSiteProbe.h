#pragma once
// Reachability of an update-server site: one echo request of the system's ping program,
// started with an argument vector (never a shell). A host that could be read as an option or
// that holds blanks is refused without a probe.
#include <string>
#include <vector>

bool ProbeServerSite(const std::string& host);
// Starts a program with an argument vector; waits for it when asked (its output then goes
// nowhere). searchPath looks a bare name up in PATH. Returns its exit code (0 when not waited
// for), or -1 when it could not start or did not end normally.
int SpawnProgram(const std::vector<std::string>& argv, bool wait, bool searchPath);
