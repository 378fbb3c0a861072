/*
 * Converts between code page 1254 bytes and Unicode. decode passes bytes below 0x80 through, looks
 * up 0x80..0x9F in the table and overrides six Latin-1 positions in a switch. fromUnicode inverts
 * decode by searching the high bytes.
 */
#include "platform/text/CodePage1254.h"

#include <array>

namespace CodePage1254 {

namespace {

// 0x80..0x9F; zero marks a byte the code page leaves undefined.
constexpr std::array<char16_t, 32> high = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0,      0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178};

char16_t decode(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte < 0xA0)
        return high[byte - 0x80];
    switch (byte) {  // where Turkish differs from Latin-1
    case 0xD0: return 0x011E;  // Ğ
    case 0xDD: return 0x0130;  // İ
    case 0xDE: return 0x015E;  // Ş
    case 0xF0: return 0x011F;  // ğ
    case 0xFD: return 0x0131;  // ı
    case 0xFE: return 0x015F;  // ş
    default: return byte;
    }
}

} // namespace

QChar toUnicode(unsigned char byte)
{
    const char16_t ch = decode(byte);
    // A zero from decode marks an undefined byte, except byte 0 itself, which stays NUL.
    return ch == 0 && byte != 0 ? QChar(QChar::ReplacementCharacter) : QChar(ch);
}

unsigned char fromUnicode(QChar ch)
{
    const char16_t code = ch.unicode();
    if (code < 0x80)
        return static_cast<unsigned char>(code);
    // Linear search through all 128 high bytes, so each non-ASCII character costs up to 128 decode
    // calls.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        if (decode(static_cast<unsigned char>(byte)) == code)
            return static_cast<unsigned char>(byte);
    }
    // No byte decodes to this character; the 0 cannot be told apart from a real NUL.
    return 0;
}

} // namespace CodePage1254
