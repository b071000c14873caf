// The request line: command words, splitting, option scanning; and what the client library
// reads from replies and checks of upload destinations.
#include "ruxproxy/CRuxUpdateOperations.h"
#include "ruxproxy/RuxLocalPipe.h"
#include "ruxproxy/RuxPipeProtocol.h"
#include "ruxproxy/client/RuxReplyParsing.h"
#include "testsupport/QuilTextMatch.h"

#include <gtest/gtest.h>


namespace {

using Words = std::vector<std::string>;

TEST(RuxProtocolTest, CommandIsTheWordTheTextBeginsWith)
{
    // The command word only has to be a prefix, so "logfile" is log and "updater" is update. It
    // must start at the first character and in lower case: a leading blank or quote already makes
    // it no command.
    const std::vector<std::pair<const char*, ERuxCommand>> cases = {
        {"get_pid", kRuxGetPid},           {"logfile -o x", kRuxLog},       {"start_service 12", kRuxStartService},
        {"close_server 1", kRuxCloseServer}, {"updater", kRuxUpdate},       {"install \"d\"", kRuxInstall},
        {"upload -p", kRuxUpload},         {" get_pid", kRuxNoCommand},     {"\"log\" -o x", kRuxNoCommand},
        {"lo", kRuxNoCommand},             {"", kRuxNoCommand},             {"GET_PID", kRuxNoCommand},
    };
    for (const auto& [text, command] : cases)
        EXPECT_EQ(MatchCommand(text), command) << text;
}

TEST(RuxProtocolTest, SplitsWordsAtBlanksAndQuotes)
{
    // A quote opens a word only at the word's start; inside an unquoted word it is an ordinary
    // character, so a"b c" gives a"b and c". A closing quote ends the word even without a blank
    // after it, an unclosed one runs to the end, and a quoted nothing is still a word.
    const std::vector<std::pair<std::string, Words>> cases = {
        {"update -p", {"update", "-p"}},
        {"  log\t-o   x  ", {"log", "-o", "x"}},
        {"upload -f \"/tmp/my file.txt,logs\"", {"upload", "-f", "/tmp/my file.txt,logs"}},
        {"log -o \"abc\"def\"", {"log", "-o", "abc", "def\""}},
        {"install \"\"", {"install", ""}},
        {"log -o \"open to the end", {"log", "-o", "open to the end"}},
        {"a\"b c\"", {"a\"b", "c\""}},
        {"", {}},
        {" \t ", {}},
    };
    for (const auto& [text, words] : cases)
        EXPECT_EQ(SplitRequestLine(text), words) << text;
}

TEST(RuxProtocolTest, TakesAtMost256Words)
{
    std::string text = "log";
    // With "log" as the first word the text has 300 words, and the 256th is w255.
    for (int i = 1; i < 300; ++i)
        text += " w" + std::to_string(i);
    const Words words = SplitRequestLine(text);
    ASSERT_EQ(words.size(), 256u);
    EXPECT_EQ(words.back(), "w255");
}

struct SScan {
    Words words;
    // A letter followed by a colon takes an argument; in "tvpcd:" only d does.
    const char* options;
    std::string expected; // letter[=argument] per option, '?' for an invalid one, '.' at the end
};

std::string Scan(const Words& words, const char* options)
{
    CRuxOptionScanner scanner(words, options);
    std::string seen;
    // The bound turns a scanner that never reports its end into a failed comparison instead of a
    // test that hangs.
    for (int i = 0; i < 20; ++i) {
        const int option = scanner.Next();
        if (option == -1)
            return seen + ".";
        seen += static_cast<char>(option);
        if (!scanner.Argument().empty())
            seen += "=" + scanner.Argument();
        seen += " ";
    }
    return seen + "(no end)";
}

TEST(RuxProtocolTest, ScansOptionsAsTheClassicScanner)
{
    // Scanning stops for good at the first word that is no option, at "-" and at "--", so a -p
    // behind them is not seen. An option that needs an argument takes the next word even if it
    // looks like an option, and the colon itself is not a valid letter.
    const std::vector<SScan> cases = {
        {{"update", "-p"}, "tvpcd:", "p ."},
        {{"update", "-pc"}, "tvpcd:", "p c ."},
        {{"update", "-d", "tool.exe"}, "tvpcd:", "d=tool.exe ."},
        {{"update", "-dtool.exe", "-p"}, "tvpcd:", "d=tool.exe p ."},
        {{"update", "-pd", "x", "-v"}, "tvpcd:", "p d=x v ."},
        {{"update", "-d"}, "tvpcd:", "? ."},
        {{"update", "-x"}, "tvpcd:", "? ."},
        {{"update", "-p:"}, "tvpcd:", "p ? ."},
        {{"update"}, "tvpcd:", "."},
        {{"update", "p"}, "tvpcd:", "."},
        {{"update", "-", "-p"}, "tvpcd:", "."},
        {{"update", "--", "-p"}, "tvpcd:", "."},
        {{"update", "-p", "word", "-c"}, "tvpcd:", "p ."},
        {{"log", "-o", "a", "-o", "b"}, "o:", "o=a o=b ."},
        {{"log", "-o", "-p"}, "o:", "o=-p ."},
    };
    for (const SScan& scan : cases)
        EXPECT_EQ(Scan(scan.words, scan.options), scan.expected) << ::testing::PrintToString(scan.words);
}

TEST(RuxProtocolTest, PipeNamesAndToolNames)
{
    // A process id of -1 leaves the number out of the name.
    EXPECT_EQ(RuxPipeName("", -1), "ruxpipe_QBRT");
    EXPECT_EQ(RuxPipeName("Tool", -1), "ruxpipe_Tool");
    EXPECT_EQ(RuxPipeName("Tool", 42), "ruxpipe_Tool_42");
    EXPECT_TRUE(IsValidToolName("My Tool"));
    EXPECT_FALSE(IsValidToolName("../x"));
    EXPECT_FALSE(IsValidToolName("a\nb"));
    EXPECT_FALSE(IsValidToolName(std::string(260, 'a')));
}

TEST(RuxProtocolTest, ClientReadsProgressAndCutsReplies)
{
    // The count says how many numbers were read, and a value that was not read keeps its 9. In
    // "5,x" the status becomes 5 and the percent stays. 99999999999 does not fit an int, so it
    // counts as unread, and nothing after it is read either.
    const std::vector<std::tuple<const char*, int, int, int>> cases = {
        {"0,42", 2, 0, 42},        {"-1,0", 2, -1, 0},    {"7100,100", 2, 7100, 100}, {" 3, 4", 2, 3, 4},
        {"done", 0, 9, 9},         {"5", 1, 5, 9},        {"5,x", 1, 5, 9},           {"", 0, 9, 9},
        {"99999999999,1", 0, 9, 9}, {"1,99999999999", 1, 1, 9},
    };
    for (const auto& [reply, count, status, percent] : cases) {
        int s = 9, p = 9;
        EXPECT_EQ(ParseProgressReply(reply, &s, &p), count) << reply;
        EXPECT_EQ(s, status) << reply;
        EXPECT_EQ(p, percent) << reply;
    }
    char buffer[5] = {'x', 'x', 'x', 'x', 'x'};
    CopyReplyOut("tool 1.2.3", buffer, 5);
    EXPECT_STREQ(buffer, "tool");
    CopyReplyOut("", buffer, 5);
    EXPECT_STREQ(buffer, "");
    // A size of 0 has no room even for a NUL, so nothing is written and the empty string from the
    // call before remains.
    CopyReplyOut("abc", buffer, 0);
    EXPECT_STREQ(buffer, "");
}

TEST(RuxProtocolTest, UploadDestinationsStayBelowTheToolsFolder)
{
    // Slash and backslash both separate steps, and only a step that is exactly ".." is refused;
    // "..x" and "x.." are plain names. A leading separator of either kind makes the destination
    // absolute.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"logs", true},      {"logs\\a.txt", true}, {"a/b/c.txt", true}, {"..x", true},      {"x..", true},
        {"logs/../x", false}, {"..\\x", false},     {"../x", false},     {"a/..", false},    {"..", false},
        {"/etc/x", false},   {"\\x", false},
    };
    for (const auto& [destination, allowed] : cases) {
        bool absolute = false;
        // Both functions are held to one table, so that they cannot come to differ on what a
        // destination may be.
        EXPECT_EQ(IsRelativeUploadPath(destination, absolute), allowed) << destination;
        std::string name;
        EXPECT_EQ(CRuxUpdateOperations::RemoteUploadName(destination, name), allowed) << destination;
    }
}

TEST(RuxProtocolTest, UploadNamesAreDatedBelowTheDestination)
{
    std::string name;
    ASSERT_TRUE(CRuxUpdateOperations::RemoteUploadName("", name));
    EXPECT_TRUE(quiltest::MatchesWhole(name, R"(\d{8}\\LOG_\d{9}\.txt)")) << name;
    // Without a dot the destination is a folder and gets a dated name below it; with one, as in
    // the next case, it is the complete name.
    ASSERT_TRUE(CRuxUpdateOperations::RemoteUploadName("logs", name));
    EXPECT_TRUE(quiltest::MatchesWhole(name, R"(logs\\\d{8}\\LOG_\d{9}\.txt)")) << name;
    ASSERT_TRUE(CRuxUpdateOperations::RemoteUploadName("logs\\a.txt", name));
    EXPECT_EQ(name, "logs\\a.txt");
    // The name on the service has 256 characters with its NUL.
    EXPECT_TRUE(CRuxUpdateOperations::RemoteUploadName(std::string(254, 'a') + ".", name));
    EXPECT_EQ(name.size(), 255u);
    // 255 letters and the dot make 256 characters, which leaves no room for the NUL.
    EXPECT_FALSE(CRuxUpdateOperations::RemoteUploadName(std::string(255, 'a') + ".", name));
    // 240 characters would fit alone, but without a dot the name grows by a backslash, 8 digits,
    // another backslash and the 17 characters of the LOG file, 267 in all.
    EXPECT_FALSE(CRuxUpdateOperations::RemoteUploadName(std::string(240, 'a'), name));
}

} // namespace
