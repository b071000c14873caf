// The link-authentication library beside the simulated target. It answers with the key of
// the same simulator setting the target checks against (QUIL_SIM_LINK_KEY, else the
// profile's LinkAuthKey), so a matching pair authenticates and nothing else does.
#include <cstring>

#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/base/CSimTarget.h"
#include "sim/connection/CSimLinkAuth.h"
#include "LinkAuthChallenge.h"
#include "QuilApp.h"

QUILSIM_COMMAND(int, LinkAuth_AnswerChallenge,
                (void* context, const std::uint8_t* challenge, std::uint32_t challengeLen, std::uint8_t* answer,
                 std::uint32_t* answerLen))
{
    Q_UNUSED(context);
    CSimCall call(__func__);
    if (call.Intercepted())
        return call.Result();
    if (challenge == nullptr || challengeLen == 0 || answer == nullptr || answerLen == nullptr)
        return call.Finish(QUIL_CONN_INVALID_ARGUMENT, QStringLiteral("argument=null"));
    if (*answerLen < static_cast<std::uint32_t>(CSimLinkAuth::kAnswerLength))
        return call.Finish(QUIL_CONN_BUFFER_TOO_SMALL, QStringLiteral("capacity=%1").arg(*answerLen));
    QByteArray key;
    {
        CSimTarget& target = CSimTarget::Instance();
        auto lock = target.Lock();
        key = target.LinkKey();
    }
    if (key.isEmpty())
        return call.Finish(QUIL_CONN_AUTH_FAILED, QStringLiteral("key=none"));
    const QByteArray mac = CSimLinkAuth::Answer(
        key, QByteArray(reinterpret_cast<const char*>(challenge), static_cast<int>(challengeLen)));
    std::memcpy(answer, mac.constData(), static_cast<std::size_t>(mac.size()));
    *answerLen = static_cast<std::uint32_t>(mac.size());
    return call.Finish(QUIL_CONN_OK, QStringLiteral("challenge=%1").arg(challengeLen));
}

QUILSIM_COMMAND(int, LinkAuth_ReleaseAnswer, (void* context, std::uint8_t* answer))
{
    Q_UNUSED(context);
    CSimCall call(__func__);
    if (call.Intercepted())
        return call.Result();
    if (answer == nullptr)
        return call.Finish(QUIL_CONN_INVALID_ARGUMENT, QStringLiteral("answer=null"));
    // Every answer this library hands out has the same length.
    volatile std::uint8_t* wipe = answer;
    for (int i = 0; i < CSimLinkAuth::kAnswerLength; ++i)
        wipe[i] = 0;
    return call.Finish(QUIL_CONN_OK);
}
