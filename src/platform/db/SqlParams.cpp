/*
 * Rewrites SQL with :name parameters into text with ? placeholders, recording each name
 * upper-cased in order of use, so a repeated name is listed once per use. Quoted strings and
 * identifiers, comments and :: are copied unchanged, so any colons inside them are not taken as
 * parameters. Statements starting with CREATE, ALTER or RECREATE are copied whole. In EXECUTE
 * BLOCK, only the header before the first top-level AS is scanned, and the body's :names are left
 * as written.
 */
#include "platform/db/SqlParams.h"

#include <QRegularExpression>

namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isNamePart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

enum class Scope { All, BlockHeader, None };

// Picks the scope from the leading keyword. Leading whitespace is skipped, but a leading comment
// hides the keyword and gives All.
Scope scopeOf(const QString &sql)
{
    static const QRegularExpression block(QStringLiteral(R"(^\s*EXECUTE\s+BLOCK\b)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ddl(QStringLiteral(R"(^\s*(CREATE|ALTER|RECREATE)\b)"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (block.match(sql).hasMatch())
        return Scope::BlockHeader;
    if (ddl.match(sql).hasMatch())
        return Scope::None;
    return Scope::All;
}

}  // namespace

ParsedSql parseNamedParams(const QString &sql)
{
    ParsedSql result;
    Scope scope = scopeOf(sql);
    QString out;
    out.reserve(sql.size());
    int depth = 0;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto copyUntil = [&](qsizetype end) {
        out += QStringView(sql).mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (scope == Scope::None) {
            copyUntil(n);
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            copyUntil(qMin(j + 1, n));
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            const qsizetype eol = sql.indexOf(QLatin1Char('\n'), i);
            copyUntil(eol < 0 ? n : eol);
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            copyUntil(end < 0 ? n : end + 2);
        } else if (c == QLatin1Char(':') && next == QLatin1Char(':')) {
            copyUntil(i + 2);
        } else if (c == QLatin1Char(':') && isNameStart(next)) {
            qsizetype j = i + 1;
            while (j < n && isNamePart(sql.at(j)))
                ++j;
            result.names.append(sql.mid(i + 1, j - i - 1).toUpper());
            out += QLatin1Char('?');
            i = j;
        } else if (isNameStart(c)) {
            qsizetype j = i + 1;
            while (j < n && isNamePart(sql.at(j)))
                ++j;
            // The first top-level AS of an EXECUTE BLOCK starts its body.
            if (scope == Scope::BlockHeader && depth == 0 && j - i == 2
                && QStringView(sql).mid(i, 2).compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0)
                scope = Scope::None;
            copyUntil(j);
        } else {
            // Parenthesis depth keeps an AS inside the header's parenthesised lists from being
            // taken as the start of the body.
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')'))
                --depth;
            copyUntil(i + 1);
        }
    }
    // The rewritten text is returned as UTF-8 bytes.
    result.text = out.toUtf8();
    return result;
}
