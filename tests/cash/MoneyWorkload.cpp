#include "MoneyWorkload.h"

#include "cash/CashLedger.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <chrono>
#include <thread>

MoneyWorkload::MoneyWorkload(Transaction &tr, QList<int> notes, unsigned seed)
    : m_tr(tr), m_notes(std::move(notes)), m_rng(seed)
{
}

bool MoneyWorkload::step()
{
    const int roll = int(m_rng() % 100);
    try {
        if (roll < 50)
            return collect();
        if (roll < 85)
            return deleteRow();
        return holdLocked();
    } catch (const DbError &) {
        return false;
    }
}

bool MoneyWorkload::collect()
{
    QList<int> notes;
    const int count = 1 + int(m_rng() % 3);
    const int first = int(m_rng() % m_notes.size());
    for (int i = 0; i < count && first + i < m_notes.size(); ++i)
        notes << m_notes.at(first + i);
    CashEntry entry;
    entry.how = QStringLiteral("Nakit");
    entry.type = 2;
    entry.date = QDate(2026, 1, 1).addDays(int(m_rng() % 300));
    entry.reference = CashReference::contractNote;
    entry.branchNo = QStringLiteral("1");
    entry.termId = 1;
    entry.userName = QStringLiteral("yük");
    const qint64 cents = 1 + qint64(m_rng() % 15000);
    unitOfWork(m_tr, [&] { CashLedger::collect(m_tr, notes, cents, entry); });
    return true;
}

bool MoneyWorkload::deleteRow()
{
    Query rows(&m_tr);
    rows.setSql(QStringLiteral("select id from kasa"));
    rows.exec();
    QList<int> ids;
    for (; !rows.isEof(); rows.next())
        ids << rows.value(0).toInt();
    rows.close();
    m_tr.commit();
    if (ids.isEmpty())
        return false;
    const int id = ids.at(int(m_rng() % ids.size()));
    unitOfWork(m_tr, [&] { CashLedger::deleteRow(m_tr, id); });
    return true;
}

bool MoneyWorkload::holdLocked()
{
    Query lock(&m_tr);
    lock.setSql(QStringLiteral("select id from senetler where id = :id with lock"));
    lock.setParam(QStringLiteral("id"), m_notes.at(int(m_rng() % m_notes.size())));
    lock.exec();
    lock.close();
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + m_rng() % 40));
    if (m_rng() % 2)
        m_tr.commit();
    else
        m_tr.rollback();
    return false;
}
