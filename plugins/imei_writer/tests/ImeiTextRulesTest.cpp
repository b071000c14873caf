// The IMEI text rules: splitting a stored IMEI and judging its check digit, the validity test,
// the spaced cell form, and the cell editor as a person types, pastes and commits.
#include "ImeiFormFixture.h"

#include "View/CImeiLineEdit.h"
#include "cores/CGeneralCore.h"
#include "testsupport/QuilWaitFor.h"

#include <QLineEdit>
#include <QTest>
#include <QToolTip>

namespace {

class ImeiTextRulesTest : public CImeiFormTest {};

TEST_F(ImeiTextRulesTest, ComposedImeisSplitAndTheirCheckDigitIsJudged)
{
    ShowOn(2);
    struct SCase {
        const char* composed;
        CImeiForm::ParseResult result;
        const char* imei;
        const char* inFile;
        const char* computed;
    };
    const SCase cases[] = {
        {"490154203237518", CImeiForm::Correct, "49015420323751", "8", "8"},
        {"490154203237513", CImeiForm::ChecksumIncorrect, "49015420323751", "3", "8"},
        {"49015420323751", CImeiForm::Correct, "49015420323751", "", "8"},
        {"4901542032375A", CImeiForm::ImeiFormatIncorrect, "4901542032375A", "", ""},
        {"4901542032375A8", CImeiForm::ImeiFormatIncorrect, "4901542032375A", "8", ""},
        {"490", CImeiForm::ImeiFormatIncorrect, "490", "", ""},
        {"4901542032375180", CImeiForm::ImeiFormatIncorrect, "4901542032375180", "", ""},
        {"", CImeiForm::Correct, "", "", ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.composed);
        quilsim::ClearJournal();
        QString imei = "x", inFile = "x", computed = "x";
        EXPECT_EQ(m_form->ParseComposedImeiString(c.composed, imei, inFile, computed), c.result);
        EXPECT_EQ(imei, c.imei);
        EXPECT_EQ(inFile, c.inFile);
        EXPECT_EQ(computed, c.computed);
        // Only a well-formed IMEI is handed to the check-digit function.
        EXPECT_EQ(CountOf("QuilCore_IMEI_GetCheckDigit"), *c.computed ? 1 : 0);
    }
}

TEST_F(ImeiTextRulesTest, ValidityAcceptsDigitsUpToFourteen)
{
    const std::pair<const char*, bool> cases[] = {
        {"49015420323751", true}, {"4901542032", true}, {"", true},          {"490154203237518", false},
        {"4901542032375A", false}, {"4901 5420", false}, {"-4901542032375", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CImeiForm::IsValidImei(c.first), c.second) << c.first;
}

TEST_F(ImeiTextRulesTest, CellsShowGroupsOfFourAndGiveBackTheDigits)
{
    ShowOn(1);
    const std::pair<const char*, const char*> cases[] = {
        {"49015420323751", "4901 5420 3237 51"},
        {"490154203237", "4901 5420 3237 "},
        {"4901542032375180", "4901 5420 3237 5180 "},
        {"", ""},
    };
    for (const auto& c : cases) {
        m_form->SetImeiCellText(0, 1, c.first);
        EXPECT_EQ(Table()->item(0, 1)->text(), c.second);
        EXPECT_EQ(m_form->GetImeiCellText(0, 1), c.first);
    }
}

TEST_F(ImeiTextRulesTest, TypingSpacesTheDigitsAndTakesBackTheEighteenthCharacter)
{
    ShowOn(1);
    QTableWidget* table = Table();
    table->editItem(table->item(0, 1));
    auto* editor = qobject_cast<CImeiLineEdit*>(OpenEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->MaxInputLen(), 17);

    QTest::keyClicks(editor, "49015");
    EXPECT_EQ(editor->text(), "4901 5");
    // A letter never gets in.
    QTest::keyClicks(editor, "a");
    EXPECT_EQ(editor->text(), "4901 5");
    QTest::keyClicks(editor, "420323751");
    EXPECT_EQ(editor->text(), "4901 5420 3237 51");
    QTest::keyClicks(editor, "9");
    EXPECT_EQ(editor->text(), "4901 5420 3237 51");
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "IMEI digit length should be less than or equal to 14");
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_TRUE(QuilWaitFor([] { return !QToolTip::isVisible(); }));

    CommitEditor(editor);
    EXPECT_EQ(table->item(0, 1)->text(), "4901 5420 3237 5");
    EXPECT_EQ(m_form->GetImeiCellText(0, 1), "4901542032375");
}

TEST_F(ImeiTextRulesTest, CommittedCellsAreJudgedAndGetTheirCheckDigit)
{
    ShowOn(2);
    struct SCase {
        const char* what;
        const char* pasted;  // replaces the editor's text as a paste does
        const char* shown;
        bool isRed;
        bool hasCheckDigit;
    };
    const SCase cases[] = {
        {"fourteen digits", "49015420323751", "49015420323751", false, true},
        {"ten digits", "4901 5420 32", "4901 5420 32", false, true},
        // 17 characters: no blanks go in, and the commit finds too many digits.
        {"seventeen digits pasted", "49015420323751800", "49015420323751800", true, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        QTableWidget* table = Table();
        table->item(1, 2)->setText("stale");
        table->editItem(table->item(1, 1));
        QLineEdit* editor = OpenEditor();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        editor->insert(c.pasted);
        EXPECT_EQ(editor->text(), c.shown);
        CommitEditor(editor);
        EXPECT_EQ(table->item(1, 1)->text(), c.shown);
        EXPECT_EQ(Foreground(1, 1), c.isRed ? QColor(Qt::red) : QColor(Qt::black));
        const QString digits = QString(c.shown).remove(' ');
        // Only a digit the target computed is shown (the library computes none for ten digits).
        unsigned short digit = 0;
        const QString expected = c.hasCheckDigit && CGeneralCore::GetInstance()->GetImeiChecksum(digits, &digit)
                                     ? QString::number(digit)
                                     : QString();
        EXPECT_EQ(table->item(1, 2)->text(), expected);
        // The other row is untouched.
        EXPECT_TRUE(table->item(0, 2)->text().isEmpty());
    }
    EXPECT_EQ(Table()->item(1, 2)->text(), "");
}

}  // namespace
