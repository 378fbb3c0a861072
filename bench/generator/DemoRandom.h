#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <random>

// The generator's only source of chance. The engine is fully specified by the
// standard and the helpers use its raw output, so one seed gives the same school
// on every machine.
class DemoRandom {
public:
    explicit DemoRandom(quint64 seed) : m_engine(seed) {}

    // Uniform in [lo, hi].
    qint64 between(qint64 lo, qint64 hi)
    {
        if (hi <= lo)
            return lo;
        return lo + qint64(m_engine() % quint64(hi - lo + 1));
    }
    bool chance(int percent) { return between(1, 100) <= percent; }
    template <typename List>
    const auto &pick(const List &list) { return list[between(0, qsizetype(list.size()) - 1)]; }
    QDate dateBetween(const QDate &from, const QDate &to) { return from.addDays(between(0, from.daysTo(to))); }
    QString digits(int count)
    {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QChar(u'0' + char16_t(between(0, 9)));
        return text;
    }

private:
    std::mt19937_64 m_engine;
};
