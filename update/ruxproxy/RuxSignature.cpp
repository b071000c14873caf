#include "ruxproxy/RuxSignature.h"

#include "ruxproxy/CRuxSettings.h"
#include "ruxproxy/RuxProcess.h"

#include "QuilOwnFile.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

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

// Reads the whole of name in the folder at (opened through the one check, as a file nobody but
// the user may write): false with why in *why.
bool ReadCheckedFile(int at, const std::string& name, std::string* bytes, std::string* why)
{
    const int fd = quilfiles::OpenOwnFileAt(at, name, O_RDONLY, 0, why);
    if (fd < 0)
        return false;
    char block[65536];
    for (;;) {
        const ssize_t count = ::read(fd, block, sizeof block);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            *why = std::strerror(errno);
        if (count <= 0)
            break;
        bytes->append(block, std::size_t(count));
    }
    ::close(fd);
    return why->empty();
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

} // namespace

int OpenSignedProgram(const std::string& path, const std::string& publicKeyPem, std::string& reason, int* folderFd)
{
    *folderFd = -1;
    std::string folder;
    std::string name;
    quilfiles::SplitOwnPath(path, &folder, &name);
    std::string why;
    const int at = quilfiles::OpenOwnFolder(folder, &why);
    if (at < 0) {
        reason = "the folder " + folder + " is refused: " + why;
        return -1;
    }
    *folderFd = at;
    if (publicKeyPem.empty()) {
        reason = "no public key is set";
        return -1;
    }
    // Whoever may write the key decides what runs: it is held to the settings file's rule.
    std::string key, problem;
    if (!ReadOwnPrivateFile(publicKeyPem, key, problem)) {
        reason = "the public key is not used: " + problem;
        return -1;
    }
    // The file is opened once: the bytes read are the ones checked and the ones run.
    std::string signature, data, dataWhy;
    const bool haveSignature = ReadCheckedFile(at, name + ".sig", &signature, &why);
    const bool haveData = ReadCheckedFile(at, name, &data, &dataWhy);
    if (!Verify(key, haveSignature ? &signature : nullptr, haveData ? &data : nullptr, reason)) {
        if (!haveData)
            reason += ": " + dataWhy;
        return -1;
    }
    // What runs is the copy of the bytes just checked, which nobody can change any more: the file
    // itself may be replaced or rewritten at any time after its read.
    const int program = RuxSealedCopy(data, why);
    if (program < 0)
        reason = "no sealed copy of it can be made: " + why;
    return program;
}

bool VerifySignature(const std::string& keyPem, const std::string& signatureText, const std::string& data,
                     std::string& reason)
{
    return Verify(keyPem, &signatureText, &data, reason);
}
