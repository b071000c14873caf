// The window on the built-in example database: trees and tabs per command type, number formats
// per tree, the clipboard, the send, the transaction file, and the plug-in object.
#include "GpRadioBenchFixture.h"

#include "Controller/CGprfTransactionFile.h"
#include "interface/QuilPluginInterface.h"
#include "testsupport/QuilTestPaths.h"
#include "QuilSimControl.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>
#include <QSignalSpy>
#include <QTest>
#include <QTabWidget>
#include <QToolButton>

#include <QComboBox>

#include <algorithm>

#include <sys/stat.h>

namespace {

using GpRadioBenchFormTest = CGpRadioBenchTest;

QTabWidget* Tabs(CGpRadioBenchForm* form, const char* name)
{
    return form->findChild<QTabWidget*>(QLatin1String(name));
}

// ABC_GET has a PDU on both sides and so two tabs in each widget, while ABC_SET has none and drops
// to one. Going back must bring the second tab again with its title, and none of the switching may
// raise a box.
TEST_F(GpRadioBenchFormTest, TheFirstTypeIsShownAndTypesWithoutPduHideThePduTabs)
{
    ShowOn();
    QTreeWidget* req = Tree("reqTree");
    ASSERT_NE(Item(req, QString::fromUtf8("abc_get_req_param_struct/channel")), nullptr);
    EXPECT_EQ(Item(req, QString::fromUtf8("abc_get_req_param_struct/channel"))->text(1), QString::fromUtf8("0"));
    EXPECT_EQ(Item(req, QString::fromUtf8("abc_get_req_param_struct/mode"))->text(1), QString::fromUtf8("MODE"));
    // The request PDU is ten bytes long, so data[9] is its last element.
    EXPECT_NE(Item(Tree("reqPduTree"), QString::fromUtf8("abc_get_req_pdu_struct/data/data[9]")), nullptr);
    EXPECT_EQ(Tabs(m_form.get(), "reqTabWidget")->count(), 2);
    EXPECT_EQ(Tabs(m_form.get(), "cnfTabWidget")->count(), 2);

    ChooseType(QString::fromUtf8("ABC_SET"));
    EXPECT_EQ(Tabs(m_form.get(), "reqTabWidget")->count(), 1);
    EXPECT_EQ(Tabs(m_form.get(), "cnfTabWidget")->count(), 1);
    EXPECT_NE(Item(Tree("cnfTree"), QString::fromUtf8("abc_set_cnf_param_struct/value")), nullptr);

    ChooseType(QString::fromUtf8("ABC_GET"));
    ASSERT_EQ(Tabs(m_form.get(), "reqTabWidget")->count(), 2);
    EXPECT_EQ(Tabs(m_form.get(), "reqTabWidget")->tabText(1), QString::fromUtf8("Request PDU"));
    EXPECT_EQ(Tabs(m_form.get(), "cnfTabWidget")->tabText(1), QString::fromUtf8("Confirm PDU"));
    EXPECT_TRUE(m_boxes->Boxes().isEmpty());
}

// The send fills the confirm tree with channel 36, so both trees hold the same number. The request
// tree then goes through the formats while the confirm tree must keep its own.
TEST_F(GpRadioBenchFormTest, ANumberFormatChangesOnlyItsOwnTree)
{
    ShowOn();
    TypeIntoValue(Tree("reqTree"), QString::fromUtf8("abc_get_req_param_struct/channel"), QString::fromUtf8("36"));
    QTest::mouseClick(m_form->findChild<QToolButton*>(QString::fromUtf8("pushButton")), Qt::LeftButton);
    struct SCase {
        const char* slot;
        const char* channel;
        const char* mode;
    };
    // 36 is 0x24, shown as 0x0024 in the 16-bit field, and is the character $ as a Char. The mode
    // field shows its name in Char and Dec and gives its number only in Hex. Dec comes last, so
    // the way back from the other formats is covered too.
    for (const SCase& c : {SCase{"Hex", "0x0024", "0x00"}, SCase{"Char", "$", "MODE"}, SCase{"Dec", "36", "MODE"}}) {
        ASSERT_TRUE(MenuAction(Tree("reqTree"), QLatin1String(c.slot)));
        EXPECT_EQ(Item(Tree("reqTree"), QString::fromUtf8("abc_get_req_param_struct/channel"))->text(1),
                  QLatin1String(c.channel))
            << c.slot;
        EXPECT_EQ(Item(Tree("reqTree"), QString::fromUtf8("abc_get_req_param_struct/mode"))->text(1), QLatin1String(c.mode))
            << c.slot;
        EXPECT_EQ(Item(Tree("cnfTree"), QString::fromUtf8("abc_get_cnf_param_struct/channel"))->text(1),
                  QString::fromUtf8("36"));
    }
}

// A database of a single three-byte structure makes the bounds easy to see: a paste has exactly
// three bytes to fill, and anything beyond them would be outside the structure.
TEST_F(GpRadioBenchFormTest, TheClipboardCarriesAStructureAsHexAndAPasteStaysInsideIt)
{
    ShowOn(R"INI(
[MessageDatabase]
Enum = ft_abc_req_id_cmd_enum_type: ABC_TRIO=0

[MessageStruct abc_trio_req_param_struct]
Size = 3
Field = b, uint8, 0, 3
)INI");
    QTreeWidget* req = Tree("reqTree");
    // The pasted text has spaces between its bytes; the copy further down gives the same bytes
    // without them.
    QApplication::clipboard()->setText(QString::fromUtf8("01 0a ff"));
    ASSERT_TRUE(MenuAction(req, QString::fromUtf8("Paste from clipboard")));
    EXPECT_EQ(Bytes(0), QByteArray::fromHex("010aff"));
    EXPECT_EQ(Item(req, QString::fromUtf8("abc_trio_req_param_struct/b/b[2]"))->text(1), QString::fromUtf8("255"));
    // Cleared so that the next check reads what the copy wrote and not the text left over from the
    // paste.
    QApplication::clipboard()->clear();
    ASSERT_TRUE(MenuAction(req, QString::fromUtf8("Copy to clipboard")));
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("010aff"));
    // Longer than the structure: only its three bytes are taken.
    QApplication::clipboard()->setText(QString::fromUtf8("a1a2a3a4a5a6a7a8"));
    ASSERT_TRUE(MenuAction(req, QString::fromUtf8("Paste from clipboard")));
    EXPECT_EQ(Bytes(0), QByteArray::fromHex("a1a2a3"));
}

// The same window sends twice, first with an answer from the simulated target and then with a
// fault set on the send call. The second half shows what must survive a failure: the earlier
// confirm and a usable button.
TEST_F(GpRadioBenchFormTest, ASendShowsTheConfirmAndAFailureShowsTheLibrarysText)
{
    ShowOn();
    TypeIntoValue(Tree("reqTree"), QString::fromUtf8("abc_get_req_param_struct/channel"), QString::fromUtf8("36"));
    TypeIntoValue(Tree("reqPduTree"), QString::fromUtf8("abc_get_req_pdu_struct/data/data[3]"), QString::fromUtf8("7"));
    auto* send = m_form->findChild<QToolButton*>(QString::fromUtf8("pushButton"));
    QSignalSpy busy(m_form.get(), &CGpRadioBenchForm::Signal_PluginIsBusy);
    QTest::mouseClick(send, Qt::LeftButton);
    // One send gives two signals, busy before the work and idle after it. A missing second one
    // would leave the host believing that the plug-in still works.
    ASSERT_EQ(busy.size(), 2);
    EXPECT_TRUE(busy.at(0).at(0).toBool());
    EXPECT_FALSE(busy.at(1).at(0).toBool());
    EXPECT_EQ(Item(Tree("cnfTree"), QString::fromUtf8("abc_get_cnf_param_struct/channel"))->text(1), QString::fromUtf8("36"));
    EXPECT_EQ(Item(Tree("cnfPduTree"), QString::fromUtf8("abc_get_cnf_pdu_struct/data/data[3]"))->text(1), QString::fromUtf8("7"));
    EXPECT_TRUE(m_boxes->Boxes().isEmpty());

    ASSERT_TRUE(quilsim::SetFaults("QuilCore_Gprf_SendRequest=5"));
    // The new channel differs from the first one, so a confirm tree filled in spite of the failure
    // would show 40 and not 36.
    TypeIntoValue(Tree("reqTree"), QString::fromUtf8("abc_get_req_param_struct/channel"), QString::fromUtf8("40"));
    QTest::mouseClick(send, Qt::LeftButton);
    ASSERT_EQ(m_boxes->Boxes().size(), 1);
    const SMessageBoxRecord& box = m_boxes->Boxes().first();
    EXPECT_EQ(box.m_type, EMessageBoxType_Error);
    EXPECT_EQ(box.m_title, QString::fromUtf8("GP Radio Bench"));
    EXPECT_EQ(box.m_mainMsg, QString::fromUtf8("Send command failed!"));
    EXPECT_TRUE(box.m_informativeText.startsWith(QString::fromUtf8("QUIL_RESULT = "))) << box.m_informativeText.toStdString();
    EXPECT_EQ(Item(Tree("cnfTree"), QString::fromUtf8("abc_get_cnf_param_struct/channel"))->text(1), QString::fromUtf8("36"));
    // The button must come back after a failure too, or the person could not try again.
    EXPECT_TRUE(send->isEnabled());
}

// The image is four slots of 65536 bytes, 262144 in all, with the request parameters first and the
// confirm PDU last, at 3 x 65536 = 196608. Building and loading work on plain nodes, so no window
// or target is needed here.
TEST(GpRadioBenchFileTest, TheImageHoldsEachStructureInItsSlotAndNeverMore)
{
    std::vector<std::uint8_t> twelve(12), big(70000, 0x5A);
    for (int i = 0; i < 12; ++i)
        twelve[i] = static_cast<std::uint8_t>(i + 1);
    S_ROOT_NODE reqParam{nullptr, twelve.data(), 12};
    S_ROOT_NODE cnfPdu{nullptr, big.data(), 70000};
    // A null node is allowed and leaves its slot zero.
    const S_ROOT_NODE* const nodes[] = {&reqParam, nullptr, nullptr, &cnfPdu};
    const QByteArray image = CGprfTransactionFile::BuildImage(nodes);
    ASSERT_EQ(image.size(), 262144);
    EXPECT_EQ(image.left(12), QByteArray(reinterpret_cast<const char*>(twelve.data()), 12));
    EXPECT_EQ(image.mid(12, 196608 - 12), QByteArray(196608 - 12, '\0'));
    // The 70000 bytes do not fit the slot: 65536 are taken and the last 4464 are left out.
    EXPECT_EQ(image.mid(196608), QByteArray(65536, 0x5A));

    // Loading: a short image is padded with zeros, a large structure keeps its slot's bytes
    // and zeros past them.
    std::vector<std::uint8_t> hundredTwenty(120, 0xEE);
    S_ROOT_NODE loaded{nullptr, hundredTwenty.data(), 120};
    S_ROOT_NODE* const targets[] = {&loaded, nullptr, nullptr, &cnfPdu};
    // 100 bytes end inside the first slot. The 120-byte structure gets them and 20 zeros, and the
    // confirm PDU, whose slot lies wholly past the end of the image, becomes all zeros.
    CGprfTransactionFile::LoadImage(QByteArray(100, 0x11), targets);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(hundredTwenty.data()), 120),
              QByteArray(100, 0x11) + QByteArray(20, '\0'));
    EXPECT_EQ(std::count(big.begin(), big.end(), 0), 70000);
    CGprfTransactionFile::LoadImage(image, targets);
    EXPECT_EQ(std::count(big.begin(), big.begin() + 65536, 0x5A), 65536);
    EXPECT_EQ(std::count(big.begin() + 65536, big.end(), 0), 70000 - 65536);
}

// Export and import act on the whole transaction and not just on the tree whose menu was used:
// both are picked here from confirm trees, yet the request buffers are the ones checked.
TEST_F(GpRadioBenchFormTest, ATransactionIsExportedAndImportedWithTheSameBytesAndTrees)
{
    ShowOn();
    TypeIntoValue(Tree("reqTree"), QString::fromUtf8("abc_get_req_param_struct/channel"), QString::fromUtf8("36"));
    TypeIntoValue(Tree("reqPduTree"), QString::fromUtf8("abc_get_req_pdu_struct/data/data[0]"), QString::fromUtf8("9"));
    const QString path = TempPath(QString::fromUtf8("t.bin"));
    AnswerFileDialog(path);
    ASSERT_TRUE(MenuAction(Tree("cnfTree"), QString::fromUtf8("Export transaction")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    file.close();
    ASSERT_EQ(written.size(), 262144);
    // Channel 36 is 0x0024, stored low byte first at offset 2, so bytes 1 to 3 read 00 24 00.
    EXPECT_EQ(written.mid(1, 3), QByteArray::fromHex("002400"));
    // The request PDU has the second slot, so its data[0] is the image's byte 65536.
    EXPECT_EQ(written.at(65536), 9);

    // Both request structures are zeroed first; otherwise the checks after the import would pass
    // on the bytes that were there already.
    ASSERT_TRUE(MenuAction(Tree("reqTree"), QString::fromUtf8("Reset structure")));
    ASSERT_TRUE(MenuAction(Tree("reqPduTree"), QString::fromUtf8("Reset structure")));
    EXPECT_EQ(Bytes(0), QByteArray(12, '\0'));
    ASSERT_TRUE(MenuAction(Tree("cnfPduTree"), QString::fromUtf8("Import transaction")));
    EXPECT_EQ(Bytes(0), written.left(12));
    EXPECT_EQ(Bytes(1), written.mid(65536, 10));
    // The import must redraw the trees as well as fill the buffers.
    EXPECT_EQ(Item(Tree("reqTree"), QString::fromUtf8("abc_get_req_param_struct/channel"))->text(1), QString::fromUtf8("36"));

    // A short file: what it lacks reads as zeros.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(5, 0x01));
    file.close();
    ASSERT_TRUE(MenuAction(Tree("reqTree"), QString::fromUtf8("Import transaction")));
    EXPECT_EQ(Bytes(0), QByteArray(5, 0x01) + QByteArray(7, '\0'));
    EXPECT_EQ(Bytes(1), QByteArray(10, '\0'));

    // An export that cannot be written leaves what was there: a folder stays a folder.
    const QString folder = TempPath(QString::fromUtf8("folder.bin"));
    ASSERT_TRUE(QDir().mkpath(folder));
    AnswerFileDialog(folder);
    ASSERT_TRUE(MenuAction(Tree("reqTree"), QString::fromUtf8("Export transaction")));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // Neither the short import nor the export that could not be written raises a box.
    EXPECT_TRUE(m_boxes->Boxes().isEmpty());
}

TEST_F(GpRadioBenchFormTest, WhatIsNoRegularFileIsRefusedWithAMessage)
{
    ShowOn();
    const QString fifo = TempPath(QString::fromUtf8("pipe.bin"));
    // Opening a FIFO for reading blocks until a writer comes, so the import must look at the kind
    // of file before it opens it, or this test would hang.
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    for (const QString& path : {fifo, TempPath(QString())}) {
        AnswerFileDialog(path);
        ASSERT_TRUE(MenuAction(Tree("reqTree"), QString::fromUtf8("Import transaction")));
    }
    ASSERT_EQ(m_boxes->Boxes().size(), 2);
    EXPECT_EQ(m_boxes->Boxes().at(0).m_mainMsg, QString::fromUtf8("Import transaction failed!"));
    EXPECT_EQ(m_boxes->Boxes().at(0).m_informativeText, fifo + QString::fromUtf8(" is not a regular file."));
    // A missing file or a cancelled dialog: nothing.
    for (const QString& path : {TempPath(QString::fromUtf8("missing.bin")), QString()}) {
        AnswerFileDialog(path);
        ASSERT_TRUE(MenuAction(Tree("reqTree"), QString::fromUtf8("Import transaction")));
    }
    // Still the two boxes of the refused paths: the missing file and the cancelled dialog added
    // none.
    EXPECT_EQ(m_boxes->Boxes().size(), 2);
}

// Goes through QPluginLoader and the plug-in interface as a host does, from the metadata to the
// deletion of the object, and reaches the window only through the application's widgets.
TEST_F(GpRadioBenchFormTest, ThePluginAsTheHostLoadsItHandsOverTheTokenAndAnswersTheLaunchRequirement)
{
    const int token = ConnectAndLoad();
    QPluginLoader loader(QString::fromUtf8(quiltest::PluginDir()) + QString::fromUtf8("/GpRadioBench.so"));
    const QJsonObject meta = loader.metaData();
    EXPECT_EQ(meta.value(QString::fromUtf8("className")).toString(), QString::fromUtf8("GpRadioBenchPluginInterface"));
    const QJsonObject data = meta.value(QString::fromUtf8("MetaData")).toObject();
    EXPECT_EQ(data.value(QString::fromUtf8("type")).toString(), QString::fromUtf8("RF"));
    EXPECT_EQ(data.value(QString::fromUtf8("name")).toString(), QString::fromUtf8("GP Radio Bench"));
    EXPECT_EQ(data.value(QString::fromUtf8("version")).toString(), QString::fromUtf8("0.1"));
    QObject* object = loader.instance();
    ASSERT_NE(object, nullptr) << loader.errorString().toStdString();
    auto* plugin = qobject_cast<QuilPluginInterface*>(object);
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->GetPluginName(), QString::fromUtf8("GP Radio Bench"));
    // The plug-in is known here only as a QObject, so the signal is named as text and matched at
    // run time.
    QSignalSpy activated(object, SIGNAL(Signal_PluginIsActivated(QString, bool)));
    struct SCase {
        std::int32_t index;
        bool supported;
        const char* message;
    };
    for (const SCase& c : {SCase{-1, true, ""}, SCase{0, false, "Modem 1 doesn't support NVRAM Workbench"},
                           SCase{1, false, "Modem 2 doesn't support NVRAM Workbench"}}) {
        // The parameter is a pair, the token and then the modem's index. The index counts from 0
        // and the messages from 1, so index 0 answers for "Modem 1"; -1 is the supported case and
        // has no message.
        std::int32_t param[2] = {token, c.index};
        plugin->SendParam(param);
        const SPluginToolLaunchRequirement requirement = plugin->QueryLaunchRequirement();
        EXPECT_EQ(requirement.isSupport, c.supported);
        EXPECT_EQ(requirement.supportMessage, QLatin1String(c.message));
        EXPECT_TRUE(requirement.isNeedDb);
        EXPECT_TRUE(requirement.isNeedDriver);
        EXPECT_TRUE(requirement.driverMessage.isEmpty());
    }
    plugin->ShowPlugin();
    ASSERT_GE(activated.size(), 1);
    EXPECT_EQ(activated.last().at(0).toString(), QString::fromUtf8("GP Radio Bench"));
    EXPECT_TRUE(activated.last().at(1).toBool());
    QWidget* window = nullptr;
    // The interface does not hand out its window, so it is looked up by object name among the
    // visible top-level widgets.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("CGpRadioBenchForm") && widget->isVisible())
            window = widget;
    }
    ASSERT_NE(window, nullptr);
    auto* categories = window->findChild<QComboBox*>(QString::fromUtf8("cmdCatComboBox"));
    EXPECT_EQ(categories->count(), 3);
    auto* send = window->findChild<QToolButton*>(QString::fromUtf8("pushButton"));
    // Disabling stops the send but leaves the category box and the request tree usable.
    plugin->DisablePlugin();
    EXPECT_FALSE(send->isEnabled());
    EXPECT_TRUE(categories->isEnabled());
    EXPECT_TRUE(window->findChild<QTreeWidget*>(QString::fromUtf8("reqTree"))->isEnabled());
    plugin->EnablePlugin();
    EXPECT_TRUE(send->isEnabled());
    // A reset must leave the three categories in the box, neither emptied nor listed twice.
    plugin->ResetPlugin();
    EXPECT_EQ(categories->count(), 3);
    plugin->HidePlugin();
    EXPECT_FALSE(activated.last().at(1).toBool());
    // QPluginLoader does not delete its root object when it goes out of scope, so the test does
    // it.
    delete object;
}

// The database has no categories at all. The form must hold its warning back while it is handed
// the token and raise it once on show, so the steps of ShowOn are done singly here with a check
// between them.
TEST_F(GpRadioBenchFormTest, ADatabaseWithoutCategoriesWarnsOnceTheWindowShows)
{
    const int token = ConnectAndLoad("[MessageDatabase]\nBuiltIn = false\n");
    m_form = std::make_unique<CGpRadioBenchForm>();
    m_form->SetDbAddr(static_cast<std::uint32_t>(token));
    EXPECT_TRUE(m_boxes->Boxes().isEmpty());
    m_form->show();
    ASSERT_EQ(m_boxes->Boxes().size(), 1);
    EXPECT_EQ(m_boxes->Boxes().first().m_mainMsg,
              QString::fromUtf8("Current database does not contain any command category. Please load full modem database "
                             "from file and try again."));
}

}  // namespace
