/*
 * Checks the Windows-1251 decoder against glibc's iconv, one byte at a time and as one whole
 * string. iconvDecode runs a single iconv conversion and reports refusal as false. Both tests
 * compare cp1251ToUtf8 with that output. For the one byte iconv refuses, the decoder is instead
 * checked against cp1251ToUnicode's replacement character and its UTF-8 bytes.
 */
#include "quiz/cp1251.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <iconv.h>
#include <string>

namespace netrel {
namespace {

// What glibc's iconv makes of `bytes` as Windows-1251; false when it refuses.
bool iconvDecode(const std::string &bytes, std::string &out)
{
    iconv_t cd = iconv_open("UTF-8", "CP1251");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    std::string in = bytes;
    // A UTF-8 character takes at most four bytes, so four per input byte plus four always fits and
    // one iconv call converts everything; a 3-byte input gets 16 bytes.
    std::string buffer(bytes.size() * 4 + 4, '\0');
    char *inPtr = in.data();
    char *outPtr = buffer.data();
    std::size_t inLeft = in.size();
    std::size_t outLeft = buffer.size();
    const std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1))
        return false;
    // outLeft is the unused tail of the buffer, so size minus outLeft is the converted length.
    out.assign(buffer.data(), buffer.size() - outLeft);
    return true;
}

TEST(Cp1251, EveryByteDecodesLikeIconv)
{
    std::string probe;
    // Converting a plain ASCII letter first tells a missing converter apart from a refusal of one
    // byte.
    ASSERT_TRUE(iconvDecode("A", probe)) << "iconv has no CP1251 converter";

    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE("byte 0x" + std::to_string(b));
        const std::string byte(1, static_cast<char>(b));
        std::string expected;
        if (iconvDecode(byte, expected)) {
            EXPECT_EQ(cp1251ToUtf8(byte), expected);
        } else {
            // iconv refuses only the one unassigned byte; we show it as U+FFFD.
            EXPECT_EQ(b, 0x98);
            EXPECT_EQ(cp1251ToUnicode(static_cast<unsigned char>(b)), U'\uFFFD');
            EXPECT_EQ(cp1251ToUtf8(byte), "\xEF\xBF\xBD");
        }
    }
}

TEST(Cp1251, WholeTextDecodesLikeIconv)
{
    std::string all;
    // Starts at 1 and leaves out the refused byte, so that iconv accepts the whole string.
    for (int b = 1; b < 256; ++b) {
        if (b != 0x98)
            all.push_back(static_cast<char>(b));
    }
    std::string expected;
    ASSERT_TRUE(iconvDecode(all, expected));
    EXPECT_EQ(cp1251ToUtf8(all), expected);
    // The literal is split because a hex escape takes every hex digit after it, and would
    // otherwise swallow the following "5".
    EXPECT_EQ(cp1251ToUtf8("\xD1\xE5\xF2\xFC \xB9"
                           "5, \xA8\xEB\xEA\xE0"),
              "Сеть №5, Ёлка");
}

} // namespace
} // namespace netrel
