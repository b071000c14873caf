#include "ruxproxy/RuxSignature.h"

#include "ruxproxy/CRuxSettings.h"

#include <openssl/bio.h>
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

namespace {

// signatureText or data null: that file could not be read.
bool Verify(const std::string& keyPem, const std::string* signatureText, const std::string* data, std::string& reason)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> keyText(BIO_new_mem_buf(keyPem.data(), static_cast<int>(keyPem.size())),
                                                      BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        keyText ? PEM_read_bio_PUBKEY(keyText.get(), nullptr, nullptr, nullptr) : nullptr, EVP_PKEY_free);
    if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) {
        reason = "the public key is no Ed25519 key";
        return false;
    }
    std::vector<unsigned char> signature;
    if (!signatureText
        || !DecodeSignature(std::vector<unsigned char>(signatureText->begin(), signatureText->end()), signature)) {
        reason = "the signature is missing or malformed";
        return false;
    }
    if (!data) {
        reason = "the file cannot be read";
        return false;
    }
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1
        || EVP_DigestVerify(context.get(), signature.data(), signature.size(),
                            reinterpret_cast<const unsigned char*>(data->data()), data->size()) != 1) {
        reason = "the signature does not match";
        return false;
    }
    return true;
}

bool ReadText(const std::string& path, std::string& text)
{
    std::vector<unsigned char> bytes;
    if (!ReadAll(path, bytes))
        return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

} // namespace

bool VerifyFileSignature(const std::string& file, const std::string& signatureFile, const std::string& publicKeyPem,
                         std::string& reason)
{
    if (publicKeyPem.empty()) {
        reason = "no public key is set";
        return false;
    }
    // Whoever may write the key decides what runs: it is held to the settings file's rule.
    std::string key, problem;
    if (!ReadOwnPrivateFile(publicKeyPem, key, problem)) {
        reason = "the public key is not used: " + problem;
        return false;
    }
    std::string signature;
    std::string data;
    const bool haveSignature = ReadText(signatureFile, signature);
    const bool haveData = ReadText(file, data);
    return Verify(key, haveSignature ? &signature : nullptr, haveData ? &data : nullptr, reason);
}

bool VerifySignature(const std::string& keyPem, const std::string& signatureText, const std::string& data,
                     std::string& reason)
{
    return Verify(keyPem, &signatureText, &data, reason);
}
