#pragma once

#include <QDate>
#include <QString>
#include <vector>

class GridModel;

// How the filter row matches text columns.
enum class FilterMatch { Contains, StartsWith };

// The filter row's conditions, prepared once after each change: text (and
// value-map and look-up) columns match their shown text case-blind by Turkish
// letter rules, number columns a typed number by value, date columns a typed full
// date by value (a partial date as text), check columns their tick.
class GridFilter {
public:
    struct Condition {
        QString text;                             // empty: no condition
        Qt::CheckState check = Qt::PartiallyChecked;  // check columns; partial: no condition
    };

    void prepare(const GridModel &model, const std::vector<Condition> &conditions, FilterMatch match);
    bool isEmpty() const { return m_prepared.empty(); }
    bool accepts(const GridModel &model, int sourceRow) const;

private:
    struct Prepared {
        int column = -1;
        QString folded;
        bool isNumber = false;
        qint64 units = 0;
        int scale = 0;
        QDate date;
        Qt::CheckState check = Qt::PartiallyChecked;
    };
    std::vector<Prepared> m_prepared;
    FilterMatch m_match = FilterMatch::Contains;
};

// Turkish case folding for case-blind matching: "İ" -> "i", "I" -> "ı".
QString foldTurkish(const QString &text);
