#pragma once
#include <QObject>

// Link-authentication parameters handed to the smart-phone boot argument. Nothing in the
// console writes them; they stay 0.
class CSlaCtrl : public QObject {
    Q_OBJECT
public:
    static CSlaCtrl* GetInstance();

    ~CSlaCtrl() override;

    int GetSlaParam1() const { return m_slaParam1; }
    int GetSlaParam2() const { return m_slaParam2; }

private:
    CSlaCtrl();

    int m_slaParam1 = 0;
    int m_slaParam2 = 0;
};
