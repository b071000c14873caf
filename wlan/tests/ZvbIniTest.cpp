/*
 * These tests cover the settings reader on text held in memory and on files, the rules that give
 * the settings and output paths, and the way the engine merges a chip section with "Settings".
 * Most reader cases pass their text directly and need no file. The path and engine tests depend on
 * environment variables, which are shared by the whole process, so a variable has to be set before
 * the call that reads it.
 */
#include "ZvbTestSupport.h"

#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"
#include "wlan/platform/CZvbIniReader.h"
#include "wlan/platform/CZvbPaths.h"

#include <atomic>
#include <cstdlib>
#include <thread>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ZvbIniTest : public CZvbTest
{
};

struct SIniTextCase
{
    // Printed as the trace of a failing case, so it names the rule that the text shows.
    const char* what;
    const char* text;
    const char* section;
    const char* key;
    const char* expected;  // nullptr: the default "dflt"
};

TEST_F(ZvbIniTest, TextsReadAsThePrivateProfileFunctionsReadThem)
{
    const std::string longValue(300, 'v');
    const std::string longText = "[S]\nk=" + longValue + "\n";
    // A key that is present but empty gives "", while a missing key gives the default, so the two
    // need different expected values. Only the first section of a name is searched: k in the
    // second [S] is not found, even though the first [S] lacks it.
    const SIniTextCase cases[] = {
        {"names without regard to case", "[SeTTings]\nApIp = 1.2.3.4\n", "settings", "APIP", "1.2.3.4"},
        {"blanks around the value", "[S]\nk =   a b  \r\n", "S", "k", "a b"},
        {"one pair of quotes", "[S]\nk=\"quoted text\"\n", "S", "k", "quoted text"},
        {"single quotes", "[S]\nk='x'\n", "S", "k", "x"},
        {"the first key of a name", "[S]\nk=1\nk=2\n", "S", "k", "1"},
        {"the first section of a name", "[S]\na=1\n[T]\nb=2\n[S]\nk=late\n", "S", "k", nullptr},
        {"an empty value", "[S]\nk=\n", "S", "k", ""},
        {"a comment line", "[S]\n;k=1\n", "S", "k", nullptr},
        {"another section's key", "[T]\nk=1\n[S]\n", "S", "k", nullptr},
        {"no section", "k=1\n", "S", "k", nullptr},
        {"a line without =", "[S]\nk\n", "S", "k", nullptr},
    };
    for (const SIniTextCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The null marker is turned into the default's text first, since a string cannot be
        // compared with a null pointer.
        EXPECT_EQ(CZvbIniReader::GetString(c.text, c.section, c.key, "dflt"), c.expected ? c.expected : "dflt");
    }
    // The result is cut as if to a buffer with room for a terminator: size 4 keeps three
    // characters, and the 259 here are what a size of 260 leaves of 300.
    EXPECT_EQ(CZvbIniReader::GetString(longText, "S", "k", "").size(), 259u);
    // The default is cut to the same length as a value that was found.
    EXPECT_EQ(CZvbIniReader::GetString("", "S", "k", longValue).size(), 259u);
    EXPECT_EQ(CZvbIniReader::GetString("[S]\nk=abcdef\n", "S", "k", "", 4), "abc");
}

// A file the library reads by the name a setting or a caller gives (a profile, a list, a RU
// table) is looked at on the one descriptor it opened: a pipe in its place is no file and is
// never waited on, a folder is none either; each gives no text.
TEST_F(ZvbIniTest, AFileReadByItsNameIsARegularFileAndAPipeIsNeverWaitedOn)
{
    const std::string file = WriteFile("profile.txt", "line\n");
    const std::string pipe = (Folder() / "pipe.txt").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        const char* what;
        std::string path;
        std::string text;
    } cases[] = {
        {"a file", file, "line\n"},
        {"a pipe nobody writes", pipe, ""},
        {"a folder", Folder().string(), ""},
        {"nothing", (Folder() / "missing.txt").string(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only this flag is read while the thread may still run; text is looked at after the join
        // and needs no protection of its own.
        std::atomic<bool> ended {false};
        // Starts with a text that no case expects, so an empty result must have come from the read
        // itself.
        std::string text = "unread";
        std::thread reader([&] {
            text = CZvbIniReader::ReadFile(c.path);
            ended = true;
        });
        // The read runs on its own thread so that a blocked open shows up as a timeout of 20
        // seconds instead of hanging the test program.
        const bool waited = !QuilWaitFor([&] { return ended.load(); }, 20000);
        if (waited) {
            // A writer that comes and goes gives the waiting open its end, so the test ends to tell.
            const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
        // Must come before text is compared and before the locals the thread refers to go out of
        // scope.
        reader.join();
        EXPECT_FALSE(waited) << "the read waited on the pipe";
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(ZvbIniTest, IntegersTakeTheirLeadingDigits)
{
    // Reading stops at the first character that does not fit: "3.9" gives 3, and "abc" gives 0
    // rather than the default. A 0x prefix switches to hexadecimal, and 4294967295 wraps to -1 in
    // 32 bits.
    const struct
    {
        const char* value;
        int expected;
    } cases[] = {
        {"42", 42},    {"  7", 7},      {"12abc", 12}, {"abc", 0},         {"-5", -5},
        {"+9", 9},     {"0x1F", 31},    {"0x", 0},     {"4294967295", -1}, {"3.9", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CZvbIniReader::GetInt(std::string("[S]\nk=") + c.value + "\n", "S", "k", 99), c.expected);
    }
    // An empty value counts as missing for an integer and gives the default, although GetString
    // returns the empty text for it.
    EXPECT_EQ(CZvbIniReader::GetInt("[S]\nk=\n", "S", "k", 99), 99);
    EXPECT_EQ(CZvbIniReader::GetInt("[S]\n", "S", "k", 99), 99);
    EXPECT_EQ(CZvbIniReader::GetFileInt((Folder() / "missing.ini").string(), "S", "k", 99), 99);
    EXPECT_EQ(CZvbIniReader::GetFileInt(Folder().string(), "S", "k", 99), 99) << "a folder reads as no file";
}

TEST_F(ZvbIniTest, TheSettingsFileIsTheLibraryFileWithTheIniExtension)
{
    EXPECT_EQ(CZvbPaths::SettingsFileOf("/opt/zvb/libZVBDLL.so"), "/opt/zvb/libZVBDLL.ini");
    EXPECT_EQ(CZvbPaths::SettingsFileOf("/opt/zvb/ZVBDLL.dll"), "/opt/zvb/ZVBDLL.ini");
    EXPECT_EQ(CZvbPaths::SettingsFile(), (Folder() / "ZVBDLL.ini").string()) << "ZVBDLL_INI names it";
    ::unsetenv("ZVBDLL_INI");
    // Without the variable the name no longer comes from the test folder, so just its extension
    // can be checked.
    const std::string own = CZvbPaths::SettingsFile();
    EXPECT_EQ(own.substr(own.size() - 4), ".ini");
    EXPECT_EQ(CZvbPaths::OutputDir(), Folder().string());
}

// Result files go beside the host program while its folder can be written, else to the user's
// own state folder of the suite.
TEST_F(ZvbIniTest, TheUsersOwnResultFolderFollowsTheStateHome)
{
    const char* home = std::getenv("HOME");
    const char* state = std::getenv("XDG_STATE_HOME");
    // Copied because a later setenv may invalidate what getenv returned. The pointers themselves
    // are used afterwards only to tell an unset variable from an empty one when restoring.
    const std::string savedHome = home ? home : "";
    const std::string savedState = state ? state : "";
    ::setenv("HOME", "/home/tester", 1);
    struct SCase {
        const char* state;  // nullptr: unset
        const char* expected;
    };
    // An empty or relative state home is ignored and the folder under HOME is used, as if the
    // variable were unset.
    const SCase cases[] = {
        {nullptr, "/home/tester/.local/state/quil/wlan"},
        {"", "/home/tester/.local/state/quil/wlan"},
        {"relative/state", "/home/tester/.local/state/quil/wlan"},
        {"/var/state", "/var/state/quil/wlan"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.state ? c.state : "(unset)");
        if (c.state)
            ::setenv("XDG_STATE_HOME", c.state, 1);
        else
            ::unsetenv("XDG_STATE_HOME");
        EXPECT_EQ(CZvbPaths::UserOutputDir(), c.expected);
    }
    ::unsetenv("ZVB_OUTPUT_DIR");
    EXPECT_EQ(CZvbPaths::OutputDir(), CZvbPaths::ProgramDir()) << "the test program's folder can be written";
    if (home)
        ::setenv("HOME", savedHome.c_str(), 1);
    else
        ::unsetenv("HOME");
    if (state)
        ::setenv("XDG_STATE_HOME", savedState.c_str(), 1);
    else
        ::unsetenv("XDG_STATE_HOME");
}

// The rules by which the engine's settings fall back from the chip's section to "Settings".
TEST_F(ZvbIniTest, EngineSettingsFollowRulesAToD)
{
    // The chip section repeats keys of "Settings" with the values that mean "not set" (-1, 0,
    // empty, Nil), so each rule shows which section wins. APUser is the odd one: its empty chip
    // value does not fall back to setuser.
    WriteSettings("[Settings]\nDebugMode=0\nWiFiPower=5\nWiFiPowerCR=0x10\nBufferSize=8\nAPUser=setuser\n"
                  "CalID2=two.txt\ndmesg=dmesg\nAPIP=\n"
                  "[Settings_VQZ0000]\nDumpDebug=3\nWiFiPowerCR=0\nBufferSize=-1\nAPPwd=Nil\nAPUser=\n"
                  "RxVectorDump=chip.hex\nCalID3=NIL\n");
    ULMAX engine;
    engine.ReadIniSettings();
    const ULMAX::SIniSettings& s = engine.IniSettings();
    EXPECT_EQ(s.DumpDebug, 3) << "A: the chip section's value";
    EXPECT_EQ(s.WiFiPower, 5) << "A: missing in the chip section";
    EXPECT_EQ(s.BufferSize, 8) << "A: -1 in the chip section reads Settings";
    EXPECT_EQ(s.WiFiPowerCR, 16) << "B: 0 in the chip section reads Settings";
    EXPECT_EQ(s.WiFiPowerOnValue, 0) << "B: missing everywhere";
    EXPECT_EQ(s.RxVectorDump, "chip.hex") << "C: the chip section's text";
    EXPECT_EQ(s.APPwd, "") << "C: Nil, and no built-in password";
    EXPECT_EQ(s.APUser, "") << "C: empty in the chip section leaves the setting unchanged";
    EXPECT_EQ(s.APIP, "") << "C: empty in Settings leaves the setting unchanged";
    EXPECT_EQ(s.ated, "ated") << "C: the built-in default";
    // A dmesg text from the file gains a line end, while the built-in text of ated above has none.
    EXPECT_EQ(s.dmesg, "dmesg\r\n");
    EXPECT_EQ(s.CalID[2], "two.txt");
    // NIL is recognised in any case, as Nil was for APPwd, but here the result is the key's name
    // and not an empty text.
    EXPECT_EQ(s.CalID[3], "CalID3") << "D: the key's own name";
    EXPECT_EQ(s.CalID[5], "CalID5");
    EXPECT_EQ(engine.breadinisetting, 1);
}

TEST_F(ZvbIniTest, TheShippedSettingsCarryTheAccessPointLogInReadableByItsOwnerOnly)
{
    const std::string shipped = std::string(quiltest::BinDir()) + "/../lib/libZVBDLL.ini";
    struct stat st {};
    ASSERT_EQ(::stat(shipped.c_str(), &st), 0) << shipped;
    // The mask drops the file type bits that st_mode also holds and leaves the nine permission
    // bits.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ::setenv("ZVBDLL_INI", shipped.c_str(), 1);
    ULMAX engine;
    engine.ReadIniSettings();
    EXPECT_EQ(engine.IniSettings().APUser, "tulep");
    EXPECT_EQ(engine.IniSettings().APPwd, "tulep");
}

}  // namespace
