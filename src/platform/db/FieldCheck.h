#pragma once

#include <QString>
#include <QVariant>

struct DatasetField;

// Refuses a value its field cannot take before any SQL runs, naming the field by its
// caption, so the user reads what is wrong with which field instead of the engine's
// text about the whole statement.
class FieldCheck {
public:
    // The value a field gets from `given`, after Dataset brought it towards the field's
    // type (`normalized`): dates and times typed the Turkish way are read here; text that
    // does not read as the field's date, time or number, and an invalid date, are refused.
    static QVariant readable(const DatasetField &field, const QString &caption, const QVariant &given,
                             const QVariant &normalized);
    // Text longer than its column or with a character outside the column's code page
    // is refused before it is written.
    static void requireStorable(const DatasetField &field, const QString &caption, const QVariant &value);
};
