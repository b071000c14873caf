// In-place editing of the request trees: the editor by field kind, red fields and parents,
// values that do not change, refused texts, the choice list with its preselection, and choices
// that decide sub-fields.
#include "GpRadioBenchFixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using GpRadioBenchEditTest = CGpRadioBenchTest;

const QColor kRed(255, 0, 0);

QColor Colour(QTreeWidgetItem* item, int column = 0)
{
    return item->foreground(column).color();
}

// A structure three levels deep, and a choice that decides its sub-fields.
const char kDeepProfile[] = R"INI(
[MessageDatabase]
Enum = ft_abc_req_id_cmd_enum_type: ABC_DEEP=0

[MessageStruct abc_deep_req_param_struct]
Size = 16
Field = lead, uint8, 0
Struct = outer, 4
Struct = outer.inner, 0
Field = outer.inner.leaf, uint16, 0
Field = outer.inner.other, uint16, 2
Union = sel, 8, 4
Field = sel.wide.value, uint32, 0
Field = sel.pair.lo, uint16, 0
Field = sel.pair.hi, uint16, 2
)INI";

TEST_F(GpRadioBenchEditTest, AnEditedValuePaintsItsFieldAndEveryParentRed)
{
    ShowOn(kDeepProfile);
    QTreeWidget* req = Tree("reqTree");
    const QString leaf = QString::fromUtf8("abc_deep_req_param_struct/outer/inner/leaf");
    TypeIntoValue(req, leaf, QString::fromUtf8("513"));
    EXPECT_EQ(Bytes(0).mid(4, 2), QByteArray::fromHex("0102"));
    EXPECT_EQ(Item(req, leaf)->text(1), QString::fromUtf8("513"));
    for (const char* path : {"abc_deep_req_param_struct/outer/inner/leaf", "abc_deep_req_param_struct/outer/inner",
                             "abc_deep_req_param_struct/outer", "abc_deep_req_param_struct"}) {
        EXPECT_EQ(Colour(Item(req, QLatin1String(path))), kRed) << path;
        EXPECT_EQ(Colour(Item(req, QLatin1String(path)), 1), kRed) << path;
    }
    for (const char* path : {"abc_deep_req_param_struct/outer/inner/other", "abc_deep_req_param_struct/lead"})
        EXPECT_NE(Colour(Item(req, QLatin1String(path))), kRed) << path;

    // "Reset structure" brings a zeroed structure in the normal colour.
    ASSERT_TRUE(MenuAction(req, QString::fromUtf8("Reset structure")));
    EXPECT_EQ(Bytes(0), QByteArray(16, '\0'));
    EXPECT_NE(Colour(Item(req, leaf)), kRed);
    EXPECT_EQ(Item(req, leaf)->text(1), QString::fromUtf8("0"));
}

TEST_F(GpRadioBenchEditTest, TheSameValueChangesNothingAndARefusedTextShowsInvalidInput)
{
    ShowOn();
    QTreeWidget* req = Tree("reqTree");
    const QString channel = QString::fromUtf8("abc_get_req_param_struct/channel");
    TypeIntoValue(req, channel, QString::fromUtf8("0"));
    EXPECT_NE(Colour(Item(req, channel)), kRed);
    EXPECT_NE(Colour(Item(req, QString::fromUtf8("abc_get_req_param_struct"))), kRed);
    EXPECT_TRUE(m_boxes->Boxes().isEmpty());

    TypeIntoValue(req, channel, QString::fromUtf8("70000"));
    ASSERT_EQ(m_boxes->Boxes().size(), 1);
    EXPECT_EQ(m_boxes->Boxes().first().m_type, EMessageBoxType_Error);
    EXPECT_EQ(m_boxes->Boxes().first().m_title, QString::fromUtf8("GP Radio Bench"));
    EXPECT_EQ(m_boxes->Boxes().first().m_mainMsg, QString::fromUtf8("Invalid Input"));
    EXPECT_EQ(Bytes(0), QByteArray(12, '\0'));
    // The editor is gone from the cell afterwards.
    EXPECT_EQ(req->itemWidget(Item(req, channel), 1), nullptr);
}

TEST_F(GpRadioBenchEditTest, OnlyValueCellsOfEditableKindsOpenAnEditor)
{
    ShowOn();
    QTreeWidget* pdu = Tree("reqPduTree");
    EXPECT_EQ(ClickValue(pdu, QString::fromUtf8("abc_get_req_pdu_struct/data")), nullptr);  // an array
    EXPECT_NE(qobject_cast<QLineEdit*>(ClickValue(pdu, QString::fromUtf8("abc_get_req_pdu_struct/data/data[1]"))), nullptr);
    // A click in the name column closes the open editor and opens none.
    QTreeWidgetItem* item = Item(pdu, QString::fromUtf8("abc_get_req_pdu_struct/data/data[2]"));
    QTest::mouseClick(pdu->viewport(), Qt::LeftButton, Qt::NoModifier, pdu->visualItemRect(item).topLeft() + QPoint(20, 3));
    Settle();
    EXPECT_EQ(pdu->itemWidget(Item(pdu, QString::fromUtf8("abc_get_req_pdu_struct/data/data[1]")), 1), nullptr);
    EXPECT_EQ(pdu->itemWidget(item, 1), nullptr);
}

TEST_F(GpRadioBenchEditTest, TheChoiceListPreselectsTheCurrentItemAndTakesTheChosenOne)
{
    ShowOn();
    QTreeWidget* req = Tree("reqTree");
    const QString mode = QString::fromUtf8("abc_get_req_param_struct/mode");
    struct SCase {
        const char* shown;
        int preselected;
    };
    // The longest item name the shown text begins with; none: nothing.
    for (const SCase& c : {SCase{"MODE_B (1)", 1}, SCase{"MODE_BX", 2}, SCase{"MODE", 0}, SCase{"OTHER", -1}}) {
        Item(req, mode)->setText(1, QLatin1String(c.shown));
        auto* combo = qobject_cast<QComboBox*>(ClickValue(req, mode));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->count(), 3);
        EXPECT_EQ(combo->currentIndex(), c.preselected) << c.shown;
        // Closing the list without a choice takes the editor away and changes nothing.
        combo->hidePopup();
        Settle();
        EXPECT_EQ(req->itemWidget(Item(req, mode), 1), nullptr);
        EXPECT_EQ(Bytes(0).at(0), 0);
    }
    auto* combo = qobject_cast<QComboBox*>(ClickValue(req, mode));
    ASSERT_NE(combo, nullptr);
    QAbstractItemView* list = combo->view();
    const QModelIndex index = list->model()->index(2, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
    Settle();
    EXPECT_EQ(Bytes(0).at(0), 2);
    EXPECT_EQ(Item(req, mode)->text(1), QString::fromUtf8("MODE_BX"));
    EXPECT_EQ(Colour(Item(req, mode)), kRed);
    EXPECT_EQ(req->itemWidget(Item(req, mode), 1), nullptr);
}

TEST_F(GpRadioBenchEditTest, AChoiceThatDecidesSubFieldsRebuildsThemUnlessOneWasEdited)
{
    ShowOn(kDeepProfile);
    QTreeWidget* req = Tree("reqTree");
    const QString sel = QString::fromUtf8("abc_deep_req_param_struct/sel");
    const auto choose = [&](const QString& text) {
        auto* combo = qobject_cast<QComboBox*>(ClickValue(req, sel));
        ASSERT_NE(combo, nullptr);
        combo->hidePopup();
        emit combo->textActivated(text);
        Settle();
    };
    choose(QString::fromUtf8("pair"));
    ASSERT_NE(Item(req, QString::fromUtf8("abc_deep_req_param_struct/sel/pair/hi")), nullptr);
    EXPECT_EQ(Item(req, sel)->text(1), QString::fromUtf8("pair"));
    EXPECT_TRUE(m_boxes->Boxes().isEmpty());

    TypeIntoValue(req, QString::fromUtf8("abc_deep_req_param_struct/sel/pair/hi"), QString::fromUtf8("5"));
    EXPECT_EQ(Colour(Item(req, sel)), kRed);
    choose(QString::fromUtf8("wide"));
    ASSERT_EQ(m_boxes->Boxes().size(), 1);
    EXPECT_EQ(m_boxes->Boxes().first().m_type, EMessageBoxType_Warning);
    EXPECT_EQ(m_boxes->Boxes().first().m_mainMsg,
              QString::fromUtf8("This item has been modified. To prevent insonsistent cached data, please reset this "
                             "structure first."));
    EXPECT_NE(Item(req, QString::fromUtf8("abc_deep_req_param_struct/sel/pair/hi")), nullptr);

    ASSERT_TRUE(MenuAction(req, QString::fromUtf8("Reset structure")));
    choose(QString::fromUtf8("wide"));
    EXPECT_EQ(m_boxes->Boxes().size(), 1);
    EXPECT_NE(Item(req, QString::fromUtf8("abc_deep_req_param_struct/sel/wide/value")), nullptr);
    EXPECT_EQ(Item(req, QString::fromUtf8("abc_deep_req_param_struct/sel/pair")), nullptr);
}

// Boxes that run their own event loop while they are up, as a shown box does: whatever the
// window queued before runs inside them.
class CModalBoxes {
public:
    CModalBoxes()
    {
        m_previous = CMessageBoxMan::SetInteractionHook([this](const SMessageBoxRecord& record) {
            m_boxes.append(record);
            // Up for a few turns of its loop, so that what the queued work releases goes too.
            QEventLoop loop;
            int turns = 0;
            std::function<void()> turn = [&] {
                if (++turns == 4)
                    loop.quit();
                else
                    QTimer::singleShot(0, &loop, turn);
            };
            QTimer::singleShot(0, &loop, turn);
            loop.exec();
            return int(QMessageBox::Close);
        });
    }
    ~CModalBoxes() { CMessageBoxMan::SetInteractionHook(m_previous); }
    QList<SMessageBoxRecord> m_boxes;

private:
    CMessageBoxMan::InteractionHook m_previous;
};

// What a person does in the drop-down list of a choice: click the item with the text. The drop-
// down must still be there when the click has been handled, whatever the choice led to: a
// combo box deleted while it still tells of the choice takes the host down.
void ClickChoice(QComboBox* combo, const QString& text)
{
    ASSERT_NE(combo, nullptr);
    QAbstractItemView* list = combo->view();
    const QModelIndex index = list->model()->index(combo->findText(text), 0);
    ASSERT_TRUE(index.isValid()) << text.toStdString();
    const QPointer<QComboBox> editor(combo);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
    EXPECT_FALSE(editor.isNull()) << "the drop-down was deleted while it told of the choice " << text.toStdString();
}

// The choice picked from the list in hex display is taken as in decimal; a box that follows a
// picked choice (here the warning of an edited sub-field) runs its event loop after the list's
// notification returned, never with the drop-down deleted under it. Twenty rounds each.
TEST_F(GpRadioBenchEditTest, ChoicesPickedFromTheListSurviveBoxesAndHexDisplay)
{
    ShowOn();
    CModalBoxes boxes;
    QTreeWidget* req = Tree("reqTree");
    const QString mode = QString::fromUtf8("abc_get_req_param_struct/mode");
    for (int round = 0; round < 20; ++round) {
        ASSERT_TRUE(MenuAction(req, QString::fromUtf8("Hex")));
        ClickChoice(qobject_cast<QComboBox*>(ClickValue(req, mode)), QString::fromUtf8("MODE_B"));
        Settle();
        ASSERT_TRUE(boxes.m_boxes.isEmpty()) << boxes.m_boxes.first().m_mainMsg.toStdString();
        EXPECT_EQ(Bytes(0).at(0), 1);
        EXPECT_EQ(Item(req, mode)->text(1), QString::fromUtf8("0x01"));
        EXPECT_EQ(req->itemWidget(Item(req, mode), 1), nullptr);
        ASSERT_TRUE(MenuAction(req, QString::fromUtf8("Reset structure")));
        EXPECT_EQ(Bytes(0).at(0), 0);
    }
}

TEST_F(GpRadioBenchEditTest, ABoxAfterAPickedChoiceLeavesTheWindowWhole)
{
    ShowOn(kDeepProfile);
    CModalBoxes boxes;
    QTreeWidget* req = Tree("reqTree");
    const QString sel = QString::fromUtf8("abc_deep_req_param_struct/sel");
    const QString hi = QString::fromUtf8("abc_deep_req_param_struct/sel/pair/hi");
    for (int round = 0; round < 20; ++round) {
        ClickChoice(qobject_cast<QComboBox*>(ClickValue(req, sel)), QString::fromUtf8("pair"));
        Settle();
        ASSERT_NE(Item(req, hi), nullptr);
        TypeIntoValue(req, hi, QString::fromUtf8("5"));
        ClickChoice(qobject_cast<QComboBox*>(ClickValue(req, sel)), QString::fromUtf8("wide"));
        Settle();
        ASSERT_EQ(boxes.m_boxes.size(), round + 1);
        EXPECT_EQ(boxes.m_boxes.last().m_type, EMessageBoxType_Warning);
        EXPECT_NE(Item(req, hi), nullptr);
        EXPECT_EQ(req->itemWidget(Item(req, sel), 1), nullptr);
        ASSERT_TRUE(MenuAction(req, QString::fromUtf8("Reset structure")));
    }
}

}  // namespace
