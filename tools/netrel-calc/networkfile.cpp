#include "networkfile.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

namespace netrel {

namespace {

std::vector<std::string> words(const std::string &line)
{
    std::vector<std::string> result;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        result.push_back(word);
    return result;
}

} // namespace

void readNetworkText(const std::string &text, const std::string &name, ExperimentStore &store,
                     int e)
{
    clearNetwork(store, e);
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        const auto fail = [&](const std::string &message) {
            throw NetworkFileError(name + ":" + std::to_string(lineNumber) + ": " + message);
        };
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        const auto w = words(line);
        if (w.empty())
            continue;
        const auto number = [&](std::size_t index, int low, int high, const char *what) {
            if (index >= w.size())
                fail(std::string("missing ") + what);
            int value = 0;
            const std::string &s = w[index];
            const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
            if (ec != std::errc() || end != s.data() + s.size())
                fail(std::string(what) + " '" + s + "' is not a whole number");
            if (value < low || value > high)
                fail(std::string(what) + " " + s + " is outside " + std::to_string(low) + ".." +
                     std::to_string(high));
            return value;
        };
        if (w[0] == "station") {
            if (w.size() != 3)
                fail("expected 'station X Y'");
            const int x = number(1, 1, PlanWidth, "X");
            const int y = number(2, 1, PlanHeight, "Y");
            if (store.StationCount[e] >= MaxStations)
                fail("more than 10 stations");
            addStation(store, e, x, y);
        } else if (w[0] == "link") {
            if (w.size() != 3)
                fail("expected 'link I J'");
            const int n = store.StationCount[e];
            const int i = number(1, 1, MaxStations, "station number");
            const int j = number(2, 1, MaxStations, "station number");
            if (i > n || j > n)
                fail("link to station " + std::to_string(i > n ? i : j) +
                     ", which is not defined above");
            if (i == j)
                fail("link from station " + std::to_string(i) + " to itself");
            addLink(store, e, i, j);
        } else {
            fail("unknown keyword '" + w[0] + "' (expected 'station' or 'link')");
        }
    }
}

void readNetworkFile(const std::string &path, ExperimentStore &store, int e)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw NetworkFileError(path + ": cannot open the file");
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad())
        throw NetworkFileError(path + ": cannot read the file");
    readNetworkText(text.str(), path, store, e);
}

} // namespace netrel
