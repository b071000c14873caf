#pragma once
// The proxy's "named pipe" on Linux: a local sequenced-packet socket, which keeps message
// boundaries, in a folder of the user's own. Only processes of the same user reach it: the
// folder is 0700 (or at least not writable by others and owned by the user), the socket is
// 0600, and both sides check the other's credentials.
#include <string>
#include <sys/types.h>

// The folder of the sockets: $RUXPIPE_DIR, else $XDG_RUNTIME_DIR/ruxpipe, else
// /tmp/ruxpipe-<uid>; created 0700 when missing. Empty (with the reason in error) when it is not
// a folder, belongs to another user or others may write into it.
std::string RuxPipeFolder(std::string& error);

// "ruxpipe_<tool>_<pid>", "ruxpipe_<tool>" without a pid (pid < 0), "ruxpipe_QBRT" with
// neither (empty tool).
std::string RuxPipeName(const std::string& tool, int pid);

// True when the tool name can be part of a socket name: no "/", no control character, at most
// 259 characters.
bool IsValidToolName(const std::string& tool);

// A listening socket on the path (0600). A path another live proxy serves gives -1 with
// EADDRINUSE; a socket file nobody serves is replaced.
int RuxCreateListener(const std::string& path, int& error);

// A connection to the socket on the path, whose server runs as this user; -1 with the error.
int RuxConnectPipe(const std::string& path, int& error);

// The credentials of the process at the other end.
bool RuxPeerCredentials(int fd, pid_t& pid, uid_t& uid);

// Receives one message into the buffer of kRuxMessageSize bytes. Its length (NUL included), or
// -1 when the connection ended or failed, or the message was longer than the buffer or holds no
// NUL (the connection is then to be dropped).
int RuxReceiveMessage(int fd, char* buffer);

// Sends the text with its NUL as one message; false on failure.
bool RuxSendMessage(int fd, const char* text);
