/*
 * Checks the --summary output formats for the tests and computes the numbers they are compared
 * against. parseCsv splits semicolon-separated, CRLF-ended rows and records which fields were
 * quoted. validJson runs JsonChecker, a recursive-descent walk over the text, and requires exactly
 * one value followed by nothing but whitespace. Both parsers stop at the first problem and report
 * it through an error string that carries a byte offset. enumeratedPairs reads only StationCount
 * and AvailabilityMatrix from the store and weighs every up/down state of the links.
 */
#include "summaryreaders.h"

#include <cctype>
#include <utility>

namespace netrel::testing {

// `error` is only ever assigned, never cleared. On an error the rows completed so far are returned
// and the unfinished row is dropped, so callers must test `error`, not the row count. Empty text
// gives no rows and no error.
std::vector<std::vector<CsvField>> parseCsv(const std::string &text, std::string &error)
{
    std::vector<std::vector<CsvField>> rows;
    std::vector<CsvField> row;
    std::size_t i = 0;
    // Each pass reads one field. A row is pushed only after its CRLF, so text that ends right
    // after a field fails the CRLF check below.
    while (i < text.size()) {
        CsvField field;
        if (text[i] == '"') {
            field.quoted = true;
            for (++i;; ++i) {
                if (i >= text.size()) {
                    error = "an unclosed quote";
                    return rows;
                }
                // A doubled quote inside a quoted field stands for one quote: `"a""b"` gives a"b.
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field.text += '"';
                        ++i;
                        continue;
                    }
                    // Past the closing quote the next byte must be ';' or CRLF. For `"a"x`, 'x' is
                    // neither, so the CRLF check reports it.
                    ++i;
                    break;
                }
                field.text += text[i];
            }
        } else {
            // A bare LF also ends an unquoted field and is then rejected by the CRLF check. Two
            // adjacent ';' yield an empty unquoted field.
            while (i < text.size() && text[i] != ';' && text[i] != '\r' && text[i] != '\n') {
                if (text[i] == '"') {
                    error = "a quote inside an unquoted field at byte " + std::to_string(i);
                    return rows;
                }
                field.text += text[i++];
            }
        }
        row.push_back(std::move(field));
        // A ';' goes on to the next field of the same row. For "a;\r\n" the next pass reads an
        // empty field that stops at '\r', so the row is {a, ""}.
        if (i < text.size() && text[i] == ';') {
            ++i;
            continue;
        }
        if (text.compare(i, 2, "\r\n") != 0) {
            error = "a row not ended by CRLF at byte " + std::to_string(i);
            return rows;
        }
        i += 2;
        rows.push_back(std::move(row));
        row.clear();
    }
    return rows;
}

namespace {

// Holds a reference to the text, a cursor and the first error. Each parsing method is entered with
// `i` on the first byte of its item and, on success, leaves `i` just past it.
struct JsonChecker
{
    const std::string &s;
    std::size_t i = 0;
    std::string error;

    void space()
    {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\n' || s[i] == '\r' || s[i] == '\t'))
            ++i;
    }
    // Only the first message is kept. When string() fails on an object key, the outer "a key that
    // is not a string" does not overwrite the inner message and its byte offset.
    bool fail(const std::string &what)
    {
        if (error.empty())
            error = what + " at byte " + std::to_string(i);
        return false;
    }
    // Only a prefix is matched, so in "trueX" the 'X' is caught later as text after the value or
    // as a missing comma.
    bool word(const char *w)
    {
        const std::string text(w);
        if (s.compare(i, text.size(), text) != 0)
            return fail("an unknown word");
        i += text.size();
        return true;
    }
    // Entered on the opening quote. Raw bytes below 0x20 are rejected; bytes of 0x80 and above
    // pass unchecked.
    bool string()
    {
        ++i; // the opening quote
        while (i < s.size() && s[i] != '"') {
            const auto byte = static_cast<unsigned char>(s[i]);
            if (byte < 0x20)
                return fail("a control character in a string");
            if (s[i] == '\\') {
                ++i;
                if (i >= s.size())
                    return fail("an escape at the end");
                // With `i` on 'u', the loop checks i+1..i+4 for hex digits. `i += 4` then lands on
                // the last digit, and the `++i` at the end of the loop steps past it.
                if (s[i] == 'u') {
                    for (int k = 1; k <= 4; ++k)
                        if (i + k >= s.size() ||
                            !std::isxdigit(static_cast<unsigned char>(s[i + k])))
                            return fail("a bad \\u escape");
                    i += 4;
                } else if (std::string("\"\\/bfnrt").find(s[i]) == std::string::npos) {
                    return fail("a bad escape");
                }
            }
            ++i;
        }
        if (i >= s.size())
            return fail("an unclosed string");
        ++i;
        return true;
    }
    // This is the default branch of value(), so any unexpected byte, such as 'x', fails here as "a
    // number without digits". value() has already checked that `i` is in range. A leading '+' is
    // rejected, and leading zeros such as "01" are accepted.
    bool number()
    {
        const std::size_t start = i;
        if (s[i] == '-')
            ++i;
        const auto digits = [&] {
            const std::size_t from = i;
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
                ++i;
            return i > from;
        };
        if (!digits())
            return fail("a number without digits");
        // The comma operator consumes the '.' and then demands digits: "1." fails and "1.5"
        // passes.
        if (i < s.size() && s[i] == '.' && (++i, !digits()))
            return fail("a fraction without digits");
        if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
            ++i;
            if (i < s.size() && (s[i] == '+' || s[i] == '-'))
                ++i;
            if (!digits())
                return fail("an exponent without digits");
        }
        return i > start;
    }
    // Entered on the opening bracket. "[]" and "{ }" return at once. A trailing comma as in "[1,]"
    // makes item() start on ']', which fails in number().
    template <typename Item> bool sequence(char close, Item item)
    {
        ++i;
        space();
        if (i < s.size() && s[i] == close) {
            ++i;
            return true;
        }
        for (;;) {
            if (!item())
                return false;
            space();
            if (i < s.size() && s[i] == ',') {
                ++i;
                space();
                continue;
            }
            if (i < s.size() && s[i] == close) {
                ++i;
                return true;
            }
            return fail("a missing comma or bracket");
        }
    }
    // Dispatches on the first byte after whitespace. Nested arrays and objects recurse through
    // sequence(), one level per bracket.
    bool value()
    {
        space();
        if (i >= s.size())
            return fail("no value");
        switch (s[i]) {
        case '{':
            return sequence('}', [&] {
                if (i >= s.size() || s[i] != '"' || !string())
                    return fail("a key that is not a string");
                space();
                if (i >= s.size() || s[i] != ':')
                    return fail("a missing colon");
                ++i;
                return value();
            });
        case '[':
            return sequence(']', [&] { return value(); });
        case '"':
            return string();
        case 't':
            return word("true");
        case 'f':
            return word("false");
        case 'n':
            return word("null");
        default:
            return number();
        }
    }
};

} // namespace

// value() stops after one complete value, so trailing whitespace is accepted while "1 2" gets
// "text after the value". Empty text gives "no value".
bool validJson(const std::string &text, std::string &error)
{
    JsonChecker checker{text, 0, {}};
    const bool ok = checker.value();
    checker.space();
    if (ok && checker.i != text.size())
        checker.fail("text after the value");
    error = checker.error;
    // The error check is needed because the trailing-text failure sets `error` while `ok` stays
    // true.
    return ok && error.empty();
}

// Only the upper triangle i<j is read, and entries below zero are not treated as links. Bit l of
// `state` says whether link l is up, and `weight` is the product of p or 1-p over all links.
// Example: two stations, one link with p=0.9 and R=1. State 0 has weight 0.1 and no joined pairs.
// State 1 has weight 0.9 and joins (1,2) and (2,1), so expected[0] = 1.8.
std::vector<double> enumeratedPairs(const ExperimentStore &store, int e, int R)
{
    const int n = store.StationCount[e];
    std::vector<std::pair<int, int>> links;
    std::vector<double> p;
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (store.AvailabilityMatrix[e][i][j] >= 0.0) {
                links.emplace_back(i, j);
                p.push_back(store.AvailabilityMatrix[e][i][j]);
            }
    std::vector<double> expected(static_cast<std::size_t>(R), 0.0);
    for (std::uint32_t state = 0; state < (1u << links.size()); ++state) {
        double weight = 1.0;
        // Sized MaxStations+1 because stations are numbered from 1. It is rebuilt for every state.
        bool up[MaxStations + 1][MaxStations + 1] = {};
        for (std::size_t l = 0; l < links.size(); ++l) {
            const bool on = (state >> l) & 1u;
            weight *= on ? p[l] : 1.0 - p[l];
            up[links[l].first][links[l].second] = up[links[l].second][links[l].first] = on;
        }
        // Hop distances from each station by breadth-first search.
        for (int source = 1; source <= n; ++source) {
            int distance[MaxStations + 1];
            for (int k = 1; k <= n; ++k)
                distance[k] = -1;
            distance[source] = 0;
            std::vector<int> queue{source};
            // The queue grows during the scan, and `head` walks it. Each dequeued station scans
            // all n stations for up links.
            for (std::size_t head = 0; head < queue.size(); ++head)
                for (int v = 1; v <= n; ++v)
                    if (up[queue[head]][v] && distance[v] < 0) {
                        distance[v] = distance[queue[head]] + 1;
                        queue.push_back(v);
                    }
            // `distance >= 1` excludes the source itself and unreachable stations (-1). A pair at
            // hop distance d adds to every r >= d, so the result never decreases as r grows.
            for (int v = 1; v <= n; ++v)
                for (int r = 1; r <= R; ++r)
                    if (v != source && distance[v] >= 1 && distance[v] <= r)
                        expected[static_cast<std::size_t>(r - 1)] += weight;
        }
    }
    return expected;
}

} // namespace netrel::testing
