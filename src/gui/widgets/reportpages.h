#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>
#include <vector>

class QPdfWriter;

namespace netrel {

// A table of the report: cells row by row, all rows as long as the widths.
// Header cells (row 0, and column 0 when headerColumn is set) are bold on
// grey.
struct ReportTable
{
    std::vector<std::vector<QString>> rows;
    std::vector<double> columnWidths; // mm
    bool headerColumn = false;

    double width() const;
    double height() const;
};

// Lays out the pages of an A4 PDF from top to bottom in millimetres, x from
// the left margin, y from the top one. A block that does not fit on the rest
// of the page goes to the next; every page has a footer line.
class ReportPages
{
public:
    static constexpr double PageWidth = 210.0;
    static constexpr double PageHeight = 297.0;
    static constexpr double LeftMargin = 20.0;
    static constexpr double RightMargin = 15.0;
    static constexpr double TopMargin = 15.0;
    static constexpr double BottomMargin = 18.0;
    static constexpr double TableRowHeight = 4.6;

    // Starts painting on the writer, which must already have its page size.
    ReportPages(QPdfWriter &writer, QString footer);

    double width() const { return PageWidth - LeftMargin - RightMargin; }
    double y() const { return m_y; }
    double room() const { return PageHeight - TopMargin - BottomMargin - m_y; }

    // A new page unless `height` fits on this one.
    void keepTogether(double height);
    // A new page unless this one is still empty.
    void newPage();
    void skip(double height) { m_y += height; }

    // The height of the text wrapped to `width`.
    double textHeight(const QFont &font, const QString &text, double width);
    // Wrapped text across the page at y, which then moves below it.
    void paragraph(const QFont &font, const QString &text, Qt::Alignment alignment = Qt::AlignLeft,
                   const QColor &colour = Qt::black);
    // One line of text with its top-left corner at (x, y); returns its width.
    double textAt(double x, double y, const QFont &font, const QString &text,
                  const QColor &colour = Qt::black);
    // Text in a box; flags as QPainter::drawText takes them.
    void textIn(double x, double y, double w, double h, const QFont &font, const QString &text,
                int flags, const QColor &colour = Qt::black);
    void table(double x, double y, const ReportTable &table);

    // Device units for millimetres, and a rectangle in page coordinates.
    double units(double mm) const;
    QPointF point(double x, double y) const;
    QRectF area(double x, double y, double w, double h) const;
    QPainter &painter() { return m_painter; }

    // Ends the last page; false when the writer could not finish.
    bool finish();

private:
    void drawFooter();

    QPdfWriter &m_writer;
    QPainter m_painter;
    QString m_footer;
    double m_y = 0.0;
    int m_page = 1;
};

} // namespace netrel
