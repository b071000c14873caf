// The instrument library (QUILInstrumentLibrary.h) as the simulator offers it: the tester table
// of the profile.
#include <cstring>

#include <QByteArray>
#include <QString>

#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/base/CSimTarget.h"
#include "sim/calibration/CSimCalibration.h"
#include "sim/calibration/CSimInstrument.h"
#include "QUILInstrumentLibrary.h"

namespace {

// The table of the current profile; false with detail when the profile's section is malformed.
bool LoadTesters(QVector<CSimInstrument::STester>* testers, QString* detail)
{
    CSimTarget& target = CSimTarget::Instance();
    auto lock = target.Lock();
    QString error;
    if (CSimInstrument::ReadTesters(target.Profile(), testers, &error))
        return true;
    *detail = QStringLiteral("profile=") + error;
    return false;
}

}  // namespace

QUILSIM_COMMAND(int, QUILInstrumentLibrary_GetTesterName, (std::int32_t testerIndex, char* name, std::int32_t capacity))
{
    CSimCall call(__func__);
    if (name != nullptr && capacity > 0)
        name[0] = '\0';
    int result = 0;
    if (CSimCalibration::Intercept(call, &result))
        return result;
    const QString where = QStringLiteral("tester=%1").arg(testerIndex);
    if (name == nullptr || capacity <= 0)
        return call.Finish(QUIL_INSTR_INVALID_ARGUMENT, where + QStringLiteral(";name=null"));
    if (testerIndex < 0 || testerIndex >= CSimInstrument::kTesterCount)
        return call.Finish(QUIL_INSTR_INVALID_ARGUMENT, where);

    QVector<CSimInstrument::STester> testers;
    QString detail;
    if (!LoadTesters(&testers, &detail))
        return call.Finish(QUIL_INSTR_ERROR, detail);
    const QByteArray text = testers.at(testerIndex).name.toUtf8();
    if (text.size() >= capacity)
        return call.Finish(QUIL_INSTR_BUFFER_TOO_SMALL, where + QStringLiteral(";capacity=%1").arg(capacity));
    std::memcpy(name, text.constData(), static_cast<std::size_t>(text.size()) + 1);
    return call.Finish(QUIL_INSTR_OK, where + QStringLiteral(";name=") + testers.at(testerIndex).name);
}

QUILSIM_COMMAND(int, QUILInstrumentLibrary_GetTesterSupport,
                (std::int32_t testerIndex, std::int32_t ratIndex, std::int32_t* calSupported,
                 std::int32_t* testSupported))
{
    CSimCall call(__func__);
    if (calSupported)
        *calSupported = 0;
    if (testSupported)
        *testSupported = 0;
    int result = 0;
    if (CSimCalibration::Intercept(call, &result))
        return result;
    const QString where = QStringLiteral("tester=%1;rat=%2").arg(testerIndex).arg(ratIndex);
    if (calSupported == nullptr || testSupported == nullptr)
        return call.Finish(QUIL_INSTR_INVALID_ARGUMENT, where + QStringLiteral(";flags=null"));
    if (testerIndex < 0 || testerIndex >= CSimInstrument::kTesterCount || ratIndex < 0 ||
        ratIndex >= CSimInstrument::kRatCount)
        return call.Finish(QUIL_INSTR_INVALID_ARGUMENT, where);

    QVector<CSimInstrument::STester> testers;
    QString detail;
    if (!LoadTesters(&testers, &detail))
        return call.Finish(QUIL_INSTR_ERROR, detail);
    const CSimInstrument::STester& tester = testers.at(testerIndex);
    *calSupported = tester.cal[ratIndex] ? 1 : 0;
    *testSupported = tester.test[ratIndex] ? 1 : 0;
    return call.Finish(QUIL_INSTR_OK,
                       where + QStringLiteral(";cal=%1;test=%2").arg(*calSupported).arg(*testSupported));
}
