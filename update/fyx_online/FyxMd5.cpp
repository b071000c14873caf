#include "fyx_online/FyxMd5.h"

#include <openssl/evp.h>

struct CFyxMd5::SState {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    ~SState() { EVP_MD_CTX_free(context); }
};

CFyxMd5::CFyxMd5() : m_state(new SState)
{
    EVP_DigestInit_ex(m_state->context, EVP_md5(), nullptr);
}

CFyxMd5::~CFyxMd5() = default;

void CFyxMd5::Add(const void* data, std::size_t size)
{
    EVP_DigestUpdate(m_state->context, data, size);
}

std::string CFyxMd5::HexDigest()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_state->context, digest, &length);
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 15];
    }
    return hex;
}
