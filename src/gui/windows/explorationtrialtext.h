#pragma once

#include <QString>
#include <vector>

namespace netrel {

class TrialReplay;

// The running means of ranks 1, 2, ... over trials 1..k of K, from the sums
// of their counts; at k = K they are the work window's numbers.
QString meansText(const std::vector<long long> &sums, int k, int K, char decimalSeparator);

// "Испытание 12 из 100: связано пар в пределах ранга 2 — 38 из 42".
QString trialLineText(const TrialReplay &replay, int k);

// The chosen source station's rows of trial k's matrix and of that matrix
// raised to the rank, as the work window's tables "После испытаний" and
// "Возведённая в ранг" show them for the last trial, and how the count of
// "Кол-во связей" comes from them; a hint to choose a station while none is.
QString sourceRowsText(const TrialReplay &replay, int k, int source);

} // namespace netrel
