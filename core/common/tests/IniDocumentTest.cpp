// The suite's INI document must read and write files exactly as SimpleIni did before it: the
// same bytes saved, the same values found, the same effect of each write.
#include "common/IniDocument.h"
#include "fuzz/ini_document/IniDocumentDiff.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;
using QuilIniDiff::CIniDocumentPair;

namespace {

struct SWrite {
    std::string section;
    std::string key;
    std::string value;
};

struct SDocumentCase {
    const char* name;
    std::string text;
    std::vector<SWrite> writes;
};

// Loads the text into both documents, then takes the writes one by one; after the load and after
// each write the documents must agree.
void ExpectAlike(const SDocumentCase& c)
{
    SCOPED_TRACE(c.name);
    CIniDocumentPair pair;
    ASSERT_EQ(pair.Load(c.text), "");
    EXPECT_EQ(pair.Difference(), "") << "after loading";
    for (const SWrite& write : c.writes) {
        ASSERT_EQ(pair.Write(write.section, write.key, write.value), "");
        EXPECT_EQ(pair.Difference(), "") << "after writing \"" << QuilIniDiff::Escaped(write.section) << "\"::\""
                                         << QuilIniDiff::Escaped(write.key) << "\"";
    }
}

}  // namespace

TEST(IniDocumentTest, TrickyTextsReadAndSaveAsTheReference)
{
    const SDocumentCase cases[] = {
        {"empty", "", {}},
        {"byte order mark alone", "\xEF\xBB\xBF", {}},
        {"byte order mark", "\xEF\xBB\xBF[S]\nk=v\n", {}},
        {"half a byte order mark", "\xEF\xBB[S]\nk=v\n", {}},
        {"CR LF, lone CR and LF CR", "[S]\r\nA=1\rB=2\r\n\rC=3\n\rD=4", {}},
        {"zero byte ends the text", "[S]\nA=1\0B=2\n[T]\nC=3\n"s, {}},
        {"zero byte inside a comment", "; top\0\n[S]\nk=v\n"s, {}},
        {"file comment, blank line, section comment", "; top\n# more\n\n; about S\n[S]\nk=v\n", {}},
        {"file comment straight above a section", "; top\n[S]\nk=v", {}},
        {"comment with blank lines inside", "[S]\n; one\n\n  \r\n\t; two\nk = v\n", {}},
        {"comment at the end", "[S]\nk=v\n; trailing\n\n; more\n", {}},
        {"comment only", "; only\r\n; text", {}},
        {"comments of a key named again", "[S]\n; first\nK=1\n# second\nk=2\n", {}},
        {"comment after a junk line", "[S]\n; lost?\njunk\nk=v\n", {}},
        {"header comment of a section named again", "[S]\na=1\n; gone\n[s]\nb=2\n", {}},
        {"header without ]", "[S\nk=v\n[T]\nm=n", {}},
        {"header without ] before a comment", "[S\n;c\r\n;d\nk=v\n", {}},
        {"header without ] at the end", "[S]\nk=v\n[T", {}},
        {"header over two lines", "[\nS]\nk=v\n", {}},
        {"text after a header", "[S] ; note\nk=v ; not a comment\n", {}},
        {"blank header", "[ \t ]\nk=v\n", {}},
        {"empty header after sections", "[S]\na=1\n[]\nb=2\n", {}},
        {"keys before any section", "k=v\n[S]\nm=n\n[]\nz=1\n", {}},
        {"key without =", "[S]\nlonely\nk=v\nlast", {}},
        {"empty key", "[S]\n=v\n  = w\nk=v\n", {}},
        {"empty values", "[S]\nk=\nm =   \r\nn=", {}},
        {"= in the value", "[S]\nk = a = b\n", {}},
        {"repeated sections in other case and blanks", "[S]\na=1\n[ s ]\nb=2\n[\tS]\na=3\n", {}},
        {"repeated keys in other case and blanks", "[S]\nKey=1\n key =2\nKEY\t= 3\nkey\n", {}},
        {"sections without keys", "[A]\n[B]\nk=v\n[C]\n", {}},
        {"blanks inside names", "[ My  Section ]\n My  Key  =  my value \n", {}},
        {"trailing blanks", "[S]  \t\nk = v \t \n \t", {}},
        {"non-UTF-8 bytes", "[S\xFF]\nk\xC3=\xE9t\xC3\xA9\n\xF0\x9F\x98\x80 = \xED\xA0\x80\n", {}},
        {"non-UTF-8 bytes after a zero", "[S]\nk=v\0\xFF"s, {}},
        {"rewrite of a key with several values",
         "[S]\n; first\nK=1\n; second\nk=2\nL=3\n",
         {{"s", " K ", "4"}, {"S", "L", "5"}}},
        {"rewrite of a key whose first value has no comment",
         "[S]\nK=1\n; second\nk=2\n",
         {{"S", "K", "3"}}},
        {"rewrite in a new spelling and with the same value", "[S]\nKey=1\nOther=2\n",
         {{"S", "KEY", "1"}, {"S", "KEY", "1"}, {"s", "Other", "2"}}},
        {"new keys and sections", "[S]\nk=v\n",
         {{"S", "New", "1"}, {"T", "k", "2"}, {"t ", "K", "3"}, {"S", "k", "4"}}},
        {"write into the section without a name", "[S]\nk=v\n", {{"", "Top", "1"}, {"S", "k", "2"}}},
        {"write into a blank section name", "[S]\nk=v\n", {{" ", "k", "1"}, {"", "k", "2"}}},
        {"write of an empty key", "[S]\nk=v\n", {{"S", "", "1"}, {"S", " ", "2"}}},
        {"written texts the file format cannot carry", "[S]\nk=v\n",
         {{"S", "k", "a\nb"}, {"S", "[x]", "; y"}, {"S", "sp", "  padded  "}, {"\xC3\xA9", "\xC3\xA9", "\xC3\xA9"}}},
        {"write to a key of a header without ]", "[S\nk=v\n", {{"S\nk", "k", "w"}, {"S", "k", "x"}}},
        // Written text is kept in blocks: a text longer than a quarter block gets one of its own,
        // and texts that fill a block go on in the next.
        {"long written texts", "[S]\nk=v\n",
         {{"S", "k", std::string(20000, 'x')}, {"S", "m", "small"}, {"S", "a", std::string(15000, 'a')},
          {"S", "b", std::string(15000, 'b')}, {"S", "c", std::string(15000, 'c')},
          {"S", "d", std::string(15000, 'd')}, {"S", "e", std::string(15000, 'e')}, {"S", "k", "short again"}}},
    };
    for (const SDocumentCase& c : cases)
        ExpectAlike(c);
}

// Texts made of a few line shapes over a few names, each followed by writes to names in other
// spellings, new and held: after the load and each write the documents must agree.
TEST(IniDocumentTest, RandomTextsAndWritesMatchTheReference)
{
    std::mt19937 random(20261217u);
    const auto pick = [&random](const auto& pool) { return std::string(pool[random() % std::size(pool)]); };
    const char* const sections[] = {"Alpha", "alpha", " ALPHA\t", "Beta", "beta ", "Two  Words", ""};
    const char* const keys[] = {"Key", "key", " KEY ", "Other", "two  words", "K\xC3\xA9"};
    const char* const values[] = {"1", "", "x y", "  padded ", "\xC3\xA9t\xC3\xA9", "a = b"};
    const char* const ends[] = {"\n", "\r\n", "\r"};
    const auto line = [&]() -> std::string {
        switch (random() % 13) {
        case 0:
            return "[" + pick(sections) + "]";
        case 1:
            return "[" + pick(sections) + "] trailing";
        case 2:
            return "[" + pick(sections);
        case 3:
        case 4:
            return pick(keys) + " = " + pick(values);
        case 5:
            return "\t" + pick(keys) + "=" + pick(values) + " ";
        case 6:
            return pick(keys);
        case 7:
            return "= " + pick(values);
        case 8:
            return "; note " + std::to_string(random() % 10);
        case 9:
            return "# note";
        case 10:
            return "";
        case 11:
            return "  ";
        default:
            return pick(keys) + "\xFF = \xC0" + pick(values);
        }
    };
    // Writes go to held names in other spellings and to names no text holds.
    const char* const writtenSections[] = {"Alpha", "BETA", " two  words ", "", "New", "new\t"};
    const char* const writtenKeys[] = {"Key", "OTHER", "\tkey", "two  Words", "k\xC3\xA9", "Fresh"};

    for (int round = 0; round < 400; ++round) {
        std::string text = random() % 8 == 0 ? "\xEF\xBB\xBF" : "";
        for (unsigned lines = random() % 14; lines > 0; --lines)
            text += line() + pick(ends);
        if (random() % 16 == 0)
            text.insert(random() % (text.size() + 1), 1, '\0');
        SCOPED_TRACE("text \"" + QuilIniDiff::Escaped(text) + "\"");
        CIniDocumentPair pair;
        ASSERT_EQ(pair.Load(text), "");
        ASSERT_EQ(pair.Difference(), "");
        for (unsigned writes = random() % 6; writes > 0; --writes) {
            const std::string section = pick(writtenSections);
            const std::string key = pick(writtenKeys);
            const std::string value = pick(values);
            SCOPED_TRACE("after writing \"" + QuilIniDiff::Escaped(section) + "\"::\"" + QuilIniDiff::Escaped(key)
                         + "\" = \"" + QuilIniDiff::Escaped(value) + "\"");
            ASSERT_EQ(pair.Write(section, key, value), "");
            ASSERT_EQ(pair.Difference(), "");
        }
    }
}
