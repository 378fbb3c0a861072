/*
 * Checks mail composition and SMTP delivery for reports. composeMail builds a multipart message
 * with a text part and a PDF part. encodeHeaderText and MailSender::envelopeAddress handle header
 * text and envelope addresses, and MailSender::sendAsync talks to a local SmtpListener that
 * records commands and data. Small helpers unfold headers and decode UTF-8 base64 encoded words so
 * the tests read the output back instead of matching raw bytes. The send tests cover success, a
 * refused recipient, the TLS choice and a refused login over plain text.
 */
#include "SmtpListener.h"
#include "TestMain.h"
#include "platform/report/MailMessage.h"
#include "platform/report/MailSender.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// Long subject full of two-byte letters, so encoding has to split it into several encoded words.
const QString kSubject = QStringLiteral("Öğrenci Kartı — Şubat ayı ödeme çizelgesi ve İŞLEM özeti ğüşıöç");

MailMessage sampleMessage()
{
    MailMessage m;
    m.from = QStringLiteral("okul@example.com");
    // One recipient with a display name and one bare address.
    m.to = {QStringLiteral("Veli Bey <veli@example.com>"), QStringLiteral("muhasebe@example.com")};
    m.subject = kSubject;
    m.body = QStringLiteral("Sayın veli,\nekteki belgeyi inceleyiniz.");
    m.attachmentName = QStringLiteral("senetbasım.pdf");
    QByteArray pdf("%PDF-1.4\n");
    // 3000 bytes cycling through every byte value, so base64 round trips of binary data are
    // tested.
    for (int i = 0; i < 3000; ++i)
        pdf += char(i % 256);
    m.attachment = pdf;
    return m;
}

// Headers of a MIME entity, continuation lines unfolded.
QMap<QByteArray, QByteArray> headersOf(const QByteArray &entity)
{
    QMap<QByteArray, QByteArray> headers;
    // Only the part before the first blank line counts as headers.
    const QByteArray head = entity.left(entity.indexOf("\r\n\r\n"));
    QByteArray last;
    for (const QByteArray &line : head.split('\n')) {
        const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
        // A line starting with a space continues the previous header and is appended with that
        // space kept.
        if (l.startsWith(' ') && !last.isEmpty()) {
            headers[last] += l;
            continue;
        }
        const qsizetype colon = l.indexOf(':');
        // Names are lower-cased; the value starts two characters after the colon, skipping ": ".
        last = l.left(colon).toLower();
        headers[last] = l.mid(colon + 2);
    }
    return headers;
}

QString decodeWords(const QByteArray &value)
{
    // Matches only UTF-8 base64 encoded words.
    static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?="));
    QByteArray bytes;
    // Text outside encoded words is dropped, so "=?...?= <addr>" decodes to the display name
    // alone.
    auto it = word.globalMatch(QString::fromLatin1(value));
    if (!it.hasNext())
        return QString::fromUtf8(value);
    while (it.hasNext())
        bytes += QByteArray::fromBase64(it.next().captured(1).toLatin1());
    return QString::fromUtf8(bytes);
}

// Body is everything after the first blank line.
QByteArray bodyOf(const QByteArray &entity) { return entity.mid(entity.indexOf("\r\n\r\n") + 4); }

} // namespace

class TestMail : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void composesHeadersAndParts();
    void encodedWordsStayShortAndWhole();
    void headerLineBreaksCannotAddHeaders();
    void turkishNamesAreEncodedWords();
    void sendsThroughSmtpServer();
    void reportsRefusedRecipient();
    void passwordIsNeverSentWithoutTls();
    void tlsRequiredUnlessTurnedOff_data();
    void tlsRequiredUnlessTurnedOff();
};

void TestMail::composesHeadersAndParts()
{
    const MailMessage message = sampleMessage();
    const QByteArray boundary = "=_sinir";
    // A fixed date and boundary make the output predictable.
    const QByteArray mail = composeMail(message, QDateTime(QDate(2024, 2, 5), QTime(9, 30), Qt::UTC), boundary);

    const auto headers = headersOf(mail);
    QCOMPARE(headers.value("from"), QByteArray("okul@example.com"));
    QCOMPARE(headers.value("to"), QByteArray("Veli Bey <veli@example.com>, muhasebe@example.com"));
    QCOMPARE(decodeWords(headers.value("subject")), kSubject);
    QVERIFY(headers.value("subject").startsWith("=?UTF-8?B?"));
    QCOMPARE(headers.value("date"), QByteArray("05 Feb 2024 09:30:00 +0000"));
    QCOMPARE(headers.value("mime-version"), QByteArray("1.0"));
    QCOMPARE(headers.value("content-type"), QByteArray("multipart/mixed; boundary=\"=_sinir\""));

    QVERIFY(mail.endsWith("--=_sinir--\r\n"));
    QList<QByteArray> parts = mail.split('\n');
    // A bare LF anywhere would show as "\n\n" where lines should end in CRLF.
    QVERIFY(!mail.contains("\n\n"));  // every line ends in CRLF
    for (const QByteArray &line : parts)
        QVERIFY2(line.size() <= 77, line.constData());  // 76 and the CR

    QList<QByteArray> entities;
    // Each part starts after the 11-byte delimiter "--=_sinir\r\n"; the last part runs to the end
    // of the mail.
    for (qsizetype at = mail.indexOf("--=_sinir\r\n"); at >= 0;) {
        const qsizetype start = at + 11;
        at = mail.indexOf("--=_sinir\r\n", start);
        entities << mail.mid(start, at < 0 ? -1 : at - start);
    }
    QCOMPARE(entities.size(), 2);
    const auto textHeaders = headersOf(entities[0]);
    QCOMPARE(textHeaders.value("content-type"), QByteArray("text/plain; charset=UTF-8"));
    // The text part is base64 encoded UTF-8.
    QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(bodyOf(entities[0]))), message.body);

    const auto fileHeaders = headersOf(entities[1]);
    QVERIFY(fileHeaders.value("content-type").startsWith("application/pdf; name="));
    QVERIFY(fileHeaders.value("content-disposition").startsWith("attachment; filename=\""));
    // The attachment filename is an encoded word inside quotes; decodeWords drops the surrounding
    // text.
    QCOMPARE(decodeWords(fileHeaders.value("content-disposition")), message.attachmentName);
    QCOMPARE(fileHeaders.value("content-transfer-encoding"), QByteArray("base64"));
    QByteArray attachment = bodyOf(entities[1]);
    // The last part still holds the closing delimiter, which is cut off before decoding.
    attachment.chop(QByteArray("--=_sinir--\r\n").size());
    QCOMPARE(QByteArray::fromBase64(attachment), message.attachment);
}

void TestMail::encodedWordsStayShortAndWhole()
{
    // Two-byte letters only, so a split inside a character would show at once.
    const QString text = QString(100, QChar(u'ş'));
    // 100 letters of two bytes each make 200 UTF-8 bytes, too many for one word.
    const QByteArray encoded = encodeHeaderText(text);
    const QList<QByteArray> words = encoded.split('\n');
    QVERIFY(words.size() > 1);
    for (QByteArray w : words) {
        w = w.trimmed();
        // Each encoded word keeps to the 75-character limit of RFC 2047.
        QVERIFY2(w.size() <= 75, w.constData());
        // mid(10, size - 12) strips "=?UTF-8?B?" and "?=", leaving the base64 text; each word must
        // decode alone with no replacement character, so no letter is split across words.
        QVERIFY(QString::fromUtf8(QByteArray::fromBase64(w.mid(10, w.size() - 12))).count(u'ş') > 0);
        QVERIFY(!QString::fromUtf8(QByteArray::fromBase64(w.mid(10, w.size() - 12))).contains(QChar::ReplacementCharacter));
    }
    QCOMPARE(decodeWords(encoded), text);
    // Plain ASCII text is returned unencoded.
    QCOMPARE(encodeHeaderText(QStringLiteral("Rapor")), QByteArray("Rapor"));
}

void TestMail::headerLineBreaksCannotAddHeaders()
{
    MailMessage message = sampleMessage();
    message.subject = QStringLiteral("Rapor\r\nBcc: herkes@example.com");
    message.to = {QStringLiteral("veli@example.com\r\nBcc: biri@example.com")};
    const QByteArray mail = composeMail(message, QDateTime::currentDateTime(), "b");
    // CR LF in the subject or the recipient must not start a new header line.
    QVERIFY(!mail.contains("\r\nBcc:"));
    const QByteArray envelope = MailSender::envelopeAddress(QStringLiteral("veli@example.com\r\nDATA"));
    // The SMTP envelope address keeps no CR or LF, so it cannot add a command.
    QVERIFY(!envelope.contains('\r') && !envelope.contains('\n'));
}

void TestMail::turkishNamesAreEncodedWords()
{
    MailMessage message = sampleMessage();
    message.from = QStringLiteral("Okul Müdürü <okul@example.com>");
    message.to = {QStringLiteral("\"Ayşe Yılmaz\" <ayse@example.com>"), QStringLiteral("Veli Bey <veli@example.com>")};
    const QByteArray mail = composeMail(message, QDateTime::currentDateTime(), "b");
    const QByteArray head = mail.left(mail.indexOf("\r\n\r\n"));
    // Every header byte must be ASCII, so non-ASCII names must appear only as encoded words.
    for (const char c : head)
        QVERIFY2(uchar(c) < 0x80, head.constData());
    const auto headers = headersOf(mail);
    QVERIFY(headers.value("from").endsWith("?= <okul@example.com>"));
    QCOMPARE(decodeWords(headers.value("from")), QStringLiteral("Okul Müdürü"));
    // Only the display name is encoded; addresses and the ASCII second recipient stay as written.
    QVERIFY(headers.value("to").endsWith("?= <ayse@example.com>, Veli Bey <veli@example.com>"));
    QCOMPARE(decodeWords(headers.value("to").left(headers.value("to").indexOf(" <"))), QStringLiteral("Ayşe Yılmaz"));
}

void TestMail::sendsThroughSmtpServer()
{
    SmtpListener server;
    QVERIFY(server.port() != 0);
    SmtpSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = server.port();
    settings.timeoutSeconds = 20;
    settings.sender = QStringLiteral("Okul <okul@example.com>");
    // Plain security with an empty password so the listener without TLS accepts the mail.
    settings.security = SmtpSettings::Security::Plain;

    const MailMessage message = sampleMessage();
    QFuture<MailResult> sending = MailSender::sendAsync(settings, QString(), message);
    // The send runs asynchronously; QTRY polls the event loop until the future finishes or 30 s
    // pass.
    QTRY_VERIFY_WITH_TIMEOUT(sending.isFinished(), 30000);
    QVERIFY2(sending.result().ok, qPrintable(sending.result().error));

    // The envelope sender is the bare address taken from settings.sender.
    QVERIFY(server.commands.contains("MAIL FROM:<okul@example.com>"));
    QVERIFY(server.commands.contains("RCPT TO:<veli@example.com>"));
    QVERIFY(server.commands.contains("RCPT TO:<muhasebe@example.com>"));
    QCOMPARE(decodeWords(headersOf(server.data).value("subject")), kSubject);
    // The attachment's first 76 base64 characters, one full line, must reach the server.
    QVERIFY(server.data.contains(message.attachment.toBase64().left(76)));
}

void TestMail::reportsRefusedRecipient()
{
    SmtpListener server;
    server.refuseRecipients(true);
    SmtpSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = server.port();
    settings.timeoutSeconds = 20;
    settings.sender = QStringLiteral("okul@example.com");
    settings.security = SmtpSettings::Security::Plain;

    QFuture<MailResult> sending = MailSender::sendAsync(settings, QString(), sampleMessage());
    QTRY_VERIFY_WITH_TIMEOUT(sending.isFinished(), 30000);
    QVERIFY(!sending.result().ok);
    QVERIFY(!sending.result().error.isEmpty());
    // A refused recipient must stop the send before any message data.
    QVERIFY(server.data.isEmpty());
}

// The listener speaks no TLS at all: only a user who turned encryption off
// gets a report out through it.
void TestMail::tlsRequiredUnlessTurnedOff_data()
{
    QTest::addColumn<int>("security");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("error");
    // A default SmtpSettings uses STARTTLS, which the listener does not offer, so this exact
    // message is expected.
    QTest::newRow("STARTTLS, the default") << int(SmtpSettings{}.security) << false
                                            << "Sunucu şifreli bağlantı (STARTTLS) sunmuyor; e-posta gönderilmedi.";
    // An empty error means only failure is checked, not its text.
    QTest::newRow("implicit TLS") << int(SmtpSettings::Security::ImplicitTls) << false << "";
    QTest::newRow("turned off") << int(SmtpSettings::Security::Plain) << true << "";
}

void TestMail::tlsRequiredUnlessTurnedOff()
{
    QFETCH(int, security);
    QFETCH(bool, sent);
    QFETCH(QString, error);
    SmtpListener server;
    SmtpSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = server.port();
    settings.timeoutSeconds = 20;
    settings.sender = QStringLiteral("okul@example.com");
    settings.security = SmtpSettings::Security(security);

    QFuture<MailResult> sending = MailSender::sendAsync(settings, QString(), sampleMessage());
    QTRY_VERIFY_WITH_TIMEOUT(sending.isFinished(), 30000);
    QCOMPARE(sending.result().ok, sent);
    if (!error.isEmpty())
        QCOMPARE(sending.result().error, error);
    // Data and the MAIL command reach the server only when the send succeeds.
    QCOMPARE(server.data.isEmpty(), !sent);
    QCOMPARE(server.commands.contains("MAIL FROM:<okul@example.com>"), sent);
}

void TestMail::passwordIsNeverSentWithoutTls()
{
    SmtpListener server;  // speaks no STARTTLS
    SmtpSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = server.port();
    settings.timeoutSeconds = 20;
    settings.sender = QStringLiteral("okul@example.com");
    settings.userName = QStringLiteral("okul");
    // With a user name set and security Plain, the send must still fail.
    settings.security = SmtpSettings::Security::Plain;  // even with encryption turned off

    QFuture<MailResult> sending = MailSender::sendAsync(settings, QStringLiteral("gizli"), sampleMessage());
    QTRY_VERIFY_WITH_TIMEOUT(sending.isFinished(), 30000);
    QVERIFY(!sending.result().ok);
    QVERIFY(!sending.result().error.isEmpty());
    for (const QByteArray &command : server.commands) {
        // Neither login nor the mail transaction may start over the unencrypted link.
        QVERIFY2(!command.startsWith("AUTH") && !command.startsWith("MAIL"), command.constData());
    }
    QVERIFY(server.data.isEmpty());
}

KURS_REGISTER_TEST(TestMail)
#include "TestMail.moc"
