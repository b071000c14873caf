#pragma once
// Writes the MEID of the active C2K modem: the value goes into the C2K core, whose download
// worker writes the "MEID" item while the main thread waits.
#include <QObject>
#include <QString>
#include <QVector>

#include "common/QuilErrorCode.h"
#include "cores/SRatSupportStatus.h"

class CMEIDAction : public QObject {
    Q_OBJECT
public:
    explicit CMEIDAction(QObject* parent = nullptr);

    // True when the C2K core finds its RAT supported by the target.
    bool IsSupported();
    // The C2K core's full answer: status 3 (undetermined) when a query failed, so that a
    // failure is not taken for "not supported".
    SRatSupportStatus SupportStatus();
    // True when the MEID was taken and written.
    bool Start(const QString& meid);

    // Why the last Start refused its value before anything was sent; empty otherwise.
    QString Refusal() const { return m_refusal; }

public slots:
    void Slot_DownloadToFlashDone(bool isAllSuccess, QVector<SEachItemOperationResult> itemResult);

private:
    bool m_isDone = false;
    bool m_isSuccess = false;
    QString m_refusal;
};
