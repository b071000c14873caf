// The ramp graph's geometry on the graphic ramp pages' 970 x 480 plot: the rows of the values,
// the value of a row, the columns of both curves, and what the drawing puts where.
#include <QImage>
#include <QPaintEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "View/Apc/CGsmRampGraphicPlotUtility.h"

namespace {

CGsmRampGraphicPlotUtility GsmRampPlot()
{
    CGsmRampGraphicPlotUtility plot;
    plot.InitPlotParameter(970, 480);
    return plot;
}

TEST(GsmRampPlotTest, TheGeometryOfTheFixedPlot)
{
    const CGsmRampGraphicPlotUtility plot = GsmRampPlot();
    EXPECT_EQ(plot.m_plot.xInt, 23);
    EXPECT_EQ(plot.m_plot.xOffset, 577);
    EXPECT_EQ(plot.m_plot.yStart, 455);
    EXPECT_EQ(plot.m_plot.yInt, 62);
    EXPECT_EQ(plot.m_maxValueY, 43);
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(plot.m_rampPoint[0][k].x, 25 + 23 * k);
        EXPECT_EQ(plot.m_rampPoint[1][k].x, 602 + 23 * k);
        EXPECT_EQ(plot.m_rampPoint[0][k].y, 455);
        EXPECT_EQ(plot.m_rampPoint[1][k].y, 455);
    }
}

TEST(GsmRampPlotTest, TheRowsOfTheValues)
{
    const CGsmRampGraphicPlotUtility plot = GsmRampPlot();
    const std::pair<int, int> rows[] = {{0, 455},  {1, 453},  {10, 439}, {40, 393}, {80, 331}, {120, 269},
                                        {160, 207}, {200, 145}, {240, 83}, {241, 80}, {242, 78}, {250, 56},
                                        {254, 46}, {255, 43}};
    for (const auto& [value, row] : rows)
        EXPECT_EQ(plot.m_valueToY[value], row) << value;
}

TEST(GsmRampPlotTest, TheValueOfARow)
{
    const CGsmRampGraphicPlotUtility plot = GsmRampPlot();
    const std::pair<int, int> values[] = {
        {455, 0}, {454, 0}, {453, 1},  {393, 40}, {269, 120}, {84, 239}, {83, 240},
        {80, 241}, {44, 254}, {43, 255},
        {456, 0}, {470, 0},  // below the zero line
        {42, 0},  {0, 0},    // above 255
    };
    for (const auto& [row, value] : values)
        EXPECT_EQ(plot.GetValueByY(row), value) << row;
}

class CGsmPlotWidget : public QWidget {
public:
    CGsmRampGraphicPlotUtility plot;

protected:
    void paintEvent(QPaintEvent*) override { plot.DrawPlot(this); }
};

TEST(GsmRampPlotTest, TheDrawingMarksEachPointAndTheFullScaleLine)
{
    CGsmPlotWidget widget;
    widget.setFixedSize(970, 480);
    widget.plot.InitPlotParameter(&widget);
    widget.plot.m_rampPoint[0][0].y = widget.plot.m_valueToY[120];
    QImage image(970, 480, QImage::Format_ARGB32);
    image.fill(Qt::white);
    widget.render(&image);
    // The markers left of their centres (the curves run through the centres, over the markers).
    EXPECT_EQ(QColor(image.pixel(22, 269)), QColor(Qt::darkGreen));  // the moved marker
    EXPECT_EQ(QColor(image.pixel(602 + 23 * 5 - 3, 455 - 2)), QColor(Qt::darkGreen));
    EXPECT_EQ(QColor(image.pixel(25, 269)), QColor(Qt::blue));       // the curve through it
    EXPECT_EQ(QColor(image.pixel(480, 43)), QColor(Qt::blue));       // the full-scale line
    EXPECT_NE(QColor(image.pixel(22, 455 - 3)), QColor(Qt::darkGreen));  // nothing left where it was
}

}  // namespace
