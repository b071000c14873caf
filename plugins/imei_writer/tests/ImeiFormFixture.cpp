#include "ImeiFormFixture.h"

#include "common/TIniFile.h"
#include "cores/CGeneralCore.h"
#include "testsupport/QuilWaitFor.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

void CImeiFormTest::SetUp()
{
    CConnectedTest::SetUp();
    m_previousHook = CFileDialogMan::SetDialogHook([](const CFileDialogMan::SDialogRequest&) { return QString(); });
}

void CImeiFormTest::TearDown()
{
    m_form.reset();
    CGeneralCore::GetInstance()->WaitForWorker();
    CFileDialogMan::SetDialogHook(m_previousHook);
    CConnectedTest::TearDown();
}

void CImeiFormTest::ShowOn(int sims, const std::string& extraProfile)
{
    ConnectWith("[GeneralItems]\nImeiRecords = " + std::to_string(sims) + "\n" + extraProfile);
    ResetCapabilityCaches();
    CGeneralCore::GetInstance()->TriggerResetAction();
    m_form = std::make_unique<CImeiForm>();
    m_form->show();
}

QTableWidget* CImeiFormTest::Table() const
{
    return m_form->findChild<QTableWidget*>(QString::fromUtf8("imeiTable"));
}

QToolButton* CImeiFormTest::Button(const char* name) const
{
    return m_form->findChild<QToolButton*>(QLatin1String(name));
}

QString CImeiFormTest::Status() const
{
    return m_form->findChild<QLabel*>(QString::fromUtf8("m_statusLabel"))->text();
}

QColor CImeiFormTest::Foreground(int row, int column) const
{
    return Table()->item(row, column)->foreground().color();
}

void CImeiFormTest::AnswerFileDialog(const QString& path)
{
    CFileDialogMan::SetDialogHook([path](const CFileDialogMan::SDialogRequest&) { return path; });
}

void CImeiFormTest::AnswerNextBox(const QString& buttonText)
{
    m_boxText.clear();
    auto* timer = new QTimer(m_form.get());
    QObject::connect(timer, &QTimer::timeout, timer, [this, timer, buttonText] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        m_boxText = box->windowTitle() + "|" + box->text() + "|" + box->informativeText();
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == buttonText) {
                timer->deleteLater();
                timer->stop();
                button->click();
                return;
            }
        }
    });
    timer->start(20);
}

bool CImeiFormTest::ClickAndWait(const char* button)
{
    QToolButton* target = Button(button);
    if (!target->isEnabled())
        return false;
    target->click();
    return QuilWaitFor([&] { return !m_form->IsJobRunning(); });
}

void CImeiFormTest::TypeIntoImeiCell(int row, const QString& keys)
{
    QTableWidget* table = Table();
    table->editItem(table->item(row, 1));
    QLineEdit* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, keys);
    CommitEditor(editor);
}

QLineEdit* CImeiFormTest::OpenEditor() const
{
    // Editors of earlier edits are hidden until they go: the open one is the visible one.
    QLineEdit* open = nullptr;
    for (QLineEdit* editor : Table()->viewport()->findChildren<QLineEdit*>()) {
        if (editor->isVisible())
            open = editor;
    }
    return open;
}

void CImeiFormTest::CommitEditor(QWidget* editor)
{
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits and closes the editor queued.
    QCoreApplication::processEvents();
}

bool CImeiFormTest::HasImeiSettings() const
{
    TIniFile file(CImeiForm::UserSettingsFile().toStdWString().c_str());
    return file.SectionExists("IMEI");
}

QString CImeiFormTest::UserSetting(const char* key) const
{
    TIniFile file(CImeiForm::UserSettingsFile().toStdWString().c_str());
    return QString::fromStdString(file.ReadString("IMEI", key, "<none>"));
}
