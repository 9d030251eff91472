#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace netrel {

// What the cells of the pair matrix give.
enum class PairForm
{
    Joined, // p, the probability that the pair is joined within the rank
    Cut,    // 1 - p, on a logarithmic scale: readable when p is near 1
};

// The colour of a pair joined with probability p: red for unlikely, through
// yellow, to green for certain.
QColor pairColour(double p);

// The colour of a pair cut with probability q on a logarithmic scale: green
// at a millionth and below, through yellow at a thousandth, to red for sure,
// so that a pair ten times likelier to be cut is a visibly other colour.
QColor cutColour(double q);

// 1 - p with two significant digits: "0,25", "4,0·10⁻⁴", "0" for none.
QString cutText(double q, char decimalSeparator);

// The pair most likely to be cut, in words: "Чаще всех рвётся пара 2–4:
// 3,0·10⁻² — это 0,030, примерно 1 раз из 33.", or all that are cut as
// often, equal but for noise: "Чаще всех рвутся пары 1–2 и 2–4 (поровну:
// 3,0·10⁻² — …)."; or that no pair is ever cut. The numbers are those of
// the cells. The window's view and the report both write it.
QString mostCutPairText(const std::vector<std::vector<double>> &probability, char decimalSeparator);

// The form that tells more of these probabilities: the cut form when every
// pair off the diagonal is joined with probability above 0,9, where the
// joined form reads 0,999 and 1,000 everywhere.
PairForm tellingPairForm(const std::vector<std::vector<double>> &probability);

// View 4: the n x n matrix of the exact probabilities that stations i and j
// are joined (or cut) within the rank, coloured, with the numbers (the
// user's separator) in the cells.
void paintPairMatrix(QPainter &painter, const QRectF &area,
                     const std::vector<std::vector<double>> &probability, int rank, PairForm form,
                     char decimalSeparator);

} // namespace netrel
