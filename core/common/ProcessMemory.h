#pragma once

// Sets how the console program takes memory from the system (and the benchmark that times its
// work the same way); called first thing in main(), before any thread starts.
//
// Every thread allocates from one heap. glibc gives threads heaps of their own (up to eight per
// core), and a heap keeps the memory freed in it for its own thread. The work of an operation
// moves between the threads of a pool, one step after another, so each of those heaps grew to the
// most its thread ever held and kept it: a back-up of a whole handset held up to 1.5 MiB of freed
// memory at its peak, more or less from run to run as the pool handed out the steps.
void QuilConfigureProcessMemory();
