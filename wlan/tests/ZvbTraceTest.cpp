/*
 * Checks what a trace line holds, which lines are written and which file they reach. The engine's
 * PrintMessage and PrintText add the prefix and apply the debug level, while CZvbTrace::WriteText
 * takes finished text and looks up the file name anew for each line. Tests therefore change
 * ZVB_TRACE_FILE or the file itself between two lines and compare the content afterwards. When the
 * file cannot be used, the evidence is the captured stderr.
 */
#include "testsupport/CTmpfsVolume.h"
#include "ZvbTestSupport.h"

#include "wlan/platform/CZvbTrace.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <thread>

namespace {

class ZvbTraceTest : public CZvbTest
{
};

// A file that does not exist reads as empty, so callers that must tell the two apart also test for
// existence.
std::string FileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(ZvbTraceTest, LinesCarryThePrefixOfTheDeviceTypeAndRole)
{
    // The type gives the name and the golden flag the role, G or D. The types without a name, here
    // 5, 7 and -1, give "UNKNOW:" with no role, whatever the flag.
    const struct
    {
        int type;
        int golden;
        const char* prefix;
    } cases[] = {
        {0, 1, "PCIe_G:"}, {0, 0, "PCIe_D:"},   {1, 1, "USB_G:"},    {1, 0, "USB_D:"},   {2, 1, "APSOC_G:"},
        {2, 0, "APSOC_D:"}, {3, 1, "SDIO_G:"},  {3, 0, "SDIO_D:"},   {5, 0, "UNKNOW:"},  {7, 1, "UNKNOW:"},
        {-1, 0, "UNKNOW:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        ULMAX engine;
        engine.PLOX_SetGolden(c.golden, 0, 0);
        engine.PLOX_SetDeviceType(c.type);
        // Cleared after the two setters, so the comparison below sees the one line of
        // PrintMessage.
        ClearTrace();
        engine.PrintMessage(3, "%s %d\n", "line", 7);
        EXPECT_EQ(Trace(), std::string(c.prefix) + "line 7\n");
    }
}

TEST_F(ZvbTraceTest, ALongLineIsCutTo511CharactersWithItsPrefix)
{
    ULMAX engine;
    ClearTrace();
    const std::string text(600, 'x');
    engine.PrintMessage(3, "%s", text.c_str());
    const std::string line = Trace();
    // The prefix counts towards the limit: 7 characters of "UNKNOW:" leave room for 504 of the 600
    // x.
    EXPECT_EQ(line.size(), 511u);
    EXPECT_EQ(line.substr(0, 7), "UNKNOW:");
}

// The unformatted line (every FFT sample goes this way) is the line "%s" forms: the same prefix,
// the same cut at 511 characters, the same level check.
TEST_F(ZvbTraceTest, PlainTextLinesAreTheLinesTheirPercentSFormGives)
{
    // The lengths lie around the cut. With a 7-character prefix 504 characters just fill 511; with
    // the 6 of "USB_D:" it takes 505. The last text has a null byte inside, and c_str() ends it at
    // "cut" for both forms.
    const std::string texts[] = {"", "CFftGraph::GetCaptureData_Halm I  pDataTemp[0] 0 Data 0 => 0 0\n",
                                 std::string(503, 'y'), std::string(504, 'y'), std::string(505, 'y'),
                                 std::string(600, 'x') + "\n", std::string("cut\0here", 8)};
    const struct
    {
        int type;
        int golden;
    } engines[] = {{0, 1}, {1, 0}, {5, 0}};
    for (const auto& e : engines) {
        ULMAX engine;
        engine.PLOX_SetGolden(e.golden, 0, 0);
        engine.PLOX_SetDeviceType(e.type);
        for (const std::string& text : texts) {
            SCOPED_TRACE(std::to_string(e.type) + " " + std::to_string(text.size()));
            ClearTrace();
            engine.PrintMessage(3, "%s", text.c_str());
            const std::string formatted = Trace();
            ClearTrace();
            engine.PrintText(3, text.c_str());
            EXPECT_EQ(Trace(), formatted);
        }
    }
    // A new engine is made after the settings change. With DebugMode 1 the level 3 text is dropped
    // and the level 1 text kept.
    WriteSettings("[Settings]\nDebugMode=1\n");
    ULMAX quiet;
    ClearTrace();
    quiet.PrintText(3, "three\n");
    quiet.PrintText(1, "one\n");
    EXPECT_EQ(Trace(), "UNKNOW:one\n");
}

TEST_F(ZvbTraceTest, TheLevelComesFromDebugModeButEveryLookupShowsTheSettingsPath)
{
    // A line is written when its level is not above DebugMode. The key counts in [Settings] alone:
    // the same line under [Other] leaves tracing off.
    const struct
    {
        const char* settings;
        bool level1, level3;
    } cases[] = {
        {"[Settings]\nDebugMode=0\n", false, false},
        {"[Other]\nDebugMode=3\n", false, false},
        {"[Settings]\nDebugMode=1\n", true, false},
        {"[Settings]\nDebugMode=3\n", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        WriteSettings(c.settings);
        ULMAX engine;
        ClearTrace();
        engine.PrintMessage(1, "one\n");
        engine.PrintMessage(3, "three\n");
        EXPECT_EQ(TraceHas("one\n"), c.level1);
        EXPECT_EQ(TraceHas("three\n"), c.level3);
        ClearTrace();
        // With DebugMode 0 this lookup still leaves its line, and without a device prefix, so it
        // bypasses the level check.
        engine.GetIniInt("Settings", "Anything", 0, "ini");
        EXPECT_EQ(Trace(), "Show DLL Path\r\n" + (Folder() / "ZVBDLL.ini").string() + "\n");
    }
}

TEST_F(ZvbTraceTest, AnOperationWithTheOpenCheckTracesItsEntryAndStopsWhileTheAdapterIsClosed)
{
    ULMAX engine;
    engine.EtherQA().SetOpenStatus(0);
    ClearTrace();
    // The entry line comes before the open check, so a refused call can still be seen in the
    // trace.
    EXPECT_EQ(engine.PLOX_RDDStart(), 0);
    EXPECT_EQ(Trace(), "UNKNOW:==> ULMAX::PLOX_RDDStart\n") << "the entry trace only, then nothing";
}

TEST_F(ZvbTraceTest, EachLineIsInTheFileTheNameNamesWhenItIsWritten)
{
    namespace fs = std::filesystem;
    const fs::path trace = Folder() / "trace.txt";
    const fs::path other = Folder() / "other.txt";
    const fs::path moved = Folder() / "moved.txt";
    struct SCase
    {
        const char* what;
        std::function<void()> between;  // done between the first and the second line
        // The complete expected state: a path that is not in the map must not exist after the
        // second line.
        std::map<fs::path, std::string> files;
    };
    // The second line goes by name, not by an open file: after a rename it starts a new file under
    // the old name and the moved file keeps "one". Lines are appended, so text from another writer
    // stays in place between the two.
    const SCase cases[] = {
        {"nothing", [] {}, {{trace, "one\ntwo\n"}}},
        {"emptied", [&] { std::ofstream(trace, std::ios::trunc); }, {{trace, "two\n"}}},
        {"removed", [&] { fs::remove(trace); }, {{trace, "two\n"}}},
        {"renamed", [&] { fs::rename(trace, moved); }, {{trace, "two\n"}, {moved, "one\n"}}},
        {"replaced",
         [&] {
             std::ofstream(other, std::ios::binary) << "new\n";
             fs::rename(other, trace);
         },
         {{trace, "new\ntwo\n"}}},
        {"named another", [&] { ::setenv("ZVB_TRACE_FILE", other.c_str(), 1); }, {{trace, "one\n"}, {other, "two\n"}}},
        {"appended to by another writer",
         [&] { std::ofstream(trace, std::ios::binary | std::ios::app) << "theirs\n"; },
         {{trace, "one\ntheirs\ntwo\n"}}},
    };
    for (const SCase& c : cases) {
        // Leftovers of the previous case would be taken for this one's output; removing a file
        // that does not exist is no error.
        for (const fs::path& p : {trace, other, moved})
            fs::remove(p);
        ::setenv("ZVB_TRACE_FILE", trace.c_str(), 1);
        CZvbTrace::WriteText("one\n");
        ASSERT_EQ(FileText(trace), "one\n") << c.what << ": a line is in the file once written";
        c.between();
        CZvbTrace::WriteText("two\n");
        for (const fs::path& p : {trace, other, moved}) {
            const auto expected = c.files.find(p);
            EXPECT_EQ(fs::exists(p), expected != c.files.end()) << c.what << " " << p;
            if (expected != c.files.end())
                EXPECT_EQ(FileText(p), expected->second) << c.what << " " << p;
        }
    }
    // A folder that is gone takes no line; the next line reaches the file again once it is back.
    ::setenv("ZVB_TRACE_FILE", (Folder() / "gone" / "trace.txt").c_str(), 1);
    // This line cannot be stored and is not kept for later: once the folder is there, the file
    // holds "kept" alone.
    CZvbTrace::WriteText("lost\n");
    fs::create_directory(Folder() / "gone");
    CZvbTrace::WriteText("kept\n");
    EXPECT_EQ(FileText(Folder() / "gone" / "trace.txt"), "kept\n");
}

// The trace holds what the handset said: a link in the file's place (another user's, to a file of
// the user's) or a file others may write is never written, and the refusal names it and why.
TEST_F(ZvbTraceTest, ATraceFileThroughALinkOrThatOthersMayWriteIsRefused)
{
    namespace fs = std::filesystem;
    const fs::path target = Folder() / "root-file";
    std::ofstream(target).close();
    const fs::path link = Folder() / "trace-link.txt";
    fs::create_symlink(target, link);
    const fs::path open = Folder() / "trace-666.txt";
    std::ofstream(open).close();
    // Set explicitly, because the umask would normally take the write permission of others away
    // when the file is created.
    fs::permissions(open, fs::perms(0666));
    const struct {
        fs::path path;
        std::string why;
    } cases[] = {{link, "it is a link"}, {open, "others may write into it"}};
    for (const auto& c : cases) {
        ::setenv("ZVB_TRACE_FILE", c.path.c_str(), 1);
        testing::internal::CaptureStderr();
        CZvbTrace::WriteText("secret\n");
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_NE(told.find("libZVBDLL: the trace file " + c.path.string() + " cannot be written: " + c.why),
                  std::string::npos)
            << told;
    }
    // Both refused files are still empty: the text went neither through the link nor into the file
    // that others may write.
    EXPECT_EQ(fs::file_size(target), 0u);
    EXPECT_EQ(fs::file_size(open), 0u);
    // A new trace file is the user's alone.
    const fs::path fresh = Folder() / "trace-new.txt";
    ::setenv("ZVB_TRACE_FILE", fresh.c_str(), 1);
    CZvbTrace::WriteText("line\n");
    EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::all, fs::perms(0600));
}

TEST_F(ZvbTraceTest, LinesOfThreadsTracingAtOnceStayWhole)
{
    const std::string a(300, 'a'), b(300, 'b');
    std::thread other([&] {
        for (int i = 0; i < 200; ++i)
            CZvbTrace::WriteText(a + "\n");
    });
    for (int i = 0; i < 200; ++i)
        CZvbTrace::WriteText(b + "\n");
    other.join();
    const std::string text = Trace();
    // 400 lines of 300 letters and a newline, 120400 bytes. The size must be right first, as the
    // check below walks in steps of 301 and one lost byte would shift the slices behind it.
    ASSERT_EQ(text.size(), 400u * 301u);
    std::size_t whole = 0;
    for (std::size_t at = 0; at < text.size(); at += 301)
        whole += (text.compare(at, 301, a + "\n") == 0 || text.compare(at, 301, b + "\n") == 0);
    EXPECT_EQ(whole, 400u);
}

}  // namespace

namespace {

// A trace file that does not take its lines is told once with the file and the reason, and its
// lines go to stderr, not nowhere.
TEST_F(ZvbTraceTest, ATraceFileThatTakesNoLinesIsToldOnceAndTheLinesGoToStderr)
{
    WriteSettings("[Settings]\nDebugMode=1\n");
    // A full disk of the test's own: a device in the file's place (/dev/full) is no trace file.
    CTmpfsVolume volume(64);
    if (!volume.IsMounted())
        GTEST_SKIP() << volume.Why().toStdString();
    const std::string file = volume.Path(QStringLiteral("trace.txt")).toStdString();
    // Created while there is still room, so that the file can be opened later and it is the
    // writing that fails.
    std::ofstream(file).close();
    ASSERT_TRUE(volume.Fill());
    // Capturing starts before the engine exists, so a notice given while it is being made would
    // count as well.
    testing::internal::CaptureStderr();
    ::setenv("ZVB_TRACE_FILE", file.c_str(), 1);
    ULMAX engine;
    engine.PrintText(1, "one\n");
    engine.PrintText(1, "two\n");
    const std::string told = testing::internal::GetCapturedStderr();
    const std::string tell =
        "libZVBDLL: the trace file " + file + " cannot be written: No space left on device; the trace goes to stderr\n";
    EXPECT_EQ(told.substr(0, tell.size()), tell) << told;
    // The notice stands at position 0, so a search from position 1 finds nothing unless it was
    // given twice.
    EXPECT_EQ(told.find(tell, 1), std::string::npos) << "told once: " << told;
    // Both lines must follow one another directly, so nothing, not even a second notice, may come
    // between them.
    EXPECT_NE(told.find("UNKNOW:one\nUNKNOW:two\n"), std::string::npos) << told;
}

}  // namespace
