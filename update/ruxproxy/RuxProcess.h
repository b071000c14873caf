#pragma once
// Processes the proxy and its client start or watch; the one place of these system calls.
#include <string>
#include <sys/types.h>
#include <vector>

// Starts the program with the argument vector (the first entry is the program's path), never
// through a shell, and does not wait for it; the child's id or -1. A detached program runs as
// one started without a window would: its standard streams are /dev/null and it has a process
// group of its own, so the terminal's signals to its starter do not reach it.
pid_t RuxStartProgram(const std::vector<std::string>& arguments, bool detached = false);

// A sealed memory file holding bytes (nobody can write, grow or shrink it, nor lift the seals),
// for running exactly those bytes; its descriptor (close-on-exec) or -1 with why.
int RuxSealedCopy(const std::string& bytes, std::string& why);

// Starts the program the descriptor holds (RuxSealedCopy) as RuxStartProgram starts a path, with
// the same argument vector (the first entry the program's path as the program sees it), the
// same working folder, environment and detached form. A script ("#!") is run by its interpreter
// through /dev/fd/<n>: its descriptor is then left open in it, as the interpreter opens that path
// after the exec; any other program gets no descriptor of itself. The child's id, or -1 (errno
// set) when it could not be started.
pid_t RuxStartProgramFrom(int program, const std::vector<std::string>& arguments, bool detached = false);

// True while the process exists (also when it belongs to another user).
bool RuxProcessAlive(pid_t pid);

// Reaps the started programs that have ended; the list keeps those that run.
void RuxReapEnded(std::vector<pid_t>& children);
