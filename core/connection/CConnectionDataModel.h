#pragma once
#include <QObject>

#include "connection/ConnectionSettings.h"

// The process-wide options of the run. Written on the main thread before the connect and
// after the disconnect (through CSettingsCtrl); pool threads only read it while connected.
class CConnectionDataModel : public QObject {
    Q_OBJECT
public:
    static CConnectionDataModel* GetInstance();

    ~CConnectionDataModel() override;

    ConnectionSettings& GetConnectionSettings() { return m_settings; }
    const ConnectionSettings& GetConnectionSettings() const { return m_settings; }
    void SetConnectionSettings(const ConnectionSettings& settings) { m_settings = settings; }

    int GetConnectionState() const { return m_connectionState; }
    void SetConnectionState(int state) { m_connectionState = state; }

private:
    CConnectionDataModel();

    ConnectionSettings m_settings;
    int m_connectionState = 0;  // 0 not connected, 1 connected
};
