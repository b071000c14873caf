#pragma once
// Root of every calibration-data item. It carries what all items share: the way to the
// connection context of the current target and the item's last message. It adds no virtual
// operation beyond QObject's; the families below declare the operations.
#include <QObject>
#include <QString>

#include "connection/CConnectionAccessor.h"

class IGeneralOperation : public QObject {
public:
    explicit IGeneralOperation(QObject* parent = nullptr);
    ~IGeneralOperation() override;
    IGeneralOperation(const IGeneralOperation&) = delete;
    IGeneralOperation& operator=(const IGeneralOperation&) = delete;

    // The item's last message: set before an operation returns a failure, read by the cores
    // into the item's result after each call.
    const QString& GetMessage() const { return m_message; }

protected:
    QuilContext ConnectionContext() const { return m_connectionAccessor.GetConnectionContext(); }
    // The refusal of a download without valid data: the message and 2.
    int RefuseInvalidData();
    // A failed device command: "QUIL_RESULT = " + the library's text, and 3.
    int FailCommand(int quilResult);

    CConnectionAccessor m_connectionAccessor;
    QString m_message;
};
