/*
 * Drives a GP Radio Bench window for the tests through the steps a person takes: connect, load the
 * database, show the window, edit cells, pick menu actions. ShowOn builds on ConnectAndLoad and
 * fills m_form, which the tree, combo and byte helpers then read, so a window must exist before
 * they are called. Edits and menu picks go through RunSteps, which ends in Settle so that queued
 * editor work is done before a test looks at the trees.
 */
#include "GpRadioBenchFixture.h"

#include "platform/host/CHostUserSteps.h"
#include "connection/CModemDbCtrl.h"

#include <QApplication>
#include <QComboBox>

void CGpRadioBenchTest::SetUp()
{
    CConnectedTest::SetUp();
    m_boxes = std::make_unique<CMessageBoxRecorder>();
    // An empty path stands for a cancelled dialog, so a test that scripts no answer does not block
    // on a real one.
    m_previousHook = CFileDialogMan::SetDialogHook([](const CFileDialogMan::SDialogRequest&) { return QString(); });
}

void CGpRadioBenchTest::TearDown()
{
    // Queued work runs before the window goes and again after it, while the recorder and the
    // scripted dialog answer are still in place.
    Settle();
    m_form.reset();
    Settle();
    m_boxes.reset();
    CFileDialogMan::SetDialogHook(m_previousHook);
    CConnectedTest::TearDown();
}

int CGpRadioBenchTest::ConnectAndLoad(const std::string& profile)
{
    ConnectWith(profile);
    CModemDbCtrl dbCtrl;
    wchar_t path[CModemDbCtrl::kPathCapacity] = {};
    EXPECT_EQ(dbCtrl.GetDbFileFromTarget(path), 0);
    EXPECT_TRUE(dbCtrl.LoadDbFromFile(path));
    return dbCtrl.GetActiveMdDbStatus();
}

void CGpRadioBenchTest::ShowOn(const std::string& profile)
{
    const int token = ConnectAndLoad(profile);
    m_form = std::make_unique<CGpRadioBenchForm>();
    m_form->SetDbAddr(static_cast<std::uint32_t>(token));
    m_form->show();
}

QTreeWidget* CGpRadioBenchTest::Tree(const char* name) const
{
    return m_form->findChild<QTreeWidget*>(QLatin1String(name));
}

QTreeWidgetItem* CGpRadioBenchTest::Item(QTreeWidget* tree, const QString& path)
{
    return CHostUserSteps::TreeItem(tree, path);
}

QByteArray CGpRadioBenchTest::Bytes(unsigned char kind) const
{
    const S_ROOT_NODE& node = m_form->Node(kind);
    // The array is a deep copy, so a later edit does not change what a test has kept.
    return node.buffer ? QByteArray(reinterpret_cast<const char*>(node.buffer), static_cast<int>(node.size))
                       : QByteArray();
}

void CGpRadioBenchTest::ChooseType(const QString& type)
{
    auto* combo = m_form->findChild<QComboBox*>(QString::fromUtf8("cmdTypeComboBox"));
    combo->setCurrentIndex(combo->findText(type));
}

QWidget* CGpRadioBenchTest::ClickValue(QTreeWidget* tree, const QString& path)
{
    QTreeWidgetItem* item = Item(tree, path);
    EXPECT_NE(item, nullptr) << path.toStdString();
    return item ? CHostUserSteps::ClickTreeValue(m_form.get(), tree, item) : nullptr;
}

bool CGpRadioBenchTest::RunSteps(const QStringList& steps)
{
    CHostUserSteps runner(
        m_form.get(), [] { return false; },
        [](const QString&, QString* error) {
            *error = QString::fromUtf8("no pictures here");
            return false;
        },
        10000);
    QString error;
    const bool isDone = runner.Run(steps, &error);
    EXPECT_TRUE(isDone) << error.toStdString();
    Settle();
    return isDone;
}

void CGpRadioBenchTest::TypeIntoValue(QTreeWidget* tree, const QString& path, const QString& text)
{
    RunSteps({QString::fromUtf8("edit-tree %1 %2 %3").arg(tree->objectName(), path, text)});
}

bool CGpRadioBenchTest::MenuAction(QTreeWidget* tree, const QString& action)
{
    return RunSteps({QString::fromUtf8("menu %1 %2").arg(tree->objectName(), action)});
}

void CGpRadioBenchTest::Settle()
{
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
    // processEvents leaves deferred deletes alone, so they are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void CGpRadioBenchTest::AnswerFileDialog(const QString& path)
{
    CFileDialogMan::SetDialogHook([path](const CFileDialogMan::SDialogRequest&) { return path; });
}
