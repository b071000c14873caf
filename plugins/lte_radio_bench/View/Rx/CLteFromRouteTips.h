#pragma once
// The tool tips of boxes a page's model turns off below the route from which the request carries
// them (the LTE builder's route thresholds): while the route shown lies below it and a box is
// off, its tool tip says why; otherwise it is the tip the binder set (a range, or none).
#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

class CLteFromRouteTips : public QObject {
public:
    // Watches the boxes of group 1 and 5 named `members` ("calType", "rfGainP1M", ...) on `page`,
    // which owns the watcher; `reason` is the tip they show below `fromRoute`.
    static void Explain(QWidget* page, const QStringList& members, int fromRoute, const QString& reason);
    // The V3 and V5 RSSI pages: the CAL type, the antenna selection and path 1's eLNA modes are
    // sent on their two-path routes (from `twoPathRoute` on) alone.
    static void ExplainRssiTwoPathBoxes(QWidget* page, int twoPathRoute);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CLteFromRouteTips(QWidget* page, int fromRoute, QString reason);
    void Show(QWidget* box) const;

    QWidget* m_page;
    int m_fromRoute;
    QString m_reason;
};
