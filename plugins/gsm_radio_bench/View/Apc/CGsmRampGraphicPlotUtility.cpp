/*
 * Converts ramp values into pixel rows and back, and paints both curves from the result.
 * InitPlotParameter fills the shared geometry, the row of each value and the points; it has to run
 * before DrawPlot and GetValueByY, which only read that state. Running it again puts the points
 * back on value 0.
 */
#include "View/Apc/CGsmRampGraphicPlotUtility.h"

#include <QFont>
#include <QPainter>
#include <QWidget>

#include "Controller/GsmLogging.h"

void CGsmRampGraphicPlotUtility::InitPlotParameter(int width, int height)
{
    qCDebug(lcGsmPages()).noquote() << "CGsmRampGraphicPlotUtility::InitPlotParameter";
    m_plot.xStart = 25;
    m_plot.xEnd = width;
    m_plot.yStart = height - 25;
    m_plot.yEnd = 25;
    // Integer division: a height of 480 gives bands of 62 pixels, with value 0 on row 455.
    m_plot.yInt = (height - 40) / 7;
    const double column = width / 7.0;
    m_plot.xInt = int(column * 2.5 / 15.0);
    // The second curve starts 18 steps, a seventh of the width and 25 pixels after the first; a
    // width of 970 gives steps of 23 and an offset of 577, so the last point lies at x 947, inside
    // the plot.
    m_plot.xOffset = int(18 * m_plot.xInt + column + 25.0);
    for (int k = 0; k < kPoints; ++k) {
        m_rampPoint[0][k] = SPoint{m_plot.xStart + k * m_plot.xInt, m_plot.yStart};
        m_rampPoint[1][k] = SPoint{m_plot.xStart + m_plot.xOffset + k * m_plot.xInt, m_plot.yStart};
    }
    m_maxValueY = m_plot.yStart - 6 * m_plot.yInt - 40;
    const double scale = m_plot.yInt / 40.0;
    qCDebug(lcGsmPages()).noquote() << "m_plot.yInt " << m_plot.yInt << " val " << scale;
    // Whole bands first, then the rounded rest: at height 480 value 100 is two bands (124) plus 20
    // values at 1.55 pixels (31), so row 300. Rows never increase with the value, which
    // GetValueByY relies on.
    for (int v = 0; v <= 240; ++v)
        m_valueToY[v] = m_plot.yStart - (v / 40) * m_plot.yInt - int((v % 40) * scale + 0.5);
    // The top band keeps its 40 pixels for its 15 values.
    for (int v = 241; v < kMaxValue; ++v)
        m_valueToY[v] = m_plot.yStart - 6 * m_plot.yInt - int((v - 240) * 40 / 15.0 + 0.5);
    m_valueToY[kMaxValue] = m_maxValueY;
}

void CGsmRampGraphicPlotUtility::InitPlotParameter(const QWidget* plot)
{
    InitPlotParameter(plot->width(), plot->height());
}

// Walks up from value 0, so when several values share a row in a low plot the smallest wins. At
// height 480, values 240 and 241 lie on rows 83 and 80, and row 81 gives 240.
int CGsmRampGraphicPlotUtility::GetValueByY(int y) const
{
    for (int v = 0; v <= kMaxValue; ++v) {
        if (m_valueToY[v] == y)
            return v;
        if (v < kMaxValue && m_valueToY[v] > y && y > m_valueToY[v + 1])
            return v;
    }
    return 0;
}

void CGsmRampGraphicPlotUtility::DrawPlot(QWidget* plot) const
{
    // The plot must still have the height given to InitPlotParameter, or the axis and the step
    // numbers part from the stored rows.
    const int height = plot->height();
    QPainter painter(plot);
    QPen pen(Qt::black, 1, Qt::SolidLine);
    painter.setPen(pen);
    painter.drawLine(m_plot.xStart, height - 25, m_plot.xEnd, height - 25);
    painter.drawLine(m_plot.xStart, m_plot.yStart, m_plot.xStart, m_plot.yEnd);

    pen.setStyle(Qt::DotLine);
    // The painter holds a copy of the pen, so the dotted style takes effect only once the pen is
    // set again.
    painter.setPen(pen);
    for (int i = 0; i <= 6; ++i)
        painter.drawLine(m_plot.xStart, m_plot.yStart - i * m_plot.yInt, m_plot.xEnd, m_plot.yStart - i * m_plot.yInt);
    painter.drawLine(m_plot.xStart, m_maxValueY, m_plot.xEnd, m_maxValueY);
    for (int i = 0; i < kPoints; ++i) {
        const int up = m_plot.xStart + i * m_plot.xInt;
        const int down = up + m_plot.xOffset;
        painter.drawLine(up, m_plot.yStart, up, m_plot.yEnd);
        painter.drawLine(down, m_plot.yStart, down, m_plot.yEnd);
    }

    QFont font = plot->font();
    font.setPointSize(10);
    painter.setFont(font);
    for (int i = 0; i <= 6; ++i)
        painter.drawText(1, m_plot.yStart - i * m_plot.yInt, QString::number(i * 40));
    painter.drawText(1, m_maxValueY, QString::number(kMaxValue));
    for (int i = 0; i < kPoints; ++i) {
        painter.drawText(m_plot.xStart + i * m_plot.xInt, height - 9, QString::number(i));
        painter.drawText(m_plot.xStart + m_plot.xOffset + i * m_plot.xInt, height - 9, QString::number(i));
    }

    painter.setPen(QPen(Qt::blue, 2, Qt::SolidLine));
    // Joins the last ramp-up point's column to the first ramp-down point's column, x 370 to 602 at
    // width 970, whatever heights those two points have.
    painter.drawLine(m_plot.xStart + 15 * m_plot.xInt, m_maxValueY, m_plot.xStart + m_plot.xOffset, m_maxValueY);

    painter.setPen(QPen(QBrush(Qt::darkGreen, Qt::SolidPattern), 1));
    painter.setBrush(QBrush(Qt::darkGreen, Qt::SolidPattern));
    for (const auto& row : m_rampPoint)
        for (const SPoint& point : row)
            painter.drawEllipse(QPoint(point.x, point.y), 5, 5);

    painter.setPen(QPen(Qt::blue, 1, Qt::SolidLine));
    for (const auto& row : m_rampPoint)
        for (int k = 0; k + 1 < kPoints; ++k)
            painter.drawLine(row[k].x, row[k].y, row[k + 1].x, row[k + 1].y);
}
