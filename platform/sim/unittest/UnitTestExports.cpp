// The device command library's unit-test function as the simulated target answers it.
#include <QStringList>

#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/base/CSimTarget.h"
#include "sim/unittest/CSimUnitTest.h"
#include "QuilCore.h"
#include "QuilCoreMisc.h"

// Checks run in a fixed order: interception, connection, arguments, profile. A dead context with
// bad arguments therefore answers QUIL_CORE_NOT_CONNECTED. Results are gathered in local lists
// under the target's lock and handed out once the inner block has released it.
QUILSIM_COMMAND(int, QuilCore_RunUnitTest,
                (QuilContext ctx, int timeoutMs, const std::uint32_t* testIds, std::uint32_t count,
                 QuilUnitTestMessageCallback callback, void* user))
{
    CSimCall call(__func__, timeoutMs);
    if (call.Intercepted())
        return call.Result();

    QStringList ids;
    QStringList passed;
    QStringList failed;
    QStringList messages;
    {
        CSimTarget& target = CSimTarget::Instance();
        auto lock = target.Lock();
        if (!target.IsLive(ctx))
            return call.Finish(QUIL_CORE_NOT_CONNECTED);
        if (testIds == nullptr || count == 0 || timeoutMs < 0)
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, QStringLiteral("count=%1").arg(count));
        const CSimUnitTest unitTests(target.Profile());
        if (!unitTests.IsUsable()) {
            CSimTarget::Warn(unitTests.Error());
            return call.Finish(QUIL_CORE_ERROR, QStringLiteral("profile=") + unitTests.Error());
        }
        // Ids run in the caller's order, and a repeated id runs and is reported again. An Unknown
        // verdict joins the failed list, so one unknown test is enough to make the call answer
        // QUIL_CORE_ERROR.
        for (std::uint32_t i = 0; i < count; ++i) {
            const QString id = QString::number(testIds[i]);
            const CSimUnitTest::SOutcome outcome = unitTests.Run(testIds[i]);
            ids << id;
            (outcome.verdict == CSimUnitTest::EVerdict::Passed ? passed : failed) << id;
            messages += outcome.messages;
        }
    }

    // The texts reach the caller with the target unlocked, so the callback may call back in.
    if (callback) {
        for (const QString& message : messages) {
            // The UTF-8 copy lives for one callback only; a callback that needs the text later
            // must copy it.
            const QByteArray text = message.toUtf8();
            callback(text.constData(), user);
        }
    }
    // For ids 3 and 7, where 7 fails, the detail reads tests=3,7;passed=3;failed=7.
    const QString detail = QStringLiteral("tests=") + ids.join(QLatin1Char(',')) + QStringLiteral(";passed=") +
                           passed.join(QLatin1Char(',')) + QStringLiteral(";failed=") + failed.join(QLatin1Char(','));
    return call.Finish(failed.isEmpty() ? QUIL_CORE_OK : QUIL_CORE_ERROR, detail);
}
