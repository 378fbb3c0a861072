/*
 * Sends a composed mail through libcurl's SMTP upload. send builds the smtp or smtps URL, the
 * envelope sender and recipients, and the mail text from composeMail. It then hands curl a read
 * callback that streams that text out of a Payload until it is used up, with the TLS requirement,
 * time-outs and credentials set as options before one blocking curl_easy_perform. sendAsync runs
 * the same send on a new thread and reports through a future; libcurl's global init runs once
 * before any handle is made.
 */
#include "platform/report/MailSender.h"

#include <QUrl>
#include <QUuid>
#include <QPromise>
#include <QThread>
#include <curl/curl.h>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

// The mail text and how much of it curl has already read.
struct Payload {
    QByteArray data;
    qsizetype offset = 0;
};

size_t readPayload(char *buffer, size_t size, size_t count, void *user)
{
    auto *payload = static_cast<Payload *>(user);
    const size_t room = size * count;
    // Bytes still unsent; once this is 0 the callback returns 0, which curl takes as the end of
    // the upload.
    const size_t left = size_t(payload->data.size() - payload->offset);
    const size_t n = qMin(room, left);
    std::memcpy(buffer, payload->data.constData() + payload->offset, n);
    payload->offset += qsizetype(n);
    return n;
}

void initCurlOnce()
{
    static std::once_flag once;
    // std::call_once runs the global init exactly once, even when sends start from several
    // threads.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Deleters so the handle and the recipient list are freed on every return path.
struct CurlDeleter {
    void operator()(CURL *curl) const { curl_easy_cleanup(curl); }
};
struct SlistDeleter {
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

} // namespace

QByteArray MailSender::envelopeAddress(const QString &address)
{
    QString bare = address.trimmed();
    // The last '<' and '>' are used, so "A <x> <b@c>" yields b@c; without a bracket pair the
    // trimmed text is the address.
    const qsizetype open = bare.lastIndexOf(u'<');
    const qsizetype close = bare.lastIndexOf(u'>');
    if (open >= 0 && close > open)
        bare = bare.mid(open + 1, close - open - 1).trimmed();
    // Line breaks are removed so the address stays on one line of the SMTP command.
    bare.remove(u'\r').remove(u'\n');
    return '<' + bare.toUtf8() + '>';
}

MailResult MailSender::send(const SmtpSettings &settings, const QString &password,
                            const MailMessage &message)
{
    initCurlOnce();
    MailResult result;
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        result.error = QStringLiteral("SMTP istemcisi başlatılamadı.");
        return result;
    }
    QUrl url;
    const bool implicitTls = settings.security == SmtpSettings::Security::ImplicitTls;
    url.setScheme(implicitTls ? QStringLiteral("smtps") : QStringLiteral("smtp"));
    url.setHost(settings.host.trimmed());
    url.setPort(settings.port);
    // A blank host leaves the URL without a host, which is reported as an invalid server name.
    if (!url.isValid() || url.host().isEmpty()) {
        result.error = QStringLiteral("Geçersiz sunucu adı: %1").arg(settings.host);
        return result;
    }

    std::unique_ptr<curl_slist, SlistDeleter> recipients;
    for (const QString &to : message.to) {
        // Blank entries are skipped; each append returns the list's new head, which the smart
        // pointer takes over.
        if (!to.trimmed().isEmpty())
            recipients.reset(curl_slist_append(recipients.release(), envelopeAddress(to).constData()));
    }
    const QByteArray urlText = url.toEncoded();
    const QByteArray from = envelopeAddress(settings.sender);
    const QByteArray user = settings.userName.toUtf8();
    const QByteArray pass = password.toUtf8();
    Payload payload{composeMail(message, QDateTime::currentDateTime(),
                                "=_" + QUuid::createUuid().toByteArray(QUuid::Id128)),
                    0};
    // curl writes its message here on failure. This buffer, the recipient list and the payload
    // must live until curl_easy_perform returns, because curl keeps pointers to them.
    char errorText[CURL_ERROR_SIZE] = {};

    CURL *c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, urlText.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    // Only a user who turned encryption off sends in clear, and a password never.
    const bool mayBeClear = settings.security == SmtpSettings::Security::Plain && user.isEmpty();
    // With CURLUSESSL_ALL the transfer fails with CURLE_USE_SSL_FAILED when the server offers no
    // TLS; CURLUSESSL_TRY falls back to clear text.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(mayBeClear ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(settings.timeoutSeconds));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(settings.timeoutSeconds));
    // Keeps curl from using signals for its time-outs, which matters because sendAsync calls send
    // on a worker thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readPayload);
    curl_easy_setopt(c, CURLOPT_READDATA, &payload);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(payload.data.size()));
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    if (!user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, pass.constData());
    }

    const CURLcode code = curl_easy_perform(c);
    result.ok = code == CURLE_OK;
    if (code == CURLE_USE_SSL_FAILED)
        result.error = QStringLiteral("Sunucu şifreli bağlantı (STARTTLS) sunmuyor; e-posta gönderilmedi.");
    else if (!result.ok)
        result.error = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(code));
    return result;
}

QFuture<MailResult> MailSender::sendAsync(const SmtpSettings &settings, const QString &password,
                                          const MailMessage &message)
{
    initCurlOnce();
    auto promise = std::make_shared<QPromise<MailResult>>();
    promise->start();
    // Settings, password and message are captured by copy, so the caller's objects need not
    // outlive the send; the shared promise lives as long as the thread holds it.
    QThread *worker = QThread::create([promise, settings, password, message] {
        promise->addResult(send(settings, password, message));
        promise->finish();
    });
    // The thread object is deleted once it has finished.
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
    return promise->future();
}
