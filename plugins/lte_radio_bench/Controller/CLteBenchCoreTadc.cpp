// The LTE core's temperature ADC relays: the eight values of the temperature-sensor item and
// the "Temperature ADC" page model. Neither talks to the target.
#include "Controller/CLteBenchCore.h"

#include <QJsonDocument>

#include "Controller/CLteDataModelResponseBuilder.h"
#include "framework/model/JsonModelPath.h"
#include "items/lte/CLteTadc.h"

namespace {

// Null both when the core has no such slot and when the slot's object is of another class, so the
// relays need a single test.
CLteTadc* TadcItem(CLteBenchCore* core)
{
    CCoreItemSlot* slot = core->GetItemSlot(QStringLiteral("CLteTadc"));
    return slot != nullptr ? dynamic_cast<CLteTadc*>(slot->GetObject()) : nullptr;
}

// Text that is not a JSON object gives an empty object, not an error.
QJsonObject PageObject(const std::string& pageJson)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(pageJson)).object();
}

}  // namespace

// Passes the stored values through the response builder into the page; without the item the answer
// is the empty model.
std::string CLteBenchCore::GetTadcCalibrationData(const std::string& pageJson)
{
    CLteTadc* item = TadcItem(this);
    if (item == nullptr)
        return GetEmptyDataModel();
    std::array<std::uint16_t, 8> values{};
    for (int i = 0; i < 8; ++i)
        values[std::size_t(i)] = item->GetRecord().adc[i];
    return CLteDataModelResponseBuilder().GetTadcDataModel(PageObject(pageJson), values);
}

void CLteBenchCore::SetTadcCalibrationData(const std::string& pageJson)
{
    CLteTadc* item = TadcItem(this);
    if (item == nullptr)
        return;
    // Starts from the stored record, so anything in it besides the eight ADC values survives the
    // write.
    SLteTadcRecord record = item->GetRecord();
    const std::array<std::uint16_t, 8> values = m_cmdBuilder.GetTadcCalDataCmd(PageObject(pageJson));
    for (int i = 0; i < 8; ++i)
        record.adc[i] = values[std::size_t(i)];
    item->SetRecord(record);
}
