#pragma once
// Common ground of the V7 DPD and ET item tests: LTE and NR phones whose BW capability the
// profile describes, the items bound to a RAT (so the round trip can make them), the journal's
// batch shapes, and calibration-file sections written out in full.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "QuilCoreV7DpdEt.h"
#include "QuilSimControl.h"
#include "LteItemsTest.h"
#include "items/multirat/CMultiRatDpdV7.h"
#include "items/multirat/CMultiRatEtV7.h"

namespace v7_dpd_et_test {

// An LTE phone of DPD and ET version 4; lte is added to its [Capability.LTE] section.
inline std::string V7LteProfile(const std::string& lte, const std::string& name = "V7 LTE phone",
                                const std::string& extra = std::string())
{
    return lte_items_test::LteProfile("DpdVersion = 4\nEtVersion = 4\n" + lte, name, extra);
}

// A phone with LTE and NR (NR DPD and ET version 1); nr is its [Capability.NR] section's body.
inline std::string V7NrProfile(const std::string& nr, const std::string& name = "V7 NR phone",
                               const std::string& extra = std::string())
{
    return "[Target]\nName = " + name +
           "\nModems = 1\n\n[Modem0]\nServiceType = 1\nRats = GSM, LTE, NR\nSoftwareVersion0 = TEST.SW.1\n\n"
           "[Capability.NR]\n" +
           nr + "\n" + extra;
}

class CLteDpdV7Item : public CMultiRatDpdV7 {
public:
    CLteDpdV7Item() : CMultiRatDpdV7(QUIL_V7_RAT_LTE) {}
};
class CNrDpdV7Item : public CMultiRatDpdV7 {
public:
    CNrDpdV7Item() : CMultiRatDpdV7(QUIL_V7_RAT_NR) {}
};

class CLteEtV7Item : public CMultiRatEtV7 {
public:
    CLteEtV7Item() : CMultiRatEtV7(QUIL_V7_RAT_LTE) {}
};
class CNrEtV7Item : public CMultiRatEtV7 {
public:
    CNrEtV7Item() : CMultiRatEtV7(QUIL_V7_RAT_NR) {}
};

// A key name of the items' formats.
inline std::string V7Key(const char* format, int a = 0, int b = 0, int c = 0, int d = 0)
{
    char text[80];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return std::string(text);
}

// The sections a save writes after an upload, in file order.
inline QStringList V7SectionsOf(const QByteArray& fileText)
{
    QStringList sections;
    for (const QByteArray& line : fileText.split('\n'))
        if (line.startsWith('['))
            sections << QString::fromUtf8(line.mid(1, line.indexOf(']') - 1));
    return sections;
}

// "count/blocks" of each call of a command that reached the target, in call order.
inline std::vector<std::string> V7Batches(const char* function)
{
    std::vector<std::string> batches;
    const auto field = [](const std::string& detail, const std::string& key) {
        const std::string head = key + "=";
        for (std::size_t at = 0; at < detail.size();) {
            const std::size_t end = std::min(detail.find(';', at), detail.size());
            if (detail.compare(at, head.size(), head) == 0)
                return detail.substr(at + head.size(), end - at - head.size());
            at = end + 1;
        }
        return std::string();
    };
    for (const quilsim::JournalEntry& entry : quilsim::Journal()) {
        if (entry.function == function && entry.result == 0)
            batches.push_back(field(entry.detail, "count") + "/" + field(entry.detail, "blocks"));
    }
    return batches;
}

// One list key of a section: `count` values from `first` on, one apart.
inline std::string V7List(int count, int first = 1)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i == 0 ? "" : ",") + std::to_string(first + i);
    return text;
}

// A section's lines ("key = value\n"), with the value of any key in `replaced` swapped for the
// one given there (an empty replacement leaves the key out).
using V7Keys = std::vector<std::pair<std::string, std::string>>;
inline QByteArray V7SectionText(const std::string& section, const V7Keys& keys, const V7Keys& replaced = {})
{
    std::string text = "[" + section + "]\n";
    for (const auto& [key, value] : keys) {
        std::string v = value;
        bool drop = false;
        for (const auto& [rkey, rvalue] : replaced) {
            if (rkey == key) {
                v = rvalue;
                drop = rvalue.empty();
            }
        }
        if (!drop)
            text += key + " = " + v + "\n";
    }
    return QByteArray::fromStdString(text);
}

// `count` slots without blocks, four to an entry of their own band ("1:0:1000*0, ...").
inline std::string V7EmptySlots(int count)
{
    std::string entries;
    for (int i = 0; i < count; ++i)
        entries += (i ? ", " : "") + std::to_string(1 + i / 4) + ":0:" + std::to_string(1000 * (i % 4 + 1)) + "*0";
    return entries;
}

// What an item holds of its target's blocks.
template <typename Item>
QByteArray V7BlockBytes(const Item& item)
{
    QByteArray all;
    for (const auto& block : item.Blocks())
        all += lte_items_test::Bytes(block);
    return all;
}

// A section of `blocks` blocks with some keys replaced (an empty value leaves the key out), and
// what a load of it gives.
struct SV7ListCase {
    const char* what;
    int blocks;
    V7Keys replaced;
    int code;
    std::string message;
};

// One LTE target's capability (or its misreporting) and what an upload from it gives; where the
// BW capability cannot be had, what a load gives (-1: not tried).
struct SV7UploadCase {
    const char* what;
    std::string profile;
    std::string faults;
    int code;
    std::string message;
    int loadCode = -1;
};

class CV7ItemsTestBase : public lte_items_test::CLteItemsTestBase {
protected:
    // Loads each case's section into a new item of a target whose one BW entry has that section:
    // the result, the message, and on success an entry present with the section's blocks.
    template <typename Item>
    void ExpectSectionReads(const std::string& section, V7Keys (*keys)(int), const std::vector<SV7ListCase>& cases)
    {
        for (const SV7ListCase& c : cases) {
            SCOPED_TRACE(c.what);
            auto file = LoadIni(QString::fromUtf8("list.ini"), V7SectionText(section, keys(c.blocks), c.replaced));
            Item item;
            EXPECT_EQ(item.ReadFromFile(file.get()), c.code);
            EXPECT_EQ(item.GetMessage().toStdString(), c.message);
            EXPECT_EQ(item.IsDataValid(), c.code == 0);
            ASSERT_EQ(item.BwInfos().size(), 1u);
            EXPECT_EQ(item.BwInfos()[0].present, c.code == 0);
            if (c.code == 0) {
                EXPECT_EQ(item.BwInfos()[0].blockCount, c.blocks);
            }
        }
    }

    // Uploads with a new item from a fresh target of each case. Where the BW capability cannot be
    // had, a load gives the case's code with the same message, a save 1 and the probe false.
    template <typename Item>
    void ExpectUploads(const std::vector<SV7UploadCase>& cases, const char* readCommand, const QByteArray& fileText,
                       bool (Item::*probe)(TIniFile*))
    {
        for (const SV7UploadCase& c : cases) {
            SCOPED_TRACE(c.what);
            ConnectFresh(c.profile);
            if (!c.faults.empty())
                InjectFaults(c.faults);
            Item item;
            EXPECT_EQ(item.UploadFromFlash(), c.code);
            EXPECT_EQ(item.GetMessage().toStdString(), c.message);
            EXPECT_EQ(item.IsDataValid(), c.code == 0);
            if (c.loadCode < 0)
                continue;
            EXPECT_EQ(CountOf(readCommand), 0);
            auto file = LoadIni(QString::fromUtf8("refused.ini"), fileText);
            EXPECT_EQ(item.ReadFromFile(file.get()), c.loadCode);
            EXPECT_EQ(item.GetMessage().toStdString(), c.message);
            EXPECT_EQ(item.WriteToFile(file.get()), 1);
            EXPECT_FALSE((item.*probe)(file.get()));
        }
    }

    // The sections a save writes after an upload of a new item, in file order.
    template <typename Item>
    QStringList SavedSections()
    {
        Item item;
        EXPECT_EQ(item.UploadFromFlash(), 0) << item.GetMessage().toStdString();
        const QString name = QString::fromUtf8("saved-%1.ini").arg(++m_savedFiles);
        auto file = OpenIni(name, QByteArray(""));
        EXPECT_EQ(item.WriteToFile(file.get()), 0);
        EXPECT_TRUE(file->SaveFile());
        return V7SectionsOf(FileBytes(name));
    }
    int m_savedFiles = 0;

    // A target that reports BW slots without blocks before, between and after those with blocks
    // (`key` names the profile's entry list): a save after an upload gives only the slots with
    // blocks a section, and the saved file loads into a new item with every one of them present.
    template <typename Item>
    void ExpectSlotsWithoutBlocksSaveNoSection(const char* key, const char* kind)
    {
        ConnectFresh(V7LteProfile(std::string(key) + " = 3:0:20000*0, 1:0:20000*2, 5:0:20000*0, 7:0:20000*1, "
                                                     "9:0:20000*0\n"));
        const QString band1 = QStringLiteral("LTE BAND1 BW0 %1").arg(QLatin1String(kind));
        const QString band7 = QStringLiteral("LTE BAND7 BW0 %1").arg(QLatin1String(kind));
        EXPECT_EQ(SavedSections<Item>(), (QStringList{band1, band7}));
        const QByteArray savedText = FileBytes(QString::fromUtf8("saved-%1.ini").arg(m_savedFiles));
        auto saved = LoadIni(QString::fromUtf8("reloaded.ini"), savedText);
        Item loaded;
        ASSERT_EQ(loaded.ReadFromFile(saved.get()), 0) << loaded.GetMessage().toStdString();
        ASSERT_EQ(loaded.BwInfos().size(), 5u);
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_EQ(loaded.BwInfos()[i].present, i == 1 || i == 3) << i;
    }
};

}  // namespace v7_dpd_et_test
