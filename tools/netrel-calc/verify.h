#pragma once

#include "model/workfile.h"

#include <string>
#include <string_view>

namespace netrel {

// Whether a saved work's numbers are those its recorded inputs give: each
// experiment's last calculation and every point of its series made again
// from the same network, coefficient, trials, rank and seed, and compared
// value for value (doubles bit for bit).
struct VerifyResult
{
    enum Status
    {
        Reproduced,
        Different,
        // The file lacks the records to make them again.
        NotVerifiable,
    };
    Status status = Reproduced;
    // The first difference ("опыт 2, среднее число связей ранга 1: записано
    // 7, пересчитано 6") or why it cannot be checked; empty when reproduced.
    std::string detail;
};

// version is that of the file's first line: records missing from a file of
// the present version are named, those of an older one are expected.
VerifyResult verifyWork(const WorkFileData &data, int version);

// The version number of a saved-work text's first line, 0 when there is none.
int workFileVersion(std::string_view text);

// "результаты воспроизводятся", the first difference, or why it cannot be
// checked.
std::string resultText(const VerifyResult &result);

// "<Фамилия> <Группа>: результаты воспроизводятся" and the like.
std::string verifyLine(const StudentRecord &student, const VerifyResult &result);

} // namespace netrel
