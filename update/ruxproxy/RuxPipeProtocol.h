#pragma once
// The request protocol between RuxProxy and its client library: message size, command words,
// the splitting of a request line into words, the option scanner and the result values that
// decide a connection's fate. Both sides take their constants from here.
#include <string>
#include <vector>

// A request or reply is a text with its terminating NUL, at most this many bytes.
constexpr int kRuxMessageSize = 4096;
// Words beyond this many are ignored.
constexpr int kRuxMaxWords = 256;
// The default tool name.
constexpr const char* kRuxDefaultTool = "QBRT";
// The reply of "update -v" when the service gave no version list (a failed or stalled call):
// without it the client could not tell the failure from an empty list.
constexpr const char* kRuxNoVersionList = "failed to get the version list";

// Results of one request (any other value keeps the connection).
enum ERuxRequestResult {
    kRuxReplyThenDrop = 97, // reply, wait a second, drop this connection
    kRuxDropNoReply = 98,   // no reply, drop this connection at once
    kRuxReplyThenEnd = 99,  // reply, wait a second, end the proxy
};

enum ERuxCommand {
    kRuxStartService,
    kRuxCloseServer,
    kRuxUpdate,
    kRuxInstall,
    kRuxUpload,
    kRuxLog,
    kRuxGetPid,
    kRuxNoCommand = -1,
};

// The command whose word the text begins with (compared over the command word only, so
// "logfile" is log); kRuxNoCommand when none.
ERuxCommand MatchCommand(const char* text);

// Splits a request into at most kRuxMaxWords words: blanks and tabs separate words; a word
// beginning with a double quote runs to the next double quote (or the end), without the quotes.
std::vector<std::string> SplitRequestLine(const std::string& text);

// Scans the options of the words after the first, as the classic command-line option scanner
// does: letters stand together after "-", a letter followed by ':' in the list takes the rest of
// its word or else the next word, "--" or the first word that is not an option ends the options.
class CRuxOptionScanner
{
public:
    CRuxOptionScanner(const std::vector<std::string>& words, const char* options);
    // The next option letter; '?' for a letter not in the list (or one missing its argument);
    // -1 when the options have ended.
    int Next();
    // The argument of the option Next() just gave.
    const std::string& Argument() const { return m_argument; }

private:
    const std::vector<std::string>& m_words;
    std::string m_options;
    std::size_t m_index = 1;
    std::size_t m_position = 0; // within m_words[m_index]; 0 when at a word's start
    std::string m_argument;
};

// True when the text fits into a message (with its NUL) and holds no double quote, so that a
// client may put it between quotes as one word.
bool IsQuotableText(const std::string& text);
