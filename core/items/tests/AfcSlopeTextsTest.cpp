// Every AFC item whose file carries its inverse slope word as a slope: each word the page's slope
// box offers is written by the item's Export as a text its Import reads back as that word, on an
// item that holds nothing (a fresh handset) and on one that holds a neighbouring word, and the
// texts older files hold keep their meaning.
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <set>

#include "common/TIniFile.h"
#include "items/common/CalItemHelpers.h"
#include "items/general/CMmrfAfc.h"
#include "items/gsm/CGsmAfc.h"
#include "items/lte/CLteAfc.h"
#include "items/wcdma/CWcdmaAfc.h"
#include "CGsmItemsTestBase.h"
#include "LteItemsTest.h"
#include "WcdmaItemsTestBase.h"

using namespace general_items_test;

namespace {

// One item's way through a file: the Export of a word, and the word an Import stores of that
// file on the item `into` (which may hold a word already).
class ISlopeItem {
public:
    virtual ~ISlopeItem() = default;
    virtual int Write(std::int32_t word, TIniFile* file, QString* message) = 0;
    virtual std::int64_t Read(TIniFile* file, const std::int32_t* held) = 0;
    // The handset's side: a Write of the word over what the handset holds, a back-up of the
    // handset into `file` and a restore of it (read over what the handset holds), and the word
    // the handset holds.
    virtual int Store(std::int32_t word) = 0;
    virtual int BackUp(TIniFile* file, QString* message) = 0;
    virtual int Restore(TIniFile* file) = 0;
    virtual std::int64_t Stored() = 0;
};

template <typename Item>
class TSlopeItem : public ISlopeItem {
public:
    using Set = std::function<void(Item&, std::int32_t)>;
    using Get = std::function<std::int32_t(const Item&)>;
    TSlopeItem(Set set, Get get) : m_set(std::move(set)), m_get(std::move(get)) {}

    int Write(std::int32_t word, TIniFile* file, QString* message) override
    {
        Item item;
        m_set(item, word);
        const int code = item.WriteToFile(file);
        *message = item.GetMessage();
        return code;
    }
    // A held word is laid into an item that has read the handset, as a page's Import after its Read.
    std::int64_t Read(TIniFile* file, const std::int32_t* held) override
    {
        std::unique_ptr<Item>& item = held != nullptr ? m_held : m_fresh;
        if (held == nullptr || !item) {
            item = std::make_unique<Item>();
            if (held != nullptr && item->UploadFromFlash() != 0)
                return LLONG_MIN;
        }
        if (held != nullptr)
            m_set(*item, *held);
        if (item->ReadFromFile(file) != 0)
            return LLONG_MIN;
        return m_get(*item);
    }

    int Store(std::int32_t word) override
    {
        Item item;
        if (const int code = item.UploadFromFlash())
            return code;
        m_set(item, word);
        return item.DownloadToFlash();
    }
    int BackUp(TIniFile* file, QString* message) override
    {
        Item item;
        int code = item.UploadFromFlash();
        if (code == 0)
            code = item.WriteToFile(file);
        *message = item.GetMessage();
        return code;
    }
    int Restore(TIniFile* file) override
    {
        Item item;
        int code = item.UploadFromFlash();
        if (code == 0)
            code = item.ReadFromFile(file);
        return code != 0 ? code : item.DownloadToFlash();
    }
    std::int64_t Stored() override
    {
        Item item;
        return item.UploadFromFlash() == 0 ? m_get(item) : LLONG_MIN;
    }

private:
    Set m_set;
    Get m_get;
    std::unique_ptr<Item> m_fresh;
    std::unique_ptr<Item> m_held;
};

// An item, its handset, its file's section and the slope box of its pages (decimals and limits,
// as their page tables have them).
struct SAfcItem {
    const char* name;
    std::string profile;
    const char* section;
    int decimals;
    double minimum;
    double maximum;
    // The word the pages make of a typed slope.
    std::int64_t (*pageWord)(double slope);
    std::function<std::unique_ptr<ISlopeItem>()> make;
};

// The GSM page: 4096 / slope narrowed to single precision, rounded half away from zero.
std::int64_t GsmPageWord(double slope)
{
    const double quotient = double(float(4096.0 / slope));
    return std::int64_t(std::trunc(quotient >= 0 ? quotient + 0.5 : quotient - 0.5));
}

// The WCDMA page: the single precision quotient, truncated.
std::int64_t WcdmaPageWord(double slope)
{
    return std::int64_t(std::trunc(4096.0f / float(slope)));
}

// The LTE page and the multi-RAT record's pages: the single precision quotient, rounded.
std::int64_t SinglePageWord(double slope)
{
    return FloatToInvQ12(float(slope));
}

const std::string kMultiRat = std::string(kPhoneProfile) + "[Capability.MMRF]\nAfcVersion = 1\n";

std::vector<SAfcItem> AfcItems()
{
    return {
        // GsmAfc.json, GsmAfcDockWidget.ui.
        {"GSM", gsm_items_test::GsmProfile("Features = RxLossMiddle\n"), "AFC control", 4, -32, 31, GsmPageWord,
         [] {
             return std::make_unique<TSlopeItem<CGsmAfc>>(
                 [](CGsmAfc& item, std::int32_t word) { item.SetAfcData(4100, word); },
                 [](const CGsmAfc& item) { return item.GetSlopeInv(); });
         }},
        // WcdmaAfc.json and WcdmaAfcV3.json, their .ui.
        {"WCDMA", wcdma_items_test::Profile(wcdma_items_test::kNvramPathLoss), "WCDMA AFC control", 4, -32, 31,
         WcdmaPageWord,
         [] {
             return std::make_unique<TSlopeItem<CWcdmaAfc>>(
                 [](CWcdmaAfc& item, std::int32_t word) { item.SetAfcData(4100, word, 0); },
                 [](const CWcdmaAfc& item) { return item.GetSlope(); });
         }},
        // LteAfc.json and LteAfcV7.json, LteAfcDockWidget.ui.
        {"LTE", lte_items_test::LteProfile(""), "LTE AFC CONTROL", 5, -2147483648.0, 2147483647.0, SinglePageWord,
         [] {
             return std::make_unique<TSlopeItem<CLteAfc>>(
                 [](CLteAfc& item, std::int32_t word) {
                     SLteAfcRecord record{};
                     record.initAfcDac = 4100;
                     record.slopeInvQ12 = word;
                     item.SetRecord(record);
                 },
                 [](const CLteAfc& item) { return item.GetRecord().slopeInvQ12; });
         }},
        // Shown by the GSM, WCDMA and LTE pages: the finest of their boxes.
        {"multi-RAT", kMultiRat, "MMRF AFC control", 5, -2147483648.0, 2147483647.0, SinglePageWord,
         [] {
             return std::make_unique<TSlopeItem<CMmrfAfc>>(
                 [](CMmrfAfc& item, std::int32_t word) { item.SetAfcData(4100, word, 0); },
                 [](const CMmrfAfc& item) { return item.GetSlopeInv(); });
         }},
    };
}

// The words the box offers: that of every slope it takes at its decimals (as the page rounds a
// typed one, moved within the box's limits), and the word 0 a handset holds for no slope. Below
// the slope where neighbouring words lie a step of the box apart every word is one.
std::vector<std::int32_t> OfferedWords(const SAfcItem& item)
{
    std::set<std::int32_t> words = {0};
    const double step = std::pow(10.0, -item.decimals);
    const std::int64_t dense = std::int64_t(std::ceil(std::sqrt(4096.0 / step)));
    for (const int sign : {1, -1}) {
        for (std::int64_t word = 1; word <= dense; ++word) {
            const double slope = 4096.0 / double(sign * word);
            if (slope >= item.minimum && slope <= item.maximum)
                words.insert(std::int32_t(sign * word));
        }
        for (std::int64_t k = 1; double(k) * step <= 4096.0 / double(dense); ++k) {
            const double slope = double(sign * k) * step;
            if (slope < item.minimum || slope > item.maximum)
                continue;
            words.insert(std::int32_t(item.pageWord(slope)));
        }
    }
    return std::vector<std::int32_t>(words.begin(), words.end());
}

class AfcSlopeTextsTest : public CGeneralItemsTestBase {};

}  // namespace

TEST_F(AfcSlopeTextsTest, EveryWordTheBoxOffersIsWrittenAsATextThatReadsBackAsThatWordOnAnyHandset)
{
    for (const SAfcItem& c : AfcItems()) {
        SCOPED_TRACE(c.name);
        ConnectFresh(c.profile);
        const std::unique_ptr<ISlopeItem> item = c.make();
        auto file = OpenIni(QString::fromUtf8("words.ini"), "");
        QStringList wrong;
        int wrongCount = 0;
        const std::vector<std::int32_t> words = OfferedWords(c);
        for (const std::int32_t word : words) {
            QString message;
            if (item->Write(word, file.get(), &message) != 0) {
                if (++wrongCount <= 10)
                    wrong << QStringLiteral("%1 refused: %2").arg(word).arg(message);
                continue;
            }
            std::int64_t read[3] = {item->Read(file.get(), nullptr), 0, 0};
            for (int side = 0; side < 2; ++side) {
                const std::int32_t held =
                    side == 0 ? (word == INT_MIN ? word : word - 1) : (word == INT_MAX ? word : word + 1);
                read[side + 1] = item->Read(file.get(), &held);
            }
            if (read[0] == word && read[1] == word && read[2] == word)
                continue;
            if (++wrongCount <= 10)
                wrong << QStringLiteral("%1 as \"%2\" reads %3, %4, %5")
                             .arg(word)
                             .arg(QString::fromStdString(file->ReadString(c.section, "Slope", "")))
                             .arg(read[0])
                             .arg(read[1])
                             .arg(read[2]);
        }
        EXPECT_EQ(wrongCount, 0) << words.size() << " words: " << wrong.join(QStringLiteral("; ")).toStdString();
    }
}

// Every word the record can hold, the box's or not (the ends of the field, the words beyond
// single precision's 2^24 where neighbouring words share every single precision slope, the
// words about 0): a handset holding it is backed up into a file whose slope reads back as that
// word, and the back-up restored onto another handset, which held other data, leaves there the
// very word; an Import over a neighbouring word gives it too.
TEST_F(AfcSlopeTextsTest, EveryWordTheRecordHoldsIsBackedUpAndRestoredWhole)
{
    const std::int32_t words[] = {INT_MIN,       INT_MIN + 1, -2147483646, -16777217, -16777216, -65537, -2, -1, 0,
                                  1,             2,           40961,       16777216,  16777217,  33554433,
                                  1000000007,    2147483645,  2147483646,  INT_MAX};
    for (const SAfcItem& c : AfcItems()) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<ISlopeItem> item = c.make();
        QStringList wrong;
        for (const std::int32_t word : words) {
            ConnectFresh(c.profile);
            auto file = OpenIni(QStringLiteral("backup-%1.ini").arg(word), "");
            QString message;
            std::int64_t restored = LLONG_MIN;
            std::int64_t imported = LLONG_MIN;
            if (item->Store(word) != 0 || item->Stored() != word) {
                wrong << QStringLiteral("%1 not stored").arg(word);
                continue;
            }
            if (item->BackUp(file.get(), &message) != 0) {
                wrong << QStringLiteral("%1 not backed up: %2").arg(word).arg(message);
                continue;
            }
            const std::int32_t neighbour = word == INT_MAX ? word - 1 : word + 1;
            imported = item->Read(file.get(), &neighbour);
            ConnectFresh(c.profile);
            if (item->Stored() == word || item->Restore(file.get()) != 0)
                wrong << QStringLiteral("%1: the other handset is no other or its restore failed").arg(word);
            restored = item->Stored();
            if (restored != word || imported != word)
                wrong << QStringLiteral("%1 as \"%2\" restores as %3, imports over %4 as %5")
                             .arg(word)
                             .arg(QString::fromStdString(file->ReadString(c.section, "Slope", "")))
                             .arg(restored)
                             .arg(neighbour)
                             .arg(imported);
        }
        EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QStringLiteral("; ")).toStdString();
    }
}

// The texts older files hold read as they always have on a handset that holds nothing, and on
// one that holds the word an older Export wrote them for keep that word, unless the text is
// today's text of the word it reads as (which then arrives on every handset).
TEST_F(AfcSlopeTextsTest, AnOlderFilesSlopeTextMeansWhatItMeant)
{
    constexpr std::int64_t kNothing = LLONG_MIN;
    struct SCase {
        const char* item;
        std::int64_t held;
        const char* text;
        std::int64_t word;
    };
    const SCase cases[] = {
        // The word 0 was written as the word 1's slope; that text is the word 1 on every handset.
        {"GSM", kNothing, "4096.0000", 1},
        {"GSM", 0, "4096.0000", 1},
        {"GSM", 0, "2147483647.0000", 0},
        {"WCDMA", 0, "4096.0000", 1},
        {"LTE", 0, "4096", 1},
        {"multi-RAT", 0, "4096.0000", 1},
        {"multi-RAT", kNothing, "2147483647.0000", 0},
        // A four-decimal text several words shared is the word it reads as.
        {"GSM", 40961, "0.1000", 40960},
        {"WCDMA", 40961, "0.1000", 40960},
        {"multi-RAT", 40961, "0.1000", 40960},
        {"LTE", 409601, "0.01", 409600},
        // The word -2^31 was written as -0.0000, which reads as 2^31 - 1 and is no word's text
        // today: the handset that holds -2^31 keeps it.
        {"GSM", kNothing, "-0.0000", INT_MAX},
        {"GSM", INT_MIN, "-0.0000", INT_MIN},
        {"WCDMA", kNothing, "-0.0000", INT_MAX},
        {"WCDMA", INT_MIN, "-0.0000", INT_MIN},
        // A text no Export wrote is the person's slope.
        {"GSM", 5000, "0.8", 5120},
        {"LTE", 5000, "0.8", 5120},
    };
    const std::vector<SAfcItem> items = AfcItems();
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + std::to_string(c.held) + " " + c.text);
        const auto at =
            std::find_if(items.begin(), items.end(), [&](const SAfcItem& i) { return i.name == std::string(c.item); });
        ASSERT_NE(at, items.end());
        ConnectFresh(at->profile);
        const std::unique_ptr<ISlopeItem> item = at->make();
        auto file = OpenIni(QString::fromUtf8("older.ini"), "");
        QString message;
        ASSERT_EQ(item->Write(1, file.get(), &message), 0) << message.toStdString();
        file->WriteString(at->section, "Slope", c.text);
        const std::int32_t held = std::int32_t(c.held);
        EXPECT_EQ(item->Read(file.get(), c.held == kNothing ? nullptr : &held), c.word);
    }
}
