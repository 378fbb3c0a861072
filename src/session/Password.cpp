/*
 * Hashes passwords into libsodium's Argon2id string form and checks a typed password against a
 * stored value. A stored value in hash form is checked with the library's verifier; one in the old
 * form is compared as text. Each call that uses libsodium first runs ensureSodium.
 */
#include "session/Password.h"

#include <sodium.h>
#include <stdexcept>

namespace {
void ensureSodium()
{
    // sodium_init runs once per process; a failed result is kept, so every later call throws too.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}
}

QString Password::hash(const QString &password)
{
    ensureSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // Interactive limits: a login must stay instant on an office PC.
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    // The hash string is plain ASCII, so Latin-1 keeps it unchanged.
    return QString::fromLatin1(out);
}

bool Password::isHash(const QString &stored)
{
    return stored.startsWith(QLatin1String("$argon2id$"));
}

bool Password::matches(const QString &stored, const QString &typed)
{
    if (!isHash(stored))
        return false;
    ensureSodium();
    const QByteArray s = stored.toLatin1();
    const QByteArray t = typed.toUtf8();
    return crypto_pwhash_str_verify(s.constData(), t.constData(), quint64(t.size())) == 0;
}

bool Password::matchesStoredClearText(const QString &stored, const QString &typed)
{
    if (isHash(stored))
        return false;
    ensureSodium();
    const QByteArray s = stored.toUtf8();
    const QByteArray t = typed.toUtf8();
    // The time taken does not tell how much of the text was right.
    return s.size() == t.size() && sodium_memcmp(s.constData(), t.constData(), size_t(s.size())) == 0;
}
