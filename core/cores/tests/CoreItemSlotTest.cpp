// The item slot: an empty slot runs nothing and finds nothing; a plugged object runs, probes
// and resets through the hooks it was given, and goes with the slot.
#include <QPointer>

#include "cores/CCoreItemSlot.h"
#include "cores/CCoreItemSlots.h"
#include "CTestCalItem.h"
#include "common/QuilErrorCode.h"

#include <gtest/gtest.h>

namespace {

TEST(CoreItemSlotTest, EmptySlotRunsNothing)
{
    CCoreItemSlot slot(QString::fromUtf8("CGsmAfc"));
    EXPECT_TRUE(slot.IsEmpty());
    EXPECT_EQ(slot.UploadFromFlash(), EQuilAppStatusCode_General_NotExecuted);
    EXPECT_EQ(slot.WriteToFile(nullptr), EQuilAppStatusCode_General_NotExecuted);
    EXPECT_FALSE(slot.HasSection(nullptr));
    slot.ResetData();
    slot.SetCapabilityVersion(4);
    EXPECT_TRUE(slot.GetMessage().isEmpty());
}

TEST(CoreItemSlotTest, PluggedObjectRunsThroughItsHooksAndGoesWithTheSlot)
{
    CTestCalItem::ClearJournal();
    CCoreItemSlots itemSlots({QString::fromUtf8("CLteTpcCaV3"), QString::fromUtf8("CLteTadc")});
    CCoreItemSlot* slot = itemSlots.Find(QString::fromUtf8("CLteTpcCaV3"));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(itemSlots.Find(QString::fromUtf8("CLteTpc")), nullptr);
    EXPECT_EQ(itemSlots.At(2), nullptr);

    auto item = std::make_unique<CTestCalItem>(QString::fromUtf8("CLteTpcCaV3"));
    QPointer<CTestCalItem> watch(item.get());
    item->m_code = 3;
    item->m_resultMessage = QString::fromUtf8("refused");
    slot->Plug(std::move(item), &CTestCalItem::HasSlotSection, &CTestCalItem::ResetData,
               &CTestCalItem::SetCapabilityVersion);
    EXPECT_FALSE(slot->IsEmpty());
    EXPECT_EQ(slot->DownloadToFlash(), 3);
    EXPECT_EQ(slot->GetMessage(), "refused");
    slot->SetCapabilityVersion(4);
    slot->ResetData();
    EXPECT_FALSE(slot->HasSection(nullptr));
    EXPECT_EQ(CTestCalItem::Journal(),
              (QStringList{"CLteTpcCaV3 download", "CLteTpcCaV3 version 4", "CLteTpcCaV3 reset", "CLteTpcCaV3 probe"}));

    // An object plugged without hooks finds nothing in files.
    itemSlots.Find(QString::fromUtf8("CLteTadc"))->Plug(std::make_unique<CTestCalItem>(QString::fromUtf8("CLteTadc")));
    EXPECT_FALSE(itemSlots.Find(QString::fromUtf8("CLteTadc"))->HasSection(nullptr));

    itemSlots.ClearAll();
    EXPECT_TRUE(slot->IsEmpty());
    EXPECT_TRUE(watch.isNull());
}

// A hook may be a callable that takes the item, and a null member pointer is no hook at all:
// the slot neither calls it nor finds a section through it.
TEST(CoreItemSlotTest, HooksMayBeCallablesAndNullMemberPointersAreNone)
{
    CTestCalItem::ClearJournal();
    CCoreItemSlot slot(QString::fromUtf8("CLteTpcCaV3"));
    bool (CTestCalItem::*noProbe)(TIniFile*) = nullptr;
    void (CTestCalItem::*noReset)() = nullptr;
    slot.Plug(std::make_unique<CTestCalItem>(QString::fromUtf8("CLteTpcCaV3")), noProbe, noReset,
              [](CTestCalItem& item, int version) { item.SelectPath(version + 1); });
    EXPECT_FALSE(slot.HasSection(nullptr));
    slot.ResetData();
    slot.SetCapabilityVersion(4);
    slot.SelectPath(2);
    EXPECT_EQ(slot.UploadFromFlash(), 0);
    EXPECT_EQ(CTestCalItem::Journal(), (QStringList{"CLteTpcCaV3 path 5", "CLteTpcCaV3 upload"}));
}

}  // namespace
