#pragma once
// Asks the target to copy its calibration data into its own back-up storage.
#include <QObject>

#include "connection/CConnectionAccessor.h"

class CBackupMan : public QObject {
public:
    // The connection manager's answers that callers tell apart; anything else is a failure.
    static constexpr int kBackupDone = 0;
    static constexpr int kBackupNotSupported = 31;

    explicit CBackupMan(QObject* parent = nullptr);
    ~CBackupMan() override;

    // Blocks until the connection manager answers and hands its result back unchanged.
    int BackupToStorage();

private:
    CConnectionAccessor m_connectionAccessor;
};
