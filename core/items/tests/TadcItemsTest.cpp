// The temperature ADC items of GSM, TD-SCDMA, WCDMA and the multi-RAT one, each with eight
// values of their own: every ADC read from the file, kept by the handset and written back lands
// under its own key, and each at the largest value its field keeps.
#include <functional>
#include <memory>

#include "items/general/CMultiRatTadc.h"
#include "items/gsm/CGsmTadc.h"
#include "items/tdscdma/CTdscdmaTadc.h"
#include "items/wcdma/CWcdmaTadc.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/DistinctValues.h"
#include "testsupport/QtPrinters.h"

namespace {

// One item's four operations, whatever its base.
struct STadcItem {
    std::function<int(TIniFile*)> read;
    std::function<int(TIniFile*)> write;
    std::function<int()> upload;
    std::function<int()> download;
    std::function<QString()> message;
};

struct STadcItemCase {
    const char* what;
    const char* target;
    const char* section;
    bool table;  // the multi-RAT item: the eight values of an RFIC in one key
    std::function<STadcItem()> make;
};

template <typename Item>
std::function<STadcItem()> TadcMake()
{
    return [] {
        const auto item = std::make_shared<Item>();
        return STadcItem{[item](TIniFile* f) { return item->ReadFromFile(f); },
                         [item](TIniFile* f) { return item->WriteToFile(f); },
                         [item] { return item->UploadFromFlash(); }, [item] { return item->DownloadToFlash(); },
                         [item] { return item->GetMessage(); }};
    };
}

std::vector<STadcItemCase> TadcItemCases()
{
    return {
        {"GSM", "[Target]\nModems = 1\n[Modem0]\nServiceType = 1\nRats = GSM\n[Capability.GSM]\nFeatures = Tadc\n",
         "GGE Temperature Sensor", false, TadcMake<CGsmTadc>()},
        {"TD-SCDMA", "[Target]\nModems = 1\n[Modem0]\nServiceType = 1\nRats = GSM, TDSCDMA\n",
         "TDSCDMA Temperature Sensor", false, TadcMake<CTdscdmaTadc>()},
        {"WCDMA", "[Target]\nModems = 1\n[Modem0]\nServiceType = 1\nRats = GSM, WCDMA\n", "WCDMA Temperature Sensor",
         false, TadcMake<CWcdmaTadc>()},
        {"multi-RAT", "[Target]\nModems = 1\n[Modem0]\nServiceType = 1\nRats = GSM, LTE\n[Capability.MMRF]\nTadc = 1\n",
         CMultiRatTadc::kSection, true, TadcMake<CMultiRatTadc>()},
    };
}

class TadcItemsTest : public CConnectedTest {
protected:
    // The eight values through a file, the handset and a file again: what the second file holds
    // by key.
    QMap<QString, QString> ThroughTheHandset(const STadcItemCase& c, const QStringList& adcs)
    {
        QByteArray text = QByteArray("[") + c.section + "]\n";
        if (c.table)
            text += "RFIC0 = " + adcs.join(QLatin1Char(',')).toUtf8() + "\n";
        else
            for (int i = 0; i < adcs.size(); ++i)
                text += "ADC" + QByteArray::number(i) + " = " + adcs.at(i).toUtf8() + "\n";
        auto in = OpenIni(QString::fromUtf8("in.ini"), text);
        const STadcItem writer = c.make();
        EXPECT_EQ(writer.read(in.get()), 0) << c.what;
        EXPECT_EQ(writer.download(), 0) << c.what << " " << writer.message().toStdString();
        const STadcItem reader = c.make();
        EXPECT_EQ(reader.upload(), 0) << c.what << " " << reader.message().toStdString();
        auto out = OpenIni(QString::fromUtf8("out.ini"));
        EXPECT_EQ(reader.write(out.get()), 0) << c.what;
        QMap<QString, QString> back;
        if (c.table) {
            const QStringList values =
                QString::fromStdString(out->ReadString(c.section, "RFIC0", "")).split(QLatin1Char(','));
            for (int i = 0; i < values.size(); ++i)
                back.insert(QString::number(i), values.at(i));
        } else {
            for (int i = 0; i < 8; ++i)
                back.insert(QString::number(i), QString::fromStdString(out->ReadString(
                                                    c.section, ("ADC" + std::to_string(i)).c_str(), "")));
        }
        return back;
    }
};

}  // namespace

TEST_F(TadcItemsTest, EachAdcComesBackUnderItsOwnKey)
{
    for (const STadcItemCase& c : TadcItemCases()) {
        ResetCapabilityCaches();
        ConnectWith(c.target);
        quiltest::CDistinctValues seeds;
        QStringList adcs;
        QMap<QString, QString> given;
        for (int i = 0; i < 8; ++i) {
            adcs << QString::number(
                seeds.Int(QString::fromUtf8("%1 ADC%2").arg(QLatin1String(c.section)).arg(i), 1, 65535));
            given.insert(QString::number(i), adcs.last());
        }
        EXPECT_EQ(quiltest::SharedValues(given), QStringList()) << c.what;
        EXPECT_EQ(ThroughTheHandset(c, adcs), given) << c.what;
    }
}

TEST_F(TadcItemsTest, AnAdcAtItsFieldsMaximumComesBackAndOnePastWraps)
{
    // 16-bit fields: 65535 is kept; 65536 keeps its low 16 bits, as the file form reads them.
    const struct {
        const char* value;
        const char* back;
    } ends[] = {{"65535", "65535"}, {"65536", "0"}};
    for (const STadcItemCase& c : TadcItemCases()) {
        for (const auto& e : ends) {
            ResetCapabilityCaches();
            ConnectWith(c.target);
            QStringList adcs = {QString::fromUtf8("11"), QString::fromUtf8("12"), QString::fromUtf8("13"),
                                QLatin1String(e.value),  QString::fromUtf8("15"), QString::fromUtf8("16"),
                                QString::fromUtf8("17"), QString::fromUtf8("18")};
            const QMap<QString, QString> back = ThroughTheHandset(c, adcs);
            EXPECT_EQ(back.value(QString::fromUtf8("3")), QLatin1String(e.back)) << c.what << " " << e.value;
            EXPECT_EQ(back.value(QString::fromUtf8("4")), QString::fromUtf8("15")) << c.what << " " << e.value;
        }
    }
}
