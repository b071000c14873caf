/*
 * Shows a two-row ramp table as a graph with movable points and keeps the two in step. Table
 * edits, the end of initialisation, selector changes and transfer answers lead to
 * UpdateGraphicFromRampTable, which recomputes the points from the cells. In the other direction,
 * eventFilter passes mouse events on the plot to Press, which picks a point, and Release, which
 * places it and writes its value to the cell. The GMSK and EPSK pages share the form and differ in
 * titles and family.
 */
#include "View/Apc/CGsmGraphicRampPage.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QTableWidget>

#include "Controller/CGsmRadioBenchCore.h"
#include "Controller/GsmCalDataFamilies.h"
#include "Controller/GsmLogging.h"
#include "View/Apc/GsmApcPageParts.h"
#include "View/CGsmRadioBenchForm.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "framework/binding/WidgetBinderTable.h"
#include "ui_GsmGmskGraphicRampDockWidget.h"

CGsmGraphicRampPage::CGsmGraphicRampPage(QWidget* parent, const QString& title, const QString& pageName,
                                         CRadioBenchCore::SCalDataFamily family)
    : CSelectorCalDataPage(parent, title, pageName, std::make_unique<CGsmRadioBenchCore>(),
                           PageForm<Ui::GsmGmskGraphicRampForm>(), std::move(family), gsm_pages::ApcTransferButtons())
{
    m_plotWidget = m_content->findChild<QWidget*>(QStringLiteral("widget"));
    m_table = m_content->findChild<QTableWidget*>(QStringLiteral("calDataIf_data_group2_memberProperty_rampUp"));
    // Points and mouse positions are compared in the plot widget's own pixels, so its size must
    // not follow the layout.
    m_plotWidget->setFixedSize(kPlotWidth, kPlotHeight);
    m_plotWidget->installEventFilter(this);
    InitPlotParameter(m_plotWidget);
    connect(m_table, &QTableWidget::itemChanged, this, [this] { UpdateGraphicFromRampTable(); });
    gsm_pages::ConnectShiftButtons(m_content, m_table,
                                   {{"m_rampUpShiftL", 0, true},
                                    {"m_rampDownShiftL", 1, true},
                                    {"m_rampUpShiftR", 0, false},
                                    {"m_rampDownShiftR", 1, false}});
    // Initialisation gets its own redraw, so the graph shows the bound values without waiting for
    // an edit.
    connect(this, &CAutoBindingDataModelDockWidget::Signal_InitDone, this, [this] { UpdateGraphicFromRampTable(); });
}

void CGsmGraphicRampPage::UpdateGraphicFromRampTable()
{
    if (m_table == nullptr)
        return;
    // Only y is recomputed; a point's x does not depend on the table. If the table has fewer rows
    // or columns than the graph, the points beyond it keep their earlier height.
    for (int row = 0; row < 2 && row < m_table->rowCount(); ++row) {
        for (int k = 0; k < kPoints && k < m_table->columnCount(); ++k) {
            // The value indexes m_valueToY, so it is held between 0 and kMaxValue. Empty or
            // non-numeric text counts as 0, and -4 is drawn as 0 too. The cell itself keeps its
            // text.
            const int value = qBound(0, binding::TableCellText(m_table, row, k).toInt(), int(kMaxValue));
            m_rampPoint[row][k].y = m_valueToY[value];
        }
    }
    m_plotWidget->update();
}

void CGsmGraphicRampPage::Press(const QPoint& position)
{
    m_isDragging = false;
    qCDebug(lcGsmPages()).noquote() << "Press" << position;
    for (int row = 0; row < 2; ++row) {
        for (int k = 0; k < kPoints; ++k) {
            const SPoint& point = m_rampPoint[row][k];
            // A point is hit within a square around it, with the edges excluded. The search does
            // not stop at the first hit, so where points overlap the last one wins: row 1 before
            // row 0, and the higher column within a row.
            if (point.x - kPickDistance < position.x() && position.x() < point.x + kPickDistance &&
                point.y - kPickDistance < position.y() && position.y() < point.y + kPickDistance) {
                qCDebug(lcGsmPages()).noquote() << "find Ponter" << row << " " << k;
                setCursor(Qt::PointingHandCursor);
                m_isDragging = true;
                m_dragRow = row;
                m_dragColumn = k;
            }
        }
    }
}

// The point moves on release, not while the mouse is under way. Only the vertical position counts,
// so a sideways movement has no effect on the value.
void CGsmGraphicRampPage::Release(const QPoint& position)
{
    qCDebug(lcGsmPages()).noquote() << "Release" << position;
    setCursor(Qt::ArrowCursor);
    if (!m_isDragging)
        return;
    int y = position.y();
    // Widget y grows downwards, so a smaller y than m_maxValueY lies above the largest value. That
    // case warns and is set to the maximum, while a release below the axis is pulled up to yStart
    // without a message.
    if (y < m_maxValueY) {
        m_msgBox.ShowMsgBox(EMessageBoxType_Warning, QStringLiteral("Graphic Value"), QStringLiteral("Max value is only 255."),
                            QString(), QString(), -1);
        y = m_maxValueY;
    } else {
        y = qMin(y, m_plot.yStart);
    }
    m_rampPoint[m_dragRow][m_dragColumn].y = y;
    m_plotWidget->update();
    // A change to the cell raises itemChanged, so UpdateGraphicFromRampTable then puts the point
    // at the exact height of the whole number stored.
    if (m_table != nullptr)
        binding::SetTableCellValue(m_table, m_dragRow, m_dragColumn, QString::number(GetValueByY(y)));
}

bool CGsmGraphicRampPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_plotWidget || m_plotWidget == nullptr)
        return CSelectorCalDataPage::eventFilter(watched, event);
    // Until the model is bound the graph shows nothing of it and takes no input.
    if (!m_isDataModelReady && event->type() != QEvent::Paint)
        return true;
    switch (event->type()) {
        case QEvent::Paint:
            DrawPlot(m_plotWidget);
            // Returning true ends the paint event here; the widget's own painting would otherwise
            // run after the plot was drawn. Mouse events leave the switch by break and still go on
            // to the base class.
            return true;
        case QEvent::MouseButtonPress:
            Press(static_cast<QMouseEvent*>(event)->pos());
            break;
        case QEvent::MouseButtonRelease:
            Release(static_cast<QMouseEvent*>(event)->pos());
            break;
        default:
            break;
    }
    return CSelectorCalDataPage::eventFilter(watched, event);
}

void CGsmGraphicRampPage::HandleSelectionChanged(QComboBox* selector, const QString& text)
{
    // The base class goes first, so that the graph is read from the table of the new selection and
    // not of the old one.
    CSelectorCalDataPage::HandleSelectionChanged(selector, text);
    UpdateGraphicFromRampTable();
}

void CGsmGraphicRampPage::HandleAnswer(const CPageOperation& operation, const SEachItemOperationResult& result)
{
    // Redraws whatever the result was: after a failure the graph simply shows the table as it
    // stands.
    CSelectorCalDataPage::HandleAnswer(operation, result);
    UpdateGraphicFromRampTable();
}

// Both pages have the same form: the window title names the modulation.
CGsmGmskGraphicRampDockWidget::CGsmGmskGraphicRampDockWidget(QWidget* parent)
    : CGsmGraphicRampPage(parent, QStringLiteral("GMSK Graphic Ramp "), QStringLiteral("GMSK Graphic"),
                          gsm_families::GmskRamp())
{
}

CGsmEpskGraphicRampDockWidget::CGsmEpskGraphicRampDockWidget(QWidget* parent)
    : CGsmGraphicRampPage(parent, QStringLiteral("EPSK Graphic Ramp "), QStringLiteral("EPSK Graphic"),
                          gsm_families::EpskRamp())
{
}

QUIL_DECLARE_PAGE(CGsmRadioBenchForm, CGsmGmskGraphicRampDockWidget)
QUIL_DECLARE_PAGE(CGsmRadioBenchForm, CGsmEpskGraphicRampDockWidget)
