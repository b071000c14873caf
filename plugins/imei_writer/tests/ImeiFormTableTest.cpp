// The window's table without the target's data: rows per SIM, the Write button, Import and
// Export of INI files, and what the user settings file brings back.
#include "ImeiFormFixture.h"

#include "testsupport/MessageBoxRecorder.h"
#include "common/TIniFile.h"
#include "testsupport/CLogCapture.h"

#include <QDir>
#include <QFile>

namespace {

class ImeiFormTableTest : public CImeiFormTest {};

TEST_F(ImeiFormTableTest, RowsFollowTheTargetsImeiRecordCount)
{
    struct SCase {
        int sims;
        int rows;
    };
    for (const SCase& c : {SCase{2, 2}, SCase{1, 1}, SCase{10, 10}}) {
        SCOPED_TRACE(c.sims);
        ShowOn(c.sims, "[NvramLid NVRAM_EF_IMEI_IMEISV_LID]\nSize = 10\nRecords = " + std::to_string(c.sims) +
                           "\nField = imei, uint8, 0, 8\nField = svn, uint8, 8\nField = reserved, uint8, 9\n");
        ASSERT_EQ(Table()->rowCount(), c.rows);
        EXPECT_EQ(m_form->SimCount(), c.sims);
        for (int row = 0; row < c.rows; ++row) {
            EXPECT_EQ(Table()->item(row, 0)->text(), QString("SIM%1").arg(row + 1));
            EXPECT_FALSE(Table()->item(row, 0)->flags() & Qt::ItemIsEditable);
            EXPECT_TRUE(Table()->item(row, 1)->flags() & Qt::ItemIsEditable);
            EXPECT_FALSE(Table()->item(row, 2)->flags() & Qt::ItemIsEditable);
            EXPECT_EQ(Table()->item(row, 0)->background().color(),
                      row % 2 ? QColor(235, 239, 242) : QColor(255, 255, 255));
        }
        EXPECT_EQ(Table()->maximumHeight(), c.rows * 30 + 36);
        EXPECT_EQ(Table()->horizontalHeaderItem(1)->text(), "IMEI");
        EXPECT_EQ(Table()->horizontalHeaderItem(2)->text(), "Checksum");
        EXPECT_FALSE(Button("m_btnWrite")->isEnabled());
        EXPECT_TRUE(Status().isEmpty());
    }
}

TEST_F(ImeiFormTableTest, ACountTheToolCannotHoldIsReportedAndBuildsNoRows)
{
    for (int sims : {11, 0}) {
        SCOPED_TRACE(sims);
        CMessageBoxRecorder boxes;
        ShowOn(sims);
        EXPECT_EQ(Table()->rowCount(), 0);
        EXPECT_EQ(Status(), "<FONT COLOR='red'>Failed to get supported IMEI number</FONT>");
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes()[0].m_type, EMessageBoxType_Error);
        EXPECT_EQ(boxes.Boxes()[0].m_title, "IMEI Writer");
        EXPECT_EQ(boxes.Boxes()[0].m_mainMsg, "Failed to get supported IMEI number");
        EXPECT_EQ(boxes.Boxes()[0].m_informativeText, "Please check the load is correct.");
    }
}

TEST_F(ImeiFormTableTest, WriteIsEnabledOnceACellHasAnImei)
{
    ShowOn(2);
    EXPECT_FALSE(Button("m_btnWrite")->isEnabled());
    TypeIntoImeiCell(1, "4901");
    EXPECT_TRUE(Button("m_btnWrite")->isEnabled());
    m_form->Reset();
    EXPECT_FALSE(Button("m_btnWrite")->isEnabled());
    EXPECT_EQ(Table()->rowCount(), 2);
    // The host's disabling holds until it enables again.
    TypeIntoImeiCell(0, "4901");
    m_form->DisableControls();
    EXPECT_FALSE(Table()->isEnabled());
    EXPECT_FALSE(Button("m_btnRead")->isEnabled());
    m_form->EnableControls();
    EXPECT_TRUE(Button("m_btnWrite")->isEnabled());
    EXPECT_TRUE(Button("m_btnImport")->isEnabled());
}

TEST_F(ImeiFormTableTest, ImportJudgesEachRowAndReportsTheWorst)
{
    struct SCase {
        const char* what;
        QByteArray file;
        const char* answer;  // the button that answers the check-digit question, "" when none comes
        int result;
        QStringList imeis;
        QStringList checkDigits;
        QList<bool> redImei;
        QList<bool> redCheckDigit;
        const char* status;
    };
    const SCase cases[] = {
        {"both right", "[IMEI]\nIMEI = 490154203237518\nIMEI2 = 35693803564380\n[Other]\nKey = 1\n", "", 0,
         {"4901 5420 3237 51", "3569 3803 5643 80"}, {"8", "9"}, {false, false}, {false, false},
         "Import IMEI from INI Successfully"},
        {"a short second IMEI", "[IMEI]\nIMEI = 490154203237518\nIMEI2 = 3569380356438\n", "", 1,
         {"4901 5420 3237 51", "3569 3803 5643 8"}, {"8", ""}, {false, true}, {false, false},
         "<FONT COLOR='red'>IMEI format is wrong</FONT>"},
        {"a wrong check digit corrected", "[IMEI]\nIMEI = 490154203237513\n", "Correct it", 0,
         {"4901 5420 3237 51", ""}, {"8", ""}, {false, false}, {false, false}, "Import IMEI from INI Successfully"},
        {"a wrong check digit kept", "[IMEI]\nIMEI = 490154203237513\nIMEI2 = 356938035643809\n", "Don't Correct", 0,
         {"4901 5420 3237 51", "3569 3803 5643 80"}, {"3", "9"}, {false, false}, {true, false},
         "<FONT COLOR='red'>Checksum is not correct</FONT>"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ShowOn(2);
        const QString path = WriteFile("import.ini", c.file);
        AnswerFileDialog(path);
        if (*c.answer)
            AnswerNextBox(c.answer);
        CLogCapture log;
        Button("m_btnImport")->click();
        EXPECT_TRUE(log.HasContaining(c.result == 0 ? "[user] Import IMEI Done" : "[user] Import IMEI Failed"))
            << log.Lines().join('\n').toStdString();
        if (*c.answer) {
            EXPECT_EQ(m_boxText, "Warning|<P><FONT COLOR='#000080'><FONT SIZE='4'>Checksum Incorrect</FONT></FONT></P>|"
                                 "Do you want to correct it automatically?");
        }
        for (int row = 0; row < 2; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(Table()->item(row, 1)->text(), c.imeis[row]);
            EXPECT_EQ(Table()->item(row, 2)->text(), c.checkDigits[row]);
            EXPECT_EQ(Foreground(row, 1), c.redImei[row] ? QColor(Qt::red) : QColor(Qt::black));
            EXPECT_EQ(Foreground(row, 2), c.redCheckDigit[row] ? QColor(Qt::red) : QColor(Qt::black));
        }
        EXPECT_EQ(Status(), c.status);
        // Import leaves the user settings alone.
        EXPECT_FALSE(HasImeiSettings());
        m_form.reset();
    }
}

TEST_F(ImeiFormTableTest, ImportOfAFileWithoutTheSectionChangesNothing)
{
    ShowOn(2);
    TypeIntoImeiCell(0, "49015420323751");
    for (const QByteArray& text : {QByteArray("[Other]\nIMEI = 490154203237518\n"), QByteArray()}) {
        const QString path = text.isNull() ? TempPath("missing.ini") : WriteFile("other.ini", text);
        AnswerFileDialog(path);
        CLogCapture log;
        Button("m_btnImport")->click();
        EXPECT_TRUE(log.HasContaining("[user] Import IMEI Failed"));
        EXPECT_EQ(Table()->item(0, 1)->text(), "4901 5420 3237 51");
        EXPECT_EQ(Table()->item(0, 2)->text(), "8");
        EXPECT_TRUE(Status().isEmpty());
    }
    // A cancelled dialog does nothing at all.
    AnswerFileDialog(QString());
    CLogCapture log;
    Button("m_btnImport")->click();
    EXPECT_FALSE(log.HasContaining("[user] Import IMEI"));
    EXPECT_EQ(Table()->item(0, 1)->text(), "4901 5420 3237 51");
}

TEST_F(ImeiFormTableTest, ExportWritesEveryRowAndKeepsTheOtherSections)
{
    ShowOn(2);
    TypeIntoImeiCell(0, "49015420323751");
    const QString path = WriteFile("export.ini", "[Barcode]\nBarcode = B-7\n[IMEI]\nIMEI2 = 356938035643809\n");
    AnswerFileDialog(path);
    CLogCapture log;
    Button("m_btnExport")->click();
    EXPECT_TRUE(log.HasContaining("[user] Export IMEI Done"));
    EXPECT_EQ(Status(), "Export successfully");
    TIniFile file(path.toStdWString().c_str());
    EXPECT_EQ(file.ReadString("IMEI", "IMEI", "<none>"), "490154203237518");
    EXPECT_EQ(file.ReadString("IMEI", "IMEI2", "<none>"), "");
    EXPECT_EQ(file.ReadString("Barcode", "Barcode", "<none>"), "B-7");

    // A folder in the file's place cannot be written: the status says so.
    QDir().mkpath(TempPath("folder.ini"));
    AnswerFileDialog(TempPath("folder.ini"));
    Button("m_btnExport")->click();
    EXPECT_EQ(Status(), "<FONT COLOR='red'>Export failed</FONT>");
    EXPECT_TRUE(log.HasContaining("[user] Export IMEI Failed"));
}

}  // namespace
