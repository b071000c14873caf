#include "GpRadioBenchFixture.h"

#include "connection/CModemDbCtrl.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QTest>

void CGpRadioBenchTest::SetUp()
{
    CConnectedTest::SetUp();
    m_boxes = std::make_unique<CMessageBoxRecorder>();
    m_previousHook = CFileDialogMan::SetDialogHook([](const CFileDialogMan::SDialogRequest&) { return QString(); });
}

void CGpRadioBenchTest::TearDown()
{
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
    const QStringList names = path.split(QLatin1Char('/'));
    QTreeWidgetItem* item = tree->topLevelItem(0);
    if (!item || item->text(0) != names.first())
        return nullptr;
    for (int i = 1; i < names.size() && item; ++i) {
        QTreeWidgetItem* next = nullptr;
        for (int c = 0; c < item->childCount() && !next; ++c) {
            if (item->child(c)->text(0) == names.at(i))
                next = item->child(c);
        }
        item = next;
    }
    return item;
}

QByteArray CGpRadioBenchTest::Bytes(unsigned char kind) const
{
    const S_ROOT_NODE& node = m_form->Node(kind);
    return node.buffer ? QByteArray(reinterpret_cast<const char*>(node.buffer), static_cast<int>(node.size))
                       : QByteArray();
}

void CGpRadioBenchTest::ChooseType(const QString& type)
{
    auto* combo = m_form->findChild<QComboBox*>(QStringLiteral("cmdTypeComboBox"));
    combo->setCurrentIndex(combo->findText(type));
}

QWidget* CGpRadioBenchTest::ClickValue(QTreeWidget* tree, const QString& path)
{
    QTreeWidgetItem* item = Item(tree, path);
    EXPECT_NE(item, nullptr) << path.toStdString();
    if (!item)
        return nullptr;
    // A person first brings the tree's tab to the front.
    for (QTabWidget* tabs : m_form->findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i)->isAncestorOf(tree))
                tabs->setCurrentIndex(i);
        }
    }
    tree->scrollToItem(item);
    const QRect cell = tree->visualItemRect(item);
    const int x = tree->header()->sectionViewportPosition(1) + 5;
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, cell.center().y()));
    return tree->itemWidget(item, 1);
}

void CGpRadioBenchTest::TypeIntoValue(QTreeWidget* tree, const QString& path, const QString& text)
{
    auto* editor = qobject_cast<QLineEdit*>(ClickValue(tree, path));
    ASSERT_NE(editor, nullptr) << path.toStdString();
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
}

void CGpRadioBenchTest::Settle()
{
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void CGpRadioBenchTest::AnswerFileDialog(const QString& path)
{
    CFileDialogMan::SetDialogHook([path](const CFileDialogMan::SDialogRequest&) { return path; });
}

bool CGpRadioBenchTest::MenuAction(QTreeWidget* tree, const QString& action)
{
    bool clicked = false;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            if (clock.elapsed() > 5000)
                poll.stop();
            return;
        }
        poll.stop();
        for (QAction* entry : menu->actions()) {
            if (entry->text() == action) {
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
                clicked = true;
                return;
            }
        }
        menu->close();
    });
    poll.start(10);
    emit tree->customContextMenuRequested(QPoint(5, 5));
    poll.stop();
    Settle();
    return clicked;
}
