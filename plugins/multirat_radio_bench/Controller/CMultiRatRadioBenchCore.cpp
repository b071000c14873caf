#include "Controller/CMultiRatRadioBenchCore.h"

#include <QCoreApplication>
#include <QPointer>

#include "Controller/CMultiRatCore.h"
#include "Controller/MultiRatLogging.h"

CMultiRatRadioBenchCore::CMultiRatRadioBenchCore(QObject* parent) : CRadioBenchCore(CMultiRatCore::GetInstance(), parent)
{
}

CMultiRatRadioBenchCore::~CMultiRatRadioBenchCore() = default;

void CMultiRatRadioBenchCore::QueryUtasInfoStart()
{
    qCDebug(lcMultiRat).noquote() << "CMultiRatRadioBenchCore::QueryUtasInfoInternal";
    QPointer<CMultiRatRadioBenchCore> self(this);
    CMultiRatCore::GetInstance()->QueryUtasInfoStart([self](SEachItemOperationResult result, std::string) {
        // The answer reaches this controller on the GUI thread, and only while it exists.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, result] {
                qCDebug(lcMultiRat).noquote() << "CMultiRatRadioBenchCore::Slot_QueryUtasInfoDone()";
                if (self)
                    emit self->Signal_QueryUtasInfoDone(result);
            },
            Qt::QueuedConnection);
    });
}

std::string CMultiRatRadioBenchCore::GetUtasState(const std::string& request)
{
    return CMultiRatCore::GetInstance()->GetUtasState(request);
}

std::string CMultiRatRadioBenchCore::GetCmrResultForRat(const std::string& request)
{
    return CMultiRatCore::GetInstance()->GetCmrResultForRat(request);
}
