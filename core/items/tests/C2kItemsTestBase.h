#pragma once
// Common ground of the C2K item tests: the three record layouts as target profiles, the
// target's stored records of a state folder, and the round trip every item and layout makes.
#include <functional>
#include <memory>
#include <string>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QString>

#include "CGeneralItemsTestBase.h"
#include "items/common/ICalItemByL1Operation.h"

namespace c2k_items_test {

// Version 1: RF chip 5, three band classes (two with diversity), the DC-DC and DPD-flag bits.
inline constexpr const char kV1Profile[] = R"INI(
[Target]
Name = C2K version-1 test phone
Modems = 1

[Modem0]
ServiceType = 3
SoftwareVersion0 = TEST.C2K.1

[Capability.C2K]
StructVersion = 1
RfId = 5
Bands = 0, 1, 10
RxDiversityBands = 0, 10
DpdProfileBands = 0, 10
CheckWord = 0x0C
PocSize = 6
)INI";

// The older structure with RF chip 3.
inline constexpr const char kChip3Profile[] = R"INI(
[Target]
Name = C2K chip-3 test phone
Modems = 1

[Modem0]
ServiceType = 3
SoftwareVersion0 = TEST.C2K.1

[Capability.C2K]
StructVersion = 0
RfId = 3
Bands = 0, 1
RxDiversityBands = 1
)INI";

// The older structure and layout with RF chip 5 (a second temperature sensor).
inline constexpr const char kOlderProfile[] = R"INI(
[Target]
Name = C2K older test phone
Modems = 1

[Modem0]
ServiceType = 3
SoftwareVersion0 = TEST.C2K.1

[Capability.C2K]
StructVersion = 0
RfId = 5
Bands = 0, 15
RxDiversityBands = 0
PocSize = 5
)INI";

// The profile with "key = value" in place of the key's line (the key added at the end, in the
// last section, when the profile has none): list keys add up over repeated lines.
inline std::string WithKey(std::string profile, const std::string& key, const std::string& value)
{
    const std::string line = key + " = " + value + "\n";
    const std::size_t at = profile.find("\n" + key + " = ");
    if (at == std::string::npos)
        return profile + line;
    const std::size_t end = profile.find('\n', at + 1);
    return profile.replace(at + 1, end == std::string::npos ? std::string::npos : end - at, line);
}

using ItemFactory = std::function<std::unique_ptr<ICalItemByL1Operation>()>;

class CC2kItemsTestBase : public general_items_test::CGeneralItemsTestBase {
protected:
    // Every record file below the state folder's "records", by relative path.
    static QMap<QString, QByteArray> Records(const QString& stateFolder)
    {
        QMap<QString, QByteArray> records;
        const QDir root(stateFolder + QString::fromUtf8("/records"));
        QDirIterator it(root.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            records.insert(root.relativeFilePath(path), ReadFile(path));
        }
        return records;
    }

    QString FreshState()
    {
        const QString folder = TempPath(QString::fromUtf8("state-%1").arg(++m_states));
        UseStateFolder(folder);
        return folder;
    }

    // Upload from a fresh target A and save; load into a new item, download to a fresh target
    // B, upload and save again: the two files are the same text, and B holds the same bytes as A
    // (A's data written back unchanged by the item that read it).
    void RoundTrip(const std::string& profile, const ItemFactory& make)
    {
        const QString stateA = FreshState();
        ConnectWith(profile);
        auto first = make();
        ASSERT_EQ(first->UploadFromFlash(), 0) << first->GetMessage().toStdString();
        {
            auto out = OpenIni(QString::fromUtf8("first.ini"));
            ASSERT_EQ(first->WriteToFile(out.get()), 0) << first->GetMessage().toStdString();
            ASSERT_TRUE(out->SaveFile());
        }
        ASSERT_EQ(first->DownloadToFlash(), 0) << first->GetMessage().toStdString();

        const QString stateB = FreshState();
        ConnectWith(profile);
        auto loader = make();
        auto in = OpenIni(QString::fromUtf8("first.ini"));
        ASSERT_EQ(loader->ReadFromFile(in.get()), 0) << loader->GetMessage().toStdString();
        ASSERT_EQ(loader->DownloadToFlash(), 0) << loader->GetMessage().toStdString();
        auto second = make();
        ASSERT_EQ(second->UploadFromFlash(), 0) << second->GetMessage().toStdString();
        {
            auto out = OpenIni(QString::fromUtf8("second.ini"));
            ASSERT_EQ(second->WriteToFile(out.get()), 0) << second->GetMessage().toStdString();
            ASSERT_TRUE(out->SaveFile());
        }
        const QByteArray firstText = ReadFile(TempPath(QString::fromUtf8("first.ini")));
        EXPECT_FALSE(firstText.isEmpty());
        EXPECT_EQ(firstText, ReadFile(TempPath(QString::fromUtf8("second.ini"))));
        const auto recordsA = Records(stateA);
        EXPECT_FALSE(recordsA.isEmpty());
        EXPECT_EQ(recordsA.keys(), Records(stateB).keys());
        for (auto it = recordsA.cbegin(); it != recordsA.cend(); ++it)
            EXPECT_TRUE(it.value() == Records(stateB).value(it.key())) << it.key().toStdString();
    }

    int m_states = 0;
};

}  // namespace c2k_items_test
