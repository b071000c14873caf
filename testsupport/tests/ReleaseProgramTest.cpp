// The send sweep judges the release build's console tool only where it was built after the last
// change to what that build is made of, whichever of the two builds came first.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/ToolSendSweep.h"

namespace {

namespace fs = std::filesystem;

// A file of `seconds` after the checkout was made.
void WriteAt(const fs::path& path, int seconds, const fs::file_time_type& made)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x\n";
    fs::last_write_time(path, made + std::chrono::seconds(seconds));
}

TEST(ReleaseProgram, TheReleaseToolIsJudgedOnlyWhereItWasBuiltAfterTheLastChangeToItsSources)
{
    struct SCase {
        const char* what;
        const char* changed;  // the file changed after the release tool was built; null: none
        bool isRelease;
    };
    const SCase cases[] = {
        // The release build came first (scripts/run-example.sh, then this build): still current.
        {"nothing changed since the release build", nullptr, true},
        {"a source of the release build", "core/items/CItem.cpp", false},
        {"a file at the top", "CMakeLists.txt", false},
        {"a test", "core/items/tests/ItemTest.cpp", true},
        {"the test support", "testsupport/CProgramRun.cpp", true},
        {"a fuzz target", "fuzz/IniFuzz.cpp", true},
        {"a benchmark", "bench/IniBench.cpp", true},
        {"a build's log", "build/release-build.log", true},
        {"a build tree of its own", "out/test/bin/QuilHost", true},
        {"a hidden file", ".clang-format", true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir checkout;
        ASSERT_TRUE(checkout.isValid());
        const fs::path top = checkout.path().toStdString();
        const fs::file_time_type made = fs::file_time_type::clock::now() - std::chrono::hours(1);
        for (const char* source : {"CMakeLists.txt", "core/items/CItem.cpp", "core/items/tests/ItemTest.cpp"})
            WriteAt(top / source, 0, made);
        WriteAt(top / "out/test/CMakeCache.txt", 0, made);
        const fs::path release = top / "build/release/bin/quil-lte-core";
        WriteAt(release, 10, made);
        fs::permissions(release, fs::perms::owner_all);
        // This build's tool, built after the release build.
        WriteAt(top / "build/test/bin/quil-lte-core", 20, made);
        if (c.changed != nullptr)
            WriteAt(top / c.changed, 30, made);
        const QString judged = quiltest::ProgramWhereCurrent(
            QStringLiteral("quil-lte-core"), QString::fromStdString(release.string()),
            quiltest::LastReleaseSourceChange(checkout.path()));
        EXPECT_EQ(judged.toStdString(), c.isRelease ? release.string() : std::string("quil-lte-core"));
    }
}

TEST(ReleaseProgram, ThisBuildsToolIsJudgedWithoutAReleaseToolOrSources)
{
    QTemporaryDir checkout;
    ASSERT_TRUE(checkout.isValid());
    const fs::path top = checkout.path().toStdString();
    const fs::file_time_type made = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const QString program = QStringLiteral("quil-lte-core");
    const QString release = QString::fromStdString((top / "build/release/bin/quil-lte-core").string());
    // No file the release build is made of: nothing tells it is current.
    EXPECT_FALSE(quiltest::LastReleaseSourceChange(checkout.path()).isValid());
    WriteAt(top / "core/items/CItem.cpp", 0, made);
    const QDateTime changed = quiltest::LastReleaseSourceChange(checkout.path());
    ASSERT_TRUE(changed.isValid());
    EXPECT_EQ(quiltest::ProgramWhereCurrent(program, release, changed), program) << "no release tool";
    // A file there that is no program.
    WriteAt(top / "build/release/bin/quil-lte-core", 10, made);
    fs::permissions(top / "build/release/bin/quil-lte-core", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(quiltest::ProgramWhereCurrent(program, release, changed), program) << "not executable";
    fs::permissions(top / "build/release/bin/quil-lte-core", fs::perms::owner_all);
    EXPECT_EQ(quiltest::ProgramWhereCurrent(program, release, changed), release);
    EXPECT_EQ(quiltest::ProgramWhereCurrent(program, release, QDateTime()), program) << "no source change known";
}

}  // namespace
