// The closing mark of a whole-handset back-up: what the INI writer puts at both ends when asked
// to seal, and what the check makes of whole, cut, changed and unmarked texts.
#include "common/BackupSeal.h"
#include "common/TIniFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A sealed file of two items written over an older, sealed one whose marks must not stay.
QByteArray SealedText(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("backup.ini");
    QFile old(path);
    EXPECT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("[CalibrationBackup]\nSealed=CalibrationBackupEnd\n\n[Old item]\nA = 1\n\n"
              "[CalibrationBackupEnd]\nItems=1\nDigest=00\n");
    old.close();
    TIniFile ini(path.toStdWString().c_str());
    ini.SealOnSave(2);
    EXPECT_TRUE(ini.WriteString("AFC", "Cap ID", "1,2,3"));
    EXPECT_TRUE(ini.WriteInteger("IMEI", "Count", 2));
    EXPECT_TRUE(ini.SaveFile());
    return ReadAll(path);
}

TEST(BackupSealTest, ASealedSaveOpensAndClosesWithTheMarkOnce)
{
    QTemporaryDir dir;
    const QByteArray text = SealedText(dir);
    ASSERT_TRUE(text.startsWith("[CalibrationBackup]\nSealed=CalibrationBackupEnd\n"));
    EXPECT_EQ(text.count("[CalibrationBackup]"), 1);
    EXPECT_EQ(text.count("[CalibrationBackupEnd]"), 1);
    const int closing = text.indexOf("\n[CalibrationBackupEnd]\n");
    ASSERT_GT(closing, 0);
    const QByteArray digest = QCryptographicHash::hash(text.left(closing + 1), QCryptographicHash::Sha256).toHex();
    EXPECT_EQ(text.mid(closing + 1), "[CalibrationBackupEnd]\nItems=2\nDigest=" + digest + "\n");
    // The sections of the older file stay (the document is written over), the items are read back.
    EXPECT_TRUE(text.contains("[Old item]"));
    EXPECT_EQ(CheckBackupSeal(text), EBackupSeal::Whole);
    TIniFile reader(dir.filePath("backup.ini").toStdWString().c_str());
    EXPECT_EQ(reader.ReadString("AFC", "Cap ID", ""), "1,2,3");
    EXPECT_EQ(reader.ReadInteger("IMEI", "Count", 0), 2);
}

TEST(BackupSealTest, EveryCutAfterTheFirstLineAndEveryChangeBreaksTheMark)
{
    QTemporaryDir dir;
    const QByteArray text = SealedText(dir);
    const int firstLine = text.indexOf('\n');
    for (int length = firstLine; length < text.size(); ++length)
        EXPECT_EQ(CheckBackupSeal(text.left(length)), EBackupSeal::Broken) << length;
    struct SCase {
        const char* what;
        QByteArray text;
    };
    QByteArray changedValue = text;
    changedValue.replace("1,2,3", "1,2,4");
    QByteArray windowsLineEnds = text;
    windowsLineEnds.replace("\n", "\r\n");
    QByteArray addedAfter = text + "[More]\nB = 1\n";
    QByteArray otherCount = text;
    otherCount.replace("Items=2", "Items=x");
    const SCase cases[] = {
        {"a value changed", changedValue},
        {"line ends changed", windowsLineEnds},
        {"a section added after the mark", addedAfter},
        {"a count that is no number", otherCount},
        {"no opening section, a closing one", text.mid(firstLine + 1)},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CheckBackupSeal(c.text), EBackupSeal::Broken) << c.what;
}

// A whole handset's back-up is many times the writer's chunk: the digest taken a chunk at a time
// must be the digest of the whole text, whatever lands on a chunk's edge.
TEST(BackupSealTest, ALongSealedSaveIsDigestedWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("backup.ini");
    TIniFile ini(path.toStdWString().c_str());
    ini.SealOnSave(3);
    for (int i = 0; i < 3000; ++i) {
        const std::string section = "Item " + std::to_string(i % 7);
        const std::string key = "Key" + std::to_string(i);
        const std::string value(static_cast<std::size_t>(i % 37), static_cast<char>('a' + i % 26));
        ASSERT_TRUE(ini.WriteString(section.c_str(), key.c_str(), value.c_str()));
    }
    ASSERT_TRUE(ini.SaveFile());
    const QByteArray text = ReadAll(path);
    ASSERT_GT(text.size(), 4 * 16 * 1024);
    const int closing = text.indexOf("\n[CalibrationBackupEnd]\n");
    ASSERT_GT(closing, 0);
    const QByteArray digest = QCryptographicHash::hash(text.left(closing + 1), QCryptographicHash::Sha256).toHex();
    EXPECT_EQ(text.mid(closing + 1), "[CalibrationBackupEnd]\nItems=3\nDigest=" + digest + "\n");
    EXPECT_EQ(CheckBackupSeal(text), EBackupSeal::Whole);
}

TEST(BackupSealTest, FilesWithoutTheMarkAreUnsealed)
{
    EXPECT_EQ(CheckBackupSeal("[AFC]\nCap ID = 1\n"), EBackupSeal::Unsealed);
    EXPECT_EQ(CheckBackupSeal(""), EBackupSeal::Unsealed);
    // A cut inside the first line leaves nothing that says the file was sealed (nor any item).
    EXPECT_EQ(CheckBackupSeal("[CalibrationBack"), EBackupSeal::Unsealed);
}

} // namespace
