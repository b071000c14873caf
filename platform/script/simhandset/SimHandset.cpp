// tremo-simhandset: a handset on a pseudo-terminal, as the device module sees one over a serial
// port. It takes TST command frames (0x55, big-endian length, type 0x66 for the AP or 0xD0 for
// the modem, escaped 0x55 -> 5A 01 and 0x5A -> 5A 5A, modem payloads raw), answers from a script
// with AP primitives and texts (0x55 frames, escaped 0x5A -> 5A 5A and 0xA5 -> 5A 01, optionally
// with an interleaved 0xA5 frame) and with modem primitives tunnelled as MUX and ZHQ frames in
// TST frames of type 0xD5. With --flow 1..3 it speaks the serial escaping of that mode. The
// journal records every frame and event.
//
//   tremo-simhandset [--link PATH] [--script FILE] [--journal FILE] [--flow N]
//                    [--fault bad-checksum] [--interleave]
// --fault bad-checksum spoils the checksum of every AP frame (modem tunnels stay whole).
// It prints "PORT <path>" (the link when given) once the port is ready. The link is made only
// where nothing stands or over the link a killed handset made, and only that link is moved or
// removed again. SIGUSR1 removes the port and makes a new one after 300 ms (printing "PORT"
// again); SIGTERM and SIGINT end it.
//
// A serial line neither waits for its reader nor keeps a broken frame: an unescaped 0x55 starts
// a new frame, a frame that stops arriving is dropped after an inter-byte time-out, a client
// that opens the port meets a fresh reader, and answers the client does not read are dropped
// and counted rather than waited on. Through the link each client that opens the port has a
// pseudo-terminal of its own (SLine): the link moves on to the next one as soon as a client has
// opened it, so nothing one client sent or was sent can reach the next, whatever the gap.
#include <CLI/CLI.hpp>
#include "cli11/OutputFile.h"
#include "cli11/UnknownOption.h"
#include "QuilOwnFile.h"
#include "CommandStart.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <memory>
#include <poll.h>
#include <sstream>
#include <string>
#include <climits>
#include <cstddef>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <termios.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

volatile std::sig_atomic_t g_replug = 0;
volatile std::sig_atomic_t g_quit = 0;

using simhandset::kLargestCommand;
// A frame whose next byte does not come within this is dropped.
constexpr std::chrono::milliseconds kInterByteTimeout{500};
// Answers waiting for the client to read them; past this they are dropped.
constexpr std::size_t kOutputQueueLimit = 65536;

using Clock = std::chrono::steady_clock;

struct Rule {
    bool modem = false;       // a modem command (0xD0) rather than an AP command (0x66)
    Bytes prefix;             // the command payload starts with these bytes
    std::string kind;         // reply-ap, reply-text, reply-modem
    Bytes local;
    Bytes peer;
    std::string text;
};

struct Options {
    std::string link;
    std::string script;
    std::string journal;
    int flow = 0;
    bool badChecksum = false;
    bool interleave = false;
};

Options g_options;
std::vector<Rule> g_rules;

Bytes ParseHex(const std::string& text)
{
    Bytes out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::strtoul(text.substr(i, 2).c_str(), nullptr, 16)));
    return out;
}

std::string Hex(const Bytes& bytes)
{
    std::string out;
    char cell[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(cell, sizeof cell, "%02X", b);
        out += cell;
    }
    return out;
}

void Journal(const std::string& line)
{
    if (g_options.journal.empty())
        return;
    // A journal that stops taking lines (a full disk) is told once, not left to look complete.
    static bool told = false;
    const std::string text = line + "\n";
    const std::string why = AppendToOutputFile(g_options.journal, text.data(), text.size());
    if (!why.empty() && !told) {
        std::fprintf(stderr, "tremo-simhandset: the journal %s cannot be written: %s\n", g_options.journal.c_str(),
                     why.c_str());
        told = true;
    }
}

// Why a file named on the command line cannot be read, or empty when it can: it must be a
// readable regular file.
std::string Unreadable(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::strerror(errno);
    if (S_ISDIR(status.st_mode))
        return "it is a folder, not a file";
    if (::access(path.c_str(), R_OK) != 0)
        return std::strerror(errno);
    return std::string();
}

// A word of a script line as a warning shows it: control bytes (a NUL among them) as \xNN, so
// the whole word and the rest of the warning reach the reader.
std::string Shown(const std::string& word)
{
    std::string out;
    char cell[8];
    for (const char c : word) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            std::snprintf(cell, sizeof cell, "\\x%02X", b);
            out += cell;
        } else {
            out += c;
        }
    }
    return out;
}

// Hex bytes: an even count of hex digits.
bool IsHex(const std::string& text)
{
    return text.size() % 2 == 0 && text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

// Why a script line is no rule, or empty when it is one.
std::string RuleProblem(const std::string& on, const std::string& target, const std::string& prefix,
                        const std::string& kind, const std::string& local, const std::string& peer)
{
    if (on != "on")
        return "'" + Shown(on) + "' is not a known word (a rule starts with 'on')";
    if (target != "ap" && target != "modem")
        return target.empty() ? "the rule names no side (ap or modem)"
                              : "'" + Shown(target) + "' is not a known side (ap or modem)";
    if (prefix.empty())
        return "the rule names no command prefix (hex bytes or *)";
    if (prefix != "*" && !IsHex(prefix))
        return "'" + Shown(prefix) + "' is no command prefix (hex bytes or *)";
    if (kind != "reply-ap" && kind != "reply-text" && kind != "reply-modem")
        return kind.empty() ? "the rule names no reply (reply-ap, reply-text or reply-modem)"
                            : "'" + Shown(kind) + "' is not a known reply (reply-ap, reply-text or reply-modem)";
    if (kind == "reply-text")
        return std::string();
    if (local.empty())
        return "the rule gives no reply bytes";
    for (const std::string& bytes : {local, peer}) {
        if (!IsHex(bytes))
            return "'" + Shown(bytes) + "' is not hex bytes";
    }
    return std::string();
}

// Script lines: "on ap|modem <hex prefix|*> reply-ap <hex local> [<hex peer>]",
// "... reply-text <text>", "... reply-modem <hex local> [<hex peer>]". A line that is no rule
// is told, with the file, its line and why, and left out; blank lines and comments ("#" first)
// are left out quietly.
void LoadScript(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // An editor's UTF-8 byte-order mark is no part of the first rule.
        if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string::size_type first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        std::istringstream words(line);
        std::string on, target, prefix, local, peer;
        Rule rule;
        words >> on >> target >> prefix >> rule.kind;
        if (rule.kind == "reply-text") {
            std::getline(words, rule.text);
            if (!rule.text.empty() && rule.text[0] == ' ')
                rule.text.erase(0, 1);
        } else {
            words >> local >> peer;
        }
        const std::string problem = RuleProblem(on, target, prefix, rule.kind, local, peer);
        if (!problem.empty()) {
            std::fprintf(stderr, "tremo-simhandset: %s: line %d: %s; ignored\n", path.c_str(), number,
                         problem.c_str());
            continue;
        }
        rule.modem = target == "modem";
        if (prefix != "*")
            rule.prefix = ParseHex(prefix);
        rule.local = ParseHex(local);
        rule.peer = ParseHex(peer);
        g_rules.push_back(rule);
    }
}

// A running handset's claim on the place of its link: a lock file in a folder of the user's own
// (below $XDG_RUNTIME_DIR, else /tmp/tremo-simhandset-<uid>, 0700; no other user can make or
// hold a claim there, and it holds across network namespaces), locked for the handset's life,
// which the kernel ends however the handset ends (SIGKILL too). The file also records the link
// the handset made, so that a later handset takes over only a link a handset that is known dead
// left there, never a person's own.
struct SLinkClaim {
    int fd = -1;           // the locked claim file
    bool busy = false;     // a running handset holds it
    std::string place;     // the link's place, its folder resolved
    std::vector<std::string> recorded;  // the link targets its last holder made at the place
    std::string problem;   // why no claim can be made
};

// FNV-1a of the place: the claim's file name (it names no path to anyone listing the folder).
std::string ClaimName(const std::string& place)
{
    std::uint64_t hash = 1469598103934665603ull;
    for (const char c : place)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char text[40];
    std::snprintf(text, sizeof text, "claim-%016llx.lock", static_cast<unsigned long long>(hash));
    return text;
}

SLinkClaim ClaimLinkPlace(const std::string& link)
{
    SLinkClaim claim;
    const std::string::size_type slash = link.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : link.substr(0, slash));
    char resolved[PATH_MAX];
    if (!::realpath(folder.c_str(), resolved))
        return claim;  // making the link then fails with the reason
    const std::string place = std::string(resolved) + "/" + link.substr(slash == std::string::npos ? 0 : slash + 1);
    claim.place = place;
    // $XDG_RUNTIME_DIR when it is the user's (after sudo -E it is the invoking user's), else the
    // one below /tmp, or, when another user took that name first, the next of the user's own
    // (quilfiles::OpenPrivateFolder), said once.
    std::string claims;
    std::string why;
    int at = -1;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/') {
        claims = std::string(runtime) + "/tremo-simhandset";
        quilfiles::SWalk walk;
        walk.make = true;
        std::string above;
        at = quilfiles::WalkToFolder(claims, walk, &why, &above);
        if (at < 0)
            std::fprintf(stderr, "tremo-simhandset: the claim folder %s is passed over: %s\n", claims.c_str(),
                         quilfiles::RefusalText(why, above).c_str());
    }
    if (at < 0) {
        std::string passed;
        at = quilfiles::OpenPrivateFolder("/tmp/tremo-simhandset-" + std::to_string(::geteuid()), &claims, &passed, &why);
        if (!passed.empty())
            std::fprintf(stderr, "tremo-simhandset: claims are kept in %s (passed over: %s)\n", claims.c_str(),
                         passed.c_str());
    }
    if (at < 0) {
        claim.problem = "no claim folder can be used: " + why;
        return claim;
    }
    claim.fd = quilfiles::OpenOwnFileAt(at, ClaimName(place), O_RDWR | O_CREAT, 0600, &why);
    ::close(at);
    if (claim.fd < 0) {
        claim.problem = "the claim " + claims + "/" + ClaimName(place) + " is refused: " + why;
        return claim;
    }
    if (::flock(claim.fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(claim.fd);
        claim.fd = -1;
        claim.busy = true;
        return claim;
    }
    char text[PATH_MAX + 8];
    const ssize_t n = ::pread(claim.fd, text, sizeof text, 0);
    const std::string record(text, n > 0 ? std::size_t(n) : 0);
    // "<place>\n<target>\n", with a second target while the link was being moved from one port
    // to the next: a record of another place (a name of the same hash) is none.
    if (record.compare(0, place.size() + 1, place + "\n") == 0) {
        std::istringstream targets(record.substr(place.size() + 1));
        for (std::string target; std::getline(targets, target);)
            if (!target.empty())
                claim.recorded.push_back(target);
    }
    return claim;
}

// Records targets as the link this handset made at the claim's place (none: its link is gone).
// Written over the last record before it is cut to length, so a record cut short by SIGKILL
// still names the link that stands.
void RecordLink(const SLinkClaim& claim, const std::vector<std::string>& targets)
{
    if (claim.fd < 0)
        return;
    std::string record;
    for (const std::string& target : targets)
        record += (record.empty() ? claim.place + "\n" : std::string()) + target + "\n";
    if (record.empty() || ::pwrite(claim.fd, record.data(), record.size(), 0) == ssize_t(record.size()))
        (void)!::ftruncate(claim.fd, off_t(record.size()));
}

// Why the port's link cannot be put at path, or empty when it can: a free name takes it, and so
// does the port link a killed handset left (the very link its claim records, to a pseudo-terminal
// that may be gone, be the one this handset was just given, or be another program's by now).
// Whatever else stands there (a file, a folder, someone's link, one to a missing file, a running
// handset's) is not this handset's to remove.
std::string LinkPlaceProblem(const std::string& path, const SLinkClaim& claim)
{
    if (!claim.problem.empty())
        return claim.problem;
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        if (errno != ENOENT)
            return std::strerror(errno);
        return claim.busy ? "a running handset serves this link" : std::string();
    }
    if (S_ISLNK(status.st_mode)) {
        char buffer[4096];
        const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
        const std::string target(buffer, n > 0 ? std::size_t(n) : 0);
        const bool recorded = std::find(claim.recorded.begin(), claim.recorded.end(), target) != claim.recorded.end();
        const bool dead =
            !claim.busy && recorded && status.st_uid == ::geteuid() && target.compare(0, 9, "/dev/pts/") == 0;
        if (dead && ::unlink(path.c_str()) == 0)
            return std::string();
        return "a link to " + target + " is there, not this handset's";
    }
    if (S_ISDIR(status.st_mode))
        return "a folder is there";
    return S_ISREG(status.st_mode) ? "a file is there" : "something other than a link is there";
}

// Where the link at path leads, or empty where no link stands.
std::string LinkTarget(const std::string& path)
{
    char target[4096];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
    return std::string(target, n > 0 ? std::size_t(n) : 0);
}

// The port's link (--link): made to the first client's port, moved on to the next client's
// port as each client comes (Move), removed at the end. The claim records where it leads, so
// "the link this handset made" is the one it leads to now; only that link is moved or removed.
class CPortLink {
public:
    bool Wanted() const { return !g_options.link.empty(); }
    // Empty once the link leads to target, else why it cannot.
    std::string Make(const std::string& target)
    {
        // The claim is kept for the handset's life, across replugs.
        if (!m_claimed) {
            m_claim = ClaimLinkPlace(g_options.link);
            m_claimed = true;
        }
        std::string why = LinkPlaceProblem(g_options.link, m_claim);
        if (why.empty() && ::symlink(target.c_str(), g_options.link.c_str()) != 0)
            why = std::strerror(errno);
        if (!why.empty())
            return "--link " + g_options.link + " cannot be made: " + why;
        RecordLink(m_claim, {target});
        m_target = target;
        return std::string();
    }
    // Moves the link on to target in one step, so a client that opens it meanwhile finds the
    // one port or the other, never none: a link to target is made beside it and swapped with
    // it. What was swapped out is put back when it is not the link this handset made (someone
    // put their own in its place). False, the link left as it stands, with why.
    bool Move(const std::string& target, std::string* why)
    {
        const std::string& link = g_options.link;
        const std::string::size_type slash = link.find_last_of('/');
        const std::string beside =
            link.substr(0, slash + 1) + "." + link.substr(slash + 1) + ".next-" + std::to_string(::getpid());
        if (::symlink(target.c_str(), beside.c_str()) != 0) {
            *why = "no link can be made beside it (" + beside + "): " + std::strerror(errno);
            return false;
        }
        RecordLink(m_claim, {target, m_target});
        bool moved = false;
        if (::renameat2(AT_FDCWD, beside.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE) == 0) {
            moved = LinkTarget(beside) == m_target;
            if (!moved) {
                *why = "it is no longer this handset's";
                (void)::renameat2(AT_FDCWD, beside.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE);
            }
        } else if (errno != EINVAL && errno != ENOSYS) {
            *why = std::strerror(errno);
        } else if (LinkTarget(link) != m_target) {
            *why = "it is no longer this handset's";
        } else {
            // A file system that cannot swap: the link is replaced while it is still this handset's.
            moved = ::rename(beside.c_str(), link.c_str()) == 0;
            if (!moved)
                *why = std::strerror(errno);
        }
        // Only a link this handset made is removed from beside it.
        if (const std::string left = LinkTarget(beside); !left.empty() && (left == target || left == m_target))
            ::unlink(beside.c_str());
        if (moved)
            m_target = target;
        RecordLink(m_claim, {m_target});
        return moved;
    }
    // Only the link this handset made goes; one put in its place since stays.
    void Remove()
    {
        if (m_target.empty())
            return;
        if (LinkTarget(g_options.link) == m_target)
            ::unlink(g_options.link.c_str());
        RecordLink(m_claim, {});
        m_target.clear();
    }

private:
    SLinkClaim m_claim;  // ClaimLinkPlace, once
    bool m_claimed = false;
    std::string m_target;  // where the link this handset made leads
};

CPortLink g_link;

// One pseudo-terminal: its master, the watch on its client's side, the answers queued for it.
class Port {
public:
    Port() = default;
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;
    ~Port() { Close(); }
    // Empty once the pseudo-terminal is open, else why it is not.
    std::string Open()
    {
        // Non-blocking: the handset never waits on a client that does not read (Flush).
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
            return std::string("no pseudo-terminal: ") + std::strerror(errno);
        termios tio{};
        ::tcgetattr(m_master, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(m_master, TCSANOW, &tio);
        m_slave = ::ptsname(m_master);
        // No hold of the client's side of its own: a read of the master waits for the bytes
        // still on their way only once every holder of that side has closed it.
        WatchOpens();
        return std::string();
    }
    // Closing the master takes with it whatever the kernel still holds for either side.
    void Close()
    {
        Discard();
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
        if (m_watch >= 0)
            ::close(m_watch);
        m_watch = -1;
        m_slave.clear();
    }
    const std::string& Slave() const { return m_slave; }
    // Called once, when the watch first tells a client's open: before anything that client
    // sent is read from the master, so before any answer to it.
    void OnFirstOpen(std::function<void()> call) { m_onFirstOpen = std::move(call); }
    int Master() const { return m_master; }
    // The descriptor that tells each open and close of the client's side, or -1 when the
    // system gives none (the hang-up of the master is all there is then).
    int Watch() const { return m_watch; }
    bool HasClient() const { return m_openCount > 0; }
    // What the opens and closes since the last call did, in their order: true where a client
    // came to a port nobody held, false where the last one left it.
    std::vector<bool> ClientChanges()
    {
        ReadChanges();
        std::vector<bool> changes;
        changes.swap(m_changes);
        return changes;
    }
    // While muted (the commands of a client that has left are journalled), nothing is answered.
    void SetMuted(bool muted) { m_muted = muted; }
    bool Muted() const { return m_muted; }
    // Whether the client has left since the loop last took the changes.
    bool LeaveSeen()
    {
        ReadChanges();
        return std::find(m_changes.begin(), m_changes.end(), false) != m_changes.end();
    }
    // What the last client to leave wrote and the handset had not read, taken the moment its
    // close was seen; true when another client had opened the port by then (whose bytes may follow).
    bool TakeLeaverBytes(Bytes* bytes)
    {
        bytes->swap(m_leaverBytes);
        m_leaverBytes.clear();
        return !m_leaverBytesMixed;
    }
    // Changes read (by LeaveSeen) that the loop has not taken: the watch no longer tells them.
    bool ChangesWaiting() const { return !m_changes.empty(); }
    // The client left: the answers still queued for it go with it.
    void ForgetUnread() { Discard(); }
    bool HasOutput() const { return !m_output.empty(); }
    // Queues a frame whole, or drops it whole when the client has left too much unread: a
    // serial line does not push back, so neither does the handset.
    void Write(const Bytes& raw)
    {
        Bytes wire;
        for (std::uint8_t b : raw) {
            const bool special = b == 0x11 || b == 0x13 || b == 0x77;
            if (g_options.flow == 0 || !special) {
                wire.push_back(b);
                continue;
            }
            wire.push_back(0x77);
            if (g_options.flow == 2)
                wire.push_back(b == 0x11 ? 0xEE : (b == 0x13 ? 0xEC : 0x88));
            else
                wire.push_back(b == 0x11 ? 0x01 : (b == 0x13 ? 0x02 : 0x03));
        }
        Flush();
        if (m_muted || LeaveSeen()) {
            m_droppedBytes += wire.size();
            return;
        }
        if (m_output.size() + wire.size() > kOutputQueueLimit) {
            // Told when dropping starts, and counted when it ends (the client reads again or goes).
            if (m_droppedBytes == 0)
                Journal("dropping answers: the client does not read them");
            m_droppedBytes += wire.size();
            return;
        }
        TellDropped();
        m_output.insert(m_output.end(), wire.begin(), wire.end());
        Flush();
    }
    // Writes what the client's side takes now, never waiting for more room.
    void Flush()
    {
        // Answers of a client that has closed the port are never written: another may open it
        // before the handset turns to the close, and would read them as its own.
        if (LeaveSeen()) {
            Discard();
            return;
        }
        std::size_t done = 0;
        while (done < m_output.size() && m_master >= 0) {
            const ssize_t n = ::write(m_master, m_output.data() + done, m_output.size() - done);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno != EAGAIN) {
                // The client's side is gone: what was queued reaches nobody.
                m_droppedBytes += m_output.size() - done;
                done = m_output.size();
            }
            break;
        }
        m_output.erase(m_output.begin(), m_output.begin() + static_cast<std::ptrdiff_t>(done));
    }
    // The client left: what it did not read goes with it.
    void Discard()
    {
        if (!m_output.empty()) {
            m_droppedBytes += m_output.size();
            m_output.clear();
        }
        TellDropped();
    }

private:
    // Takes the opens and closes the watch has told into m_changes, in their order.
    void ReadChanges()
    {
        bool opened = false;
        alignas(inotify_event) char events[4096];
        while (m_watch >= 0) {
            const ssize_t n = ::read(m_watch, events, sizeof events);
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                if (event->mask & IN_OPEN) {
                    if (m_openCount++ == 0)
                        m_changes.push_back(true);
                    opened = true;
                    if (!m_leaverDrained) {
                        // Another opened before the leaver's bytes were read: whose they are is not known here.
                        m_leaverDrained = true;
                        m_leaverBytesMixed = true;
                    }
                } else if ((event->mask & IN_CLOSE) && m_openCount > 0) {
                    if (--m_openCount == 0) {
                        m_changes.push_back(false);
                        m_leaverDrained = false;
                    }
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        if (opened && m_onFirstOpen) {
            const std::function<void()> call = std::move(m_onFirstOpen);
            m_onFirstOpen = nullptr;
            call();
        }
        // Everything the client wrote came before its close: read at once, while nobody else
        // holds the port, it is all the leaver's. Once another has opened, its bytes may be among them.
        if (!m_changes.empty() && !m_changes.back() && !m_leaverDrained) {
            m_leaverDrained = true;
            // The close is told before the side is let go; once it is, the master hangs up and a
            // read of it waits for the bytes still on their way. Another client's open ends the wait.
            const Clock::time_point until = Clock::now() + std::chrono::milliseconds(50);
            for (pollfd p{m_master, POLLIN, 0}; Clock::now() < until; p.revents = 0) {
                if (::poll(&p, 1, 1) < 0 && errno != EINTR)
                    break;
                if (p.revents & POLLHUP)
                    break;
                pollfd w{m_watch, POLLIN, 0};
                if (::poll(&w, 1, 0) > 0)
                    break;
            }
            std::uint8_t buffer[4096];
            for (ssize_t n; (n = ::read(m_master, buffer, sizeof buffer)) > 0;)
                m_leaverBytes.insert(m_leaverBytes.end(), buffer, buffer + n);
            m_leaverBytesMixed = false;
            ReadChanges();
            m_leaverBytesMixed = !m_changes.empty() && m_changes.back();
        }
    }
    // Every open of the client's side is seen as it happens, however soon it follows a close:
    // the master's hang-up lasts only from the one to the other, and a poll that comes later
    // never sees it.
    void WatchOpens()
    {
        if (m_watch >= 0)
            ::close(m_watch);
        m_openCount = 0;
        m_watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_watch >= 0 && ::inotify_add_watch(m_watch, m_slave.c_str(), IN_OPEN | IN_CLOSE) < 0) {
            ::close(m_watch);
            m_watch = -1;
        }
    }

    void TellDropped()
    {
        if (m_droppedBytes == 0)
            return;
        Journal("dropped " + std::to_string(m_droppedBytes) + " bytes of answers the client did not read");
        m_droppedBytes = 0;
    }

    int m_master = -1;
    int m_watch = -1;
    int m_openCount = 0;
    std::vector<bool> m_changes;  // ReadChanges, not yet taken by ClientChanges
    bool m_leaverDrained = true;
    bool m_leaverBytesMixed = false;
    Bytes m_leaverBytes;
    bool m_muted = false;
    std::function<void()> m_onFirstOpen;  // OnFirstOpen
    std::string m_slave;
    Bytes m_output;
    std::size_t m_droppedBytes = 0;
};

std::uint8_t Xor(const Bytes& bytes)
{
    std::uint8_t x = 0;
    for (std::uint8_t b : bytes)
        x ^= b;
    return x;
}

Bytes A5Frame(const Bytes& typeAndPayload)
{
    Bytes frame = {0xA5, std::uint8_t(typeAndPayload.size()), std::uint8_t(typeAndPayload.size() >> 8)};
    frame.insert(frame.end(), typeAndPayload.begin(), typeAndPayload.end());
    frame.push_back(Xor(frame));
    return frame;
}

// A 0x55 frame to the host; payloads of types 0xD0..0xFF travel raw.
Bytes HandsetFrame(std::uint8_t type, const Bytes& payload)
{
    const std::size_t length = payload.size() + 1;
    Bytes plain = {0x55, std::uint8_t(length >> 8), std::uint8_t(length), type};
    plain.insert(plain.end(), payload.begin(), payload.end());
    std::uint8_t checksum = Xor(plain);
    if (g_options.badChecksum && type < 0xD0)
        checksum ^= 0x01;
    plain.push_back(checksum);
    const bool raw = type >= 0xD0;
    Bytes wire = {0x55};
    for (std::size_t i = 1; i < plain.size(); ++i) {
        const bool inPayload = i >= 4 && i < plain.size() - 1;
        const std::uint8_t b = plain[i];
        if (g_options.interleave && i == 4 + payload.size() / 2 && !raw) {
            const Bytes a5 = A5Frame({0x60, 0x00, 0x00, 0x00, 0x00});
            wire.insert(wire.end(), a5.begin(), a5.end());
        }
        if ((raw && inPayload) || (b != 0x5A && b != 0xA5)) {
            wire.push_back(b);
        } else {
            wire.push_back(0x5A);
            wire.push_back(b == 0x5A ? 0x5A : 0x01);
        }
    }
    return wire;
}

Bytes ModemTunnel(const Bytes& zhq)
{
    Bytes mux = {0xAC, 0xCA, 0x00, 0xFF, std::uint8_t(zhq.size()), std::uint8_t(zhq.size() >> 8)};
    mux.insert(mux.end(), zhq.begin(), zhq.end());
    return HandsetFrame(0xD5, mux);
}

Bytes ModemPrimitive(const Bytes& local, const Bytes& peer)
{
    Bytes body = {0x21, 0, 0, 0, 0x22, 0, 0, 0, 0x23, 0, 0, 0, 0x24, 0, 0, 0};
    body.push_back(std::uint8_t(local.size()));
    body.push_back(std::uint8_t(local.size() >> 8));
    body.push_back(std::uint8_t(peer.size()));
    body.push_back(std::uint8_t(peer.size() >> 8));
    body.insert(body.end(), local.begin(), local.end());
    body.insert(body.end(), peer.begin(), peer.end());
    Bytes frame = {0x00, 0x09, std::uint8_t(body.size()), std::uint8_t(body.size() >> 8)};
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

void Reply(Port& port, const Rule& rule)
{
    if (rule.kind == "reply-ap") {
        Bytes payload = {std::uint8_t(rule.local.size()), std::uint8_t(rule.local.size() >> 8), std::uint8_t(rule.peer.size()),
                         std::uint8_t(rule.peer.size() >> 8)};
        payload.insert(payload.end(), rule.local.begin(), rule.local.end());
        payload.insert(payload.end(), rule.peer.begin(), rule.peer.end());
        port.Write(HandsetFrame(0x60, payload));
        Journal("sent ap " + Hex(rule.local));
    } else if (rule.kind == "reply-text") {
        Bytes payload(8, 0);
        payload.push_back(std::uint8_t(rule.text.size() + 1));
        payload.push_back(0);
        payload.push_back(0);
        payload.push_back(0);
        payload.insert(payload.end(), rule.text.begin(), rule.text.end());
        payload.push_back(0);
        port.Write(HandsetFrame(0x65, payload));
        Journal("sent text " + rule.text);
    } else if (rule.kind == "reply-modem") {
        port.Write(ModemTunnel(ModemPrimitive(rule.local, rule.peer)));
        Journal("sent modem " + Hex(rule.local));
    }
}

// The command frame reader: host-to-handset escaping after the 0x55. The escaping keeps 0x55
// out of a frame everywhere but in a modem command's raw payload, so an unescaped 0x55 elsewhere
// starts a new frame; a header naming more than the handset takes is no frame, and a frame
// whose bytes stop coming is dropped after the inter-byte time-out. Each is journalled.
class CommandReader {
public:
    explicit CommandReader(Port* port) : m_port(port) {}

    void Feed(std::uint8_t b)
    {
        m_lastByte = Clock::now();
        if (!m_inFrame) {
            m_window = (m_window << 8) | b;
            if (m_window == 0xACDBCFE5u && (m_port->Muted() || m_port->LeaveSeen())) {
                Journal("handshake not answered: the client left");
            } else if (m_window == 0xACDBCFE5u) {
                Journal("handshake");
                m_port->Write({0xAC, 0xDB, 0xCF, 0xE5});
                SayHello();
            }
            if (b == 0x55)
                Begin();
            return;
        }
        const bool raw = m_frame.size() >= 4 && m_frame[3] == 0xD0 && m_frame.size() < Expected() - 1;
        if (!raw && b == 0x55) {
            Journal("frame cut short by a new frame " + Hex(m_raw));
            Begin();
            return;
        }
        m_raw.push_back(b);
        if (!raw && m_escape) {
            m_escape = false;
            if (b == 0x01)
                b = 0x55;
            else if (b != 0x5A) {
                Journal("bad escape");
                m_inFrame = false;
                return;
            }
        } else if (!raw && b == 0x5A) {
            m_escape = true;
            return;
        }
        m_frame.push_back(b);
        if (m_frame.size() == 3 && Expected() - 5 > kLargestCommand) {
            Journal("bad header " + Hex(m_raw) + ": a frame of at most " + std::to_string(kLargestCommand) +
                    " bytes is taken");
            m_inFrame = false;
            return;
        }
        if (m_frame.size() >= 4 && m_frame.size() == Expected())
            Finish();
    }

    // How long until a frame that has stopped arriving is dropped, or -1 with none under way.
    int MillisecondsLeft() const
    {
        if (!m_inFrame)
            return -1;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_lastByte + kInterByteTimeout -
                                                                                 Clock::now());
        return left.count() > 0 ? int(left.count()) : 0;
    }

    void DropStalledFrame()
    {
        if (MillisecondsLeft() != 0)
            return;
        Journal("frame timed out " + Hex(m_raw));
        m_inFrame = false;
    }

private:
    std::size_t Expected() const { return m_frame.size() >= 3 ? 4u + ((m_frame[1] << 8) | m_frame[2]) + 1u : 0u; }

    void Begin()
    {
        m_inFrame = true;
        m_frame.assign(1, 0x55);
        m_raw.assign(1, 0x55);
        m_escape = false;
    }

    void SayHello()
    {
        if (m_helloSent)
            return;
        m_helloSent = true;
        m_port->Write(ModemTunnel({0xAC, 0xDB, 0xCF, 0xE5}));
    }

    void Finish()
    {
        m_inFrame = false;
        const Bytes body(m_frame.begin(), m_frame.end() - 1);
        if (Xor(body) != m_frame.back()) {
            Journal("bad checksum " + Hex(m_frame));
            return;
        }
        const bool modem = m_frame[3] == 0xD0;
        const Bytes payload(m_frame.begin() + 4, m_frame.end() - 1);
        Journal(std::string(modem ? "modem " : "ap ") + Hex(payload) + " wire " + Hex(m_raw));
        if (m_port->Muted() || m_port->LeaveSeen()) {
            Journal("not answered: the client left");
            return;
        }
        SayHello();
        for (const Rule& rule : g_rules)
            if (rule.modem == modem && payload.size() >= rule.prefix.size()
                && std::equal(rule.prefix.begin(), rule.prefix.end(), payload.begin()))
                Reply(*m_port, rule);
    }

    bool m_inFrame = false;
    bool m_escape = false;
    bool m_helloSent = false;
    Port* m_port;  // where its answers go
    std::uint32_t m_window = 0;
    Bytes m_frame;
    Bytes m_raw;
    Clock::time_point m_lastByte;
};

// Serial escaping of the host's bytes; raw XON and XOFF are flow control.
class FlowUnescaper {
public:
    bool Take(std::uint8_t& b)
    {
        if (g_options.flow == 0)
            return true;
        if (b == 0x11 || b == 0x13)
            return false;
        if (b == 0x77) {
            m_pending = true;
            return false;
        }
        if (m_pending) {
            m_pending = false;
            if (g_options.flow == 2)
                b = b == 0xEE ? 0x11 : (b == 0xEC ? 0x13 : (b == 0x88 ? 0x77 : b));
            else
                b = b == 0x01 ? 0x11 : (b == 0x02 ? 0x13 : (b == 0x03 ? 0x77 : b));
        }
        return true;
    }

private:
    bool m_pending = false;
};

void OnSignal(int signal)
{
    if (signal == SIGUSR1)
        g_replug = 1;
    else
        g_quit = 1;
}

// Without SA_RESTART, so a signal cuts the poll or pause it meets and is looked at at once.
void Catch(int signal)
{
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    ::sigaction(signal, &action, nullptr);
}

// The first bytes read after a client left, which may begin with what it sent last (its frame
// left unfinished): held until they show where the next client's commands begin, for a read
// or the inter-byte time-out at most.
struct SAfterLeaving {
    bool watching = false;
    int reads = 0;
    Bytes held;
    Clock::time_point since;
};

// One client's line: a pseudo-terminal, the reader of what comes over it, its serial escaping
// and what was left on it. Through the link each client that opens the port has a line of its
// own (MoveToNextLine); without the link, or once the link cannot be moved, the clients that
// open the port one after another share one line, and each meets a fresh reader on it.
struct SLine {
    Port port;
    CommandReader reader{&port};
    FlowUnescaper flow;
    SAfterLeaving afterLeaving;
    bool clientAway = true;  // without a watch: no client holds the port (its master hangs up)

    // What a client that opens the line meets.
    void Fresh()
    {
        reader = CommandReader(&port);
        flow = FlowUnescaper();
    }
};

// The lines served; the one the link leads to is the next client's, and a line goes once its
// client has left and the link leads elsewhere: nobody can open it through the link again.
std::vector<std::unique_ptr<SLine>> g_lines;
SLine* g_next = nullptr;
bool g_lineEach = true;  // each client has a line of its own (false once the link could not move)

void MoveToNextLine();

// A new line for the next client, told its first open so that the link moves on at once.
std::unique_ptr<SLine> OpenLine(std::string* why)
{
    auto line = std::make_unique<SLine>();
    *why = line->port.Open();
    if (!why->empty())
        return nullptr;
    if (g_link.Wanted() && g_lineEach && line->port.Watch() >= 0)
        line->port.OnFirstOpen(MoveToNextLine);
    return line;
}

// A client has opened the next client's line: the link moves on to a fresh one before anything
// that client sent is answered, so a client that opens the port after this one, however soon
// after it left, has a line of its own and nothing this one sent or was sent reaches it.
void MoveToNextLine()
{
    std::string why;
    std::unique_ptr<SLine> next = OpenLine(&why);
    if (next && !g_link.Move(next->port.Slave(), &why))
        next.reset();
    if (!next) {
        g_lineEach = false;
        Journal("the link cannot move on (" + why + "): the clients that come share " + g_next->port.Slave());
        return;
    }
    g_next = next.get();
    g_lines.push_back(std::move(next));
    Journal("port " + g_next->port.Slave() + " for the next client");
}

// Empty once the port is served (its link made, "PORT" printed), else why it is not.
std::string MakePort()
{
    std::string why;
    std::unique_ptr<SLine> line = OpenLine(&why);
    if (!line)
        return why;
    std::string shown = line->port.Slave();
    if (g_link.Wanted()) {
        if (why = g_link.Make(shown); !why.empty())
            return why;
        shown = g_options.link;
    }
    g_next = line.get();
    g_lines.push_back(std::move(line));
    std::printf("PORT %s\n", shown.c_str());
    std::fflush(stdout);
    Journal("port " + g_next->port.Slave());
    return std::string();
}

void RemovePort()
{
    g_link.Remove();
    g_lines.clear();
    g_next = nullptr;
    Journal("port removed");
}

// What the client has sent and the handset not read yet.
Bytes DrainClient(Port& port)
{
    Bytes bytes;
    std::uint8_t buffer[4096];
    for (;;) {
        const ssize_t n = ::read(port.Master(), buffer, sizeof buffer);
        if (n <= 0)
            return bytes;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
}

void Feed(SLine& line, const Bytes& bytes)
{
    for (std::uint8_t b : bytes)
        if (line.flow.Take(b))
            line.reader.Feed(b);
}

// Whether a new client's bytes begin somewhere in bytes that may follow the last client's
// (it opened the port before the handset had read what the other sent before it left): at the
// first frame start from which they are whole commands, in *at.
// The search takes time in step with the bytes (CommandStart.h), on the line's bytes once the
// serial escaping is undone.
bool NewClientStart(const Bytes& wire, std::size_t* at)
{
    Bytes bytes;
    std::vector<std::size_t> origin;
    FlowUnescaper flow;
    for (std::size_t i = 0; i < wire.size(); ++i) {
        std::uint8_t b = wire[i];
        if (flow.Take(b)) {
            bytes.push_back(b);
            origin.push_back(i);
        }
    }
    std::size_t found = 0;
    const bool whole = simhandset::NewClientStart(bytes, &found);
    *at = whole && found < origin.size() ? origin[found] : wire.size();
    return whole;
}

void FeedAfterLeaving(SLine& line, const Bytes& bytes, bool timedOut = false)
{
    SAfterLeaving& after = line.afterLeaving;
    if (!after.watching || (bytes.empty() && !timedOut)) {
        Feed(line, bytes);
        return;
    }
    if (after.held.empty())
        after.since = Clock::now();
    after.held.insert(after.held.end(), bytes.begin(), bytes.end());
    std::size_t at = 0;
    const bool found = NewClientStart(after.held, &at);
    if (!found && !timedOut && ++after.reads < 2)
        return;
    const Bytes take(after.held.begin() + std::ptrdiff_t(found ? at : 0), after.held.end());
    after = SAfterLeaving();
    Feed(line, take);
}

// How long the loop may wait for the line.
int WaitFor(const SLine& line)
{
    const int frameLeft = line.reader.MillisecondsLeft();
    return line.port.ChangesWaiting()          ? 0
           : frameLeft >= 0 && frameLeft < 100 ? frameLeft
                                               : (line.afterLeaving.held.empty() ? 100 : 20);
}

// One turn for a line whose opens and closes are seen (Port::Watch): every client that opens it
// meets a fresh reader and one hello, whatever the gap since the last one left.
void ServeWatched(SLine& line, short masterEvents, short watchEvents)
{
    Port& port = line.port;
    // The opens and closes first: what is read after them is told apart by them.
    if ((watchEvents & POLLIN) || port.ChangesWaiting()) {
        std::vector<bool> changes = port.ClientChanges();
        if (changes.empty())
            return;
        const bool leftFirst = std::find(changes.begin(), changes.end(), false) != changes.end();
        Bytes leaver;
        bool leaverOnly = port.TakeLeaverBytes(&leaver);
        Bytes pending = DrainClient(port);
        // A client that opened while the handset read makes those bytes its own, perhaps.
        const std::size_t before = changes.size();
        for (const bool change : port.ClientChanges())
            changes.push_back(change);
        if (!leftFirst && std::find(changes.begin() + std::ptrdiff_t(before), changes.end(), false) != changes.end()) {
            // The client left while the handset read: what was read came before its close was
            // seen, and what was taken at the close follows it.
            Bytes rest;
            leaverOnly = port.TakeLeaverBytes(&rest);
            leaver.swap(pending);
            leaver.insert(leaver.end(), rest.begin(), rest.end());
        }
        const auto left = std::find(changes.begin(), changes.end(), false);
        if (left != changes.end()) {
            // What the client sent before it left is its own: journalled, and not answered, for
            // nobody is there to read the answers. Taken at its close before anyone opened the
            // port, it is all of it, and what is read since is the next client's; when another
            // had opened already, whose the bytes are is told by where whole commands begin.
            if (!leaverOnly)
                pending.insert(pending.begin(), leaver.begin(), leaver.end());
            const bool cameAfterLeaving = !leaverOnly && std::find(left, changes.end(), true) != changes.end();
            port.SetMuted(true);
            Feed(line, leaverOnly ? leaver : (cameAfterLeaving ? Bytes() : pending));
            port.SetMuted(false);
            if (!leaverOnly && !cameAfterLeaving)
                pending.clear();
            port.ForgetUnread();
            Journal("client left");
            line.afterLeaving = SAfterLeaving();
            line.afterLeaving.watching = cameAfterLeaving;
        }
        line.Fresh();
        FeedAfterLeaving(line, pending);
        return;
    }
    if (!port.HasClient())
        return;
    if (masterEvents & POLLOUT)
        port.Flush();
    const Bytes bytes = (masterEvents & POLLIN) ? DrainClient(port) : Bytes();
    if (!bytes.empty()) {
        FeedAfterLeaving(line, bytes);
        return;
    }
    if (!line.afterLeaving.held.empty() && Clock::now() - line.afterLeaving.since >= kInterByteTimeout)
        FeedAfterLeaving(line, Bytes(), true);
    line.reader.DropStalledFrame();
}

// One turn of the loop over every line; lines opened during it are served from the next turn.
void ServeLines()
{
    std::vector<pollfd> polled;
    int wait = 100;
    for (const std::unique_ptr<SLine>& line : g_lines) {
        const Port& port = line->port;
        // Without a client the master only reports its hang-up: it is left out until one comes.
        polled.push_back({port.HasClient() ? port.Master() : -1, short(POLLIN | (port.HasOutput() ? POLLOUT : 0)), 0});
        polled.push_back({port.Watch(), POLLIN, 0});
        wait = std::min(wait, WaitFor(*line));
    }
    if (::poll(polled.data(), polled.size(), wait) < 0)
        return;  // a signal: looked at by the caller
    const std::size_t served = polled.size() / 2;
    for (std::size_t i = 0; i < served; ++i)
        ServeWatched(*g_lines[i], polled[2 * i].revents, polled[2 * i + 1].revents);
    g_lines.erase(std::remove_if(g_lines.begin(), g_lines.end(),
                                 [](const std::unique_ptr<SLine>& line) {
                                     return line.get() != g_next && !line->port.HasClient() &&
                                            !line->port.ChangesWaiting();
                                 }),
                  g_lines.end());
}

// One turn without a watch on the port (the system gives none): one line, whose clients are
// told apart by the master's hang-up between them.
void ServeUnwatched(SLine& line)
{
    Port& port = line.port;
    const int frameLeft = line.reader.MillisecondsLeft();
    const int wait = line.clientAway ? 20 : (frameLeft >= 0 && frameLeft < 100 ? frameLeft : 100);
    pollfd p{port.Master(), short(POLLIN | (port.HasOutput() ? POLLOUT : 0)), 0};
    const int ready = ::poll(&p, 1, wait);
    if (ready < 0)
        return;  // a signal: looked at by the caller
    if (p.revents & POLLOUT)
        port.Flush();
    if (p.revents & POLLIN) {
        std::uint8_t buffer[4096];
        const ssize_t n = ::read(port.Master(), buffer, sizeof buffer);
        if (n > 0) {
            line.clientAway = false;
            Feed(line, Bytes(buffer, buffer + n));
            return;
        }
    }
    if (p.revents & POLLHUP) {
        // The client closed the port: the next one meets a fresh reader and none of this
        // one's unread answers.
        if (!line.clientAway) {
            line.clientAway = true;
            port.Discard();
            line.Fresh();
            Journal("client left");
        }
        if (ready > 0 && !(p.revents & POLLIN))
            ::usleep(20000);
        return;
    }
    line.clientAway = false;  // no hang-up: a client holds the port
    line.reader.DropStalledFrame();
}

}  // namespace

int main(int argc, char** argv)
{
    CLI::App app("tremo-simhandset");
    std::string fault;
    app.add_option("--link", g_options.link);
    app.add_option("--script", g_options.script);
    app.add_option("--journal", g_options.journal);
    app.add_option("--flow", g_options.flow)->check(CLI::Range(0, 3));
    app.add_option("--fault", fault)->check(CLI::IsMember({"bad-checksum"}));
    app.add_flag("--interleave", g_options.interleave);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("usage: tremo-simhandset [--link PATH] [--script FILE] [--journal FILE] [--flow N]\n"
                    "                        [--fault bad-checksum] [--interleave]\n"
                    "Serves a simulated handset on a pseudo-terminal and prints \"PORT <path>\" once it is ready.\n");
        return 0;
    } catch (const CLI::ExtrasError& error) {
        return TellUnknownOption("tremo-simhandset", app, error);
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "tremo-simhandset: %s\n", error.what());
        return 2;
    }
    g_options.badChecksum = fault == "bad-checksum";
    // A script or journal that cannot be used is refused before anything is served: a handset
    // without its rules, or one whose journal goes nowhere, would pass for the one asked for.
    for (const auto& [option, path, forWriting] :
         {std::make_tuple("--script", g_options.script, false), std::make_tuple("--journal", g_options.journal, true)}) {
        if (path.empty())
            continue;
        // One to append to is made, its folder too (OutputRefusal).
        std::string refusal;
        if (forWriting)
            refusal = OutputRefusal(option, path);
        else if (const std::string why = Unreadable(path); !why.empty())
            refusal = std::string(option) + " " + path + " cannot be read: " + why;
        if (!refusal.empty()) {
            std::fprintf(stderr, "tremo-simhandset: %s\n", refusal.c_str());
            return 2;
        }
    }
    if (!g_options.script.empty())
        LoadScript(g_options.script);
    Catch(SIGUSR1);
    Catch(SIGTERM);
    Catch(SIGINT);
    if (const std::string why = MakePort(); !why.empty()) {
        std::fprintf(stderr, "tremo-simhandset: %s\n", why.c_str());
        return 1;
    }
    while (!g_quit) {
        if (g_replug) {
            g_replug = 0;
            RemovePort();
            ::usleep(300000);
            if (g_quit)
                break;
            g_lineEach = true;
            if (const std::string why = MakePort(); !why.empty()) {
                std::fprintf(stderr, "tremo-simhandset: %s\n", why.c_str());
                return 1;
            }
            Journal("replugged");
        }
        if (g_next->port.Watch() >= 0)
            ServeLines();
        else
            ServeUnwatched(*g_next);
    }
    RemovePort();
    return 0;
}
