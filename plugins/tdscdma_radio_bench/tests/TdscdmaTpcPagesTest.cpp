// The TPC pages alone on the example handsets, offscreen: the plain page on an NVRAM version one
// handset and the V3 page on a version two one; Read, an edit kept across a band change, Write
// with the page's own texts, and the written value read back from the target.
#include <QComboBox>
#include <gtest/gtest.h>

#include "View/Tx/CTdscdmaTpcDockWidget.h"
#include "testsupport/SelectorPageFixture.h"

namespace {

class TdscdmaTpcPagesTest : public SelectorPageFixture {
protected:
    template <typename Page>
    void ShowOn(const char* profile)
    {
        ResetCapabilityCaches();
        Show<Page>(profile);
    }
};

struct STpcCase {
    const char* name;
    bool v3;
    const char* profile;
    const char* powerTable;  // the "Power (dBm)" table
    const char* writeDone;
};

class TdscdmaTpcPageCaseTest : public TdscdmaTpcPagesTest, public ::testing::WithParamInterface<STpcCase> {};

TEST_P(TdscdmaTpcPageCaseTest, ReadEditAcrossBandsWriteAndReadBack)
{
    const STpcCase& c = GetParam();
    if (c.v3)
        ShowOn<CTdscdmaTpcDockWidgetV3>(c.profile);
    else
        ShowOn<CTdscdmaTpcDockWidget>(c.profile);
    EXPECT_EQ(m_page->objectName(), QLatin1String(c.v3 ? "CTdscdmaTpcDockWidgetV3" : "CTdscdmaTpcDockWidget"));
    EXPECT_EQ(m_page->windowTitle(), QString::fromUtf8("TPC Profile"));
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    QComboBox* band = Selector("band");
    ASSERT_NE(band, nullptr);
    ASSERT_GE(band->count(), 2);
    const QString first = band->itemText(0);
    ASSERT_TRUE(Loss(c.powerTable, 0, 0).has_value());
    Loss(c.powerTable, 0, 0)->setValue(-2.5);

    // Another band shows its own data; coming back shows the edit.
    Choose("band", band->itemText(1));
    EXPECT_NE(Loss(c.powerTable, 0, 0)->value(), -2.5);
    Loss(c.powerTable, 0, 0)->setValue(3.25);
    Choose("band", first);
    EXPECT_DOUBLE_EQ(Loss(c.powerTable, 0, 0)->value(), -2.5);

    EXPECT_EQ(Status("m_btnDownload"), QLatin1String(c.writeDone));
    Loss(c.powerTable, 0, 0)->setValue(0);
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    EXPECT_DOUBLE_EQ(Loss(c.powerTable, 0, 0)->value(), -2.5);
    Choose("band", band->itemText(1));
    EXPECT_DOUBLE_EQ(Loss(c.powerTable, 0, 0)->value(), 3.25);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, TdscdmaTpcPageCaseTest,
    ::testing::Values(STpcCase{"Plain", false, "tdscdma-nvram", "calDataIf_data_group5_memberProperty_paH",
                               "Download to flash successfully."},
                      STpcCase{"V3", true, "tdscdma-rf", "calDataIf_data_group6_memberProperty_paH",
                               "Write data to target successfully."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
