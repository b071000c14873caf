// The temperature-coefficient page on a connected V3 handset: the band tree through the file
// choices, the parse and its failure, the checks before Generate (also an output that is an
// input under another path) and a generation into the output file.
#include <deque>
#include <memory>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "View/TempCoefficient/CLteTempCoefficientDockWidgetV3.h"
#include "framework/gui/CFileDialogMan.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/QuilWaitFor.h"

namespace {

class LteTempCoefficientPageTest : public CConnectedTest {
protected:
    void SetUp() override
    {
        CConnectedTest::SetUp();
        UseProfile("[Target]\nModems = 1\n[Modem0]\nServiceType = 1\nRats = LTE\n[Capability.LTE]\n"
                   "BandInfoVersion = 3\nBands = 1, 3\nPrimaryRoutes = 1:10\nTxCaRoutes = 1:1:1\n");
        Connect();
        m_previous = CFileDialogMan::SetDialogHook([this](const CFileDialogMan::SDialogRequest&) {
            if (m_answers.empty())
                return QString();
            const QString answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
        const QByteArray text = "[LTE BAND1 TPC]\nPa control pa mode = H,H,M,M,L,L,L,L\n[LTE BAND1 RX loss]\n";
        m_targetPath = WriteFile(QString::fromUtf8("target.ini"), text);
        for (int i = 0; i < 8; ++i)
            m_adcPaths << WriteFile(QString::fromUtf8("adc%1.ini").arg(i), text);
        m_page = std::make_unique<CLteTempCoefficientDockWidgetV3>();
        QSignalSpy init(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_InitDone);
        m_page->show();
        ASSERT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000));
    }
    void TearDown() override
    {
        m_page.reset();
        CFileDialogMan::SetDialogHook(m_previous);
        CConnectedTest::TearDown();
    }
    // Clicks with the path as the dialog's answer ("" = cancelled) and waits for the page.
    void Choose(const QString& button, const QString& path)
    {
        m_answers.push_back(path);
        m_page->findChild<QPushButton*>(button)->click();
        ASSERT_TRUE(QuilWaitFor([&] { return !m_page->IsBusy(); }, 10000)) << button.toStdString();
    }
    void ChooseAll(const QString& output)
    {
        Choose(QString::fromUtf8("m_btnTarget"), m_targetPath);
        for (int i = 0; i < 8; ++i)
            Choose(QString::fromUtf8("m_btnAdc%1").arg(i), m_adcPaths[i]);
        Choose(QString::fromUtf8("m_btnOutput"), output);
    }
    // The tree as "Top:child,child;Top:..." text.
    QString Tree()
    {
        QStringList tops;
        auto* tree = m_page->findChild<QTreeWidget*>(QString::fromUtf8("m_twSupportBand"));
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* top = tree->topLevelItem(i);
            QStringList children;
            for (int c = 0; c < top->childCount(); ++c)
                children << top->child(c)->text(0);
            tops << top->text(0) + (children.isEmpty() ? QString() : QString::fromUtf8(":") + children.join(','));
        }
        return tops.join(';');
    }
    QString Generate(CMessageBoxRecorder& boxes)
    {
        QSignalSpy status(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
        const int before = boxes.Boxes().size();
        m_page->findChild<QPushButton*>(QString::fromUtf8("m_btnGenerate"))->click();
        EXPECT_TRUE(QuilWaitFor([&] { return !m_page->IsBusy() && status.count() > 0; }, 10000));
        if (boxes.Boxes().size() > before)
            return boxes.Boxes().last().m_title + QString::fromUtf8(" / ") + boxes.Boxes().last().m_mainMsg;
        return status.last().at(0).toString();
    }

    std::unique_ptr<CLteTempCoefficientDockWidgetV3> m_page;
    std::deque<QString> m_answers;
    CFileDialogMan::DialogHook m_previous;
    QString m_targetPath;
    QStringList m_adcPaths;
};

TEST_F(LteTempCoefficientPageTest, TheTreeFollowsTheChoicesAndGenerateWrites)
{
    CMessageBoxRecorder boxes;
    EXPECT_EQ(Tree(), QString::fromUtf8("Not yet parse"));
    Choose(QString::fromUtf8("m_btnTarget"), m_targetPath);
    for (int i = 0; i < 7; ++i)
        Choose(QString::fromUtf8("m_btnAdc%1").arg(i), m_adcPaths[i]);
    EXPECT_EQ(Tree(), QString::fromUtf8("Not yet parse"));
    QSignalSpy status(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
    Choose(QString::fromUtf8("m_btnAdc7"), m_adcPaths[7]);
    EXPECT_EQ(Tree(), QString::fromUtf8("TX:Band1;RX:Band1"));
    ASSERT_GE(status.count(), 2);
    EXPECT_EQ(status.last().at(0).toString(), QString::fromUtf8("Parse support band done."));

    // A cancelled chooser warns and keeps the path.
    Choose(QString::fromUtf8("m_btnAdc2"), QString());
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Open file"));
    EXPECT_EQ(boxes.Boxes().at(0).m_mainMsg, QString::fromUtf8("Please choose the Cal/Ini file..."));
    EXPECT_EQ(m_page->findChild<QLineEdit*>(QString::fromUtf8("m_edtAdc2"))->text(), m_adcPaths[2]);

    EXPECT_EQ(Generate(boxes), QString::fromUtf8("Generate temperature coefficient failed / Please check the Target, ADC and "
                                              "Output files all selected."));
    const QString output = TempPath(QString::fromUtf8("out.ini"));
    Choose(QString::fromUtf8("m_btnOutput"), output);
    EXPECT_EQ(Generate(boxes), QString::fromUtf8("Generate temperature coefficient successfully."));
    EXPECT_TRUE(ReadText(output).contains(QString::fromUtf8("Temperature Offset"))) << ReadText(output).toStdString();

    m_page->findChild<QPushButton*>(QString::fromUtf8("m_btnClear"))->click();
    EXPECT_EQ(Tree(), QString());
    EXPECT_TRUE(m_page->findChild<QLineEdit*>(QString::fromUtf8("m_edtOutput"))->text().isEmpty());
    EXPECT_EQ(Generate(boxes), QString::fromUtf8("Generate temperature coefficient failed / Please check the Target, ADC and "
                                              "Output files all selected."));
}

TEST_F(LteTempCoefficientPageTest, AnOutputThatIsAnInputIsRefused)
{
    // The same file as an input under another path: "." and "..", or a link.
    QFile::link(m_targetPath, TempPath(QString::fromUtf8("link.ini")));
    const QString outputs[] = {TempPath(QString::fromUtf8("./adc3.ini")), TempPath(QString::fromUtf8("sub/../adc5.ini")),
                               TempPath(QString::fromUtf8("link.ini")), m_targetPath};
    WriteFile(QString::fromUtf8("sub/keep"), QByteArray());
    for (const QString& output : outputs) {
        CMessageBoxRecorder boxes;
        const QByteArray before = ReadFile(m_targetPath);
        ChooseAll(output);
        ASSERT_EQ(boxes.Boxes().size(), 1) << output.toStdString();
        EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Select file"));
        EXPECT_EQ(boxes.Boxes().at(0).m_mainMsg, QString::fromUtf8("Please select the other output file."));
        EXPECT_EQ(m_page->findChild<QLineEdit*>(QString::fromUtf8("m_edtOutput"))->text(), output);
        EXPECT_EQ(Generate(boxes),
                  QString::fromUtf8("Generate temperature coefficient failed / Please select the other output file."));
        EXPECT_EQ(ReadFile(m_targetPath), before);
    }
}

TEST_F(LteTempCoefficientPageTest, AFailedParseBlocksGenerate)
{
    CMessageBoxRecorder boxes;
    WriteFile(QString::fromUtf8("target.ini"), "[Other]\n");  // lacks the band's sections the ADC files hold
    ChooseAll(TempPath(QString::fromUtf8("out.ini")));
    EXPECT_EQ(Tree(), QString::fromUtf8("Parse failed"));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Parse band info failed"));
    EXPECT_TRUE(boxes.Boxes().at(0).m_informativeText.endsWith(
        QString::fromUtf8("\nPlease solve the problem and then select the file again.")))
        << boxes.Boxes().at(0).m_informativeText.toStdString();
    EXPECT_EQ(Generate(boxes), QString::fromUtf8("Generate temperature coefficient failed / There are no band info.\nPlease "
                                              "solve the problem and then select the file again."));
    EXPECT_FALSE(QFile::exists(TempPath(QString::fromUtf8("out.ini"))));
}

}  // namespace
