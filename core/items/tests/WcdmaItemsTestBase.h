#pragma once
// Common ground of the WCDMA item tests: the connected test base, profiles of WCDMA handsets
// reaching each data form, and the round trip every item takes through the simulated target.
#include <functional>
#include <memory>
#include <string>

#include <QByteArray>
#include <QString>

#include "CGeneralItemsTestBase.h"
#include "common/TIniFile.h"
#include "items/common/IGeneralOperation.h"
#include "QuilCoreWcdma.h"

namespace wcdma_items_test {

// The handset of every WCDMA test; the capability lines come after it.
inline std::string Profile(const std::string& wcdma)
{
    return std::string("[Target]\nName = WCDMA items test phone\nModems = 1\n\n[Modem0]\nServiceType = 1\n"
                       "Rats = GSM, WCDMA, LTE\nSoftwareVersion0 = TEST.SW.1\n\n[Capability.WCDMA]\n") +
           wcdma;
}

// Targets whose RX path loss lies in NVRAM records.
inline const std::string kNvramPathLoss =
    "RxPathLossVersion = none\nFeatures = Crystal, RxDiversity, PaDrift, PrachTempComp, Extension\n"
    "Bands = 1, 2, 8\nRxDiversityBands = 1, 8\nPaDriftBands = 1, 8\n";
// The first and second per-band L1 forms, with low-power-mode losses.
inline const std::string kPathLossV1 =
    "RxPathLossVersion = none\nFeatures = RxDiversity, Extension, RxPathLossL1, RxLowPower\n"
    "Bands = 1, 2, 5\nRxDiversityBands = 1, 5\n";
inline const std::string kPathLossV2 =
    "RxPathLossVersion = none\nFeatures = RxDiversity, Extension, RxPathLossL1, PathLossV5, RxPathLossBit4, "
    "RxPathLossBit8, RxLowPower\nBands = 1, 2, 5\nRxDiversityBands = 1, 5\n";
// The versioned interfaces 1, 2 and 3, seven main bands.
inline const std::string kSevenBands = "Bands = 1, 2, 3, 4, 5, 8, 19\nRxDiversityBands = 1, 2, 3, 4, 5, 8, 19\n";
inline const std::string kPathLossVersion1 = "RxPathLossVersion = 1\n" + kSevenBands;
inline const std::string kPathLossVersion2 = "RxPathLossVersion = 2\n" + kSevenBands;
inline const std::string kPathLossVersion3 = "RxPathLossVersion = 3\n" + kSevenBands;

// A new item object behind the four operations, so one test body serves items of both
// families.
struct SItemHandle {
    std::shared_ptr<IGeneralOperation> object;
    std::function<int()> UploadFromFlash;
    std::function<int()> DownloadToFlash;
    std::function<int(TIniFile*)> ReadFromFile;
    std::function<int(TIniFile*)> WriteToFile;
    QString GetMessage() const { return object->GetMessage(); }
};
using Plug = std::function<SItemHandle()>;

template <typename TItem, typename... TArgs>
Plug PlugOf(TArgs... args)
{
    return [args...] {
        auto item = std::make_shared<TItem>(args...);
        TItem* raw = item.get();
        SItemHandle handle;
        handle.object = item;
        handle.UploadFromFlash = [raw] { return raw->UploadFromFlash(); };
        handle.DownloadToFlash = [raw] { return raw->DownloadToFlash(); };
        handle.ReadFromFile = [raw](TIniFile* file) { return raw->ReadFromFile(file); };
        handle.WriteToFile = [raw](TIniFile* file) { return raw->WriteToFile(file); };
        return handle;
    };
}

class CWcdmaItemsTestBase : public general_items_test::CGeneralItemsTestBase {
protected:

    // Upload from a fresh target -> save -> load -> download to another fresh target -> upload
    // -> save: both files must be the same byte for byte. Returns the first file's text.
    QByteArray RoundTrip(const std::string& profile, const Plug& plug, const char* writeFunction)
    {
        ConnectFresh(profile);
        SItemHandle first = plug();
        EXPECT_EQ(first.UploadFromFlash(), 0) << first.GetMessage().toStdString();
        const QByteArray saved = Save(first, QString::fromUtf8("first.ini"));

        ConnectFresh(profile);
        // The second target is as fresh as the first, so a download that wrote nothing would still
        // give the same file: it first takes the file with every value 1 (where its handset takes
        // such a file), and what it holds afterwards is what the download wrote.
        {
            auto ones = OpenIni(QString::fromUtf8("ones.ini"), OnesForValues(saved));
            EXPECT_TRUE(ones->SaveFile());
            ones = OpenIni(QString::fromUtf8("ones.ini"));
            SItemHandle overwriter = plug();
            if (overwriter.ReadFromFile(ones.get()) == 0 && overwriter.DownloadToFlash() == 0) {
                SItemHandle check = plug();
                EXPECT_EQ(check.UploadFromFlash(), 0) << check.GetMessage().toStdString();
                EXPECT_NE(Save(check, QString::fromUtf8("ones-back.ini")), saved) << "the file of ones changed nothing";
            }
        }
        SItemHandle loader = plug();
        auto in = OpenIni(QString::fromUtf8("first.ini"));
        EXPECT_EQ(loader.ReadFromFile(in.get()), 0) << loader.GetMessage().toStdString();
        EXPECT_EQ(loader.DownloadToFlash(), 0) << loader.GetMessage().toStdString();
        EXPECT_GT(CountOf(writeFunction), 0) << writeFunction;

        SItemHandle second = plug();
        EXPECT_EQ(second.UploadFromFlash(), 0) << second.GetMessage().toStdString();
        EXPECT_EQ(Save(second, QString::fromUtf8("second.ini")), saved);
        return saved;
    }

    QByteArray Save(SItemHandle& slot, const QString& name)
    {
        auto out = OpenIni(name, QByteArray(""));
        EXPECT_EQ(slot.WriteToFile(out.get()), 0);
        EXPECT_TRUE(out->SaveFile());
        return ReadFile(TempPath(name));
    }
};

}  // namespace wcdma_items_test
