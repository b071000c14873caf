#pragma once
// The geometry and drawing of the ramp graph of the two graphic ramp pages: the 16 ramp-up values
// on the left, the 16 ramp-down values on the right, each 0 to 255, joined by a thick line at the
// full-scale level. Values 0 to 240 lie on seven grid bands of 40 values each `yInt` pixels
// high; the band 240 to 255 is 40 pixels high whatever the plot's size. Pixel values are in the
// plot widget's own coordinates (y grows downwards), independent of font and screen resolution.
//
// The geometry depends only on the plot's size, so a page with a plot of fixed size computes it
// when its model is bound and the table's values reach the graph before its first paint.
#include <array>

class QWidget;

class CGsmRampGraphicPlotUtility {
public:
    static constexpr int kPoints = 16;
    static constexpr int kMaxValue = 255;

    struct SPlot {
        int xStart;   // x of the first curve's origin
        int xEnd;     // right end of the horizontal grid lines
        int xInt;     // distance between two points of one curve
        int yStart;   // row of value 0
        int yEnd;     // upper end of the vertical grid lines
        int yInt;     // height of one band of 40 values
        int xOffset;  // from the first curve's origin to the second's
    };
    struct SPoint {
        int x;
        int y;
    };

    // The geometry of a plot of this size; every point on value 0.
    void InitPlotParameter(int width, int height);
    void InitPlotParameter(const QWidget* plot);
    // Paints the graph into the widget; called from its paint event.
    void DrawPlot(QWidget* plot) const;
    // The value of a pixel row: the value on that row, or the lower of the two values a row lies
    // between; 0 below value 0 and above value 255.
    int GetValueByY(int y) const;

    SPlot m_plot{};
    // Row 0 the ramp-up curve, row 1 the ramp-down curve.
    std::array<std::array<SPoint, kPoints>, 2> m_rampPoint{};
    int m_maxValueY = 0;  // row of value 255
    std::array<int, kMaxValue + 1> m_valueToY{};
};
