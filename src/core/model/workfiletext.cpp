/*
 * Implements the text helpers that the saved-work writer and reader share. encodedText turns a
 * value into a single word by writing blanks, control bytes, %, # and the two-byte C1 controls as
 * %XX. byteProblem walks a line as UTF-8 and returns a Russian message for its first bad byte, or
 * empty text when there is none. wordsOf drops the comment and splits the rest on spaces and tabs,
 * throwing Failure past MaxWords. inQuotes shortens a word for messages without splitting a
 * character.
 */
#include "model/workfiletext.h"

namespace netrel::workfile {

std::string encodedText(std::string_view text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // U+0080..U+009F are two bytes, C2 80..C2 9F.
        const bool c1 = c == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80;
        // The byte after a C2 that forms a C1 control is escaped as well, so U+0085 (C2 85)
        // becomes "%C2%85" rather than "%C2" followed by a raw 85.
        const bool secondOfC1 =
            i > 0 && static_cast<unsigned char>(text[i - 1]) == 0xC2 && c >= 0x80 && c <= 0x9F;
        // c <= 0x20 covers space, tab and every C0 control; other bytes of 0x80 and above pass
        // through unchanged, so Cyrillic stays readable.
        if (c <= 0x20 || c == 0x7F || c == '%' || c == '#' || c1 || secondOfC1) {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string inQuotes(std::string_view word)
{
    std::string text = "«";
    if (word.size() <= MaxExcerpt) {
        text += word;
    } else {
        std::size_t cut = MaxExcerpt;
        // word[cut] exists because the word is longer than MaxExcerpt; stepping back over
        // continuation bytes (10xxxxxx) ends the cut before a character's first byte. For example,
        // if byte 32 is the second byte of a Cyrillic letter, the cut becomes 31.
        while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80)
            --cut;
        text += word.substr(0, cut);
        text += "…";
    }
    return text + "»";
}

std::string byteProblem(std::string_view line, bool controlAllowed)
{
    const auto *s = reinterpret_cast<const unsigned char *>(line.data());
    const std::size_t size = line.size();
    constexpr std::string_view notUtf8 = "текст не в кодировке UTF-8 (возможно, файл в "
                                         "кодировке Windows-1251); сохраните его в UTF-8";
    const auto control = [](unsigned code) {
        return "управляющий символ с кодом " + std::to_string(code) +
               ": в файле допустимы только печатные символы, пробелы и табуляции";
    };
    // i moves by a whole sequence each time, so continuation bytes are checked only as part of
    // their lead's sequence.
    for (std::size_t i = 0; i < size;) {
        const unsigned c = s[i];
        if (c == 0 && !controlAllowed)
            return "нулевой байт: это двоичный файл, а не текст";
        if (((c < 0x20 && c != '\t') || c == 0x7F) && !controlAllowed)
            return control(c);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned low = 0x80;
        unsigned high = 0xBF;
        // Leads C0 and C1 (overlong two-byte forms), F5..FF and stray continuation bytes 80..BF
        // all fall to the final else.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0)
                low = 0xA0; // no overlong windows
            if (c == 0xED)
                high = 0x9F; // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0)
                low = 0x90;
            if (c == 0xF4)
                high = 0x8F; // nothing above U+10FFFF
        } else {
            return std::string(notUtf8);
        }
        // A sequence cut off by the end of the line is refused.
        if (i + length > size)
            return std::string(notUtf8);
        // Only the second byte has a range narrowed by the lead; the later bytes must be plain
        // 80..BF.
        if (s[i + 1] < low || s[i + 1] > high)
            return std::string(notUtf8);
        // After this, a C2 lead with a second byte 80..9F is decoded only for the message. For
        // example, C2 85 gives (2 << 6) | 5 = 133.
        for (std::size_t k = 2; k < length; ++k)
            if (s[i + k] < 0x80 || s[i + k] > 0xBF)
                return std::string(notUtf8);
        // U+0080..U+009F are control characters as well.
        if (c == 0xC2 && s[i + 1] <= 0x9F && !controlAllowed)
            return control(((c & 0x1F) << 6) | (s[i + 1] & 0x3F));
        i += length;
    }
    return {};
}

// The words of a line without its comment.
std::vector<std::string_view> wordsOf(std::string_view line, int number)
{
    // A # anywhere ends the words, which is why encodedText escapes # inside values.
    if (const auto hash = line.find('#'); hash != std::string_view::npos)
        line = line.substr(0, hash);
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start) {
            // The throw happens at the first word beyond MaxWords, before it is stored, so an
            // oversized line is never fully split.
            if (words.size() == MaxWords)
                throw Failure{number, "в строке больше " + std::to_string(MaxWords) + " слов"};
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

} // namespace netrel::workfile
