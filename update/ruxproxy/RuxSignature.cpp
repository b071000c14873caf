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
    std::vector<unsigned char> signature;
    if (!ReadAll(signatureFile, signature) || signature.size() != kSignatureSize) {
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
