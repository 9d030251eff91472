#pragma once

#include <string>
#include <string_view>

namespace netrel {

// The Unicode code point of one Windows-1251 byte. 0x98 has no character in
// that code page; it becomes U+FFFD (glibc's iconv refuses it instead).
char32_t cp1251ToUnicode(unsigned char byte);

// Windows-1251 text as UTF-8, byte for character; never fails.
std::string cp1251ToUtf8(std::string_view text);

} // namespace netrel
