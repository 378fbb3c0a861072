/*
 * Turns the engine's status vector into a DbError kind, a Turkish user message and, where the
 * engine named them, the columns involved. It also supplies the fixed messages that the program's
 * own checks use. describe tests groups of codes in a fixed order and the first match wins, so a
 * status holding several codes is reported by the earliest group. Anything left unmatched becomes
 * Other with a restart hint. A caption, when given, replaces the engine's column names in the
 * message.
 */
#include "platform/db/DbErrorText.h"

#include <ibase.h>

#include <QRegularExpression>
#include <cerrno>
#include <initializer_list>

namespace {

using Kind = DbError::Kind;
using Entry = DbError::StatusEntry;

// Scans entries in status order and checks every listed code within each entry. The result is
// therefore the first entry holding any of the codes, not the entry of the first code in the list.
// It returns nullptr when none of the codes occur.
const Entry *find(const DbError::EngineStatus &status, std::initializer_list<long> codes)
{
    for (const Entry &e : status) {
        for (long code : codes) {
            if (e.code == code)
                return &e;
        }
    }
    return nullptr;
}

bool has(const DbError::EngineStatus &status, std::initializer_list<long> codes)
{
    return find(status, codes) != nullptr;
}

// Returns an empty string for a missing entry or for an index past the entry's texts, so callers
// can format without checking first. For example, textOf(nullptr, 0), and textOf(e, 1) for an
// entry with one text, both give an empty string.
QString textOf(const Entry *e, int index)
{
    return e && index < e->texts.size() ? e->texts.at(index) : QString();
}

// Returns the first non-zero errno of any entry, or 0 when the engine passed none.
int osErrorOf(const DbError::EngineStatus &status)
{
    for (const Entry &e : status) {
        if (e.osError)
            return e.osError;
    }
    return 0;
}

// "Problematic key value is ("A" = 1, "B" = 2)" and "column "T"."C"" name columns in quotes;
// the last quoted name of a "T"."C" pair is the column.
QStringList quotedNames(const QString &text, bool lastOnly)
{
    // A doubled quote inside a quoted name stands for one quote and is turned back into a single
    // one. Example: "T"."C" gives T and C, or just C with lastOnly. The key text ("A" = 1, "B" =
    // 2) gives A and B.
    static const QRegularExpression quoted(QStringLiteral("\"((?:[^\"]|\"\")+)\""));
    QStringList names;
    for (auto it = quoted.globalMatch(text); it.hasNext();)
        names.append(it.next().captured(1).replace(QLatin1String("\"\""), QLatin1String("\"")));
    if (lastOnly && names.size() > 1)
        names = QStringList{names.last()};
    return names;
}

// A caption wins over the engine's names. Without one, the columns are joined: A and B give "A,
// B", and no columns give an empty string.
QString fieldName(const QString &caption, const QStringList &columns)
{
    if (!caption.isEmpty())
        return caption;
    return columns.join(QLatin1String(", "));
}

QString quote(const QString &text)
{
    return QStringLiteral("“%1”").arg(text);
}

// "“Doğum Tarihi” alanına yazılan " before what was typed, when the field is known.
QString typedInto(const QString &caption)
{
    return caption.isEmpty() ? QString() : QStringLiteral("%1 alanına yazılan ").arg(quote(caption));
}

QString restartHint()
{
    return QStringLiteral("Programı kapatıp yeniden açın; sorun sürerse teknik destek isteyin.");
}

// Picks the message from the errno first and the operation name second. ENOSPC, EROFS and
// EACCES/EPERM decide the message whatever the operation was. An open that fails with ENOENT means
// a missing database, and any other failed read is reported as damage. Everything else falls back
// to Other.
DbErrorText::Description fileError(const DbError::EngineStatus &status)
{
    // The operation and the file come from the first and second texts of the io entry; both are
    // empty when there is no such entry.
    const Entry *io = find(status, {isc_io_error});
    const QString operation = textOf(io, 0);
    const QString file = textOf(io, 1);
    const int os = osErrorOf(status);
    if (os == ENOSPC)
        return {Kind::DiskFull, QStringLiteral("Diskte yer kalmadı; %1 dosyasına yazılamadı. Diskte yer açıp yeniden deneyin.")
                                    .arg(quote(file)), {}};
    if (os == EROFS)
        return {Kind::ReadOnly, QStringLiteral("%1 yazılamıyor: disk ya da klasör salt okunur. Başka bir klasör seçin.")
                                    .arg(quote(file)), {}};
    if (os == EACCES || os == EPERM)
        return {Kind::NoPermission, QStringLiteral("%1 dosyasına erişim izni yok. Dosyanın ve klasörün izinlerini kontrol edin.")
                                        .arg(quote(file)), {}};
    if (operation == QLatin1String("open") && os == ENOENT)
        return {Kind::DatabaseMissing,
                QStringLiteral("Veritabanı dosyası bulunamadı: %1. Dosyanın yerinde olduğunu ve veritabanı yolunun "
                               "doğru yazıldığını kontrol edin.").arg(quote(file)), {}};
    if (operation == QLatin1String("read"))
        return {Kind::DatabaseDamaged,
                QStringLiteral("Veritabanı dosyası eksik ya da bozuk: %1 okunamadı. Program bu dosyayla güvenle "
                               "çalışamaz; dosyayı en son yedekten geri yükleyin ya da teknik destek isteyin.")
                    .arg(quote(file)), {}};
    return {Kind::Other, QStringLiteral("%1 dosyası üzerinde disk işlemi yapılamadı. %2").arg(quote(file), restartHint()), {}};
}

}  // namespace

QString DbErrorText::tooLong(const QString &caption, int maxCharacters)
{
    // A limit of 0 or less drops the parenthesis, so the message still reads correctly when the
    // engine gave no length.
    const QString limit = maxCharacters > 0 ? QStringLiteral(" (en fazla %1 karakter)").arg(maxCharacters) : QString();
    if (caption.isEmpty())
        return QStringLiteral("Yazılan metin, alanın alabileceğinden uzun%1. Lütfen metni kısaltın.").arg(limit);
    return QStringLiteral("%1 alanına yazılan metin çok uzun%2. Lütfen metni kısaltın.").arg(quote(caption), limit);
}

QString DbErrorText::codePage(const QString &caption, const QString &character)
{
    // An empty character gives the general wording; describe always passes an empty one.
    const QString what = character.isEmpty() ? QStringLiteral("bir karakter") : QStringLiteral("%1 karakteri").arg(quote(character));
    const QString where = caption.isEmpty() ? QStringLiteral("Metindeki ") : QStringLiteral("%1 alanındaki ").arg(quote(caption));
    return where + what + QStringLiteral(" kaydedilemez: veritabanı yalnızca Türkçe ve Batı Avrupa harflerini "
                                         "saklayabilir (emoji ya da Arap harfi gibi karakterler saklanamaz). "
                                         "Lütfen bu karakteri silin.");
}

// typedInto is empty when there is no caption, so the sentence then starts with the quoted text
// itself.
QString DbErrorText::badDate(const QString &caption, const QString &text)
{
    return typedInto(caption) + QStringLiteral("%1 geçerli bir tarih değil. Lütfen takvimde olan bir günü gün.ay.yıl olarak yazın "
                                  "(örneğin 28.02.2024).").arg(quote(text));
}

QString DbErrorText::badTime(const QString &caption, const QString &text)
{
    return typedInto(caption) + QStringLiteral("%1 geçerli bir saat değil. Lütfen saati saat:dakika olarak yazın "
                                               "(örneğin 14:30).").arg(quote(text));
}

QString DbErrorText::notANumber(const QString &caption, const QString &text)
{
    return typedInto(caption) + QStringLiteral("%1 bir sayı olarak okunamadı. Lütfen yalnızca rakam (ve ondalık için virgül) "
                                  "yazın.").arg(quote(text));
}

QString DbErrorText::lockConflict()
{
    return QStringLiteral("Kayıt başka bir kullanıcı tarafından değiştiriliyor; lütfen biraz sonra tekrar deneyin.");
}

QString DbErrorText::rowChanged(const QStringList &captions)
{
    QStringList quoted;
    for (const QString &caption : captions)
        quoted.append(quote(caption));
    // With no captions, the sentence names no fields.
    const QString which = quoted.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(quoted.join(QLatin1String(", ")));
    return QStringLiteral("Bu kaydı siz düzenlerken başka bir kullanıcı değiştirdi%1; sizin değişikliğiniz "
                          "kaydedilmedi.\nKaydı yeniden okuyup değişikliğinizi tekrar yapın.").arg(which);
}

QString DbErrorText::rowDeleted()
{
    return QStringLiteral("Bu kayıt başka bir kullanıcı tarafından silinmiş; değişiklik kaydedilemedi.\n"
                          "Listeyi yenileyin.");
}

DbErrorText::Description DbErrorText::describe(const DbError::EngineStatus &status, const QString &caption)
{
    // Lock and update conflicts are tested first, so a status that also carries another code is
    // still reported as another user's concurrent change.
    if (has(status, {isc_lock_conflict, isc_update_conflict, isc_lock_timeout, isc_deadlock}))
        return {Kind::LockConflict, lockConflict(), {}};

    // This branch is taken only when a structure-change failure leads the status. The object name
    // is the first text of the second entry, when a second entry exists.
    if (!status.empty() && status.front().code == isc_no_meta_update) {
        // A change of the database's structure (the program's own additions).
        const QString object = status.size() > 1 ? textOf(&status[1], 0) : QString();
        return {Kind::Other, QStringLiteral("Veritabanının yapısı değiştirilemedi%1. Değişiklik daha önce yapılmış "
                                            "olabilir; ayrıntılar aşağıdadır.")
                                 .arg(object.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(object)), {}};
    }
    if (has(status, {isc_string_truncation})) {
        const Entry *limits = find(status, {isc_trunc_limits});
        // The first number of the limits entry is passed on as the column length. Without it, 0 is
        // passed and tooLong leaves the limit out.
        const int expected = limits && !limits->numbers.empty() ? int(limits->numbers.front()) : 0;
        return {Kind::TooLong, tooLong(caption, expected), {}};
    }
    if (has(status, {isc_transliteration_failed}))
        return {Kind::CodePage, codePage(caption, QString()), {}};

    // Unique-key and foreign-key violations share the column lookup. The columns are read from the
    // key value text and returned with the description, so a caller can match them to fields. The
    // unique violation is checked first, so a status holding both is reported as Duplicate.
    const Entry *key = find(status, {isc_unique_key_violation, isc_no_dup});
    const Entry *foreign = find(status, {isc_foreign_key});
    if (key || foreign) {
        const Entry *value = find(status, {isc_idx_key_value});
        const QStringList columns = quotedNames(textOf(value, 0), false);
        const QString field = fieldName(caption, columns);
        if (key) {
            const QString which = field.isEmpty() ? QString() : QStringLiteral(" (%1 aynı olamaz)").arg(quote(field));
            return {Kind::Duplicate, QStringLiteral("Aynı bilgiyle kayıtlı başka bir kayıt var%1. Lütfen değeri "
                                                    "değiştirin.").arg(which), columns};
        }
        // For a foreign-key error, an extra code saying referencing rows exist means this row is
        // still in use. Without that code, the row being referred to is missing. The second text
        // of the foreign-key entry goes in the parentheses.
        if (has(status, {isc_foreign_key_references_present}))
            return {Kind::InUse, QStringLiteral("Bu kayıt başka kayıtlarda kullanıldığı için silinemez ya da "
                                                "değiştirilemez (%1). Önce onu kullanan kayıtları düzenleyin.")
                                     .arg(textOf(foreign, 1)), columns};
        const QString where = field.isEmpty() ? QString() : QStringLiteral("%1 alanında ").arg(quote(field));
        return {Kind::MissingReference, QStringLiteral("%1seçilen kayıt artık yok; başka bir kullanıcı silmiş olabilir. "
                                                       "Lütfen listeyi yenileyip yeniden seçin.").arg(where),
                columns};
    }

    // Only the last quoted name is kept, which is the column of a table-and-column pair. A value
    // text of *** null *** means no value was given, so the kind is Required rather than
    // RuleViolated.
    if (const Entry *invalid = find(status, {isc_not_valid, isc_not_valid_for})) {
        const QStringList columns = quotedNames(textOf(invalid, 0), true);
        const QString field = quote(fieldName(caption, columns));
        if (textOf(invalid, 1) == QLatin1String("*** null ***"))
            return {Kind::Required, QStringLiteral("%1 alanı boş bırakılamaz. Lütfen doldurun.").arg(field), columns};
        return {Kind::RuleViolated, QStringLiteral("%1 alanına yazılan değer kabul edilmedi. Lütfen değeri "
                                                   "düzeltin.").arg(field), columns};
    }
    if (has(status, {isc_check_constraint}))
        return {Kind::RuleViolated, QStringLiteral("Kaydedilen değerler veritabanının bir kuralına uymuyor. Lütfen "
                                                   "değerleri kontrol edin."), {}};
    // The first text of the conversion entry is quoted into the message as what was typed.
    if (const Entry *conversion = find(status, {isc_convert_error})) {
        return {Kind::BadValue, typedInto(caption) + QStringLiteral("%1 okunamadı: tarih takvimde olan bir gün olmalı ve "
                                                                    "gün.ay.yıl olarak, sayı yalnızca rakamla "
                                                                    "yazılmalıdır.").arg(quote(textOf(conversion, 0))),
                {}};
    }
    if (has(status, {isc_date_range_exceeded}))
        return {Kind::OutOfRange, QStringLiteral("Tarih kabul edilen aralığın dışında. Lütfen tarihi kontrol edin."), {}};
    // Division by zero is tested before the general out-of-range codes, so a status holding both
    // gets the division wording.
    if (has(status, {isc_exception_integer_divide_by_zero, isc_exception_float_divide_by_zero}))
        return {Kind::Other, QStringLiteral("Hesaplamada sıfıra bölme oluştu: hesaba giren bir değer sıfır. Lütfen "
                                            "değerleri kontrol edin."), {}};
    if (has(status, {isc_numeric_out_of_range, isc_arith_except}))
        return {Kind::OutOfRange, QStringLiteral("Sayı, alanın alabileceğinden büyük. Lütfen değeri kontrol edin."), {}};

    if (has(status, {isc_login}))
        return {Kind::LoginRefused, QStringLiteral("Veritabanı kullanıcı adı ya da şifresi kabul edilmedi. Veritabanı "
                                                   "ayarlarındaki kullanıcı adını ve şifreyi kontrol edin."), {}};
    // A connection lost during work is tested before a failure to connect. For the latter, the
    // first text of the network entry, when present, is added in parentheses.
    if (has(status, {isc_net_read_err, isc_net_write_err, isc_conn_lost, isc_shutdown, isc_att_shutdown,
                     isc_shutinprog}))
        return {Kind::ConnectionLost, QStringLiteral("Veritabanı bağlantısı kesildi. %1").arg(restartHint()), {}};
    if (const Entry *network = find(status, {isc_network_error, isc_unavailable}))
        return {Kind::ConnectionFailed,
                QStringLiteral("Veritabanı sunucusuna ulaşılamadı%1. Sunucu bilgisayarının açık ve ağa bağlı olduğunu, "
                               "veritabanı yolunun doğru yazıldığını kontrol edin.")
                    .arg(network->texts.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(network->texts.first())),
                {}};

    // Backup disk-space and backup-file errors are matched before the general io error, so a
    // backup to a full or unwritable place gets backup wording.
    if (has(status, {isc_gbak_disk_space_ex}))
        return {Kind::DiskFull, QStringLiteral("Diskte yer kalmadı; yedek tamamlanamadı. Diskte yer açın ya da "
                                               "yedeği başka bir diske alın."), {}};
    if (const Entry *backup = find(status, {isc_gbak_open_bkup_error}))
        return {Kind::ReadOnly, QStringLiteral("Yedek dosyası oluşturulamadı: %1. Klasör yok, salt okunur ya da "
                                               "yazma izni yok; başka bir klasör seçin ya da izinleri kontrol edin.")
                                    .arg(quote(textOf(backup, 0))), {}};
    if (has(status, {isc_io_error}))
        return fileError(status);
    // The first text of the format entry is quoted into the message.
    if (const Entry *format = find(status, {isc_bad_db_format, isc_wrong_ods}))
        return {Kind::DatabaseDamaged,
                QStringLiteral("%1 bu programın açabileceği bir veritabanı dosyası değil ya da bozuk. Veritabanı yolunu "
                               "kontrol edin; dosya bozulduysa en son yedekten geri yükleyin.")
                    .arg(quote(textOf(format, 0))), {}};
    if (has(status, {isc_db_corrupt, isc_bug_check, isc_badblk, isc_page_type_err}))
        return {Kind::DatabaseDamaged, QStringLiteral("Veritabanı dosyası bozuk. Programı kapatın ve dosyayı en son "
                                                      "yedekten geri yükleyin ya da teknik destek isteyin."), {}};
    // The third text of the privilege entry is added in parentheses when it is not empty.
    if (const Entry *denied = find(status, {isc_no_priv})) {
        const QString object = textOf(denied, 2);
        return {Kind::NoPermission, QStringLiteral("Veritabanı kullanıcısının bu işlem için izni yok%1.")
                                        .arg(object.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(object)), {}};
    }
    // A trigger exception without an accompanying text entry falls through to the generic message.
    if (find(status, {isc_except})) {
        // A rule of the database's own triggers: its text is the database's wording.
        const Entry *text = find(status, {isc_random});
        if (text && !text->texts.isEmpty())
            return {Kind::RuleViolated, text->texts.first(), {}};
    }
    // Every status that no earlier test matches ends here, an empty status included.
    return {Kind::Other, QStringLiteral("Veritabanı işlemi tamamlanamadı. %1").arg(restartHint()), {}};
}
