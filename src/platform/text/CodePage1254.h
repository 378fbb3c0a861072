#pragma once

#include <QChar>

// Windows code page 1254 (Turkish), the code page of "\'hh" escapes in RTF.
namespace CodePage1254 {

QChar toUnicode(unsigned char byte);
// The byte for `ch`, or 0 when the code page has no such character.
unsigned char fromUnicode(QChar ch);

} // namespace CodePage1254
