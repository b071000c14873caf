// A file laid over what an item holds: an entry whose text is what the Export writes for the held
// entry is the held entry, bit for bit; any other text, the same number written otherwise too,
// is the person's edit; an item that holds nothing takes the file's values.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TIniFile.h"
#include "items/c2k/C2kIniValues.h"

namespace {

// Held finer than the five decimals the file gives them.
const double kHeld[3] = {56.562512345, -0.000000001, 47.906250001};

struct SOverHeldCase {
    const char* name;
    const char* text;  // the file's value of the key
    bool isHeld;
    std::vector<double> expected;
};

TEST(FileOverHeldTest, AnEntryKeepsItsHeldValueWhereItsTextIsTheExports)
{
    ASSERT_EQ(c2kini::RealsText(kHeld, 3, 5), "56.56251,-0.00000,47.90625");
    const SOverHeldCase cases[] = {
        {"the Export's own text", "56.56251,-0.00000,47.90625", true, {kHeld[0], kHeld[1], kHeld[2]}},
        {"blanks around the entries", " 56.56251 , -0.00000,47.90625 ", true, {kHeld[0], kHeld[1], kHeld[2]}},
        {"one entry edited", "56.56251,-1.00000,47.90625", true, {kHeld[0], -1.0, kHeld[2]}},
        {"the same number written otherwise", "56.562510,-0.00000,47.90625", true, {56.56251, kHeld[1], kHeld[2]}},
        {"a shorter list", "56.56251", true, {kHeld[0], 0.0, 0.0}},
        {"nothing held", "56.56251,-0.00000,47.90625", false, {56.56251, -0.0, 47.90625}},
    };
    for (const SOverHeldCase& c : cases) {
        SCOPED_TRACE(c.name);
        TIniFile file(L"");
        const std::string text = std::string("[S]\nK = ") + c.text + "\n";
        ASSERT_TRUE(file.LoadText(text.data(), text.size()));
        double values[3] = {kHeld[0], kHeld[1], kHeld[2]};
        c2kini::ReadRealsOverHeld(&file, "S", "K", "0,0,0", values, 3, c.isHeld ? values : nullptr, 5);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(std::memcmp(&values[i], &c.expected[std::size_t(i)], sizeof(double)), 0)
                << "entry " << i << ": " << values[i] << " instead of " << c.expected[std::size_t(i)];
    }
}

}  // namespace

// The one-value form of a key written by TIniFile::WriteDouble (six decimals), over floats: the
// held float comes back where the file's text is its six-decimal text, the file's value where
// the text is another or the file lacks the key.
TEST(FileOverHeldTest, AWrittenDoubleKeepsItsHeldFloat)
{
    const float held = 3313.0f / 268435456.0f;  // a coefficient word of 3313 in Q28
    struct SCase {
        const char* name;
        const char* line;  // the file's line of the key, or none
        float expected;
    };
    const SCase cases[] = {
        {"the Export's own text", "K = 0.000012\n", held},
        {"an edit", "K = 0.000013\n", 0.000013f},
        {"the same number written otherwise", "K = 1.2e-05\n", 0.000012f},
        {"no key", "", 0.0f},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        TIniFile file(L"");
        const std::string text = std::string("[S]\n") + c.line;
        ASSERT_TRUE(file.LoadText(text.data(), text.size()));
        float value = static_cast<float>(file.ReadDouble("S", "K", 0.0));
        CFileOverHeld::KeepHeldReals(&file, "S", "K", &held, 6, &value, 1, CFileOverHeld::WriteDoubleText);
        EXPECT_EQ(std::memcmp(&value, &c.expected, sizeof(float)), 0) << value << " instead of " << c.expected;
    }
}
