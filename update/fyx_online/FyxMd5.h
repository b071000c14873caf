#pragma once
// MD5 digests (RFC 1321) as 32 lower-case hexadecimal digits.
#include <cstddef>
#include <memory>
#include <string>

class CFyxMd5
{
public:
    CFyxMd5();
    ~CFyxMd5();
    void Add(const void* data, std::size_t size);
    std::string HexDigest();

private:
    struct SState;
    std::unique_ptr<SState> m_state;
};
