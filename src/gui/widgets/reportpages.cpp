/*
 * Implements the millimetre page layout with a QPainter on a QPdfWriter. units converts
 * millimetres to device units using the writer's resolution, and point and area add the margins.
 * m_y is the running position on the current page: paragraph and skip advance it, while newPage,
 * reached directly or through keepTogether, resets it to 0 and draws the new page's footer first.
 * The constructor draws the first footer, and finish ends the painter.
 */
#include "widgets/reportpages.h"

#include "ui/fonts.h"

#include <QFontMetricsF>
#include <QPdfWriter>
#include <numeric>
#include <utility>

namespace netrel {

namespace {

QFont tableFont(bool bold)
{
    return designFont(QStringLiteral("MS Sans Serif"), 8, FontUnit::Points, {.bold = bold});
}

const QColor HeaderFill(0xE4, 0xE4, 0xE4);
const QColor Rule(0x60, 0x60, 0x60);

} // namespace

double ReportTable::width() const
{
    // The table's width is the sum of its column widths.
    return std::accumulate(columnWidths.begin(), columnWidths.end(), 0.0);
}

double ReportTable::height() const
{
    // Every row is 4.6 mm high; for example, 11 rows make 50.6 mm.
    return static_cast<double>(rows.size()) * ReportPages::TableRowHeight;
}

ReportPages::ReportPages(QPdfWriter &writer, QString footer)
    : m_writer(writer), m_painter(&writer), m_footer(std::move(footer))
{
    m_painter.setRenderHint(QPainter::Antialiasing);
    drawFooter();
}

double ReportPages::units(double mm) const
{
    // There are 25.4 mm to an inch. At a resolution of 1200 dpi, for example, 10 mm becomes about
    // 472.4 device units.
    return mm / 25.4 * m_writer.resolution();
}

QPointF ReportPages::point(double x, double y) const
{
    return {units(LeftMargin + x), units(TopMargin + y)};
}

QRectF ReportPages::area(double x, double y, double w, double h) const
{
    return {point(x, y), QSizeF(units(w), units(h))};
}

void ReportPages::keepTogether(double height)
{
    // room() is 297 − 15 − 18 − m_y = 264 − m_y mm.
    if (height > room())
        newPage();
}

void ReportPages::newPage()
{
    // On an empty page no page is added, so a block taller than a whole page is drawn there
    // instead of producing blank pages.
    if (m_y == 0.0)
        return;
    m_writer.newPage();
    ++m_page;
    m_y = 0.0;
    drawFooter();
}

double ReportPages::textHeight(const QFont &font, const QString &text, double width)
{
    // Metrics taken on the writer measure in device units. The wrap box is the given width by a
    // full page height, and the result is divided back into millimetres.
    const QFontMetricsF metrics(font, &m_writer);
    const QRectF bounds =
        metrics.boundingRect(QRectF(0, 0, units(width), units(PageHeight)),
                             static_cast<int>(Qt::AlignLeft | Qt::TextWordWrap), text);
    return bounds.height() / units(1.0);
}

void ReportPages::paragraph(const QFont &font, const QString &text, Qt::Alignment alignment,
                            const QColor &colour)
{
    const double height = textHeight(font, text, width());
    keepTogether(height);
    // keepTogether has already moved to a new page if needed, so m_y is read after it.
    textIn(0.0, m_y, width(), height, font, text, static_cast<int>(alignment) | Qt::TextWordWrap,
           colour);
    m_y += height;
}

double ReportPages::textAt(double x, double y, const QFont &font, const QString &text,
                           const QColor &colour)
{
    const QFontMetricsF metrics(font, &m_writer);
    const double w = metrics.horizontalAdvance(text) / units(1.0);
    const double h = metrics.height() / units(1.0);
    // A little wider than measured, so that rounding never wraps it.
    textIn(x, y, w + 0.5, h, font, text, Qt::AlignLeft | Qt::AlignTop, colour);
    // The measured width is returned, without the 0.5 mm margin.
    return w;
}

void ReportPages::textIn(double x, double y, double w, double h, const QFont &font,
                         const QString &text, int flags, const QColor &colour)
{
    m_painter.setFont(font);
    m_painter.setPen(colour);
    m_painter.drawText(area(x, y, w, h), flags, text);
}

void ReportPages::table(double x, double y, const ReportTable &table)
{
    const double rowHeight = TableRowHeight;
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        double left = x;
        const double top = y + static_cast<double>(row) * rowHeight;
        for (std::size_t column = 0; column < table.columnWidths.size(); ++column) {
            const double w = table.columnWidths[column];
            // Row 0 is always a header row; column 0 is a header column only when headerColumn is
            // set.
            const bool header = row == 0 || (table.headerColumn && column == 0);
            const QRectF cell = area(left, top, w, rowHeight);
            if (header)
                m_painter.fillRect(cell, HeaderFill);
            m_painter.setPen(QPen(Rule, units(0.15)));
            m_painter.drawRect(cell);
            // A row shorter than the widths still gets its cells' frames, just with no text in
            // them.
            if (column < table.rows[row].size())
                textIn(left, top, w, rowHeight, tableFont(header), table.rows[row][column],
                       Qt::AlignCenter);
            left += w;
        }
    }
}

void ReportPages::drawFooter()
{
    const QFont font = designFont(QStringLiteral("MS Sans Serif"), 8);
    const QColor grey(0x70, 0x70, 0x70);
    // The footer sits at 297 − 15 − 18 + 6 = 270 mm from the top margin, 6 mm below the text
    // area's 264 mm, with its rule 1.5 mm higher.
    const double top = PageHeight - TopMargin - BottomMargin + 6.0;
    m_painter.setPen(QPen(grey, units(0.15)));
    m_painter.drawLine(point(0.0, top - 1.5), point(width(), top - 1.5));
    textIn(0.0, top, width(), 5.0, font, m_footer, Qt::AlignLeft | Qt::AlignTop, grey);
    textIn(0.0, top, width(), 5.0, font, QStringLiteral("Стр. %1").arg(m_page),
           Qt::AlignRight | Qt::AlignTop, grey);
}

bool ReportPages::finish()
{
    // QPainter::end finishes the PDF and reports whether it succeeded.
    return m_painter.end();
}

} // namespace netrel
