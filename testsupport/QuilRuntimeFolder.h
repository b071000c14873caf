#pragma once

// A runtime folder of the process's own ($XDG_RUNTIME_DIR): the lock files, sockets and other
// per-user run-time state of what a test program runs (named mutexes of the WLAN library, local
// pipes) never meet another program's, so a test neither waits on nor blocks any other program
// of the user. Programs the test starts inherit the folder. It is made with mode 0700 under the
// temporary folder ($TMPDIR, else /tmp) and removed when the process ends.
//
// The session bus is the folder's own too ($DBUS_SESSION_BUS_ADDRESS): a socket in it that
// nothing makes, so no program reaches the user's bus, and none starts a bus of its own either (a
// Qt program under X otherwise had its bus library fork the whole program to look for a bus
// launcher, at each start).
//
// Header-only: the fuzz seed driver uses it without the test support library.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

// The folder, or nullptr when none could be made (the inherited one stays then).
inline const char* QuilUseOwnRuntimeFolder()
{
    // A plain array outlives every exit handler.
    static char folder[4096];
    static const bool made = [] {
        const char* tmp = std::getenv("TMPDIR");
        const int n = std::snprintf(folder, sizeof folder, "%s/quil-runtime-XXXXXX", tmp && *tmp ? tmp : "/tmp");
        if (n <= 0 || std::size_t(n) >= sizeof folder || !::mkdtemp(folder))
            return false;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        });
        return true;
    }();
    if (!made)
        return nullptr;
    ::setenv("XDG_RUNTIME_DIR", folder, 1);
    static char bus[sizeof folder + 32];
    std::snprintf(bus, sizeof bus, "unix:path=%s/bus", folder);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", bus, 1);
    return folder;
}

// The temporary folder of a test program and of the programs it starts ($TMPDIR): a folder of its
// own in memory when $TMPDIR names none and the machine has a tmpfs the user may write
// (/dev/shm), removed when the process ends. The tests make and remove many small files (state
// folders, record files, copies of back-ups): on a disk file system the console tests spent about
// as much time in the kernel and waiting for it as running. Other users may pass through it
// (mode 0711, as through /tmp) to what a test opens to them. True when the folder is in use.
inline bool QuilUseMemoryTempFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    if (tmp && *tmp)
        return false;
    constexpr long kTmpfsMagic = 0x01021994;
    struct statfs fs {};
    if (::statfs("/dev/shm", &fs) != 0 || static_cast<long>(fs.f_type) != kTmpfsMagic ||
        ::access("/dev/shm", W_OK | X_OK) != 0)
        return false;
    static char folder[] = "/dev/shm/quil-tmp-XXXXXX";
    if (!::mkdtemp(folder) || ::chmod(folder, 0711) != 0)
        return false;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    });
    ::setenv("TMPDIR", folder, 1);
    return true;
}
