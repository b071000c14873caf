// The device command library's C2K RF test commands (QuilCoreC2kTest.h) as the simulated target
// answers them: each runs its body of CSimC2kRfTest in the C2K test frame (live context, time-out,
// [Functions], a modem with C2K, the interface of the target's capability structure).
#include <cstring>

#include <QByteArray>
#include <QString>

#include "sim/base/CSimCommands.h"
#include "sim/items/CSimC2kRfTest.h"
#include "sim/items/SimRfTestSection.h"
#include "QuilCore.h"
#include "QuilCoreC2kTest.h"

namespace {

using T = CSimC2kRfTest;
using EIf = CSimC2kRfTest::EInterface;

constexpr int kNull = QUIL_CORE_INVALID_ARGUMENT;

}  // namespace

QUILSIM_COMMAND(int, QuilCore_C2K_TxOnOffV1, (QuilContext ctx, int timeoutMs, const C2kTxOnOffV1* req))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_TX_ON_OFF_V1, EIf::Newer,
                  [&](SSimCallScope& s, QString* d, QString* p) { return req ? T::TxOnOffV1(s, *req, d, p) : kNull; });
}

QUILSIM_COMMAND(int, QuilCore_C2K_RxOnOffV1, (QuilContext ctx, int timeoutMs, const C2kRxOnOffV1* req))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_RX_ON_OFF_V1, EIf::Newer,
                  [&](SSimCallScope& s, QString* d, QString* p) { return req ? T::RxOnOffV1(s, *req, d, p) : kNull; });
}

QUILSIM_COMMAND(int, QuilCore_C2K_AfcSettingV1, (QuilContext ctx, int timeoutMs, const C2kAfcSettingV1* req))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_AFC_SETTING_V1, EIf::Newer,
                  [&](SSimCallScope& s, QString* d, QString* p) { return req ? T::AfcSettingV1(s, *req, d, p) : kNull; });
}

QUILSIM_COMMAND(int, QuilCore_C2K_TxSettingV1, (QuilContext ctx, int timeoutMs, const C2kTxSettingV1* req))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_TX_SETTING_V1, EIf::Newer,
                  [&](SSimCallScope& s, QString* d, QString* p) { return req ? T::TxSettingV1(s, *req, d, p) : kNull; });
}

QUILSIM_COMMAND(int, QuilCore_C2K_GetPdValueV1, (QuilContext ctx, int timeoutMs, double* value))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_PD_VALUE_V1, EIf::Newer,
                  [&](SSimCallScope& s, QString* d, QString* p) { return value ? T::PdValue(s, value, d, p) : kNull; });
}

QUILSIM_COMMAND(int, QuilCore_C2K_RxSettingV1, (QuilContext ctx, int timeoutMs, const C2kRxSettingV1* req))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_RX_SETTING_V1, EIf::Newer,
                  [&](SSimCallScope& s, QString* d, QString* p) {
                      if (req == nullptr)
                          return kNull;
                      *d += QStringLiteral(";req=") + QString::fromLatin1(T::BytesOf(req).toHex());
                      return T::RxSetting(s, req->pathCode, req->lnaMode, d, p);
                  });
}

QUILSIM_COMMAND(int, QuilCore_C2K_RxSettingAgcV1, (QuilContext ctx, int timeoutMs, const C2kRxSettingAgcV1* req))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_RX_SETTING_AGC_V1, EIf::Newer,
                  [&](SSimCallScope& s, QString* d, QString* p) {
                      if (req == nullptr)
                          return kNull;
                      *d += QStringLiteral(";req=") + QString::fromLatin1(T::BytesOf(req).toHex());
                      return T::RxSetting(s, req->pathCode, req->lnaMode, d, p);
                  });
}

QUILSIM_COMMAND(int, QuilCore_C2K_GetRssiV1,
                (QuilContext ctx, int timeoutMs, const C2kRssiReqV1* req, C2kRssiCnfV1* cnf))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_RSSI_V1, EIf::Newer,
                  [&](SSimCallScope& s, QString* d, QString* p) {
                      return req && cnf ? T::RssiV1(s, *req, cnf, d, p) : kNull;
                  });
}

QUILSIM_COMMAND(int, QUIL_MMC2K_NsftEnter_r, (QuilContext ctx, int timeoutMs, const std::int32_t* req, std::int32_t* status))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_NSFT_ENTER_V1, EIf::Newer,
                  [&](SSimCallScope& s, QString* d, QString* p) {
                      if (req == nullptr || status == nullptr || *req != 0)
                          return kNull;
                      return T::NsftMode(s, true, status, d, p);
                  });
}

QUILSIM_COMMAND(int, QUIL_MMC2K_NsftExit_r, (QuilContext ctx, int timeoutMs, std::int32_t* status))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_NSFT_EXIT_V1, EIf::Newer,
                  [&](SSimCallScope& s, QString* d, QString* p) {
                      return status ? T::NsftMode(s, false, status, d, p) : kNull;
                  });
}

QUILSIM_COMMAND(int, QUIL_MMC2K_NsftPowerUp_r,
                (QuilContext ctx, int timeoutMs, const C2kNsftPowerUpV1* req, std::int32_t* status))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_NSFT_POWER_UP_V1, EIf::Newer,
                  [&](SSimCallScope& s, QString* d, QString* p) {
                      if (req == nullptr || status == nullptr)
                          return kNull;
                      *d += QStringLiteral(";req=") + QString::fromLatin1(T::BytesOf(req).toHex());
                      return T::NsftPowerUp(s, req->band, status, d, p);
                  });
}

QUILSIM_COMMAND(int, QUIL_MMC2K_NsftSetTxPower_r,
                (QuilContext ctx, int timeoutMs, const C2kNsftTxPowerV1* req, std::int32_t* status))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_NSFT_TX_POWER_V1, EIf::Newer,
                  [&](SSimCallScope& s, QString* d, QString* p) {
                      if (req == nullptr || status == nullptr)
                          return kNull;
                      *d += QStringLiteral(";req=") + QString::fromLatin1(T::BytesOf(req).toHex());
                      return T::NsftTxPower(s, status, d, p);
                  });
}

QUILSIM_COMMAND(int, QUIL_MMC2K_NsftGetFer_r, (QuilContext ctx, int timeoutMs, const C2kNsftFerReqV1* req, C2kNsftFerCnfV1* cnf))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_NSFT_FER_V1, EIf::Newer,
                  [&](SSimCallScope& s, QString* d, QString* p) {
                      if (req == nullptr || cnf == nullptr)
                          return kNull;
                      *d += QStringLiteral(";req=") + QString::fromLatin1(T::BytesOf(req).toHex());
                      std::uint32_t bad = 0;
                      std::uint32_t total = 0;
                      const int r = T::NsftFer(s, &bad, &total, &cnf->status, d, p);
                      cnf->badFrames = std::uint16_t(bad);
                      cnf->totalFrames = std::uint16_t(total);
                      return r;
                  });
}

QUILSIM_COMMAND(int, QUIL_MMRf_TadcMeasure_r, (QuilContext ctx, int timeoutMs, C2kTadcMeasureReq* req, std::uint32_t* sum))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_MMRF_TADC_MEASURE, EIf::Newer,
                  [&](SSimCallScope& s, QString* d, QString* p) {
                      return req && sum ? T::TadcMeasure(s, req, sum, d, p) : kNull;
                  });
}

QUILSIM_COMMAND(int, QuilCore_C2K_TxOnOff,
                (QuilContext ctx, int timeoutMs, int on, int rfMode, int band, std::uint16_t channel))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_TX_ON_OFF, EIf::Older,
                  [&](SSimCallScope& s, QString* d, QString* p) { return T::TxOnOff(s, on, rfMode, band, channel, d, p); });
}

QUILSIM_COMMAND(int, QuilCore_C2K_TxSignalMode, (QuilContext ctx, int timeoutMs, int on, int mode))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_TX_SIGNAL_MODE, EIf::Older,
                  [&](SSimCallScope& s, QString* d, QString* p) { return T::TxSignalMode(s, on, mode, d, p); });
}

QUILSIM_COMMAND(int, QuilCore_C2K_TxSetting, (QuilContext ctx, int timeoutMs, const C2kTxSetting* req))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_TX_SETTING, EIf::Older,
                  [&](SSimCallScope& s, QString* d, QString* p) { return req ? T::TxSetting(s, *req, d, p) : kNull; });
}

QUILSIM_COMMAND(int, QuilCore_C2K_FreqOffset, (QuilContext ctx, int timeoutMs, int on, const std::int32_t* offsetHz))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_FREQ_OFFSET, EIf::Older,
                  [&](SSimCallScope& s, QString* d, QString* p) {
                      return offsetHz ? T::FreqOffset(s, on, *offsetHz, d, p) : kNull;
                  });
}

QUILSIM_COMMAND(int, QuilCore_C2K_AfcControl,
                (QuilContext ctx, int timeoutMs, int mode, int a, int b, std::uint16_t capId, int c, std::uint16_t afcDac))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_AFC_CONTROL, EIf::Older,
                  [&](SSimCallScope& s, QString* d, QString* p) {
                      return T::AfcControl(s, mode, a, b, capId, c, afcDac, d, p);
                  });
}

QUILSIM_COMMAND(int, QuilCore_C2K_RxOnOff,
                (QuilContext ctx, int timeoutMs, int on, int rfMode, int pathCode, int band, std::uint16_t channel))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_RX_ON_OFF, EIf::Older,
                  [&](SSimCallScope& s, QString* d, QString* p) {
                      return T::RxOnOff(s, on, rfMode, pathCode, band, channel, d, p);
                  });
}

QUILSIM_COMMAND(int, QuilCore_C2K_RxSetting,
                (QuilContext ctx, int timeoutMs, int ctrlMode, int rfMode, int pathCode, int lnaCode, double rxLevel))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_RX_SETTING, EIf::Older,
                  [&](SSimCallScope& s, QString* d, QString* p) {
                      // The LNA code carries the low-power flag in bit 3: the journal keeps the code
                      // as sent, the flag with it; the LNA mode is the rest.
                      *d += QStringLiteral(";ctrl=%1;rf=%2;level=%3;lnaCode=%4;lowPower=%5")
                                .arg(ctrlMode)
                                .arg(rfMode)
                                .arg(rxLevel)
                                .arg(lnaCode)
                                .arg((lnaCode >> 3) & 1);
                      return T::RxSetting(s, pathCode, lnaCode & 7, d, p);
                  });
}

QUILSIM_COMMAND(int, QuilCore_C2K_RssiOnOff, (QuilContext ctx, int timeoutMs, int on))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_RSSI_ON_OFF, EIf::Older,
                  [&](SSimCallScope& s, QString* d, QString* p) { return T::RssiOnOff(s, on, d, p); });
}

QUILSIM_COMMAND(int, QuilCore_C2K_RssiRead, (QuilContext ctx, int timeoutMs, int one, C2kRssiReport* report))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_RSSI_READ, EIf::Older,
                  [&](SSimCallScope& s, QString* d, QString* p) {
                      return report && one == 1 ? T::RssiRead(s, report, d, p) : kNull;
                  });
}

QUILSIM_COMMAND(int, QuilCore_C2K_GetPdValue, (QuilContext ctx, int timeoutMs, double* value))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_PD_VALUE, EIf::Older,
                  [&](SSimCallScope& s, QString* d, QString* p) { return value ? T::PdValue(s, value, d, p) : kNull; });
}

QUILSIM_COMMAND(int, QuilCore_C2K_GetPdValueByMode, (QuilContext ctx, int timeoutMs, int evdo, double* value))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_PD_VALUE_MODE, EIf::Older,
                  [&](SSimCallScope& s, QString* d, QString* p) {
                      *d += QStringLiteral(";evdo=%1").arg(evdo);
                      return value && (evdo == 0 || evdo == 1) ? T::PdValue(s, value, d, p) : kNull;
                  });
}

QUILSIM_COMMAND(int, QuilCore_C2K_GetTadc, (QuilContext ctx, int timeoutMs, std::uint16_t* adc))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_TADC, EIf::Older,
                  [&](SSimCallScope& s, QString* d, QString* p) { return adc ? T::TadcRead(s, 0, adc, d, p) : kNull; });
}

QUILSIM_COMMAND(int, QuilCore_C2K_GetTadcRfic, (QuilContext ctx, int timeoutMs, int rfic, std::uint16_t* adc))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_TADC_RFIC, EIf::Older,
                  [&](SSimCallScope& s, QString* d, QString* p) { return adc ? T::TadcRead(s, rfic, adc, d, p) : kNull; });
}

QUILSIM_COMMAND(int, QUIL_C2K_NsftSetTestMode_r, (QuilContext ctx, int timeoutMs))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_NSFT_TEST_MODE, EIf::Older,
                  [&](SSimCallScope& s, QString* d, QString* p) {
                      std::int32_t status = 0;
                      return T::NsftMode(s, true, &status, d, p);
                  });
}

QUILSIM_COMMAND(int, QUIL_C2K_PsPower_r, (QuilContext ctx, int timeoutMs, int on))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_PS_POWER, EIf::Older,
                  [&](SSimCallScope&, QString* d, QString*) {
                      *d += QStringLiteral(";on=%1").arg(on);
                      return on == 0 || on == 1 ? int(QUIL_CORE_OK) : kNull;
                  });
}

QUILSIM_COMMAND(int, QUIL_C2K_NsftPowerUp_r,
                (QuilContext ctx, int timeoutMs, int band, std::uint16_t channel, int walshCode, int radioConfig,
                 int frames, int one))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_NSFT_POWER_UP, EIf::Older,
                  [&](SSimCallScope& s, QString* d, QString* p) {
                      *d += QStringLiteral(";band=%1;ch=%2;walsh=%3;rc=%4;frames=%5;one=%6")
                                .arg(band).arg(channel).arg(walshCode).arg(radioConfig).arg(frames).arg(one);
                      std::int32_t status = 0;
                      const int r = T::NsftPowerUp(s, band, &status, d, p);
                      return r == QUIL_CORE_OK && status != 0 ? kNull : r;
                  });
}

QUILSIM_COMMAND(int, QUIL_C2K_NsftGetFer_r, (QuilContext ctx, int timeoutMs, std::uint32_t* badFrames, std::uint32_t* totalFrames))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_NSFT_GET_FER, EIf::Older,
                  [&](SSimCallScope& s, QString* d, QString* p) {
                      if (badFrames == nullptr || totalFrames == nullptr)
                          return kNull;
                      std::int32_t status = 0;
                      const int r = T::NsftFer(s, badFrames, totalFrames, &status, d, p);
                      return r == QUIL_CORE_OK && status != 0 ? kNull : r;
                  });
}

QUILSIM_COMMAND(int, QUIL_C2K_NsftTxTrafficChannel_r,
                (QuilContext ctx, int timeoutMs, int radioConfig, int zero, double txPowerValue))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_NSFT_TRAFFIC, EIf::Older,
                  [&](SSimCallScope& s, QString* d, QString* p) {
                      *d += QStringLiteral(";rc=%1;zero=%2;power=%3").arg(radioConfig).arg(zero).arg(txPowerValue);
                      std::int32_t status = 0;
                      const int r = T::NsftTxPower(s, &status, d, p);
                      return r == QUIL_CORE_OK && status != 0 ? kNull : r;
                  });
}

QUILSIM_COMMAND(int, QUIL_C2K_NsftExit_r, (QuilContext ctx, int timeoutMs))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_NSFT_EXIT, EIf::Older,
                  [&](SSimCallScope& s, QString* d, QString* p) {
                      std::int32_t status = 0;
                      return T::NsftMode(s, false, &status, d, p);
                  });
}

QUILSIM_COMMAND(int, QuilCore_C2K_GetRxGain,
                (QuilContext ctx, int timeoutMs, const C2kRxGainReq* req, C2kTestResultRxGain* report))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_RX_GAIN, EIf::Both,
                  [&](SSimCallScope& s, QString* d, QString* p) {
                      return req && report ? T::RxGain(s, *req, report, d, p) : kNull;
                  });
}

QUILSIM_COMMAND(int, QuilCore_C2K_GetTxGain,
                (QuilContext ctx, int timeoutMs, const std::int32_t* rfMode, C2kTestResultTxGain* report))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_TX_GAIN, EIf::Both,
                  [&](SSimCallScope& s, QString* d, QString* p) {
                      return rfMode && report ? T::TxGain(s, *rfMode, report, d, p) : kNull;
                  });
}

QUILSIM_COMMAND(int, QuilCore_C2K_SetUbinMode, (QuilContext ctx, int timeoutMs, int enter))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_UBIN_SETUP, EIf::Both,
                  [&](SSimCallScope& s, QString* d, QString* p) { return T::SetUbin(s, enter, d, p); });
}

namespace {

int C2kExportFhc(const char* function, QuilContext ctx, int timeoutMs, int ordinal, bool v1, const void* request,
                 void* reply)
{
    return T::Run(function, ctx, timeoutMs, ordinal, v1 ? EIf::Newer : EIf::Older,
                  [&](SSimCallScope& s, QString* d, QString* p) {
                      if (request == nullptr || reply == nullptr)
                          return kNull;
                      return T::Fhc(s, v1, static_cast<const unsigned char*>(request), static_cast<unsigned char*>(reply), d, p);
                  });
}

// A register record's leading fields, as the journal shows them.
template <typename Record>
QString C2kExportRecordHex(const void* record)
{
    return QStringLiteral(";req=") +
           QString::fromLatin1(QByteArray(static_cast<const char*>(record), int(sizeof(Record))).toHex());
}

std::int32_t C2kExportInt(const void* record, int offset)
{
    std::int32_t v = 0;
    std::memcpy(&v, static_cast<const char*>(record) + offset, sizeof v);
    return v;
}

std::uint16_t C2kExportU16(const void* record, int offset)
{
    std::uint16_t v = 0;
    std::memcpy(&v, static_cast<const char*>(record) + offset, sizeof v);
    return v;
}

std::uint8_t C2kExportU8(const void* record, int offset)
{
    return static_cast<const std::uint8_t*>(record)[offset];
}

struct SBsi12 { char bytes[12]; };
struct SBsi8 { char bytes[8]; };
struct SMipi16 { char bytes[16]; };
struct SMipi12 { char bytes[12]; };
struct SBpi8 { char bytes[8]; };
struct SBpi4 { char bytes[4]; };

}  // namespace

QUILSIM_COMMAND(int, QuilCore_C2K_FhcV1, (QuilContext ctx, int timeoutMs, const void* request, void* reply))
{
    return C2kExportFhc(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_FHC_V1, true, request, reply);
}

QUILSIM_COMMAND(int, QuilCore_C2K_Fhc, (QuilContext ctx, int timeoutMs, const void* request, void* reply))
{
    return C2kExportFhc(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_FHC, false, request, reply);
}

// The newer register records address the BSI register by RF IC, path, id and address; the older
// commands by their selector and address. One space each, keyed by the address.
QUILSIM_COMMAND(int, QuilCore_C2K_ReadBsiV1, (QuilContext ctx, int timeoutMs, const void* request8, std::uint32_t* value))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_BSI_READ_V1, EIf::Newer, [&](SSimCallScope& s, QString* d, QString* p) {
        if (request8 == nullptr || value == nullptr)
            return kNull;
        *d += C2kExportRecordHex<SBsi8>(request8);
        return T::ReadRegister(s, QStringLiteral("bsi"), C2kExportInt(request8, 4), value, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_C2K_WriteBsiV1, (QuilContext ctx, int timeoutMs, const void* request12))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_BSI_WRITE_V1, EIf::Newer, [&](SSimCallScope& s, QString* d, QString* p) {
        if (request12 == nullptr)
            return kNull;
        *d += C2kExportRecordHex<SBsi12>(request12);
        const int written =
            T::WriteRegister(s, QStringLiteral("bsi"), C2kExportInt(request12, 4), std::uint32_t(C2kExportInt(request12, 8)), d, p);
        return SimKeepReceived(written, s, QStringLiteral("C2kWriteBsiV1"),
                             {{"bsiId", C2kExportU16(request12, 0)}, {"rfic", C2kExportU8(request12, 2)},
                              {"bsiPath", C2kExportU8(request12, 3)}, {"bsiAddr", C2kExportInt(request12, 4)},
                              {"bsiData", C2kExportInt(request12, 8)}});
    });
}

QUILSIM_COMMAND(int, QuilCore_C2K_ReadMipiV1, (QuilContext ctx, int timeoutMs, const void* request12, std::uint32_t* value))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_MIPI_READ_V1, EIf::Newer, [&](SSimCallScope& s, QString* d, QString* p) {
        if (request12 == nullptr || value == nullptr)
            return kNull;
        *d += C2kExportRecordHex<SMipi12>(request12);
        return T::ReadRegister(s, QStringLiteral("mipi"), C2kExportInt(request12, 8), value, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_C2K_WriteMipiV1, (QuilContext ctx, int timeoutMs, const void* request16))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_MIPI_WRITE_V1, EIf::Newer, [&](SSimCallScope& s, QString* d, QString* p) {
        if (request16 == nullptr)
            return kNull;
        *d += C2kExportRecordHex<SMipi16>(request16);
        const int written =
            T::WriteRegister(s, QStringLiteral("mipi"), C2kExportInt(request16, 8), std::uint32_t(C2kExportInt(request16, 12)), d, p);
        return SimKeepReceived(written, s, QStringLiteral("C2kWriteMipiV1"),
                             {{"mipiPort", C2kExportU16(request16, 0)}, {"rfic", C2kExportU16(request16, 2)},
                              {"mipiUsid", C2kExportInt(request16, 4)}, {"mipiAddr", C2kExportInt(request16, 8)},
                              {"mipiData", C2kExportInt(request16, 12)}});
    });
}

QUILSIM_COMMAND(int, QuilCore_C2K_ReadBsi,
                (QuilContext ctx, int timeoutMs, int selector, std::int32_t address, std::uint32_t* value))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_BSI_READ, EIf::Older, [&](SSimCallScope& s, QString* d, QString* p) {
        *d += QStringLiteral(";selector=%1").arg(selector);
        return value && (selector == 0 || selector == 1) ? T::ReadRegister(s, QStringLiteral("bsi"), address, value, d, p) : kNull;
    });
}

QUILSIM_COMMAND(int, QuilCore_C2K_WriteBsi,
                (QuilContext ctx, int timeoutMs, int selector, std::int32_t address, std::int32_t data))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_BSI_WRITE, EIf::Older, [&](SSimCallScope& s, QString* d, QString* p) {
        *d += QStringLiteral(";selector=%1").arg(selector);
        if (selector != 0 && selector != 1)
            return kNull;
        return SimKeepReceived(T::WriteRegister(s, QStringLiteral("bsi"), address, std::uint32_t(data), d, p), s,
                             QStringLiteral("C2kWriteBsi"), {{"selector", selector}, {"address", address}, {"data", data}});
    });
}

QUILSIM_COMMAND(int, QuilCore_C2K_ReadMipi,
                (QuilContext ctx, int timeoutMs, int secondRfic, std::uint8_t port, std::int32_t usid, std::int32_t address,
                 std::uint32_t* value))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_MIPI_READ, EIf::Older, [&](SSimCallScope& s, QString* d, QString* p) {
        *d += QStringLiteral(";rfic=%1;port=%2;usid=%3").arg(secondRfic).arg(port).arg(usid);
        return value ? T::ReadRegister(s, QStringLiteral("mipi"), address, value, d, p) : kNull;
    });
}

QUILSIM_COMMAND(int, QuilCore_C2K_WriteMipi,
                (QuilContext ctx, int timeoutMs, int secondRfic, std::uint8_t port, std::int32_t usid, std::int32_t address,
                 std::int32_t data))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_MIPI_WRITE, EIf::Older, [&](SSimCallScope& s, QString* d, QString* p) {
        *d += QStringLiteral(";rfic=%1;port=%2;usid=%3").arg(secondRfic).arg(port).arg(usid);
        return SimKeepReceived(T::WriteRegister(s, QStringLiteral("mipi"), address, std::uint32_t(data), d, p), s,
                             QStringLiteral("C2kWriteMipi"),
                             {{"secondRfic", secondRfic}, {"port", port}, {"usid", usid}, {"address", address}, {"data", data}});
    });
}

QUILSIM_COMMAND(int, QuilCore_C2K_ReadBpi, (QuilContext ctx, int timeoutMs, const void* request4, std::uint32_t* value))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_BPI_READ, EIf::Both, [&](SSimCallScope& s, QString* d, QString* p) {
        if (request4 == nullptr || value == nullptr)
            return kNull;
        *d += C2kExportRecordHex<SBpi4>(request4);
        return T::ReadRegister(s, QStringLiteral("bpi"), C2kExportInt(request4, 0), value, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_C2K_WriteBpi, (QuilContext ctx, int timeoutMs, const void* request8))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_BPI_WRITE, EIf::Both, [&](SSimCallScope& s, QString* d, QString* p) {
        if (request8 == nullptr)
            return kNull;
        *d += C2kExportRecordHex<SBpi8>(request8);
        const int written =
            T::WriteRegister(s, QStringLiteral("bpi"), C2kExportInt(request8, 0), std::uint32_t(C2kExportInt(request8, 4)), d, p);
        return SimKeepReceived(written, s, QStringLiteral("C2kWriteBpi"),
                             {{"rfMode", C2kExportInt(request8, 0)}, {"bpiData", C2kExportInt(request8, 4)}});
    });
}

QUILSIM_COMMAND(int, QUIL_MMRf_StartSelfCal_V2_r,
                (QuilContext ctx, int timeoutMs, const std::uint16_t* request3, void* reply1032))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_MMRF_SELF_CAL_V2, EIf::Newer, [&](SSimCallScope& s, QString* d, QString* p) {
        if (request3 == nullptr || reply1032 == nullptr || request3[0] != 4 || request3[2] != 1)
            return kNull;
        std::int32_t items = 0;
        const int r = T::SelfCal(s, &items, d, p);
        const std::uint16_t count = std::uint16_t(items);
        std::memcpy(static_cast<char*>(reply1032) + 6, &count, sizeof count);
        return r;
    });
}

QUILSIM_COMMAND(int, QUIL_MMRf_GetSelfCalDebugInfo_V2_r,
                (QuilContext ctx, int timeoutMs, const std::int32_t* request, void* reply16392))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_MMRF_SELF_CAL_DEBUG_V2, EIf::Newer, [&](SSimCallScope& s, QString* d, QString* p) {
        if (request == nullptr || reply16392 == nullptr || *request != 4)
            return kNull;
        return T::SelfCalDebug(s, static_cast<unsigned char*>(reply16392), d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_C2K_StartSelfCal, (QuilContext ctx, int timeoutMs, int one, std::int32_t* itemCount))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_SELF_CAL, EIf::Older, [&](SSimCallScope& s, QString* d, QString* p) {
        return itemCount && one == 1 ? T::SelfCal(s, itemCount, d, p) : kNull;
    });
}

namespace {

// The handset keeps the request of each dump it prepared ("Received/C2kDumpRxIq.iqNum"...).
int C2kExportDumpIq(const char* function, QuilContext ctx, int timeoutMs, int ordinal, int kind, const C2kDumpIqReq* req,
                    C2kDumpIqCnf* cnf)
{
    static const char* const kDumpCommands[] = {"C2kDumpRxIq", "C2kDumpTxIq", "C2kDumpTxkIq"};
    return T::Run(function, ctx, timeoutMs, ordinal, EIf::Both, [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr || cnf == nullptr)
            return kNull;
        return SimKeepReceived(T::DumpIq(s, kind, *req, cnf, d, p), s, QLatin1String(kDumpCommands[kind]),
                               {{"rfMode", req->rfMode}, {"selector", req->selector}, {"node", req->node}, {"iqNum", req->iqNum}});
    });
}

}  // namespace

QUILSIM_COMMAND(int, QuilCore_C2K_DumpRxIq, (QuilContext ctx, int timeoutMs, const C2kDumpIqReq* req, C2kDumpIqCnf* cnf))
{
    return C2kExportDumpIq(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_DUMP_RX_IQ, 0, req, cnf);
}

QUILSIM_COMMAND(int, QuilCore_C2K_DumpTxIq, (QuilContext ctx, int timeoutMs, const C2kDumpIqReq* req, C2kDumpIqCnf* cnf))
{
    return C2kExportDumpIq(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_DUMP_TX_IQ, 1, req, cnf);
}

QUILSIM_COMMAND(int, QuilCore_C2K_DumpTxkIq, (QuilContext ctx, int timeoutMs, const C2kDumpIqReq* req, C2kDumpIqCnf* cnf))
{
    return C2kExportDumpIq(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_DUMP_TXK_IQ, 2, req, cnf);
}

QUILSIM_COMMAND(int, QuilCore_C2K_ReadIq,
                (QuilContext ctx, int timeoutMs, std::uint32_t address, void* buffer, std::uint32_t size))
{
    return T::Run(__func__, ctx, timeoutMs, QUIL_ORDINAL_C2K_READ_IQ, EIf::Both, [&](SSimCallScope& s, QString* d, QString* p) {
        return buffer ? T::ReadIq(s, address, buffer, size, d, p) : kNull;
    });
}
