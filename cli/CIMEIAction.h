#pragma once
// Writes the IMEI of every SIM of the active modem: the setting file's list goes into the
// general core, whose download worker writes the "IMEI" item while the main thread waits.
#include <QObject>
#include <QString>
#include <QVector>

#include "connection/CConnectionAccessor.h"
#include "common/QuilErrorCode.h"

class CIMEIAction : public QObject {
    Q_OBJECT
public:
    explicit CIMEIAction(QObject* parent = nullptr);

    // False when the active modem is a C2K modem.
    bool IsSupported();
    // imeiList: entries joined by ","; entry i is SIM i, either 14 digits and the check digit
    // or 14 digits whose check digit the target computes. True when the download succeeded.
    bool Start(const QString& imeiList);

    // Why the last Start refused its value before anything was sent; empty otherwise.
    QString Refusal() const { return m_refusal; }

public slots:
    void Slot_DownloadToFlashDone(bool isAllSuccess, QVector<SEachItemOperationResult> itemResult);

private:
    bool m_isDone = false;
    bool m_isSuccess = false;
    QString m_refusal;
    CConnectionAccessor m_connectionAccessor;
};
