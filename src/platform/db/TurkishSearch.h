#pragma once

#include <QString>

// SQL conditions for case-blind searches by Turkish rules (i/İ, ı/I) on WIN1254
// columns. Both sides are upper-cased under the PXW_TURK collation: a bound UTF8
// parameter alone would be upper-cased by the connection's rules, where 'i'
// becomes 'I'. `column` and `param` are program constants, never user text; the
// user's text goes into the parameter.
//   q.setSql("SELECT * FROM OGRENCI WHERE " + turkishStartsWith("ADI", "ara"));
//   q.param("ara") = typedText;
namespace turkish {

inline QString upperExpr(const QString &column)
{
    return QStringLiteral("UPPER(%1 COLLATE PXW_TURK)").arg(column);
}

inline QString upperParam(const QString &param)
{
    return QStringLiteral("UPPER(CAST(:%1 AS VARCHAR(1000) CHARACTER SET WIN1254) COLLATE PXW_TURK)").arg(param);
}

}  // namespace turkish

inline QString turkishStartsWith(const QString &column, const QString &param)
{
    return turkish::upperExpr(column) + QStringLiteral(" STARTING WITH ") + turkish::upperParam(param);
}

inline QString turkishContains(const QString &column, const QString &param)
{
    // POSITION rather than LIKE: '%' and '_' typed by the user are plain letters.
    return QStringLiteral("POSITION(%1 IN %2) > 0").arg(turkish::upperParam(param), turkish::upperExpr(column));
}
