// How a bench core's page table finds a page's row: by name, the row of the generation that has
// the page winning over an earlier one of the same name.
#include <gtest/gtest.h>

#include "framework/model/TBenchPageTable.h"

namespace {

struct SExtra {
    int id;
};

// Two generation columns of class names and models, as a core whose pages differ by generation.
using CPages = TBenchPageTable<SExtra, 2, 2>;

const CPages::Rows& Rows()
{
    static const CPages::Rows rows = {
        {{0}, "Plain", {"CPlain", "CPlain"}, {"Plain", "Plain"}, nullptr},
        // One name, a row per kind: the first has the page on column 0, the second on column 1.
        {{1}, "Twice", {"CTwiceOld", nullptr}, {"TwiceOld", nullptr}, nullptr},
        {{2}, "Twice", {nullptr, "CTwiceNew"}, {nullptr, nullptr}, nullptr},
        // A page with a class only, no model or test.
        {{3}, nullptr, {nullptr, "CDiagram"}, {nullptr, nullptr}, nullptr},
        // A kept id without a page on any column, before the row that has the page.
        {{4}, "Kept", {nullptr, nullptr}, {nullptr, nullptr}, nullptr},
        {{5}, "Kept", {nullptr, nullptr}, {nullptr, "Kept"}, nullptr},
    };
    return rows;
}

TEST(BenchPageTableTest, FindsTheRowOfTheGenerationElseTheFirstOfTheName)
{
    struct SCase {
        const char* name;
        int column;
        int id;  // -1: no row
    };
    const SCase cases[] = {
        {"Plain", CPages::kAnyColumn, 0},
        {"Plain", 1, 0},
        {"Twice", CPages::kAnyColumn, 1},
        {"Twice", 0, 1},
        {"Twice", 1, 2},
        // A column outside the table has no page: the first of the name.
        {"Twice", 7, 1},
        {"Kept", 0, 4},
        {"Kept", 1, 5},
        {"Missing", 0, -1},
        {"", CPages::kAnyColumn, -1},
        {"twice", 1, -1},
    };
    for (const SCase& c : cases) {
        const CPages::SRow* row = CPages::Find(Rows(), QString::fromLatin1(c.name), c.column);
        if (c.id < 0) {
            EXPECT_EQ(row, nullptr) << c.name << " " << c.column;
            continue;
        }
        ASSERT_NE(row, nullptr) << c.name << " " << c.column;
        EXPECT_EQ(row->id, c.id) << c.name << " " << c.column;
    }
}

TEST(BenchPageTableTest, OneColumnIsAPlainNameAndNoClassColumnsHaveNone)
{
    using COne = TBenchPageTable<SExtra, 1, 1>;
    static const COne::Rows one = {
        {{0}, "Page", nullptr, nullptr, nullptr},
        {{1}, "Page", "CPage", nullptr, nullptr},
    };
    EXPECT_EQ(COne::Find(one, QString::fromUtf8("Page"))->id, 0);
    EXPECT_EQ(COne::Find(one, QString::fromUtf8("Page"), 0)->id, 1);
    EXPECT_EQ(COne::Find(one, QString::fromUtf8("Page"), 1)->id, 0);

    // Models by version only: the class names come from elsewhere.
    using CModels = TBenchPageTable<SExtra, 0, 3>;
    static const CModels::Rows models = {
        {{0}, "Page", {}, {nullptr, nullptr, nullptr}, nullptr},
        {{1}, "Page", {}, {nullptr, nullptr, "PageV2"}, nullptr},
    };
    EXPECT_EQ(CModels::Find(models, QString::fromUtf8("Page"), 0)->id, 0);
    EXPECT_EQ(CModels::Find(models, QString::fromUtf8("Page"), 2)->id, 1);
    EXPECT_FALSE(CModels::HasPage(models[1], -1));
    EXPECT_TRUE(CModels::HasPage(models[1], 2));
}

}  // namespace
