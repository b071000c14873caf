#pragma once
// Common ground of the GSM item tests: a GSM phone whose [Capability.GSM] the test chooses, the
// target's stored NVRAM records, and calibration files saved to disk and read back as a new
// file object (what a user's next run sees).
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include <QByteArray>

#include "CGeneralItemsTestBase.h"
#include "QuilCoreNvram.h"
#include "connection/CConnectionCtrl.h"

namespace gsm_items_test {

using general_items_test::CGeneralItemsTestBase;

// A GSM-only phone with the given [Capability.GSM] lines.
inline std::string GsmProfile(const std::string& capability)
{
    return "[Target]\nName = GSM items test phone\nModems = 1\n"
           "[Modem0]\nServiceType = 1\nRats = GSM\nSoftwareVersion0 = TEST.GSM.1\n"
           "[Capability.GSM]\n" +
           capability;
}

// "bytes 600-601 of 2656: ff ff instead of ff 7f" for each run of bytes `is` holds otherwise than
// `was` (at most a few); empty when they are the same.
inline std::string Differences(const QByteArray& was, const QByteArray& is)
{
    if (was.size() != is.size())
        return "size " + std::to_string(is.size()) + " instead of " + std::to_string(was.size());
    std::string text;
    int runs = 0;
    for (int i = 0; i < was.size() && runs < 4; ++i) {
        if (was[i] == is[i])
            continue;
        int end = i;
        while (end + 1 < was.size() && was[end + 1] != is[end + 1])
            ++end;
        text += "bytes " + std::to_string(i) + "-" + std::to_string(end) + " of " + std::to_string(was.size()) + ": " +
                is.mid(i, end - i + 1).toHex(' ').toStdString() + " instead of " +
                was.mid(i, end - i + 1).toHex(' ').toStdString() + "\n";
        ++runs;
        i = end;
    }
    return text;
}

class CGsmItemsTestBase : public CGeneralItemsTestBase {
protected:
    // Record 1 of a LID as the target keeps it now (empty when the read fails).
    static QByteArray TargetRecord(const char* lid)
    {
        int size = 0;
        if (QuilCore_NVRAM_GetRecLen(lid, &size) != 0 || size <= 0)
            return QByteArray();
        QUIL_NVRAM_READ_REQ req{};
        std::snprintf(req.lid, sizeof(req.lid), "%s", lid);
        req.recordIndex = 1;
        QUIL_NVRAM_READ_CNF cnf{size, 0};
        QByteArray bytes(size, '\0');
        if (QuilCore_NVRAM_Read_r(CConnectionCtrl::GetConnectionContext(), 10000, &req, &cnf,
                                  reinterpret_cast<std::uint8_t*>(bytes.data())) != 0)
            return QByteArray();
        return bytes;
    }

    // Record 1 of a LID written as the target is handed it (a held state planted without the
    // items' own conversions); false when the target refuses it.
    static bool PlantRecord(const char* lid, const QByteArray& bytes)
    {
        QUIL_NVRAM_WRITE_REQ req{};
        std::snprintf(req.lid, sizeof(req.lid), "%s", lid);
        req.recordIndex = 1;
        req.recordSize = bytes.size();
        QByteArray data = bytes;
        return QuilCore_NVRAM_Write_r(CConnectionCtrl::GetConnectionContext(), 10000, &req,
                                      reinterpret_cast<std::uint8_t*>(data.data())) == 0;
    }

    QByteArray FileText(const QString& name) const { return ReadFile(TempPath(name)); }

    // Saves the file object and opens the file again, as a later run would.
    std::unique_ptr<TIniFile> SaveAndReopen(std::unique_ptr<TIniFile> file, const QString& name)
    {
        EXPECT_TRUE(file->SaveFile());
        file.reset();
        return OpenIni(name);
    }

    // One failing step of an upload or download: the faults, which operation, the code it
    // returns and the device result whose text its message carries.
    struct SStepFault {
        const char* faults;
        bool download;
        int code;
        int result;
    };

    // Each case on a fresh target: the item loaded from fileText, the faults injected, then the
    // operation fails with the case's code and "QUIL_RESULT = " + the text of its result. check
    // (when given) looks at the item afterwards.
    template <typename Item>
    void ExpectStepFailures(const std::string& profile, const QByteArray& fileText,
                            std::initializer_list<SStepFault> cases,
                            const std::function<void(const Item&, const SStepFault&)>& check = nullptr)
    {
        for (const SStepFault& c : cases) {
            ConnectFresh(profile);
            Item item;
            auto in = OpenIni(QString::fromUtf8("in.ini"), fileText);
            ASSERT_EQ(item.ReadFromFile(in.get()), 0) << c.faults;
            InjectFaults(c.faults);
            EXPECT_EQ(c.download ? item.DownloadToFlash() : item.UploadFromFlash(), c.code) << c.faults;
            EXPECT_EQ(item.GetMessage(), "QUIL_RESULT = " + ErrorText(c.result)) << c.faults;
            if (check)
                check(item, c);
        }
    }

    // Upload on a fresh target, save, load on another fresh target, download, upload and save
    // again: the same file byte for byte, and the second target holds what the first one did
    // (snapshot: the bytes the target keeps for the item).
    template <typename Item>
    void ExpectRoundTrip(const std::string& profile, const std::function<QByteArray()>& snapshot)
    {
        ConnectFresh(profile);
        Item first;
        ASSERT_EQ(first.UploadFromFlash(), 0) << first.GetMessage().toStdString();
        auto saved = OpenIni(QString::fromUtf8("first.ini"), "");
        ASSERT_EQ(first.WriteToFile(saved.get()), 0);
        saved = SaveAndReopen(std::move(saved), QString::fromUtf8("first.ini"));
        const QByteArray before = snapshot();
        EXPECT_FALSE(before.isEmpty());

        ConnectFresh(profile);
        // The second target is as fresh as the first: a download that wrote nothing, or wrote a
        // field into another's place that the upload reads back the same way, would still match.
        // The target first takes the file with every value 1, so what it holds afterwards is what
        // the download wrote (an item whose handset refuses such a file, the GSM AFC's with its
        // cap table, goes on from the fresh target).
        {
            const QByteArray ones = OnesForValues(FileText(QString::fromUtf8("first.ini")));
            auto blank = OpenIni(QString::fromUtf8("ones.ini"), ones);
            blank = SaveAndReopen(std::move(blank), QString::fromUtf8("ones.ini"));
            Item overwriter;
            ASSERT_EQ(overwriter.ReadFromFile(blank.get()), 0);
            if (overwriter.DownloadToFlash() == 0)
                EXPECT_NE(snapshot(), before) << "the file of ones changed nothing";
        }
        Item loader;
        ASSERT_EQ(loader.ReadFromFile(saved.get()), 0);
        ASSERT_EQ(loader.DownloadToFlash(), 0) << loader.GetMessage().toStdString();
        EXPECT_EQ(snapshot(), before);

        Item second;
        ASSERT_EQ(second.UploadFromFlash(), 0);
        auto again = OpenIni(QString::fromUtf8("second.ini"), "");
        ASSERT_EQ(second.WriteToFile(again.get()), 0);
        ASSERT_TRUE(again->SaveFile());
        EXPECT_EQ(FileText(QString::fromUtf8("second.ini")), FileText(QString::fromUtf8("first.ini")));
    }

    // A held state through every way a file is laid over a Read: on a fresh handset of the profile
    // with the planted state, a Read then Write, a Read, Export, Import and Write on the same item,
    // and a restore of that Export by another item (the console's restore) each end with the
    // handset holding what it held before, as `snapshot` reads it.
    template <typename Item>
    void ExpectHeldThroughEveryWay(const std::string& profile, const std::function<bool()>& plant,
                                   const std::function<QByteArray()>& snapshot)
    {
        ConnectFresh(profile);
        ASSERT_TRUE(plant());
        const QByteArray held = snapshot();
        ASSERT_FALSE(held.isEmpty());
        {
            SCOPED_TRACE("Read then Write");
            Item page;
            ASSERT_EQ(page.UploadFromFlash(), 0) << page.GetMessage().toStdString();
            ASSERT_EQ(page.DownloadToFlash(), 0) << page.GetMessage().toStdString();
            EXPECT_EQ(Differences(held, snapshot()), "");
        }
        {
            SCOPED_TRACE("Read, Export, Import, Write");
            Item page;
            ASSERT_EQ(page.UploadFromFlash(), 0) << page.GetMessage().toStdString();
            auto out = OpenIni(QString::fromUtf8("export.ini"), "");
            ASSERT_EQ(page.WriteToFile(out.get()), 0);
            auto in = SaveAndReopen(std::move(out), QString::fromUtf8("export.ini"));
            ASSERT_EQ(page.ReadFromFile(in.get()), 0) << page.GetMessage().toStdString();
            ASSERT_EQ(page.DownloadToFlash(), 0) << page.GetMessage().toStdString();
            EXPECT_EQ(Differences(held, snapshot()), "");
        }
        {
            SCOPED_TRACE("a restore of the handset's own back-up");
            auto backUp = OpenIni(QString::fromUtf8("export.ini"));
            Item restore;
            ASSERT_EQ(restore.UploadFromFlash(), 0) << restore.GetMessage().toStdString();
            ASSERT_EQ(restore.ReadFromFile(backUp.get()), 0) << restore.GetMessage().toStdString();
            ASSERT_EQ(restore.DownloadToFlash(), 0) << restore.GetMessage().toStdString();
            EXPECT_EQ(Differences(held, snapshot()), "");
        }
    }

    // The bytes of a record structure, for snapshots.
    template <typename T>
    static QByteArray Bytes(const T& value)
    {
        return QByteArray(reinterpret_cast<const char*>(&value), sizeof(T));
    }
};

}  // namespace gsm_items_test
