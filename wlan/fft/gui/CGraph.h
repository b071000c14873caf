#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <cstdint>

class QPainter;
class QWidget;

// What the plot is asked to draw: the caller owns the record and the points it names.
struct FunctionParams
{
    std::int32_t type = 0;   // 0..11; 9: m series of count points each
    std::int32_t style = 0;  // 0 bar, 1 line, 2 or 3 dot
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    const char* title = nullptr;
    const char* yLegend = nullptr;
    const char* xLegend = nullptr;
    const double* data = nullptr;  // x,y pairs, series after series
    std::uint32_t count = 0;
    double m = 0;
    double c = 0;
};

// The capture dialog's plot: background, frame, grid, axes, texts, labels and the data of the
// record it was last given, drawn onto its parent's area with a painter.
class CGraph
{
public:
    CGraph(QWidget* parent, int left, int top, int width, int height, int colorScheme);
    virtual ~CGraph();

    void SetFont(const QString& face, int points);
    void SetPosition(int left, int top, int width, int height);
    void SetXRange(double a, double b);
    void SetYRange(double a, double b);
    void SetColorScheme(int scheme, bool redraw);
    void SetTitle(const QString& text);
    void SetXLegend(const QString& text);
    void SetYLegend(const QString& text);
    void SetFunctionText(const QString& text);
    void SetXLabelOffset(int offset) { m_xLabelOffset = offset; }
    void SetFrequencyDomain(int flag) { m_frequencyDomain = static_cast<std::uint8_t>(flag); }
    void SetSingleSecondSeries(int flag) { m_singleSecondSeries = static_cast<std::uint8_t>(flag); }
    void SetPathCount(int count) { m_pathCount = count; }
    // Applies the record's ranges and texts and draws it; 0 for no record or an unknown type.
    int DoFunction(const FunctionParams* params);
    void Paint(QPainter& painter);

    // The pixel of a value: py in the high 16 bits, px in the low; all bits set outside the ranges.
    std::uint32_t ValueToPixel(double x, double y) const;

    // Read back for the dialog and its tests.
    const QString& Title() const { return m_title; }
    const QString& FunctionText() const { return m_functionText; }
    double XMin() const { return m_xMin; }
    double XMax() const { return m_xMax; }
    double YMin() const { return m_yMin; }
    double YMax() const { return m_yMax; }
    int CharWidth() const { return m_charWidth; }
    int CharHeight() const { return m_charHeight; }
    // The plot rectangle's edges.
    int PlotLeft() const { return m_left + 20 * m_charWidth; }
    int PlotRight() const { return m_left + m_width - m_charWidth; }
    int PlotTop() const { return m_top + 4 * m_charHeight; }
    int PlotBottom() const { return m_top + m_height - 3 * m_charHeight; }
    // The x and y labels the last paint wrote, in order.
    const QStringList& XLabels() const { return m_xLabels; }
    const QStringList& YLabels() const { return m_yLabels; }
    // Windows colour value (0x00BBGGRR) as a colour.
    static QColor FromColorRef(std::uint32_t ref);
    static QString Label(double value);

private:
    int Divisions() const;
    void Redraw();
    void DrawSeries(QPainter& painter);
    void DrawPoint(QPainter& painter, int px, int py, int prevx, int prevy, const QColor& color);
    double Clamp(double y) const;

    QWidget* m_parent = nullptr;
    int m_pathCount = -1;
    QString m_functionText = QStringLiteral("Function Name (or extra text)");
    QColor m_functionTextColor;
    int m_showGrid = 1;
    int m_autoScale = 1;
    int m_yAxisAtLeft = 1;
    QString m_fontName = QStringLiteral("Courier");
    QString m_yLegend = QStringLiteral("Y Axis Legend text  here");
    QString m_xLegend = QStringLiteral("X Axis Legend Text here");
    QString m_title = QStringLiteral("Graph Title goes here");
    QColor m_axisColor, m_yLabelColor, m_xLabelColor, m_titleColor, m_plotColor, m_backColor, m_gridColor;
    int m_fontPoints = 8;
    int m_width = 350, m_height = 200, m_left = 0, m_top = 0;
    double m_xMin = -20, m_yMin = -20, m_xMax = 20, m_yMax = 60;
    QFont m_font;
    int m_charHeight = 12, m_charWidth = 7;
    int m_yAxisX = 0;
    int m_xAxisFromBottom = 0;
    double m_yScale = 1, m_xScale = 1;
    const FunctionParams* m_params = nullptr;
    int m_xLabelOffset = 0;
    std::uint8_t m_frequencyDomain = 0;
    std::uint8_t m_singleSecondSeries = 0;
    QStringList m_xLabels, m_yLabels;
};
