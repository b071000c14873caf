/*
 * Draws an x/y chart with axes, grid, labels and point series into a rectangle of a parent widget.
 * DoFunction takes ranges and texts from a parameter block; the range setters turn them into pixel
 * scales and axis positions, and Paint uses those to draw. The setters do not paint: they ask the
 * parent for an update, and Paint does the drawing with the painter it is given. The parameter
 * block is kept by pointer, so it and its data must stay alive and unchanged in layout while the
 * graph may be painted. Margins are counted in characters, so a change of font or size must be
 * followed by new scales.
 */
#include "wlan/fft/gui/CGraph.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace {

// axis, y labels, x labels, title, plot, background, function text, grid (0x00BBGGRR).
const std::uint32_t kSchemes[8][8] = {
    {0xFFFFFF, 0xFFFF00, 0xFFFF00, 0xFFFFFF, 0xFFFFFF, 0x000000, 0x00FFFF, 0x505050},
    {0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0xC0C0C0, 0x000000, 0xDCDCDC},
    {0xFFFFFF, 0xC8C8FF, 0x9696FF, 0xFFFFFF, 0x00FFFF, 0x000080, 0x0000FF, 0x0000C8},
    {0x00FFFF, 0xFFC8C8, 0xFF9696, 0xFFFFFF, 0xFFFF00, 0x800000, 0xFF0000, 0xC80000},
    {0xFFFFFF, 0xC8FFC8, 0x96FF96, 0xFFFF00, 0xFFFFFF, 0x008000, 0xFF00FF, 0x00C800},
    {0xFF6464, 0x0000FF, 0x8080FF, 0x80FF80, 0xFFFFFF, 0x800080, 0xC0FFFF, 0xC000C0},
    {0xFFFF00, 0x00C8C8, 0x00FFFF, 0xC0C0C0, 0xC0C0C0, 0x008080, 0xFFFFFF, 0x404000},
    {0xFF00FF, 0xC8FFC8, 0x96FF96, 0xC0C0C0, 0x00FFFF, 0x808000, 0xFFFFFF, 0x404000},
};
// Indexed by series position and, like the schemes, stored with red in the lowest byte: 0x0000FF
// is red. The first five entries must match the legend colours in Paint.
const std::uint32_t kSeriesPalette[8] = {0x00FF00, 0x0000FF, 0xFF0000, 0x00FFFF, 0xC0C0FF, 0x00FF00, 0xFFFF00, 0xFF00FF};

// Indexed by FunctionParams::type, so the twelve entries go with the 0..11 check in DoFunction.
// Type 9 has an empty text, which leaves the line free for SetFunctionText.
const char* const kFunctionTexts[12] = {"function: y= X^2",  "function: y=x^3",   "function: y=mx+c",
                                        "function: y=sin(x)", "function: y=cos(x)", "function: y=Loge(x)",
                                        "Plotting x,y",       "Deviation percent",  "Deviation absolute",
                                        "",                   "Histogram (%)",      "Histogram (absolute)"};

} // namespace

// The font comes first because the range setters need its character size for the margins. The
// final size is stored directly at the end, without new scales; the next DoFunction or SetPosition
// computes them for it.
CGraph::CGraph(QWidget* parent, int left, int top, int width, int height, int colorScheme)
{
    SetFont(QStringLiteral("Courier"), 8);
    SetColorScheme(0, false);
    SetPosition(0, 0, 350, 200);
    SetXRange(-20, 20);
    SetYRange(-20, 60);
    m_parent = parent;
    // A number outside 0..7 is ignored, which leaves scheme 0 from the call above in force.
    SetColorScheme(colorScheme, false);
    m_left = left < 0 ? 0 : left;
    m_top = top < 0 ? 0 : top;
    m_width = width < 350 ? 350 : width;
    m_height = height < 200 ? 200 : height;
}

CGraph::~CGraph() = default;

QColor CGraph::FromColorRef(std::uint32_t ref)
{
    // The low byte is red and the third is blue, the reverse of the usual RGB order: 0x00FFFF
    // becomes red 255, green 255, blue 0, which is yellow.
    return QColor(static_cast<int>(ref & 0xFF), static_cast<int>((ref >> 8) & 0xFF), static_cast<int>((ref >> 16) & 0xFF));
}

QString CGraph::Label(double value)
{
    // "%.4g" of the C locale, whatever the user's.
    return QString::number(value, 'g', 4);
}

void CGraph::SetFont(const QString& face, int points)
{
    m_font = QFont(face);
    // If the named face is not installed, the hint makes Qt look for a typewriter-like one.
    m_font.setStyleHint(QFont::TypeWriter);
    m_font.setPointSize(points);
    const QFontMetrics metrics(m_font);
    m_charHeight = metrics.height();
    m_charWidth = metrics.averageCharWidth();
    m_fontName = face;
    m_fontPoints = points;
    // The margins are multiples of the character size just measured, so both scales are computed
    // again from the unchanged ranges.
    SetXRange(m_xMin, m_xMax);
    SetYRange(m_yMin, m_yMax);
}

// A negative coordinate, or a size of zero or less, keeps the current value, so a caller can
// change just one of them. Positive sizes below the minimum are raised: a width of 100 becomes
// 350.
void CGraph::SetPosition(int left, int top, int width, int height)
{
    if (left >= 0)
        m_left = left;
    if (top >= 0)
        m_top = top;
    if (width > 0)
        m_width = width < 350 ? 350 : width;
    if (height > 0)
        m_height = height < 200 ? 200 : height;
    SetXRange(m_xMin, m_xMax);
    SetYRange(m_yMin, m_yMax);
    Redraw();
}

// Accepts the limits in either order and derives the pixels per unit and the position of the y
// axis. With a character width of 7 and a box width of 947, the margins of 140 and 7 leave 800
// pixels; the range -80..80 then gives 5 pixels per unit.
void CGraph::SetXRange(double a, double b)
{
    if (a > b)
        std::swap(a, b);
    // Equal limits would make the scale divide by zero.
    if (a == b)
        b += 0.1;
    m_xMin = a;
    m_xMax = b;
    const int leftMargin = 20 * m_charWidth;
    const int rightMargin = m_charWidth;
    m_xScale = m_autoScale ? (m_width - leftMargin - rightMargin) / (b - a) : 1.0;
    // The y axis stands at x = 0 when the range contains it, otherwise at the edge nearer to zero.
    // The offset counts from the left of the box and includes the margin: for -80..80 in the
    // example above it is 80 * 5 + 140 = 540.
    if (a < 0 && b > 0)
        m_yAxisX = static_cast<int>(std::fabs(a) * m_xScale) + leftMargin;
    else if (b <= 0)
        m_yAxisX = m_width - rightMargin;
    else
        m_yAxisX = leftMargin;
}

// Works like SetXRange, with three text lines kept free below the plot and four above. With a
// character height of 10 and a box height of 470, 400 pixels remain, so -20..80 gives 4 pixels per
// unit.
void CGraph::SetYRange(double a, double b)
{
    if (a > b)
        std::swap(a, b);
    if (a == b)
        b += 0.1;
    m_yMin = a;
    m_yMax = b;
    const int bottomMargin = 3 * m_charHeight;
    const int topMargin = 4 * m_charHeight;
    m_yScale = m_autoScale ? (m_height - bottomMargin - topMargin) / (b - a) : 1.0;
    // Measured upwards from the bottom of the box, margin included: in the example above zero lies
    // at 20 * 4 + 30 = 110. An all-negative range puts the axis at the top of the plot, an
    // all-positive one at the bottom.
    if (a < 0 && b > 0)
        m_xAxisFromBottom = static_cast<int>(std::fabs(a) * m_yScale) + bottomMargin;
    else if (b <= 0)
        m_xAxisFromBottom = (m_height - bottomMargin - topMargin) + bottomMargin;
    else
        m_xAxisFromBottom = bottomMargin;
}

void CGraph::SetColorScheme(int scheme, bool redraw)
{
    // An unknown scheme changes nothing and keeps the current colours.
    if (scheme < 0 || scheme > 7)
        return;
    const auto& s = kSchemes[scheme];
    m_axisColor = FromColorRef(s[0]);
    m_yLabelColor = FromColorRef(s[1]);
    m_xLabelColor = FromColorRef(s[2]);
    m_titleColor = FromColorRef(s[3]);
    m_plotColor = FromColorRef(s[4]);
    m_backColor = FromColorRef(s[5]);
    m_functionTextColor = FromColorRef(s[6]);
    m_gridColor = FromColorRef(s[7]);
    if (redraw)
        Redraw();
}

void CGraph::SetTitle(const QString& text)
{
    m_title = text;
    Redraw();
}

void CGraph::SetXLegend(const QString& text)
{
    m_xLegend = text;
    Redraw();
}

void CGraph::SetYLegend(const QString& text)
{
    m_yLegend = text;
    Redraw();
}

void CGraph::SetFunctionText(const QString& text)
{
    m_functionText = text;
    Redraw();
}

void CGraph::Redraw()
{
    // Only schedules a repaint of the graph's rectangle. Qt merges repeated requests, so several
    // setters in a row normally cost one paint.
    if (m_parent)
        m_parent->update(m_left, m_top, m_width, m_height);
}

// Returns 0 and keeps the previous plot for a null block or a type outside 0..11, otherwise 1. The
// texts are converted to QString here, so later changes to them need another call, whereas data,
// count and style are read from the block at each paint.
int CGraph::DoFunction(const FunctionParams* params)
{
    if (!params || params->type < 0 || params->type > 11)
        return 0;
    m_params = params;
    SetXRange(params->xMin, params->xMax);
    SetYRange(params->yMin, params->yMax);
    m_title = QString::fromUtf8(params->title ? params->title : "");
    m_xLegend = QString::fromUtf8(params->xLegend ? params->xLegend : "");
    m_yLegend = QString::fromUtf8(params->yLegend ? params->yLegend : "");
    m_functionText = QString::fromUtf8(kFunctionTexts[params->type]);
    Redraw();
    return 1;
}

// Packs the pixel position with y in the upper and x in the lower 16 bits: x 300 and y 100 give
// 0x0064012C. A point outside either range gives 0xFFFFFFFF.
std::uint32_t CGraph::ValueToPixel(double x, double y) const
{
    if (x < m_xMin || x > m_xMax || y < m_yMin || y > m_yMax)
        return 0xFFFFFFFFu;
    const auto px = static_cast<std::uint32_t>(PlotLeft() + std::fabs(m_xMin - x) * m_xScale);
    const auto py = static_cast<std::uint32_t>(PlotBottom() - std::fabs(m_yMin - y) * m_yScale);
    return (py << 16) | (px & 0xFFFFu);
}

// One division per 10 units: -20..80 gives 10. More than 20 falls back to 8, so a range of 210
// units gets 8. A range under 10 units gives 0, which callers must not divide by.
int CGraph::Divisions() const
{
    const int d = static_cast<int>((m_yMax - m_yMin) / 10);
    return d > 20 ? 8 : d;
}

double CGraph::Clamp(double y) const
{
    if (y > m_yMin && y < m_yMax)
        return y;
    // Values beyond the range are drawn on the nearer edge instead of being dropped. A NaN fails
    // both comparisons and ends up at m_yMax.
    return y <= m_yMin ? m_yMin : m_yMax;
}

// Style 0 draws a bar, style 1 a line from the previous point and other styles a single dot.
// Without parameters it draws lines.
void CGraph::DrawPoint(QPainter& painter, int px, int py, int prevx, int prevy, const QColor& color)
{
    const int style = m_params ? m_params->style : 1;
    painter.setPen(QPen(color, 1));
    if (style == 0) {
        // For types 6 to 8 a bar is one x unit wide, but at least one pixel, so it does not vanish
        // on a wide range; other types use 5 pixels.
        const int w = (m_params && (m_params->type == 6 || m_params->type == 7 || m_params->type == 8))
                          ? std::max(1, static_cast<int>(m_xScale))
                          : 5;
        const int right = std::min(px + w, PlotRight());
        // m_xAxisFromBottom includes the three-line bottom margin, which PlotBottom already leaves
        // out, so it is subtracted again. Bars then grow up or down from the zero line, and min
        // and max below keep the rectangle upright for negative values.
        const int zero = PlotBottom() - (m_xAxisFromBottom - 3 * m_charHeight);
        painter.drawRect(QRect(QPoint(px, std::min(py, zero)), QPoint(right, std::max(py, zero))));
    } else if (style == 1) {
        painter.drawLine(prevx, prevy, px, py);
    } else {
        painter.drawPoint(px, py);
    }
}

// Draws the series of the current block. The data is a flat run of x, y pairs with p.count points
// per series; with a count of 512, point 3 of series 2 has its x at index 2 * (2 * 512 + 3) = 2054
// and its y at 2055.
void CGraph::DrawSeries(QPainter& painter)
{
    const FunctionParams& p = *m_params;
    if (!p.data || p.count == 0)
        return;
    const double ox = PlotLeft();
    const double oy = PlotBottom();
    // Only type 9 reads p.m as a number of series, with a negative value taken as none; the others
    // draw one.
    const auto series = p.type == 9 ? static_cast<std::uint32_t>(std::max(0.0, p.m)) : 1u;
    for (std::uint32_t s = 0; s < series; ++s) {
        QColor color = p.type == 9 ? FromColorRef(kSeriesPalette[s % 8]) : m_plotColor;
        // A lone Q series is series 0 here and would turn green; this gives it the red of series
        // 1.
        if (p.type == 9 && !m_frequencyDomain && m_singleSecondSeries)
            color = FromColorRef(0x0000FF);
        // The first visible point has itself as predecessor, so no line is drawn from the end of
        // one series to the start of the next.
        bool first = true;
        int prevx = 0, prevy = 0;
        for (std::uint32_t i = 0; i < p.count; ++i) {
            const double x = p.data[2 * (static_cast<std::size_t>(s) * p.count + i)];
            const double y = Clamp(p.data[2 * (static_cast<std::size_t>(s) * p.count + i) + 1]);
            // Written as a negation so that a NaN x is skipped as well. A skipped point does not
            // become the predecessor, so a line joins the visible points on either side of it.
            if (!(x >= m_xMin && x <= m_xMax))
                continue;
            const int px = static_cast<int>(static_cast<unsigned>(ox + (x - m_xMin) / (1 / m_xScale)));
            const int py = static_cast<int>(static_cast<unsigned>(oy - (y - m_yMin) / (1 / m_yScale)));
            DrawPoint(painter, px, py, first ? px : prevx, first ? py : prevy, color);
            first = false;
            prevx = px;
            prevy = py;
        }
    }
}

// Paints from back to front: background, frame and grid, axes, texts, labels and finally the
// series, so that the curve stays on top. The painter's state is saved and restored, so the
// caller's pen and font are untouched.
void CGraph::Paint(QPainter& painter)
{
    const int cw = m_charWidth;
    const int ch = m_charHeight;
    painter.save();
    painter.setFont(m_font);
    painter.fillRect(QRect(m_left, m_top, m_width, m_height), m_backColor);

    const int pl = PlotLeft(), pr = PlotRight(), pt = PlotTop(), pb = PlotBottom();
    painter.setPen(QPen(m_gridColor, 1));
    painter.drawRect(QRect(QPoint(pl, pt), QPoint(pr, pb)));
    const int divisions = Divisions();
    if (m_showGrid) {
        for (int i = 1; i < 20; ++i)
            painter.drawLine(pl + i * ((pr - pl) / 20), pt, pl + i * ((pr - pl) / 20), pb);
        // With no divisions the loop does not run, so the division inside it never sees zero.
        for (int i = 1; i < divisions; ++i)
            painter.drawLine(pl, pt + i * ((pb - pt) / divisions), pr, pt + i * ((pb - pt) / divisions));
    }
    painter.setPen(QPen(m_axisColor, 1));
    painter.drawLine(pl, pb, pr, pb);
    const int yAxis = m_yAxisAtLeft ? pl : m_left + m_yAxisX;
    painter.drawLine(yAxis, pt, yAxis, pb);

    // Clears the box before writing, so each text erases what lies under it. Text without word
    // wrap is shortened with an ellipsis to fit the box.
    const auto text = [&](const QRect& box, const QColor& color, int flags, const QString& s) {
        painter.fillRect(box, m_backColor);
        painter.setPen(color);
        const QString shown = (flags & Qt::TextWordWrap) ? s : painter.fontMetrics().elidedText(s, Qt::ElideRight, box.width());
        painter.drawText(box, flags, shown);
    };
    text(QRect(QPoint(m_left + 20 * cw, m_top + ch), QPoint(m_left + m_width - cw, m_top + 2 * ch)), m_titleColor,
         Qt::AlignHCenter | Qt::AlignTop, m_title);
    text(QRect(QPoint(pl, pt - ch - 2), QPoint(pr, pt - 2)), m_functionTextColor, Qt::AlignHCenter | Qt::AlignTop,
         m_functionText);
    text(QRect(QPoint(pl, m_top + m_height - 2 * ch + 2), QPoint(pr, m_top + m_height - ch + 2)), m_xLabelColor,
         Qt::AlignHCenter | Qt::AlignTop, m_xLegend);
    // Wide enough for "Magnitude" in the painter's font, clear of the y labels.
    const QRect legendBox(QPoint(m_left + cw, m_top + 6 * ch), QPoint(m_left + 15 * cw, m_top + m_height - 5 * ch));
    text(legendBox, m_yLabelColor, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_yLegend);
    // Compares with the exact legend that CFftGraph::RefreshGraph sets for the spectrum; if the
    // wording changes in one place only, the path legend disappears.
    if (m_yLegend == QLatin1String("Power Spectrum Magnitude (dB)") && m_pathCount >= 0) {
        struct SPath { const char* label; std::uint32_t color; int minCount; };
        const SPath paths[] = {{"\n\n\n\nGolden", 0x0000FF, -1000}, {"\n\n\n\n\nWF0", 0x00FF00, -1},
                               {"\n\n\n\n\n\nWF1", 0xFF0000, 1},   {"\n\n\n\n\n\n\nWF2", 0x00FFFF, 2},
                               {"\n\n\n\n\n\n\n\nWF3", 0xC0C0FF, 3}};
        // The leading line breaks place each entry one line lower, below the wrapped legend.
        // Golden and WF0 appear for every count that gets here; a count of 2 adds WF1, but not
        // WF2, which needs more than 2.
        for (const SPath& path : paths)
            if (m_pathCount > path.minCount) {
                painter.setPen(FromColorRef(path.color));
                painter.drawText(legendBox, Qt::AlignLeft | Qt::AlignTop, QString::fromLatin1(path.label));
            }
    }

    m_xLabels.clear();
    m_yLabels.clear();
    // Added only to the printed numbers in the frequency domain; the positions of labels and
    // points do not move.
    const double offset = m_frequencyDomain ? m_xLabelOffset : 0;
    const int rowTop = m_top + m_height - 3 * ch + 1;
    const auto xLabel = [&](const QRect& box, int align, double value) {
        const QString s = Label(value + offset);
        m_xLabels << s;
        painter.fillRect(box, m_backColor);
        painter.setPen(m_xLabelColor);
        painter.drawText(box, align | Qt::AlignTop | Qt::TextDontClip, s);
    };
    xLabel(QRect(pl, rowTop, 4 * cw, ch), Qt::AlignLeft, m_xMin);
    const int step = (pr - pl) / 20;
    // Labels every second grid line, centred on it: for -80..80, k = 2 prints -64. The end labels
    // are aligned inwards instead, so they stay within the plot's width.
    for (int k = 2; k <= 18; k += 2)
        xLabel(QRect(pl + k * step - 2 * cw, rowTop, 4 * cw, ch), Qt::AlignHCenter, m_xMin + (m_xMax - m_xMin) / 20 * k);
    xLabel(QRect(pr - 4 * cw, rowTop, 4 * cw, ch), Qt::AlignRight, m_xMax);

    const auto yLabel = [&](const QRect& box, double value) {
        const QString s = Label(value);
        m_yLabels << s;
        // Only the label's own width is cleared, so the legend beside it stays whole.
        const int w = painter.fontMetrics().horizontalAdvance(s) + 2;
        painter.fillRect(QRect(box.right() - w, box.top(), w + 1, box.height()), m_backColor);
        painter.setPen(m_yLabelColor);
        painter.drawText(box, Qt::AlignRight | Qt::AlignTop | Qt::TextDontClip, s);
    };
    const int columnLeft = m_left + 9 * cw;
    const int columnWidth = 9 * cw;
    yLabel(QRect(columnLeft, pt, columnWidth, ch), m_yMax);
    // A range under 10 units has no divisions and shows only its two end labels.
    if (divisions > 0) {
        const int ystep = (pb - pt) / divisions;
        // Counts upwards from the bottom, with half a line subtracted to centre the text on its
        // height: for -20..80 with 10 divisions, i = 3 prints 10.
        for (int i = 1; i < divisions; ++i)
            yLabel(QRect(columnLeft, pb - i * ystep - ch / 2, columnWidth, ch), m_yMin + (m_yMax - m_yMin) / divisions * i);
    }
    yLabel(QRect(columnLeft, pb - ch, columnWidth - 1, ch), m_yMin);

    // Only types 6 and 9 plot points; the others show frame and texts. The null check also
    // protects DrawSeries, which uses m_params without testing it.
    if (m_params && (m_params->type == 6 || m_params->type == 9))
        DrawSeries(painter);
    painter.restore();
}
