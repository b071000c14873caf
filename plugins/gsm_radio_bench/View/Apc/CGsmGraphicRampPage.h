#pragma once
// The graphic ramp pages ("GMSK Graphic", "EPSK Graphic"): the band's 16 PCL DACs and, for the
// selected PCL, its ramp-up and ramp-down profiles, as a two-row table and as a graph whose points
// the user drags to new heights. The band and PCL selectors move the page's edits into the level
// and ramp item of the page's modulation and show the item's data of the new selection; Read,
// Write, Import and Export move the item. The graph's geometry is fixed when the page is made (the plot has a fixed size), so
// the table's values reach the graph before its first paint; while a transfer runs the whole
// page (selectors, table, plot, shift buttons) is off.
#include "View/Apc/CGsmRampGraphicPlotUtility.h"
#include "framework/pages/CSelectorCalDataPage.h"

class QTableWidget;

class CGsmGraphicRampPage : public CSelectorCalDataPage, public CGsmRampGraphicPlotUtility {
    Q_OBJECT
public:
    static constexpr int kPlotWidth = 970;
    static constexpr int kPlotHeight = 480;
    // A press within this many pixels of a point (in x and in y, exclusive) picks it up.
    static constexpr int kPickDistance = 5;

    CGsmGraphicRampPage(QWidget* parent, const QString& title, const QString& pageName,
                        CRadioBenchCore::SCalDataFamily family);

    QWidget* Plot() const { return m_plotWidget; }
    bool IsDragging() const { return m_isDragging; }

protected:
    // These pages title their error boxes with the whole failure text, full stop included.
    QString ErrorBoxTitle(const SOperation& operation) const override
    {
        return CRadioBenchPage::ErrorBoxTitle(operation);
    }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void HandleSelectionChanged(QComboBox* selector, const QString& text) override;
    void HandleAnswer(const CPageOperation& operation, const SEachItemOperationResult& result) override;

private:
    // Each point of the graph on the row of its table cell's value.
    void UpdateGraphicFromRampTable();
    void Press(const QPoint& position);
    void Release(const QPoint& position);

    QWidget* m_plotWidget = nullptr;
    QTableWidget* m_table = nullptr;
    bool m_isDragging = false;
    int m_dragRow = 0;
    int m_dragColumn = 0;
};

class CGsmGmskGraphicRampDockWidget : public CGsmGraphicRampPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CGsmGmskGraphicRampDockWidget(QWidget* parent = nullptr);
};

class CGsmEpskGraphicRampDockWidget : public CGsmGraphicRampPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CGsmEpskGraphicRampDockWidget(QWidget* parent = nullptr);
};
