#include "platform/db/Win1254.h"

#include <QStringView>
#include <algorithm>
#include <array>

namespace {

// Characters of 0x80-0x9F and the Turkish letters that replace six Latin-1 ones, sorted.
constexpr std::array<char16_t, 31> beyondLatin1{
    0x011E, 0x011F, 0x0130, 0x0131, 0x0152, 0x0153, 0x015E, 0x015F, 0x0160, 0x0161, 0x0178,
    0x0192, 0x02C6, 0x02DC, 0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E,
    0x2020, 0x2021, 0x2022, 0x2026, 0x2030, 0x2039, 0x203A, 0x20AC, 0x2122};

// Latin-1 letters whose places the Turkish letters took: Ð Ý Þ ð ý þ.
constexpr std::array<char16_t, 6> replacedLatin1{0x00D0, 0x00DD, 0x00DE, 0x00F0, 0x00FD, 0x00FE};

}  // namespace

bool Win1254::holds(char32_t c)
{
    if (c < 0x80)
        return true;
    if (c >= 0xA0 && c <= 0xFF)
        return std::find(replacedLatin1.begin(), replacedLatin1.end(), char16_t(c)) == replacedLatin1.end();
    return c <= 0xFFFF && std::binary_search(beyondLatin1.begin(), beyondLatin1.end(), char16_t(c));
}

QString Win1254::firstMissing(const QString &text)
{
    for (auto it = text.cbegin(); it != text.cend(); ++it) {
        if (it->unicode() < 0x80)
            continue;
        char32_t c = it->unicode();
        qsizetype length = 1;
        if (it->isHighSurrogate() && it + 1 != text.cend() && (it + 1)->isLowSurrogate()) {
            c = QChar::surrogateToUcs4(*it, *(it + 1));
            length = 2;
        }
        if (!holds(c))
            return QString(it, length);
        it += length - 1;
    }
    return QString();
}
