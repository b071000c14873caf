// Reading model files: what arrives on success, and that nothing changes on failure.
#include "FrameworkFixtures.h"
#include "testsupport/CLogCapture.h"
#include "framework/model/IJsonModel.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// The local QFile closes when the function returns, so the bytes are on disk before a reader opens
// the path. The file lives inside dir and goes when that QTemporaryDir is destroyed, so dir has to
// outlive each use of the path.
QString WriteFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QLatin1String(name));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

}  // namespace

TEST(JsonModelReaderTest, ReadsAFixtureIntoBothObjects)
{
    IJsonModel reader;
    QJsonObject model;
    QFile file(QString(quiltest::TestDataDir()) + "/CmdPage.json");
    ASSERT_TRUE(reader.ReadDataModel(file, model));
    EXPECT_EQ(model.value(QString::fromUtf8("modelName")).toString(), QString::fromUtf8("Fixture Command Page"));
    EXPECT_EQ(reader.GetLastDataModel(), model);
}

TEST(JsonModelReaderTest, FailuresLeaveTheModelAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QJsonObject before{{QString::fromUtf8("kept"), 1}};
    struct SCase {
        const char* what;
        QString path;
        const char* logFragment;
    };
    // bad.json is written while this array is being built. Its text stops after the colon, so the
    // parser finds no value. /dev/zero opens like a file but never reaches an end, so it has to be
    // refused by its kind, not by its content.
    const SCase cases[] = {
        {"invalid JSON", WriteFile(dir, "bad.json", "{\"cmdIf\": "), "is invalid data model"},
        {"missing file", dir.filePath(QString::fromUtf8("absent.json")), "absent.json"},
        {"a folder", dir.path(), "is not a regular file"},
        {"a device", QString::fromUtf8("/dev/zero"), "is not a regular file"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so a message logged for an earlier case cannot satisfy this
        // one.
        CLogCapture log;
        IJsonModel reader;
        QJsonObject model = before;
        QFile file(c.path);
        EXPECT_FALSE(reader.ReadDataModel(file, model));
        EXPECT_EQ(model, before);
        EXPECT_TRUE(reader.GetLastDataModel().isEmpty());
        EXPECT_TRUE(log.Has(QtCriticalMsg, {QLatin1String(c.logFragment)}));
    }
}

TEST(JsonModelReaderTest, ARootThatIsNoObjectReadsAsEmpty)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    IJsonModel reader;
    QJsonObject model{{QString::fromUtf8("old"), 1}};
    // An array is valid JSON, so the read counts as a success, and unlike a failure it does
    // replace the model: the key "old" is gone afterwards.
    QFile file(WriteFile(dir, "array.json", "[1, 2]"));
    EXPECT_TRUE(reader.ReadDataModel(file, model));
    EXPECT_TRUE(model.isEmpty());
}
