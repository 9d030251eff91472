/*
 * Draws the pair matrix view: a titled grid of each station pair's exact joining probability p, or
 * its cut probability 1 − p, with a colour scale beneath. paintPairMatrix builds each cell's text
 * and colour through one lambda. It uses that lambda first to pick a common font size and then to
 * paint. In the cut form the heading also carries mostCutPairText. pairColour maps p to a
 * red-to-green hue, and cutColour reuses it by placing log10 of q on the same range. cutText
 * writes q with two significant digits, and mostCutPairText checks that same text to decide
 * whether any pair is cut.
 */
#include "widgets/pairmatrix.h"

#include "widgets/explorationtext.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace netrel {

namespace {

// Below this a pair's cut is rounding noise of the exact calculation.
constexpr double NoCut = AbsoluteNoise;
// The cut scale runs over six decades, from certain down to a millionth.
constexpr double Decades = 6.0;

// Maps each decimal digit of the value through the superscript table and puts a superscript minus
// in front of negatives, so −12 gives "⁻¹²".
QString superscript(int value)
{
    static const char16_t digits[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    QString text = value < 0 ? QStringLiteral("⁻") : QString();
    for (const QChar c : QString::number(std::abs(value)))
        text += QChar(digits[c.digitValue()]);
    return text;
}

// Room left of a cell's text to its borders, and the smallest font a cell
// is written in; a text wider than that takes two lines.
constexpr double CellPadding = 4.0;
constexpr int SmallestCellFont = 9;

// The cells' font size: about a third of the cell, smaller while the widest
// text does not fit across.
template <typename CellOf>
int cellFontSize(const QPainter &painter, QFont font, double cell, int n, CellOf cellOf)
{
    // Starts near a third of the cell, clamped to 7..14 px, and steps down one pixel at a time
    // until the widest value text fits the cell less its padding, stopping at SmallestCellFont. A
    // start of 9 or less is returned as is; a 40-px cell starts at 12.
    int size = std::clamp(static_cast<int>(cell * 0.3), 7, 14);
    while (size > SmallestCellFont) {
        font.setPixelSize(size);
        const QFontMetricsF metrics(font, painter.device());
        double widest = 0.0;
        // Only rows and columns from 1 are measured, so header cells do not enter the widest text.
        for (int row = 1; row <= n; ++row)
            for (int column = 1; column <= n; ++column)
                widest = std::max(widest, metrics.horizontalAdvance(cellOf(row, column).first));
        if (widest <= cell - CellPadding)
            break;
        --size;
    }
    return size;
}

} // namespace

QColor pairColour(double p)
{
    // The hue is the fraction t·120/360 of the circle: p = 0 gives 0 (red), 0,5 gives 1/6 (yellow)
    // and 1 gives 1/3 (green). A p outside 0..1 is clamped first.
    const double t = std::clamp(p, 0.0, 1.0);
    // Hue from red (0) to green (120 degrees), light enough for black digits.
    return QColor::fromHsvF(static_cast<float>(t * 120.0 / 360.0), 0.55f, 0.97f);
}

QColor cutColour(double q)
{
    // Zero, negative and NaN q all fail this test and take the colour of a certain join, green.
    if (!(q > 0.0))
        return pairColour(1.0);
    // Six decades map onto 0..1: q = 1 gives t = 1 and red, q = 10⁻³ gives 0,5 and yellow, and q =
    // 10⁻⁶ or less gives 0 and green.
    const double t = std::clamp((std::log10(q) + Decades) / Decades, 0.0, 1.0);
    return pairColour(1.0 - t);
}

QString cutText(double q, char separator)
{
    // Written as a negated test so that NaN, like anything below the noise floor, reads "0".
    if (!(q >= NoCut))
        return QStringLiteral("0");
    // From 0,095 up, two decimals already give two significant digits, as in "0,25".
    if (q >= 0.095)
        return fixedText(q, 2, separator);
    // Below that, q splits into a mantissa and a power of ten: 4·10⁻⁴ has log10 −3,4, so the
    // exponent is −4 and the mantissa 4,0, giving "4,0·10⁻⁴".
    int exponent = static_cast<int>(std::floor(std::log10(q)));
    double mantissa = q / std::pow(10.0, exponent);
    // A mantissa such as 9,99 would round to 10,0 at one decimal; it is divided by ten and the
    // exponent raised, so the text keeps a single leading digit.
    if (std::round(mantissa * 10.0) >= 100.0) {
        mantissa /= 10.0;
        ++exponent;
    }
    return fixedText(mantissa, 1, separator) + QStringLiteral("·10") + superscript(exponent);
}

QString mostCutPairText(const std::vector<std::vector<double>> &probability, char separator)
{
    // q is the largest 1 − p over the upper triangle (i < j). Starting at 0 leaves it 0 when there
    // is one station or none.
    double q = 0.0;
    for (std::size_t i = 0; i < probability.size(); ++i)
        for (std::size_t j = i + 1; j < probability[i].size(); ++j)
            q = std::max(q, 1.0 - probability[i][j]);
    // Checked against the cell text so that the sentence and the cells agree. This return also
    // keeps q = 0 away from the log10 and 1/q below.
    if (cutText(q, separator) == QStringLiteral("0"))
        return QStringLiteral("Ни одна пара не рвётся.");
    // Every pair cut as often as the likeliest, but for the exact
    // calculation's noise, in station order.
    QStringList pairs;
    // Ties are found with equalButForNoise rather than ==, so pairs that differ only by rounding
    // are listed together, written "i–j" with stations counted from 1.
    for (std::size_t i = 0; i < probability.size(); ++i)
        for (std::size_t j = i + 1; j < probability[i].size(); ++j)
            if (equalButForNoise(1.0 - probability[i][j], q))
                pairs.push_back(QStringLiteral("%1–%2").arg(i + 1).arg(j + 1));
    // Two significant digits as a plain fraction, and one in how many.
    const int exponent = static_cast<int>(std::floor(std::log10(q)));
    // The number of decimals is max(2, 1 − exponent), which gives two significant digits: q = 0,03
    // has exponent −2 and gives "0,030".
    const QString plain = fixedText(q, std::max(2, 1 - exponent), separator);
    const double every = 1.0 / q;
    // The unit keeps two significant digits of 1/q. For q = 0,0004, every = 2500, log10 is 3,4,
    // the unit is 100 and times is 2500. For q = 0,03, every is 33,3, the unit is 1 and times is
    // 33.
    const double unit =
        std::pow(10.0, std::max(0, static_cast<int>(std::floor(std::log10(every))) - 1));
    const auto times =
        static_cast<std::int64_t>(std::llround(every / unit) * static_cast<std::int64_t>(unit));
    QString grouped = QString::number(times);
    // Inserts a space every three digits counted from the right, so 1234567 becomes "1 234 567".
    for (int at = grouped.size() - 3; at > 0; at -= 3)
        grouped.insert(at, QLatin1Char(' '));
    const QString cell = cutText(q, separator);
    // When the cell text already equals the plain fraction, as for q = 0,25, it is said only once.
    const QString how = (cell == plain ? cell : cell + QStringLiteral(" — это ") + plain) +
                        QStringLiteral(", примерно 1 раз из %1").arg(grouped);
    // A single pair gets the singular sentence; tied pairs are joined through listedNames.
    if (pairs.size() == 1)
        return QStringLiteral("Чаще всех рвётся пара %1: %2.").arg(pairs.front(), how);
    return QStringLiteral("Чаще всех рвутся пары %1 (поровну: %2).").arg(listedNames(pairs), how);
}

PairForm tellingPairForm(const std::vector<std::vector<double>> &probability)
{
    // Scans both triangles. The first off-diagonal p that is not above 0,9, NaN included, settles
    // on the joined form.
    bool any = false;
    for (std::size_t i = 0; i < probability.size(); ++i)
        for (std::size_t j = 0; j < probability[i].size(); ++j)
            if (i != j) {
                if (!(probability[i][j] > 0.9))
                    return PairForm::Joined;
                any = true;
            }
    // A matrix with no off-diagonal entry (n of 0 or 1) stays in the joined form.
    return any ? PairForm::Cut : PairForm::Joined;
}

void paintPairMatrix(QPainter &painter, const QRectF &area,
                     const std::vector<std::vector<double>> &probability, int rank, PairForm form,
                     char separator)
{
    const bool cut = form == PairForm::Cut;
    const int n = static_cast<int>(probability.size());
    // Returns before save, so no unmatched restore is left behind.
    if (n == 0)
        return;
    painter.save();
    const QFont font = viewFont(painter.font(), 12);
    painter.setFont(font);

    // The heading gets a 46-px band. The grid starts 50 px down and leaves 26 px at the bottom for
    // the scale.
    const QRectF title(area.left(), area.top(), area.width(), 46.0);
    painter.setPen(Qt::black);
    QString heading = cut ? QStringLiteral("Точная вероятность разрыва 1 − p: станции строки и "
                                           "столбца НЕ связаны путём не длиннее %1 уч. ")
                                    .arg(rank) +
                                mostCutPairText(probability, separator)
                          : QStringLiteral("Точная вероятность p того, что станции строки и "
                                           "столбца связаны путём не длиннее %1 уч.")
                                .arg(rank);
    // In the joined form, when every pair is above 0,9 the heading adds a hint that the cut form
    // tells the pairs apart better.
    if (!cut && tellingPairForm(probability) == PairForm::Cut)
        heading += QStringLiteral(" Почти все пары связаны наверняка: вероятность разрыва "
                                  "различит их лучше.");
    painter.drawText(title, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, heading);

    const QRectF grid = area.adjusted(0, 50.0, 0, -26.0);
    // The grid is n + 1 cells across, to hold the header row and column, and is centred
    // horizontally. A 400 × 300 grid with n = 5 gives 50-px cells and a 50-px left margin.
    const double cell = std::min(grid.width(), grid.height()) / (n + 1);
    const QPointF origin(grid.left() + (grid.width() - cell * (n + 1)) / 2.0, grid.top());
    // Each cell's text and colour, the headers' included.
    const auto cellOf = [&](int row, int column) -> std::pair<QString, QColor> {
        // Header cells are light grey and carry station numbers; diagonal cells are darker grey
        // and empty.
        if (row == 0 && column == 0)
            return {QString(), QColor(0xF0, 0xF0, 0xF0)};
        if (row == 0 || column == 0)
            return {QString::number(row == 0 ? column : row), QColor(0xF0, 0xF0, 0xF0)};
        if (row == column)
            return {QString(), QColor(0xA0, 0xA0, 0xA0)};
        const double p =
            probability[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
        if (cut) {
            // Clamped so that a p a hair above 1 does not give a negative q.
            const double q = std::max(0.0, 1.0 - p);
            return {cutText(q, separator), cutColour(q)};
        }
        return {fixedText(p, 3, separator), pairColour(p)};
    };
    QFont cellFont = font;
    // One size serves every cell; it is found over all value texts before any cell is painted.
    cellFont.setPixelSize(cellFontSize(painter, cellFont, cell, n, cellOf));
    painter.setFont(cellFont);
    const QFontMetricsF metrics(cellFont, painter.device());
    for (int row = 0; row <= n; ++row)
        for (int column = 0; column <= n; ++column) {
            const QRectF box(origin.x() + column * cell, origin.y() + row * cell, cell, cell);
            auto [text, fill] = cellOf(row, column);
            // "1,4·10⁻¹²" in a narrow cell: the power of ten goes below.
            if (metrics.horizontalAdvance(text) > cell - CellPadding)
                text.replace(QStringLiteral("·"), QStringLiteral("·\n"));
            // A pen width of 0 draws a cosmetic one-pixel border.
            painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 0.0));
            painter.setBrush(fill);
            painter.drawRect(box);
            painter.setPen(Qt::black);
            painter.drawText(box, Qt::AlignCenter, text);
        }

    // The scale below.
    painter.setFont(font);
    const double scaleTop = area.bottom() - 20.0;
    const double left = origin.x();
    const double width = cell * (n + 1);
    const double barWidth = width * 0.5;
    const double barLeft = left + (width - barWidth) / 2.0;
    // Fifty strips sample pairColour from 0 to 1. Each strip is half a pixel wider than its step,
    // so fractional positions leave no gaps between them.
    for (int s = 0; s < 50; ++s) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(pairColour(s / 49.0)); // the cut scale's colours run alike
        painter.drawRect(
            QRectF(barLeft + s * barWidth / 50.0, scaleTop, barWidth / 50.0 + 0.5, 12.0));
    }
    painter.setPen(Qt::black);
    // The same bar reads both ways. The red left end is p = 0 in the joined form and q = 1 in the
    // cut form. The green right end is p = 1, or q of 10⁻⁶ and below, matching cutColour.
    painter.drawText(QRectF(left, scaleTop - 2.0, barLeft - left - 4.0, 16.0),
                     Qt::AlignRight | Qt::AlignVCenter,
                     cut ? QStringLiteral("наверняка 1") : QStringLiteral("маловероятно 0"));
    painter.drawText(QRectF(barLeft + barWidth + 4.0, scaleTop - 2.0, 160.0, 16.0),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     cut ? QStringLiteral("10⁻⁶ и реже") : QStringLiteral("1 наверняка"));
    // Restores the font, pen and brush changed in this function.
    painter.restore();
}

} // namespace netrel
