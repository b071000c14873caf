#pragma once
// What the client library reads from the proxy's replies.

// Copies the reply into the caller's buffer, cut to length - 1 characters; nothing without a
// buffer or with a length below 1.
void CopyReplyOut(const char* reply, char* buffer, int length);

// Reads "<status>,<percent>" as two decimal integers (blanks before each number allowed);
// a number that is missing or out of range leaves its output unchanged. How many were read.
int ParseProgressReply(const char* reply, int* status, int* percent);

// True when the destination names a place below the tool's upload folder: not absolute and
// without a ".." step (between "/" or "\").
bool IsRelativeUploadPath(const char* destination, bool& absolute);
