/*
 * Builds the text lines of the list shown beside view 3, then measures and paints them through one
 * layout routine, so the measured height and the drawing agree. importanceListLines produces a
 * bold header with the expected pair count, a grey explanation, an optional green note when no
 * link matters, and then one numbered line per ranked link, with the leading ones highlighted.
 * importanceListHeight and paintImportanceList both call layOut; the first passes a draw that does
 * nothing.
 */
#include "widgets/importancelist.h"

#include "widgets/explorationtext.h"

#include <QFontMetricsF>
#include <QPainter>

namespace netrel {

namespace {

// Measuring and drawing share these flags. With different flags, the measured height would not
// match the wrapped text actually painted.
constexpr int Flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
constexpr double LineGap = 2.0;
// A little air between the list's head and its links.
constexpr double HeadGap = 2.0;

const QColor Grey(0x40, 0x40, 0x40);
const QColor NoteGreen(0x00, 0x60, 0x00);
const QColor LossRed(0x90, 0x00, 0x00);

QFont lineFont(const QFont &font, bool bold)
{
    // Works on a copy, so the caller's font stays unchanged.
    QFont f = font;
    f.setBold(bold);
    return f;
}

// Hands each line to `draw` with its font and top; returns the bottom of the last.
template <typename Draw>
double layOut(const std::vector<ImportanceLine> &lines, const QFont &font, double width, Draw draw)
{
    double y = 0.0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // HeadGap is added where a link line follows a non-link line, that is, between the header
        // lines and the ranked links.
        if (k > 0 && lines[k].link && !lines[k - 1].link)
            y += HeadGap;
        const QFont f = lineFont(font, lines[k].bold);
        // The 1e6 height leaves the measured rectangle effectively unbounded, so only the width
        // decides the wrapping.
        const QRectF used =
            QFontMetricsF(f).boundingRect(QRectF(0.0, 0.0, width, 1e6), Flags, lines[k].text);
        // Called before y advances, so `draw` receives the line's top.
        draw(lines[k], f, y);
        y += used.height() + LineGap;
    }
    return y;
}

} // namespace

std::vector<ImportanceLine> importanceListLines(const ImportanceResult &result, int rank,
                                                ImportanceOrder order, char separator)
{
    const std::vector<ImportanceRow> rows = importanceRanking(result, order);
    const bool byDuplicate = order == ImportanceOrder::Duplicate;
    std::vector<ImportanceLine> lines;
    lines.push_back({QStringLiteral("Ожидаемое число связанных пар (ранг %1): %2")
                         .arg(rank)
                         .arg(fixedText(result.exact, 4, separator)),
                     true, Qt::black});
    lines.push_back({byDuplicate
                         ? QStringLiteral("Участки по выигрышу от дублирования: на сколько пар "
                                          "больше, если рядом проложить второй такой же участок")
                         : QStringLiteral("Участки по потере: на сколько пар меньше, если участок "
                                          "отключить навсегда"),
                     false, Grey});
    // Starts at 0, so negative values never raise the maximum.
    double most = 0.0;
    for (const ImportanceRow &row : rows)
        most = std::max(most, orderedValue(row, order));
    // Nothing to choose between: no line stands out.
    const bool noEffect = !leadStandsOut(rows, order);
    // The note appears only when every value lies below ImportanceNegligible; noEffect chooses
    // between "does not" and "hardly" wording.
    if (most < ImportanceNegligible) {
        const QString note =
            byDuplicate ? (noEffect ? QStringLiteral("Второй участок рядом с любым из участков не "
                                                     "прибавит связанных пар: участки не "
                                                     "отказывают или у сети большой запас "
                                                     "обходных путей.")
                                    : QStringLiteral("Второй участок рядом с любым из участков "
                                                     "почти не прибавит связанных пар."))
            : noEffect  ? QStringLiteral("Отказ любого одного участка не меняет число связанных "
                                          "пар: у сети большой запас обходных путей.")
                        : QStringLiteral("Отказ любого одного участка почти не меняет число "
                                          "связанных пар: у сети большой запас обходных путей.");
        lines.push_back({note, false, NoteGreen});
    }
    // Links that lead alike are highlighted alike.
    const std::size_t leading = leadingRows(rows, order);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // The first `leading` rows are bold and coloured: duplicateColour in duplicate order,
        // LossRed in loss order. The final `true` marks the line as a link line, which layOut uses
        // to place HeadGap.
        const bool lead = k < leading;
        lines.push_back({QStringLiteral("%1. ").arg(k + 1) + importanceRowText(rows[k], separator),
                         lead, lead ? (byDuplicate ? duplicateColour() : LossRed) : Qt::black,
                         true});
    }
    return lines;
}

double importanceListHeight(const std::vector<ImportanceLine> &lines, const QFont &font,
                            double width)
{
    // A no-op draw, so only the layout's bottom is computed.
    return layOut(lines, font, width, [](const ImportanceLine &, const QFont &, double) {});
}

void paintImportanceList(QPainter &painter, const QRectF &area,
                         const std::vector<ImportanceLine> &lines, const QFont &font)
{
    // save and restore keep the font and pen changes from reaching the caller's painter.
    painter.save();
    layOut(lines, font, area.width(), [&](const ImportanceLine &line, const QFont &f, double y) {
        painter.setFont(f);
        painter.setPen(line.colour);
        // Offset by the area's top-left corner; the 1e6 height keeps wrapped text from being
        // clipped at the bottom.
        painter.drawText(QRectF(area.left(), area.top() + y, area.width(), 1e6), Flags, line.text);
    });
    painter.restore();
}

} // namespace netrel
