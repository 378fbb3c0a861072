/*
 * Builds the raw text of a mail for an SMTP upload: header lines ended by CRLF, then a
 * multipart/mixed body with a base64 text part and one base64 attachment part. Header text that is
 * not printable ASCII goes through encodeHeaderText, which cuts it into UTF-8 encoded words sized
 * to the room left on each line. encodeAddress and encodedHeader tell it how much of the first
 * line the header name and any prefix already take. Line breaks are removed from every header
 * value before it is written.
 */
#include "platform/report/MailMessage.h"

namespace {

constexpr int kLineLength = 76;       // lines that carry encoded words stay within this
constexpr int kEncodedWordOverhead = 12;  // "=?UTF-8?B?" and "?="
// RFC 2047 caps an encoded word at 75 characters, so a word never grows past this even when the
// line has more room.
constexpr int kMaxEncodedWord = 75;
constexpr int kBase64LineLength = 76;
const QByteArray kCrlf = QByteArrayLiteral("\r\n");

QString singleLine(QString text)
{
    text.remove(u'\r');
    text.replace(u'\n', u' ');
    return text;
}

bool isPlainAscii(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

QByteArray base64Lines(const QByteArray &data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray lines;
    // Room for the encoded text, a CRLF for each full 76-character line, and one more CRLF for the
    // last, shorter line.
    lines.reserve(encoded.size() + encoded.size() / kBase64LineLength * 2 + 2);
    for (qsizetype at = 0; at < encoded.size(); at += kBase64LineLength)
        lines += encoded.mid(at, kBase64LineLength) + kCrlf;
    return lines;
}

QByteArray header(const char *name, const QByteArray &value)
{
    return QByteArray(name) + ": " + value + kCrlf;
}

// The header's text, encoded to fit the line after "Name: " and a prefix.
QByteArray encodedHeader(const char *name, const QByteArray &prefix, const QString &text,
                         const QByteArray &suffix = {})
{
    // Example: Subject with no prefix takes 7 + 2 = 9 characters for "Subject: ", leaving 67 for
    // the first encoded word.
    const int used = int(qstrlen(name) + 2 + prefix.size() + suffix.size());
    return header(name, prefix + encodeHeaderText(text, used) + suffix);
}

// "Name <addr>": a name with Turkish letters goes as encoded words, the address as it is.
QByteArray encodeAddress(const QString &address, int firstLineUsed)
{
    const QString line = singleLine(address).trimmed();
    const qsizetype open = line.lastIndexOf(u'<');
    // The text is kept as typed when the whole line is printable ASCII, when there is no "<" or
    // nothing before it, or when it does not end with ">".
    if (isPlainAscii(line) || open <= 0 || !line.endsWith(u'>'))
        return line.toUtf8();
    QString name = line.left(open).trimmed();
    // Surrounding quotes are dropped because the encoded words take the place of the quoted
    // string.
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
        name = name.mid(1, name.size() - 2);
    return encodeHeaderText(name, firstLineUsed) + ' ' + line.mid(open).toUtf8();
}

} // namespace

QByteArray encodeHeaderText(const QString &text, int firstLineUsed)
{
    const QString line = singleLine(text);
    if (isPlainAscii(line))
        return line.toLatin1();
    const auto bytesFor = [](int room) {
        // Gives the UTF-8 bytes that fit in one word: the room, capped at 75, less the 12 fixed
        // characters, in whole base64 groups of 4 characters per 3 bytes, and at least 3. For
        // Subject, room 67 gives (67 - 12) / 4 * 3 = 39 bytes, which become 52 characters, plus 12
        // makes 64, and 9 + 64 = 73.
        return qMax(3, (qMin(room, kMaxEncodedWord) - kEncodedWordOverhead) / 4 * 3);
    };
    int maxBytes = bytesFor(kLineLength - firstLineUsed);
    QByteArray result;
    QByteArray chunk;
    const auto flush = [&] {
        if (!result.isEmpty())
            result += kCrlf + ' ';
        result += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
        // Each continuation line starts with one space, so later words get room 75: 45 bytes, 60
        // base64 characters, 73 in all.
        maxBytes = bytesFor(kLineLength - 1);
    };
    // Split on whole characters so that no encoded word ends inside one.
    for (qsizetype i = 0; i < line.size();) {
        // A surrogate pair is taken as one character; a high surrogate at the very end is taken
        // alone.
        const qsizetype n = line.at(i).isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
        const QByteArray character = line.mid(i, n).toUtf8();
        // An empty chunk always takes the character, so a four-byte character still goes in when
        // the limit is 3.
        if (!chunk.isEmpty() && chunk.size() + character.size() > maxBytes)
            flush();
        chunk += character;
        i += n;
    }
    if (!chunk.isEmpty())
        flush();
    return result;
}

QByteArray composeMail(const MailMessage &message, const QDateTime &date, const QByteArray &boundary)
{
    QList<QByteArray> recipients;
    for (const QString &to : message.to)
        recipients << encodeAddress(to, 4);
    QString fileName = message.attachmentName;
    // Quotes and backslashes are removed so the name cannot close or escape the quoted parameters
    // it is written into.
    fileName.remove(u'"').remove(u'\\');

    QByteArray mail;
    mail += header("Date", date.toString(Qt::RFC2822Date).toLatin1());
    mail += header("From", encodeAddress(message.from, 6));
    mail += header("To", recipients.join(", "));
    mail += encodedHeader("Subject", {}, message.subject);
    mail += header("MIME-Version", "1.0");
    mail += header("Content-Type", "multipart/mixed; boundary=\"" + boundary + '"');
    // The empty line ends the headers; the body begins at the first boundary.
    mail += kCrlf;

    mail += "--" + boundary + kCrlf;
    mail += header("Content-Type", "text/plain; charset=UTF-8");
    mail += header("Content-Transfer-Encoding", "base64");
    mail += kCrlf + base64Lines(message.body.toUtf8());

    mail += "--" + boundary + kCrlf;
    mail += encodedHeader("Content-Type", message.attachmentType + "; name=\"", fileName, "\"");
    mail += header("Content-Transfer-Encoding", "base64");
    mail += encodedHeader("Content-Disposition", "attachment; filename=\"", fileName, "\"");
    mail += kCrlf + base64Lines(message.attachment);

    // The boundary with a trailing "--" closes the multipart body.
    mail += "--" + boundary + "--" + kCrlf;
    return mail;
}
