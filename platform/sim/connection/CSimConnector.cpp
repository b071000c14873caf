#include "sim/connection/CSimConnector.h"

#include <cstring>
#include <thread>
#include <vector>

#include "sim/connection/CSimLinkAuth.h"

CSimConnector::CSimConnector(SSimConnectPlan plan) : m_plan(std::move(plan)) {}

int CSimConnector::Run(QString* detail)
{
    int result = QUIL_CONN_ERROR;
    std::thread worker([&] { result = RunStages(detail); });
    worker.join();
    return result;
}

int CSimConnector::RunStages(QString* detail)
{
    if (m_plan.stageNames != nullptr) {
        std::vector<QByteArray> storage(CSimProfile::kMaxStages);
        const char* names[CSimProfile::kMaxStages];
        std::uint32_t mask = 0;
        for (const SSimStage& stage : m_plan.stages) {
            storage[static_cast<std::size_t>(stage.number)] = stage.name.toUtf8();
            mask |= 1u << stage.number;
        }
        for (int i = 0; i < CSimProfile::kMaxStages; ++i)
            names[i] = storage[static_cast<std::size_t>(i)].constData();
        m_plan.stageNames(names, mask);
    }
    *detail += QStringLiteral(";stages=%1").arg(m_plan.stages.size());

    // The handshake comes right after the first stage (opening the port) has finished.
    bool authenticated = !m_plan.linkAuthRequired;
    if (!authenticated && m_plan.stages.isEmpty()) {
        const int auth = Authenticate(detail);
        if (auth != QUIL_CONN_OK)
            return auth;
        authenticated = true;
    }
    for (const SSimStage& stage : m_plan.stages) {
        ReportStage(stage);
        if (!authenticated) {
            const int auth = Authenticate(detail);
            if (auth != QUIL_CONN_OK)
                return auth;
            authenticated = true;
        }
    }
    return QUIL_CONN_OK;
}

void CSimConnector::ReportStage(const SSimStage& stage)
{
    if (m_plan.stageProgress == nullptr)
        return;
    for (int progress : {0, 50, 100})
        m_plan.stageProgress(stage.number, progress);
}

int CSimConnector::Authenticate(QString* detail)
{
    if (m_plan.answer == nullptr || m_plan.release == nullptr) {
        *detail += QStringLiteral(";linkAuth=no-callback");
        return QUIL_CONN_AUTH_FAILED;
    }
    const QByteArray challenge = CSimLinkAuth::NewChallenge();
    std::uint8_t answer[64] = {};
    std::uint32_t answerLength = sizeof(answer);
    const int answered = m_plan.answer(m_plan.answerContext, reinterpret_cast<const std::uint8_t*>(challenge.constData()),
                                       static_cast<std::uint32_t>(challenge.size()), answer, &answerLength);
    const bool lengthOk = answerLength <= sizeof(answer);
    const bool verified =
        answered == 0 && lengthOk &&
        CSimLinkAuth::Verify(m_plan.linkKey, challenge,
                             QByteArray(reinterpret_cast<const char*>(answer), static_cast<int>(answerLength)));
    // The answer has been sent; the library may wipe it now.
    m_plan.release(m_plan.releaseContext, answer);
    std::memset(answer, 0, sizeof(answer));

    if (verified) {
        *detail += QStringLiteral(";linkAuth=ok");
        return QUIL_CONN_OK;
    }
    *detail += answered != 0 ? QStringLiteral(";linkAuth=no-answer(%1)").arg(answered) : QStringLiteral(";linkAuth=wrong");
    if (m_plan.msgBox != nullptr)
        m_plan.msgBox("Link authentication failed: the target refused the answer to its challenge.", "Connect",
                      QUIL_CONN_AUTH_FAILED);
    return QUIL_CONN_AUTH_FAILED;
}
