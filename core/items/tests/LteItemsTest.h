#pragma once
// Common ground of the LTE item tests: profiles of LTE targets of every generation and the round
// trip every item must pass (upload from one target, save, load, download to a target of other
// data, upload and save again: the same file byte for byte and the same target data).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "CGeneralItemsTestBase.h"

namespace lte_items_test {

// A record's bytes as the target stores them.
template <typename T>
QByteArray Bytes(const T& record)
{
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof(record));
}

// A phone with one GSM/WCDMA/LTE modem; lte is the [Capability.LTE] section's body. The target's
// name seeds the data of a fresh target, so targets of different names hold different data.
inline std::string LteProfile(const std::string& lte, const std::string& name = "LTE items test phone",
                              const std::string& extra = std::string())
{
    return "[Target]\nName = " + name +
           "\nModems = 1\n\n[Modem0]\nServiceType = 1\nRats = GSM, WCDMA, LTE\nSoftwareVersion0 = TEST.SW.1\n\n"
           "[Capability.LTE]\n" +
           lte + "\n" + extra;
}

// The section names of a saved file, in file order.
inline QStringList SectionNamesOf(const QByteArray& file)
{
    QStringList sections;
    const QRegularExpression header("^\\[([^\\]]*)\\]\\s*$", QRegularExpression::MultilineOption);
    for (auto it = header.globalMatch(QString::fromUtf8(file)); it.hasNext();)
        sections << it.next().captured(1);
    return sections;
}

class CLteItemsTestBase : public general_items_test::CGeneralItemsTestBase {
protected:
    QByteArray FileBytes(const QString& name) const { return ReadFile(TempPath(name)); }

    // The detail texts of a function's journal entries.
    static std::vector<std::string> DetailsOf(const std::string& function)
    {
        std::vector<std::string> details;
        for (const quilsim::JournalEntry& entry : EntriesOf(function))
            details.push_back(entry.detail);
        return details;
    }

    // Upload from a fresh target of profileA, save; load into a new item, download to a fresh
    // target of profileB, upload with a third item and save again. targetData reads what an item
    // holds of the target (after an upload).
    // prepareA runs on the first target before the upload (to give it data of its own where
    // both would start alike); the second target's data must differ from the first's.
    template <typename Item>
    void ExpectRoundTrip(const std::string& profileA, const std::string& profileB,
                         const std::function<QByteArray(Item&)>& targetData,
                         const std::function<void()>& prepareA = nullptr,
                         const std::function<void(Item&)>& beforeSave = nullptr)
    {
        ConnectFresh(profileA);
        if (prepareA)
            prepareA();
        auto first = std::make_unique<Item>();
        ASSERT_EQ(first->UploadFromFlash(), 0) << first->GetMessage().toStdString();
        const QByteArray original = targetData(*first);
        {
            auto file = OpenIni(QString::fromUtf8("first.ini"), QByteArray(""));
            if (beforeSave)
                beforeSave(*first);
            ASSERT_EQ(first->WriteToFile(file.get()), 0) << first->GetMessage().toStdString();
            ASSERT_TRUE(file->SaveFile());
        }
        ConnectFresh(profileB);
        {
            auto probe = std::make_unique<Item>();
            ASSERT_EQ(probe->UploadFromFlash(), 0) << probe->GetMessage().toStdString();
            EXPECT_NE(targetData(*probe), original);
        }
        auto loader = std::make_unique<Item>();
        {
            auto file = OpenIni(QString::fromUtf8("first.ini"));
            ASSERT_EQ(loader->ReadFromFile(file.get()), 0) << loader->GetMessage().toStdString();
        }
        ASSERT_EQ(loader->DownloadToFlash(), 0) << loader->GetMessage().toStdString();
        auto again = std::make_unique<Item>();
        ASSERT_EQ(again->UploadFromFlash(), 0) << again->GetMessage().toStdString();
        EXPECT_EQ(targetData(*again), original);
        {
            auto file = OpenIni(QString::fromUtf8("second.ini"), QByteArray(""));
            if (beforeSave)
                beforeSave(*again);
            ASSERT_EQ(again->WriteToFile(file.get()), 0);
            ASSERT_TRUE(file->SaveFile());
        }
        EXPECT_FALSE(FileBytes(QString::fromUtf8("first.ini")).isEmpty());
        EXPECT_EQ(FileBytes(QString::fromUtf8("second.ini")), FileBytes(QString::fromUtf8("first.ini")));
    }
};

}  // namespace lte_items_test
