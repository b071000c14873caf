// The proxy's settings file, which holds a secret, and the signature check of downloaded
// programs.
#include "testsupport/OtherUser.h"
#include <cstdio>
#include <sys/stat.h>
#include "RuxTestSupport.h"

#include "ruxproxy/CRuxSettings.h"
#include "ruxproxy/RuxSignature.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace ruxsettingstest {

// OpenSignedProgram's verdict on path and "<path>.sig"; *bytes gets what the copy that would run
// holds, which must be sealed against every change.
bool SignedProgram(const std::string& path, const std::string& key, std::string& reason, std::string* bytes = nullptr)
{
    int folder = -1;
    const int program = OpenSignedProgram(path, key, reason, &folder);
    if (folder >= 0)
        ::close(folder);
    if (program < 0)
        return false;
    char block[4096];
    ssize_t count;
    for (off_t at = 0; bytes && (count = ::pread(program, block, sizeof block, at)) > 0; at += count)
        bytes->append(block, std::size_t(count));
    const int all = F_SEAL_WRITE | F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL;
    const bool sealed = (::fcntl(program, F_GET_SEALS) & all) == all;
    const bool closeOnExec = (::fcntl(program, F_GETFD) & FD_CLOEXEC) != 0;
    ::close(program);
    if (!sealed || !closeOnExec)
        reason = !sealed ? "the copy that runs is not sealed" : "the copy that runs is left open in every child";
    return reason.empty();
}

} // namespace ruxsettingstest

namespace {

const QByteArray kSettings = "[Authentication]\nValue1 = 7\nValue2 = -11\nText = proxy-secret\n"
                             "[Installer]\nPublicKey = keys/update.pem\n";

TEST(RuxSettingsTest, UsedOnlyWhenPrivateToTheUser)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    struct SCase {
        const char* what;
        int mode; // -1: a link to a private file; 0: no file
        bool used;
    };
    const std::vector<SCase> cases = {
        {"private", 0600, true}, {"read-only private", 0400, true}, {"readable by the group", 0640, false},
        {"readable by all", 0644, false}, {"a link", -1, false},   {"missing", 0, false},
    };
    for (const SCase& c : cases) {
        const QString path = dir.filePath("ruxproxy.ini");
        QFile::remove(path);
        if (c.mode > 0) {
            ASSERT_TRUE(WriteFileWithMode(path, kSettings, c.mode));
        } else if (c.mode < 0) {
            ASSERT_TRUE(WriteFileWithMode(dir.filePath("real.ini"), kSettings, 0600));
            ASSERT_EQ(::symlink(dir.filePath("real.ini").toUtf8().constData(), path.toUtf8().constData()), 0);
        }
        const CRuxSettings settings = CRuxSettings::Load(folder);
        EXPECT_EQ(settings.m_problem.empty(), c.used) << c.what << ": " << settings.m_problem;
        EXPECT_EQ(settings.m_authValue1, c.used ? 7 : 0) << c.what;
        EXPECT_EQ(settings.m_publicKeyPath, c.used ? folder + "/keys/update.pem" : "") << c.what;
    }
}

TEST(RuxSettingsTest, NamedFileAndTheRecordsLayout)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteFileWithMode(dir.filePath("named.ini"), kSettings, 0600));
    setenv("RUXPROXY_INI", dir.filePath("named.ini").toUtf8().constData(), 1);
    const CRuxSettings settings = CRuxSettings::Load("/nonexistent");
    unsetenv("RUXPROXY_INI");
    ASSERT_TRUE(settings.m_problem.empty()) << settings.m_problem;
    const SRuxAuthInfo info = settings.AuthInfo();
    unsigned char bytes[sizeof info];
    std::memcpy(bytes, &info, sizeof info);
    EXPECT_EQ(bytes[0], 7);
    EXPECT_EQ(bytes[4], 0xF5);
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 8), "proxy-secret");
    EXPECT_EQ(bytes[519], 0);
}

TEST(RuxSettingsTest, SignatureChecksTheFileAgainstTheKey)
{
    QTemporaryDir dir;
    CRuxTestKey key;
    CRuxTestKey otherKey;
    const QString file = dir.filePath("setup.run");
    const QString signature = file + ".sig";
    const QString pem = dir.filePath("update.pem");
    const QString otherPem = dir.filePath("other.pem");
    ASSERT_TRUE(key.WritePublicKey(pem));
    ASSERT_TRUE(otherKey.WritePublicKey(otherPem));
    WriteFileWithMode(dir.filePath("garbage.pem"), "-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n", 0600);
    const QByteArray installer = "#!/bin/sh\nexit 0\n";
    const QByteArray good = key.Sign(installer);
    struct SCase {
        const char* what;
        QByteArray fileBytes;
        QByteArray signatureBytes; // empty: no signature file
        QString keyPath;
        bool valid;
    };
    const std::vector<SCase> cases = {
        {"signed", installer, good, pem, true},
        {"signed, no line end", installer, good.trimmed(), pem, true},
        {"tampered file", installer + " ", good, pem, false},
        {"other key", installer, good, otherPem, false},
        {"no signature", installer, {}, pem, false},
        {"short signature", installer, good.left(100), pem, false},
        {"not hex", installer, QByteArray(128, 'z'), pem, false},
        {"no key set", installer, good, "", false},
        {"key missing", installer, good, dir.filePath("none.pem"), false},
        {"key unreadable", installer, good, dir.filePath("garbage.pem"), false},
    };
    for (const SCase& c : cases) {
        ASSERT_TRUE(WriteFileWithMode(file, c.fileBytes, 0600));
        QFile::remove(signature);
        if (!c.signatureBytes.isEmpty()) {
            ASSERT_TRUE(WriteFileWithMode(signature, c.signatureBytes, 0600));
        }
        std::string reason;
        std::string runs;
        EXPECT_EQ(ruxsettingstest::SignedProgram(file.toStdString(), c.keyPath.toStdString(), reason, &runs), c.valid)
            << c.what;
        EXPECT_EQ(reason.empty(), c.valid) << c.what << ": " << reason;
        EXPECT_EQ(runs, c.valid ? c.fileBytes.toStdString() : std::string()) << c.what << ": what would run";
    }
}

// The program and its signature are read through the suite's one check, as the settings are: a
// signed program another user made, may write or put a link at is refused, naming why, and so is
// one in a folder others may write into.
TEST(RuxSettingsTest, ASignedProgramNotTheUsersOwnIsRefused)
{
    QTemporaryDir dir;
    CRuxTestKey key;
    const QString pem = dir.filePath("update.pem");
    ASSERT_TRUE(key.WritePublicKey(pem));
    const QByteArray installer = "#!/bin/sh\nexit 0\n";
    const std::string own = dir.filePath("own.run").toStdString();
    ASSERT_TRUE(WriteFileWithMode(QString::fromStdString(own), installer, 0600));
    for (const quiltest::SPlantedFile& planted : quiltest::PlantedFileCases()) {
        SCOPED_TRACE(planted.what);
        const std::string path = dir.filePath(QString("setup-%1.run").arg(&planted - &quiltest::PlantedFileCases()[0])).toStdString();
        if (const std::string why = quiltest::PlantFile(planted, path, installer.toStdString(), own); !why.empty()) {
            ASSERT_NE(why.rfind("cannot", 0), 0u) << why;
            std::printf("skipped \"%s\": %s\n", planted.what, why.c_str());
            continue;
        }
        ASSERT_TRUE(WriteFileWithMode(QString::fromStdString(path + ".sig"), key.Sign(installer), 0600));
        std::string reason;
        EXPECT_FALSE(ruxsettingstest::SignedProgram(path, pem.toStdString(), reason));
        EXPECT_EQ(reason, "the file cannot be read: " + std::string(planted.why));
    }
    // The same program in a folder others may write into: refused at the folder.
    const QString open = dir.filePath("open");
    ASSERT_EQ(::mkdir(open.toUtf8().constData(), 0700), 0);
    ASSERT_EQ(::chmod(open.toUtf8().constData(), 0777), 0);
    ASSERT_TRUE(WriteFileWithMode(open + "/setup.run", installer, 0600));
    ASSERT_TRUE(WriteFileWithMode(open + "/setup.run.sig", key.Sign(installer), 0600));
    std::string reason;
    EXPECT_FALSE(ruxsettingstest::SignedProgram((open + "/setup.run").toStdString(), pem.toStdString(), reason));
    EXPECT_EQ(reason, "the folder " + open.toStdString() + " is refused: others may write into it");
}

} // namespace

namespace {

// Whoever may write the key file decides which installers run: it is held to the settings file's
// rule (the user's own, not a link, 0600), so a key another user planted or may change signs
// nothing, whatever it holds.
TEST(RuxSettingsTest, AKeyFileNotTheUsersOwnSignsNothing)
{
    QTemporaryDir dir;
    CRuxTestKey key;
    const QString file = dir.filePath("setup.run");
    const QByteArray installer = "#!/bin/sh\nexit 0\n";
    ASSERT_TRUE(WriteFileWithMode(file, installer, 0600));
    ASSERT_TRUE(WriteFileWithMode(file + ".sig", key.Sign(installer), 0600));
    const QString pem = dir.filePath("update.pem");
    ASSERT_TRUE(key.WritePublicKey(pem));
    const struct {
        const char* what;
        mode_t mode;   // 0: the key as written
        bool other;    // the key file belongs to another user
        bool link;     // a link in the key's place leads to the user's own key
        const char* why;
    } cases[] = {
        {"the user's own, 0600", 0, false, false, nullptr},
        {"others may write it", 0666, false, false, "others may read or write it (it must be 0600)"},
        {"others may read it", 0644, false, false, "others may read or write it (it must be 0600)"},
        {"another user's", 0, true, false, "belongs to another user"},
        {"a link in its place", 0, false, true, "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.other && !quiltest::OtherUserUnavailable().empty()) {
            std::printf("skipped \"%s\": %s\n", c.what, quiltest::OtherUserUnavailable().c_str());
            continue;
        }
        const QString path = dir.filePath(QString("key-%1.pem").arg(&c - cases));
        if (c.link) {
            ASSERT_TRUE(QFile::link(pem, path));
        } else {
            ASSERT_TRUE(key.WritePublicKey(path));
            if (c.mode)
                ASSERT_EQ(::chmod(path.toUtf8().constData(), c.mode), 0);
            if (c.other)
                ASSERT_TRUE(quiltest::GiveToOtherUser(path.toStdString()));
        }
        std::string reason;
        const bool valid = ruxsettingstest::SignedProgram(file.toStdString(), path.toStdString(), reason);
        EXPECT_EQ(valid, c.why == nullptr) << reason;
        if (c.why)
            EXPECT_EQ(reason, "the public key is not used: " + path.toStdString() + ": " + c.why);
    }
    // The user's own key in a folder others may change (rename it, put another in its place) is
    // refused at that folder.
    const QString open = dir.filePath("open keys");
    ASSERT_EQ(::mkdir(open.toUtf8().constData(), 0700), 0);
    ASSERT_EQ(::chmod(open.toUtf8().constData(), 0777), 0);
    ASSERT_TRUE(key.WritePublicKey(open + "/update.pem"));
    std::string reason;
    EXPECT_FALSE(ruxsettingstest::SignedProgram(file.toStdString(), (open + "/update.pem").toStdString(), reason));
    EXPECT_EQ(reason, "the public key is not used: " + open.toStdString() + "/update.pem: the folder " +
                          open.toStdString() + " it is in is refused: others may write into it and it is not sticky");
}

} // namespace
