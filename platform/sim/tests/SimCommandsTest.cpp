// The table of exported functions: made from the registrations of the whole library, looked up
// by exact name, and cheap to register into while the library loads.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <type_traits>

#include "sim/base/CSimCommands.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILSIM_TEST_HAS_ALLOCATOR_STATS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(QUIL_SANITIZED_PROGRAMS)
#define QUILSIM_TEST_HAS_ALLOCATOR_STATS 1
#endif
#ifdef QUILSIM_TEST_HAS_ALLOCATOR_STATS
#include <sanitizer/allocator_interface.h>
#endif

TEST(SimCommands, TheTableIsSortedWithEachNameOnceAndFoundByItsWholeName)
{
    const std::vector<CSimCommands::SCommand> all = CSimCommands::All();
    ASSERT_GE(all.size(), 150u);
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_LT(all[i - 1].name, all[i].name) << "sorted, no name twice";
    for (const CSimCommands::SCommand& command : all) {
        const CSimCommands::SCommand* found = CSimCommands::Find(command.name);
        ASSERT_NE(found, nullptr) << command.name;
        EXPECT_EQ(found->name, command.name);
        EXPECT_EQ(found->kind, command.kind) << command.name;
        EXPECT_EQ(found->callWithNulls, command.callWithNulls) << command.name;
    }
    // Names next to real ones in the order, and past both ends of it.
    const std::string first = all.front().name;
    const std::string last = all.back().name;
    for (const std::string& name : {first.substr(0, first.size() - 1), first + "X", last + "X", std::string("~"),
                                    std::string(), std::string("QuilConn_Connec"), std::string("QuilConn_ConnectX")}) {
        EXPECT_EQ(CSimCommands::Find(name), nullptr) << name;
    }
}

// Every process that loads the library makes every registration; in the sanitizer build each
// allocation made there cost a stack record of its own.
TEST(SimCommands, ARegistrationAllocatesNothing)
{
#ifndef QUILSIM_TEST_HAS_ALLOCATOR_STATS
    GTEST_SKIP() << "the allocator's figures come with the sanitizer build";
#else
    ASSERT_NE(CSimCommands::Find("QuilConn_Connect"), nullptr);
    // Lives to the end of the program, as the library's registrations do.
    static std::aligned_storage_t<sizeof(CSimCommands::CRegistration), alignof(CSimCommands::CRegistration)> room;
    const std::size_t before = __sanitizer_get_current_allocated_bytes();
    new (&room) CSimCommands::CRegistration("QuilSimTest_LateRegistration", ESimCommandKind::Lookup, nullptr);
    EXPECT_EQ(__sanitizer_get_current_allocated_bytes(), before);
    // The table was made from what the library registered while it loaded.
    EXPECT_EQ(CSimCommands::Find("QuilSimTest_LateRegistration"), nullptr);
#endif
}
