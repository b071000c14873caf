// How a load is judged by the item's echo: the file's sections and keys as a person wrote them
// (blanks, comments, line ends), and the texts an item would hold as another number, named in
// the file's order, with the sections the item does not hold left alone.
#include <QByteArray>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <gtest/gtest.h>

#include <string>

#include "common/TIniFile.h"
#include "items/common/CFileEcho.h"
#include "testsupport/CTestFolders.h"

namespace fileechotest {

using SKeys = QVector<QPair<QByteArray, QByteArray>>;

TEST(FileEchoTest, FileKeysAreTheSectionsAndKeysAPersonWrote)
{
    struct SCase {
        const char* name;
        QByteArray text;
        SKeys keys;
    };
    const SCase cases[] = {
        {"plain lines", "[A]\nK = 1\nL=2\n", {{"A", "K"}, {"A", "L"}}},
        {"blanks around names and lines", "  [ A B ]  \n\t Key One \t= 1\n", {{"A B", "Key One"}}},
        {"Windows line ends", "[A]\r\nK = 1\r\n[B]\r\nM = 2\r\n", {{"A", "K"}, {"B", "M"}}},
        {"vertical tab and form feed as blanks", "\v[A]\f\n\fK\v= 1\n", {{"A", "K"}}},
        {"comments, indented too", "; c\n[A]\n# K = 1\n  ; L = 2\nM = 3\n", {{"A", "M"}}},
        {"keys before any section", "K = 1\n[A]\nL = 2\n", {{"A", "L"}}},
        {"an empty section name", "[A]\nK = 1\n[ ]\nL = 2\n[]\nM = 3\n", {{"A", "K"}}},
        {"no key before the equals sign, or no equals sign", "[A]\n= 1\n  = 2\nK\nL = a = b\n", {{"A", "L"}}},
        {"a bracket that closes no name", "[A]\n[\nK = 1\n[B\nL = 2\n", {{"A", "K"}, {"A", "L"}}},
        {"the last line without its end", "[A]\nK = 1", {{"A", "K"}}},
        {"a key written twice, in file order", "[A]\nK = 1\n[B]\nM = 1\n[A]\nK = 2\n",
         {{"A", "K"}, {"B", "M"}, {"A", "K"}}},
        {"nothing", "", {}},
    };
    CTestFolders folders;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CFileEcho::FileKeys(folders.WriteFile(QStringLiteral("file.ini"), c.text)), c.keys);
    }
    EXPECT_TRUE(CFileEcho::FileKeys(folders.Path(QStringLiteral("missing.ini"))).isEmpty());
}

TEST(FileEchoTest, RefusalsNameEachTextHeldAsAnotherNumberInTheFilesOrder)
{
    // The item's echo holds [B] and [D]; [A] and [C] are another item's and are not judged,
    // whatever they hold. [D] comes again as [d]: section names are matched without case. A text
    // within its last decimals of the held one, or the same 32-bit word, is no refusal.
    const QByteArray fileText = "[A]\nK = 99999\n[B]\nSame = 1,2,3\nFiner = 1.26\nWide = 70000\n"
                                "Flip = 3,-40000,5\n[C]\nK = abc\n[D]\nWord = -1\nOff = 7\n[d]\nLate = 2\n";
    const std::string echoText = "[B]\nSame = 1,2,3\nFiner = 1.3\nWide = 4464\nFlip = 3,25536,5\n"
                                 "[D]\nWord = 4294967295\nOff = 9\nLate = 5\n[E]\nK = 1\n";
    CTestFolders folders;
    const QString path = folders.WriteFile(QStringLiteral("file.ini"), fileText);
    TIniFile file(path.toStdWString().c_str());
    TIniFile echo(L"");
    ASSERT_TRUE(echo.LoadText(echoText.data(), echoText.size()));
    const QStringList expected = {
        "[B] Wide: \"70000\" is outside what its box takes (it would be held as 4464)",
        "[B] Flip item 2: \"-40000\" is outside what its box takes (it would be held as 25536)",
        "[D] Off: \"7\" is outside what its box takes (it would be held as 9)",
        "[d] Late: \"2\" is outside what its box takes (it would be held as 5)",
    };
    EXPECT_EQ(CFileEcho::Refusals(path, &file, &echo), expected);
    EXPECT_EQ(CFileEcho::Refusals(CFileEcho::FileKeys(path), &file, &echo), expected);
}

}  // namespace fileechotest
