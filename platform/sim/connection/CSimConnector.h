#pragma once
// The target's side of a connect: stage reports and, for smart phones that require it, the
// link-authentication exchange. Like the real connection manager it calls back on a thread
// of its own; Run() returns once every callback has returned.
#include <QByteArray>
#include <QString>
#include <QVector>

#include "sim/base/CSimProfile.h"
#include "QuilApp.h"

struct SSimConnectPlan {
    QVector<SSimStage> stages;
    bool linkAuthRequired = false;
    QByteArray linkKey;
    QUIL_StageNamesCallback stageNames = nullptr;
    QUIL_StageProgressCallback stageProgress = nullptr;
    QUIL_LinkAuthAnswerCallback answer = nullptr;
    void* answerContext = nullptr;
    QUIL_LinkAuthReleaseCallback release = nullptr;
    void* releaseContext = nullptr;
    QUIL_MsgBoxCallback msgBox = nullptr;
};

class CSimConnector {
public:
    explicit CSimConnector(SSimConnectPlan plan);

    // 0, or QUIL_CONN_AUTH_FAILED; detail gets "key=value" notes for the journal.
    int Run(QString* detail);

private:
    int RunStages(QString* detail);
    int Authenticate(QString* detail);
    void ReportStage(const SSimStage& stage);

    SSimConnectPlan m_plan;
};
