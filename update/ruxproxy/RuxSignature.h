#pragma once
// Downloaded programs run only when their detached Ed25519 signature ("<file>.sig": the 64 bytes
// as 128 hex digits) verifies with the public key of the proxy's settings.
#include <string>

// The downloaded program at path, ready to run (RuxStartProgramFrom) when "<path>.sig" signs it
// under the PEM public key file. Its folder is opened through the suite's one check
// (QuilOwnFile.h: reached name by name, the user's own, nobody else may write it), the program
// and its signature are each opened once from that folder's descriptor and read, the signature
// is checked on the bytes read, and those bytes are copied into a sealed memory file, which is
// what runs: replacing or rewriting the file after its read changes nothing that runs. The
// memory file's descriptor (close-on-exec), or -1 with the reason. *folderFd gets the folder's
// descriptor once it passed (for setting a refused file aside in it; the caller closes it),
// else -1.
int OpenSignedProgram(const std::string& path, const std::string& publicKeyPem, std::string& reason, int* folderFd);
// The same for texts in memory: the key's PEM text, the signature file's text and the bytes.
bool VerifySignature(const std::string& keyPem, const std::string& signatureText, const std::string& data,
                     std::string& reason);
