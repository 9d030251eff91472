#pragma once

// The reader of the saved-work text, line by line; readWorkFile
// (model/workfile.h) drives it. Its sections are read in workfilesection.cpp.

#include "model/workfile.h"
#include "model/workfileschema.h"
#include "model/workfiletext.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace netrel::workfile {

// The lines of one file, read one after another into the data.
class Reader
{
public:
    explicit Reader(WorkFileData &data) : m_data(data), m_store(data.store) {}

    void line(int number, std::string_view text);
    void finish(int lastLine);

private:
    enum Matrix
    {
        Distance,
        Availability,
        Trial,
        Rank,
        MatrixKinds
    };
    static constexpr Line MatrixLines[MatrixKinds] = {Line::Distance, Line::Availability,
                                                      Line::Trial, Line::RankMatrix};

    struct MatrixRows
    {
        int size = 0; // values per row, set by the first row
        int rows = 0;
        int lastLine = 0;
    };

    // What is known of the section being read.
    struct Section
    {
        int e = 0;                    // 0 before the first experiment header
        int onceLine[LineCount] = {}; // where each once-only line stood
        MatrixRows matrices[MatrixKinds];
        int countsLine[MaxRanks + 1] = {};
        int averageLine[MaxRanks + 1] = {};
        int lastPointLine = 0;
        int lastPointInputsLine = 0;
        bool calculated = false;
        // The calculated network: its station count from calcnetwork, -1
        // before that line, and the stations read so far.
        int calculatedStations = -1;
        int calculatedStationsRead = 0;
        int calculatedNetworkLine = 0;
    };

    [[noreturn]] void fail(const std::string &message) const { throw Failure{m_line, message}; }

    void version(const std::vector<std::string_view> &w);
    void header(const std::vector<std::string_view> &w);
    void student(const std::vector<std::string_view> &w);
    void test(const std::vector<std::string_view> &w);
    void testAnswers(const std::vector<std::string_view> &w);
    std::string decodedText(const std::vector<std::string_view> &w, Line kind) const;
    void experimentHeader(const std::vector<std::string_view> &w);
    void sectionLine(const std::vector<std::string_view> &w);
    void closeSection();

    void onlyOnce(Line kind);
    // The line has `count` words, or fails with its pattern.
    void expectWords(const std::vector<std::string_view> &w, std::size_t count, Line kind) const;
    void expectWords(const std::vector<std::string_view> &w, std::size_t count,
                     const std::string &pattern) const;

    std::int64_t whole(std::string_view word, std::int64_t low, std::int64_t high,
                       const std::string &what) const;
    double real(std::string_view word, const std::string &what) const;
    std::uint64_t unsignedWhole(std::string_view word, const char *what) const;

    void station(const std::vector<std::string_view> &w);
    void calculatedNetwork(const std::vector<std::string_view> &w);
    void calculatedStation(const std::vector<std::string_view> &w);
    void calculatedLink(const std::vector<std::string_view> &w);
    // A station's place on the plan, within the editor's limits.
    std::pair<int, int> planPlace(const std::vector<std::string_view> &w) const;
    // The two station numbers of a link among n stations.
    std::pair<int, int> linkEnds(const std::vector<std::string_view> &w, int n) const;
    void link(const std::vector<std::string_view> &w);
    void input(const std::vector<std::string_view> &w);
    void matrixRow(const std::vector<std::string_view> &w, Matrix kind);
    void counts(const std::vector<std::string_view> &w);
    void point(const std::vector<std::string_view> &w);
    void pointInputs(const std::vector<std::string_view> &w);
    void average(const std::vector<std::string_view> &w);
    void seriesStep(const std::vector<std::string_view> &w);
    // Fails when the series holds as many calculations as a file may give.
    void roomForSeriesStep() const;

    WorkFileData &m_data;
    ExperimentStore &m_store;
    int m_line = 0;
    int m_testLine = 0;
    std::vector<Line> m_testLines;
    int m_sectionLine[ExperimentCount + 1] = {};
    Section m_section;
};

} // namespace netrel::workfile
