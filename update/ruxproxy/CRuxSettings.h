#pragma once
// The proxy's settings file, "ruxproxy.ini" beside the program or the file RUXPROXY_INI names:
// the authentication record's values and the public key that installers must be signed with.
// It holds a secret, so it is used only when it is a regular file of the user's own that no one
// else may read or write (0600); the record is never printed.
#include <cstdint>
#include <cstddef>
#include <string>

// Reads the file at path when it is a regular file (not a link) of the effective user's that no
// one else may read or write (0600); else false with the path and the reason in problem. The
// settings file and the key it names are both held to it.
bool ReadOwnPrivateFile(const std::string& path, std::string& contents, std::string& problem);

// The record given to the update service's authentication.
struct SRuxAuthInfo {
    std::int32_t value1;
    std::int32_t value2;
    char text[512]; // NUL-padded
};
static_assert(sizeof(SRuxAuthInfo) == 520, "the authentication record is 520 bytes");
static_assert(offsetof(SRuxAuthInfo, text) == 8, "the text follows the two integers");

class CRuxSettings
{
public:
    // Reads the settings; a missing or refused file leaves the defaults (an empty record, no
    // key) and says why in m_problem.
    static CRuxSettings Load(const std::string& programFolder);
    // The settings of a file's text (path: where it was read, for relative key paths and the
    // problem text).
    static CRuxSettings FromText(const std::string& contents, const std::string& path);

    std::string m_path;
    std::string m_problem;
    std::int32_t m_authValue1 = 0;
    std::int32_t m_authValue2 = 0;
    std::string m_authText;
    // An Ed25519 public key in PEM; a relative path is taken from the settings file's folder.
    std::string m_publicKeyPath;

    SRuxAuthInfo AuthInfo() const;
};
