// The target's unit tests: which pass and fail comes from the profile, and every text a test
// reports reaches the caller's callback in order.
#include <string>
#include <vector>

#include "QuilCoreMisc.h"
#include "SimFixture.h"

namespace {

struct SMessages {
    std::vector<std::string> texts;
    void* user = nullptr;
};

void Collect(const char* msg, void* user)
{
    auto* messages = static_cast<SMessages*>(user);
    messages->texts.emplace_back(msg);
}

const char kUnitTestProfile[] = R"(
[UnitTests]
Pass = 1-5, 9
Fail = 4
Message3 = Test 3 step 1 ok
Message3 = Test 3 step 2 ok
)";

}  // namespace

using SimUnitTest = CSimFixture;

TEST_F(SimUnitTest, DefaultTargetPassesEveryTestWithOneTextEach)
{
    const QuilContext ctx = Connect();
    const std::uint32_t ids[] = {3, 7};
    SMessages messages;
    EXPECT_EQ(QuilCore_RunUnitTest(ctx, 10000, ids, 2, &Collect, &messages), QUIL_CORE_OK);
    EXPECT_EQ(messages.texts, (std::vector<std::string>{"Test 3 passed", "Test 7 passed"}));
    const auto entries = EntriesOf("QuilCore_RunUnitTest");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].timeoutMs, 10000);
    EXPECT_EQ(entries[0].detail, "tests=3,7;passed=3,7;failed=");
}

TEST_F(SimUnitTest, ProfileDecidesPassFailAndTexts)
{
    UseProfile(kUnitTestProfile);
    const QuilContext ctx = Connect();
    struct SCase {
        std::vector<std::uint32_t> ids;
        int result;
        std::vector<std::string> texts;
    };
    const SCase cases[] = {
        {{3}, QUIL_CORE_OK, {"Test 3 step 1 ok", "Test 3 step 2 ok"}},
        {{1, 9}, QUIL_CORE_OK, {"Test 1 passed", "Test 9 passed"}},
        // A failing test does not stop the ones after it.
        {{4, 5}, QUIL_CORE_ERROR, {"Test 4 failed", "Test 5 passed"}},
        {{6}, QUIL_CORE_ERROR, {"Test 6 not found"}},
    };
    for (const SCase& c : cases) {
        SMessages messages;
        EXPECT_EQ(QuilCore_RunUnitTest(ctx, 10000, c.ids.data(), static_cast<std::uint32_t>(c.ids.size()), &Collect,
                                       &messages),
                  c.result)
            << c.ids.front();
        EXPECT_EQ(messages.texts, c.texts) << c.ids.front();
    }
}

TEST_F(SimUnitTest, ArgumentsAndConnectionAreChecked)
{
    const std::uint32_t ids[] = {1};
    EXPECT_EQ(QuilCore_RunUnitTest(nullptr, 10000, ids, 1, nullptr, nullptr), QUIL_CORE_NOT_CONNECTED);
    const QuilContext ctx = Connect();
    EXPECT_EQ(QuilCore_RunUnitTest(ctx, 10000, nullptr, 1, nullptr, nullptr), QUIL_CORE_INVALID_ARGUMENT);
    EXPECT_EQ(QuilCore_RunUnitTest(ctx, 10000, ids, 0, nullptr, nullptr), QUIL_CORE_INVALID_ARGUMENT);
    EXPECT_EQ(QuilCore_RunUnitTest(ctx, -1, ids, 1, nullptr, nullptr), QUIL_CORE_INVALID_ARGUMENT);
    // Without a callback the tests still run.
    EXPECT_EQ(QuilCore_RunUnitTest(ctx, 10000, ids, 1, nullptr, nullptr), QUIL_CORE_OK);
}

TEST_F(SimUnitTest, MalformedSectionFailsTheCall)
{
    UseProfile("[UnitTests]\nPass = 1, x-3\n");
    const QuilContext ctx = Connect();
    const std::uint32_t ids[] = {1};
    SMessages messages;
    EXPECT_EQ(QuilCore_RunUnitTest(ctx, 10000, ids, 1, &Collect, &messages), QUIL_CORE_ERROR);
    EXPECT_TRUE(messages.texts.empty());
}
