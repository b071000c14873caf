/*
 * Gives each test a freshly reset simulated target and lets it ask which calls that target
 * received. The simulator's state is global to the process, so it is reset both before and after a
 * test, each time with its environment variables cleared first. The journal queries read what has
 * gathered since the journal was last emptied, so a test does its work first and asks afterwards.
 */
#include "testsupport/CQuilTest.h"

#include <algorithm>

#include "QuilCore.h"

namespace {

const char* const kSimulatorControls[] = {"QUIL_SIM_PROFILE", "QUIL_SIM_STATE", "QUIL_SIM_FAULTS", "QUIL_SIM_LINK_KEY"};

// Empty parts are dropped: "a=1;;b=2;" gives "a=1" and "b=2", and an empty text gives no parts.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string::size_type from = 0;
    while (from <= text.size()) {
        // When no separator is left, find returns npos and min turns it into the text's length.
        // For "a=1;b=2" the ends are 3 and 7; from then becomes 8, past the size of 7, and the
        // loop stops.
        const std::string::size_type end = std::min(text.find(separator, from), text.size());
        if (end > from)
            parts.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return parts;
}

// Whole pairs are compared, so "ch=1" does not match "ch=10", and their order does not matter. An
// empty wanted list matches any entry.
bool HoldsDetail(const quilsim::JournalEntry& entry, const std::vector<std::string>& wanted)
{
    const std::vector<std::string> pairs = Split(entry.detail, ';');
    return std::all_of(wanted.begin(), wanted.end(), [&pairs](const std::string& pair) {
        return std::find(pairs.begin(), pairs.end(), pair) != pairs.end();
    });
}

void ClearSimulatorControls()
{
    for (const char* name : kSimulatorControls)
        qunsetenv(name);
}

}  // namespace

void CQuilTest::SetUp()
{
    // Checked first, because the configuration path below lies in this temporary folder.
    ASSERT_TRUE(m_folders.IsValid());
    ClearSimulatorControls();
    qputenv("QUIL_CONFIG_DIR", ConfigDir().toUtf8());
    quilsim::Reset();
}

void CQuilTest::TearDown()
{
    ClearSimulatorControls();
    quilsim::Reset();
    qunsetenv("QUIL_CONFIG_DIR");
}

// A refused profile ends only this helper, so a caller that goes on to use the target checks
// HasFatalFailure() first, as CConnectedTest::ConnectWith does.
void CQuilTest::UseProfile(const std::string& text)
{
    std::string error;
    ASSERT_TRUE(quilsim::LoadProfileText(text, &error)) << error;
}

void CQuilTest::UseProfileFile(const QString& path)
{
    std::string error;
    ASSERT_TRUE(quilsim::LoadProfile(path.toStdString(), &error)) << error;
}

void CQuilTest::UseStateFolder(const QString& folder)
{
    quilsim::SetStateDir((folder.isEmpty() ? StateDir() : folder).toStdString());
}

void CQuilTest::InjectFaults(const std::string& faults)
{
    std::string error;
    ASSERT_TRUE(quilsim::SetFaults(faults, &error)) << faults << ": " << error;
}

QString CQuilTest::ErrorText(int result)
{
    return QString::fromLocal8Bit(QuilCore_GetErrorText(result));
}

std::vector<quilsim::JournalEntry> CQuilTest::EntriesOf(const std::string& function)
{
    std::vector<quilsim::JournalEntry> out;
    for (const quilsim::JournalEntry& entry : quilsim::Journal())
        if (entry.function == function)
            out.push_back(entry);
    return out;
}

int CQuilTest::CountOf(const std::string& function)
{
    return quilsim::CallCount(function);
}

// Further pairs in an entry do no harm: "a=1" also counts a call with the detail "a=1;b=2".
int CQuilTest::CountOf(const std::string& function, const std::string& detail)
{
    const std::vector<std::string> wanted = Split(detail, ';');
    int count = 0;
    for (const quilsim::JournalEntry& entry : quilsim::Journal())
        if (entry.function == function && HoldsDetail(entry, wanted))
            ++count;
    return count;
}

bool CQuilTest::WasCalledWith(const std::string& function, const std::string& detail)
{
    return CountOf(function, detail) > 0;
}

// A function called twice appears twice, so a test can compare the exact sequence.
std::vector<std::string> CQuilTest::CallsAmong(const std::vector<std::string>& functions)
{
    std::vector<std::string> out;
    for (const quilsim::JournalEntry& entry : quilsim::Journal())
        if (std::find(functions.begin(), functions.end(), entry.function) != functions.end())
            out.push_back(entry.function);
    return out;
}
