// The calibration-data half of the GSM result writer: the path-loss, TX rollback and power-control
// records written into their pages' models as the pages show them.
#include <functional>

#include <QJsonArray>

#include "Controller/CGsmCoreCmdBuilder.h"
#include "Controller/CGsmDataModelResponseBuilder.h"
#include "Controller/GsmLogging.h"
#include "framework/model/JsonModelPath.h"
#include "framework/model/ValueKinds.h"

namespace {

QString GsmCalShownPath(int group, const QString& member)
{
    return QStringLiteral("calDataIf.data.group%1.memberProperty.").arg(group) + member +
           QStringLiteral(".trait.defaultValue");
}

QString GsmFixed(double value)
{
    return QString::asprintf("%.3f", value);
}

QString GsmLossText(std::int8_t loss)
{
    return GsmFixed(loss * 0.125);
}

// One path's columns in the given order; -1 stands for the ARFCN column.
template <typename Entry>
bool GsmWritePathLoss(QJsonObject& model, int group, const Entry* entries, const int (&layout)[6],
                      std::initializer_list<int> order)
{
    for (int column : order) {
        QJsonArray texts;
        for (int k = 0; k < QUIL_GSM_SUBBAND_COUNT; ++k)
            texts.append(column < 0 ? QString::number(entries[k].arfcn) : GsmLossText(entries[k].losses[layout[column]]));
        const QString member = column < 0 ? QStringLiteral("arfcn") : QStringLiteral("loss%1").arg(column);
        if (!ModifyJsonValueByPath(model, GsmCalShownPath(group, member), texts))
            return false;
    }
    return true;
}

bool GsmHasCalData(QJsonObject& model, const char* operation)
{
    qCDebug(lcGsmModels()).noquote() << "CGsmDataModelResponseBuilder" << operation << "";
    const QJsonValue data = GetJsonValueByPath(model, QStringLiteral("calDataIf.data"));
    return !data.isNull() && !data.isUndefined();
}

void GsmPathLossDone(bool written)
{
    if (written)
        qCDebug(lcGsmModels()).noquote() << "CGsmDataModelResponseBuilder Done----";
}

constexpr int kGsmAllLosses[] = {-1, 0, 1, 2, 3, 4, 5};

// A failed write names its member in the empty model's message.
class CGsmApcWriter {
public:
    explicit CGsmApcWriter(QJsonObject& model) : m_model(model) {}
    bool Text(int group, const QString& member, const QString& text, const QString& failure)
    {
        if (m_failed)
            return false;
        if (!ModifyJsonValueByPath(m_model, GsmCalShownPath(group, member), text))
            Fail(failure);
        return !m_failed;
    }
    bool Column(int group, const QString& member, const QJsonArray& texts, const QString& failure)
    {
        if (m_failed)
            return false;
        if (!ModifyJsonValueByPath(m_model, GsmCalShownPath(group, member), texts))
            Fail(failure);
        return !m_failed;
    }
    // "PCL <pcl> profile", the PCL DACs ("pclDac16" holds entry 0) and the selected PCL's ramps.
    void LevelsAndRamps(const QUIL_GsmRampTable& table, const std::function<QString(int)>& pclText)
    {
        for (int n = 16; n >= 1; --n)
            Text(2, QStringLiteral("pclDac%1").arg(n), pclText(table.txPowerLevel[16 - n]),
                 QStringLiteral("Update Failed: pclDac%1").arg(n));
        const int profile = CGsmDataModelResponseBuilder::SelectedProfile(m_model);
        if (profile < 0 || profile >= QUIL_GSM_APC_RAMP_PROFILES)
            return;
        QJsonArray up;
        QJsonArray down;
        for (int k = 0; k < QUIL_GSM_APC_RAMP_POINTS; ++k) {
            up.append(QString::number(table.profiles[profile].rampUp[k]));
            down.append(QString::number(table.profiles[profile].rampDown[k]));
        }
        Column(3, QStringLiteral("rampUp"), up, QStringLiteral("Update Failed: Ramp Up"));
        Column(3, QStringLiteral("rampDown"), down, QStringLiteral("Update Failed: Ramp Down"));
    }
    void Label()
    {
        const QString pcl =
            GetJsonValueByPathConst(m_model, QStringLiteral("calDataIf.config.group1.memberValue.pclIdx")).toString();
        Text(1, QStringLiteral("pclProfileLabel"), QStringLiteral("PCL ") + pcl + QStringLiteral(" profile"),
             QStringLiteral("Update Failed: PCL label display"));
    }
    // The decimals a member's box or cells show (its trait's, raised to carry its ends).
    int ShownDecimals(int group, const QString& member) const
    {
        const QJsonObject trait =
            GetJsonValueByPathConst(m_model, QStringLiteral("calDataIf.data.group%1.memberProperty.").arg(group) + member +
                                                 QStringLiteral(".trait"))
                .toObject();
        return value_kinds::TraitDecimals(trait, trait.value(QStringLiteral("value")).toObject().value(QStringLiteral("decimals")).toInt());
    }
    // `weightText` gives a weight's text for cells of the decimals given.
    void Weights(const QUIL_GsmRampTable& table, const std::function<QString(int, int)>& weightText)
    {
        QJsonArray arfcn, midPcl, high, low;
        const int highDecimals = ShownDecimals(4, QStringLiteral("highWeight"));
        const int lowDecimals = ShownDecimals(4, QStringLiteral("lowWeight"));
        for (int i = 0; i < QUIL_GSM_APC_SUBBANDS - 1; ++i) {
            arfcn.append(QString::number(table.subbands[i].maxArfcn));
            midPcl.append(QString::number(table.subbands[i].midLevel));
            high.append(weightText(table.subbands[i].highWeight, highDecimals));
            low.append(weightText(table.subbands[i].lowWeight, lowDecimals));
        }
        Column(4, QStringLiteral("arfcn"), arfcn, QStringLiteral("Update Failed: Arfcn"));
        Column(4, QStringLiteral("midPcl"), midPcl, QStringLiteral("Update Failed: Mid PCL"));
        Column(4, QStringLiteral("highWeight"), high, QStringLiteral("Update Failed: High Weight"));
        Column(4, QStringLiteral("lowWeight"), low, QStringLiteral("Update Failed: Low Weight"));
    }
    // volTemp<v><t> of a side x side table, row by row.
    void Compensation(int group, int side, const std::uint16_t* values, bool offsetQ3)
    {
        for (int v = 0; v < side; ++v)
            for (int t = 0; t < side; ++t) {
                const QString digits = QStringLiteral("%1%2").arg(v).arg(t);
                const int value = values[side * v + t];
                // A weighting's Q14 word as held, for its box of five decimals.
                Text(group, QStringLiteral("volTemp") + digits,
                     offsetQ3 ? CGsmDataModelResponseBuilder::OffsetQ3Text(value) : value_kinds::HeldDecimalText(value / 16384.0, 5),
                     QStringLiteral("Update Failed: volTemp") + digits);
            }
    }
    std::string Result() { return m_failed ? GetEmptyDataModelWithError(m_failure) : ToCompactModelText(m_model); }

private:
    void Fail(const QString& failure)
    {
        m_failed = true;
        m_failure = failure;
    }
    QJsonObject& m_model;
    bool m_failed = false;
    QString m_failure;
};

}  // namespace

QString CGsmDataModelResponseBuilder::Q14Text(int value, int decimals)
{
    // The held value itself, which a cell shows at its decimals: a shorter text that merely comes
    // back to the word ("1.0079" of 16513) would be padded by the cell (1.00790) where the handset
    // holds 1.00787.
    return value_kinds::HeldDecimalText(value / 16384.0, decimals);
}

QString CGsmDataModelResponseBuilder::OffsetQ3Text(int value)
{
    return GsmFixed((value - 4096) * 0.125);
}

QString CGsmDataModelResponseBuilder::Q3Text(int value)
{
    return GsmFixed(value * 0.125);
}

void CGsmDataModelResponseBuilder::UpdatePathlossDataModel(QJsonObject& model, const agcPathLoss_T& record)
{
    if (!GsmHasCalData(model, "UpdatePathlossDataModel"))
        return GsmPathLossDone(true);
    GsmPathLossDone(GsmWritePathLoss(model, 1, record.entries, gsm_path_loss_layout::kV1, {0, 1, 2, -1}));
}

void CGsmDataModelResponseBuilder::UpdatePathlossDataModelV2(QJsonObject& model, const agcPathLossV2_T& record)
{
    if (!GsmHasCalData(model, "UpdatePathlossDataModelV2"))
        return GsmPathLossDone(true);
    GsmPathLossDone(GsmWritePathLoss(model, 1, record.entries, gsm_path_loss_layout::kV2, {-1, 0, 1, 2, 3}));
}

void CGsmDataModelResponseBuilder::UpdatePathlossDataModelV3(QJsonObject& model, const agcPathLossV3_T& record)
{
    if (!GsmHasCalData(model, "UpdatePathlossDataModelV3"))
        return GsmPathLossDone(true);
    GsmPathLossDone(GsmWritePathLoss(model, 1, record.entries, gsm_path_loss_layout::kV3, {-1, 0, 1, 2, 3, 4, 5}));
}

void CGsmDataModelResponseBuilder::UpdatePathlossDataModelV5(QJsonObject& model, const agcPathLossOneBandV5_T& record)
{
    if (!GsmHasCalData(model, "UpdatePathlossDataModelV5"))
        return GsmPathLossDone(true);
    GsmPathLossDone(GsmWritePathLoss(model, 1, record.main, gsm_path_loss_layout::kV5, {-1, 0, 1, 2, 3, 4, 5}) &&
                    GsmWritePathLoss(model, 2, record.diversity, gsm_path_loss_layout::kV5, {-1, 0, 1, 2, 3, 4, 5}));
}

std::string CGsmDataModelResponseBuilder::GetTxRollbackDataModel(QJsonObject model, const SGsmTxRollbackData& data, bool epsk)
{
    const std::pair<const char*, const std::int8_t*> modulations[] = {{"Gmsk", data.gmsk}, {"Epsk", data.epsk}};
    for (const auto& [name, values] : modulations) {
        if (!epsk && values == data.epsk)
            break;
        const QString modulation = QLatin1String(name);
        for (int slotCount = 2; slotCount <= 5; ++slotCount) {
            const QString member = QStringLiteral("%1tRollback").arg(slotCount) + modulation;
            const QString path = QStringLiteral("cmdIf.response.group1.memberProperty.") + member +
                                 QStringLiteral(".trait.defaultValue");
            if (!ModifyJsonValueByPath(model, path, QString::number(values[slotCount - 2])))
                return GetEmptyDataModelWithError(QStringLiteral("Update Failed: %1 %2t Rollback%3 ")
                                                      .arg(modulation.toUpper())
                                                      .arg(slotCount)
                                                      .arg(modulation));
        }
    }
    return ToCompactModelText(model);
}

std::string CGsmDataModelResponseBuilder::GetGmskApcDataModel(QJsonObject model, const CGsmApcGmsk::SBand& band,
                                                              const std::uint16_t* band25, const SGsmApcFormat& format)
{
    CGsmApcWriter out(model);
    out.Text(1, QStringLiteral("highDcOffset"), QString::number(band.apcDcOffset),
             QStringLiteral("Update Failed: Apc high DC Offset"));
    out.Text(1, QStringLiteral("lowDcOffset"), QString::number(band.lowApcDcOffset),
             QStringLiteral("Update Failed: Apc low DC Offset"));
    out.Text(1, QStringLiteral("lowestPower"), QString::number(band.apcLowestPower),
             QStringLiteral("Update Failed: Apc lowest power"));
    out.Text(1, QStringLiteral("txAfcOffset"), QString::number(band.table.txAfcDacOffset),
             QStringLiteral("Update Failed: TX Afc Offset"));
    out.LevelsAndRamps(band.table, [](int value) { return QString::number(value); });
    out.Label();
    out.Weights(band.table, [](int value, int decimals) { return Q14Text(value, decimals); });
    if (format.extendedSet && band25 != nullptr)
        out.Compensation(6, 5, band25, format.apcExtension);
    else
        out.Compensation(5, 3, band.table.battery, format.apcExtension);
    return out.Result();
}

std::string CGsmDataModelResponseBuilder::GetEpskApcDataModel(QJsonObject model, const SGsmEpskApcBand& band,
                                                              const SGsmApcFormat& format)
{
    CGsmApcWriter out(model);
    out.Label();
    out.Text(1, QStringLiteral("interslotLowestDAC"), QString::number(band.interslotLowestDac),
             QStringLiteral("Update Failed: interslot Lowest DAC"));
    const bool v1 = format.txPclVersion1;
    out.LevelsAndRamps(band.table, [v1](int value) { return v1 ? Q3Text(value) : GsmFixed(value); });
    out.Weights(band.table, [v1](int value, int decimals) { return v1 ? OffsetQ3Text(value) : Q14Text(value, decimals); });
    if (format.extendedSet)
        out.Compensation(7, 5, band.battery5x5, format.apcVersion1);
    else
        out.Compensation(5, 3, band.table.battery, format.apcVersion1);
    if (v1) {
        QJsonArray pcl, vbias, gain;
        for (const QUIL_GsmPaVbiasEntryV1& entry : band.paBias) {
            pcl.append(QString::number(entry.pcl));
            vbias.append(QString::number(entry.vbias));
            gain.append(QString::asprintf("%.5f", entry.gain * 0.03125));
        }
        out.Column(6, QStringLiteral("pcl"), pcl, QStringLiteral("Update Failed: PA vbias PCL"));
        out.Column(6, QStringLiteral("paVbias"), vbias, QStringLiteral("Update Failed: PA vbias"));
        out.Column(6, QStringLiteral("paGain"), gain, QStringLiteral("Update Failed: PA Gain"));
    }
    return out.Result();
}
