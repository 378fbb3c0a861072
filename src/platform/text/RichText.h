#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Rich text kept as RTF: the formatting a small word processor offers (bold,
// italic, underline, font, size, colour, paragraph alignment, bulleted and
// numbered lists), written so that other word processors open it, and read
// back from what they write. Whatever else an RTF file holds is ignored.
namespace RichText {

// The document as RTF: 7-bit text, Turkish letters as Unicode escapes with a
// code-page 1254 fallback.
QByteArray toRtf(const QTextDocument &document);

// Replaces the document's content with the RTF. Text that is not RTF is taken
// as plain text; malformed RTF gives whatever could be read, never an error.
void fromRtf(const QByteArray &rtf, QTextDocument *document);

bool isRtf(const QByteArray &text);

// The text of an RTF source without its formatting (lists and prints).
QString plainText(const QByteArray &rtf);

} // namespace RichText
