#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

// A display format for numbers as the screens declare them: ",0.00;-,0.00",
// "#,##0.00", ",0.00 TL", "Öğrenci Sayısı: 0.", ".0 Gün". Up to three sections
// (positive;negative;zero); '0' and '#' are digit places, ',' asks for thousands
// grouping, '.' marks the decimals; other text and quoted text is shown as is.
// Output uses Turkish separators: thousands '.', decimals ','.
class NumberFormat {
public:
    explicit NumberFormat(const QString &pattern = QStringLiteral("0.######"));

    // units / 10^scale, rounded half away from zero to the format's decimals.
    QString format(qint64 units, int scale) const;
    // Decimal, integer, floating and numeric text values; empty for null values.
    QString format(const QVariant &value) const;
    // The same format in spreadsheet syntax, for number cells of exported files.
    QString spreadsheetFormat() const;
    QString pattern() const { return m_pattern; }

private:
    struct Section {
        QString prefix;
        QString suffix;
        bool thousands = false;
        int minIntegerDigits = 0;
        int minDecimals = 0;
        int maxDecimals = 0;
        bool present = false;
    };
    static Section parseSection(const QString &text);
    static QString digits(const Section &section, qint64 units, int scale);
    static QString spreadsheetSection(const Section &section);

    QString m_pattern;
    Section m_sections[3];
};

// A number value split into integer units and a decimal scale, exactly for
// Decimal and integers; false for values that are no number (or null).
bool toScaledNumber(const QVariant &value, qint64 *units, int *scale);
