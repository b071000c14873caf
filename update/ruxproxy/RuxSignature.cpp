#include "ruxproxy/RuxSignature.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t kSignatureSize = 64;

// The signature file holds the 64 bytes as 128 hex digits (a line end may follow): the update
// service hands out files of at least 100 bytes, one part per percent.
bool DecodeSignature(const std::vector<unsigned char>& text, std::vector<unsigned char>& signature)
{
    std::size_t length = text.size();
    while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r' || text[length - 1] == ' '))
        --length;
    if (length != 2 * kSignatureSize)
        return false;
    signature.clear();
    for (std::size_t i = 0; i < length; i += 2) {
        int value = 0;
        for (std::size_t j = i; j < i + 2; ++j) {
            const unsigned char c = text[j];
            const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                            : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (digit < 0)
                return false;
            value = value * 16 + digit;
        }
        signature.push_back(static_cast<unsigned char>(value));
    }
    return true;
}

bool ReadAll(const std::string& path, std::vector<unsigned char>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

bool VerifyFileSignature(const std::string& file, const std::string& signatureFile, const std::string& publicKeyPem,
                         std::string& reason)
{
    if (publicKeyPem.empty()) {
        reason = "no public key is set";
        return false;
    }
    std::FILE* keyFile = std::fopen(publicKeyPem.c_str(), "r");
    if (!keyFile) {
        reason = "the public key cannot be read";
        return false;
    }
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_PUBKEY(keyFile, nullptr, nullptr, nullptr),
                                                             EVP_PKEY_free);
    std::fclose(keyFile);
    if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) {
        reason = "the public key is no Ed25519 key";
        return false;
    }
    std::vector<unsigned char> text;
    std::vector<unsigned char> signature;
    if (!ReadAll(signatureFile, text) || !DecodeSignature(text, signature)) {
        reason = "the signature is missing or malformed";
        return false;
    }
    std::vector<unsigned char> data;
    if (!ReadAll(file, data)) {
        reason = "the file cannot be read";
        return false;
    }
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1
        || EVP_DigestVerify(context.get(), signature.data(), signature.size(), data.data(), data.size()) != 1) {
        reason = "the signature does not match";
        return false;
    }
    return true;
}
