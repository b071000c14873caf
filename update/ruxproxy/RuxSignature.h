#pragma once
// Downloaded programs run only when their detached Ed25519 signature ("<file>.sig": the 64 bytes
// as 128 hex digits) verifies with the public key of the proxy's settings.
#include <string>

// True when the signature file signs the file's bytes under the PEM public key; else false with
// the reason.
bool VerifyFileSignature(const std::string& file, const std::string& signatureFile, const std::string& publicKeyPem,
                         std::string& reason);
// The same for texts in memory: the key's PEM text, the signature file's text and the bytes.
bool VerifySignature(const std::string& keyPem, const std::string& signatureText, const std::string& data,
                     std::string& reason);
