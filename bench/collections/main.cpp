// A collection over a student with 120 notes on a demo school of 2,000 students:
// one "Toplu Ödeme" that pays every note (each locked, re-read, updated and
// given its cash row, all in one commit), and the same notes paid one by one,
// as a collection each. Prints the time per note.
//   KURS_BENCH_DB=demo.fdb scripts/bench collections   reuses a demo database
#include "BenchDatabase.h"
#include "cash/CashEntry.h"
#include "collections/CollectionWalk.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "session/Oturum.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Each test student gets this many notes, and the single walk must pay exactly this many.
constexpr int notesPerStudent = 120;
// One note is 1,250.50 in cents. The walk is given 120 times that, 150,060.00, which is the total
// of all the notes.
constexpr qint64 noteCents = 125050;

// Runs a statement with a returning clause and gives back its first value. The inserts use it to
// chain ids from student to contract to notes.
QVariant insertReturning(Transaction &tr, const QString &sql, const QVariantMap &params)
{
    Query q(&tr);
    q.setSql(sql);
    q.setParams(params);
    q.exec();
    return q.value(0);
}

// A new student with a contract of 120 monthly notes; returns the first note.
int studentWithNotes(Transaction &tr, int round)
{
    // The round number in the surname tells the test students apart.
    const QVariant student = insertReturning(
        tr, QStringLiteral("insert into ogrenci (adi, soyadi, subeno, kayitturu) values ('Deniz', :soyadi, '1', 1)"
                           " returning id"),
        {{QStringLiteral("soyadi"), QStringLiteral("Kırkbeş %1").arg(round)}});
    // The contract's total is the notes' sum with no down payment, and its instalment count is the
    // number of notes.
    const QVariant contract = insertReturning(
        tr, QStringLiteral("insert into sozlesme (ogrenciid, sozlesmetarihi, toplamtutar, pesinat, vadesayisi, subeno,"
                           " donemid) values (:s, current_date, :t, 0, :n, '1', 1) returning id"),
        {{QStringLiteral("s"), student},
         {QStringLiteral("t"), QVariant::fromValue(Decimal::fromCents(noteCents * notesPerStudent))},
         {QStringLiteral("n"), notesPerStudent}});
    int first = 0;
    // Note i falls due i months from today, so the first note returned is the earliest due.
    for (int i = 0; i < notesPerStudent; ++i) {
        const int id = insertReturning(
            tr, QStringLiteral("insert into senetler (ogrenciid, sozlesmeno, senetturu, vadetarihi, vademiktari, iptal,"
                               " subeno, donemid) values (:s, :c, 'Sözleşme Senedi', :d, :m, 0, '1', 1) returning id"),
            {{QStringLiteral("s"), student}, {QStringLiteral("c"), contract},
             {QStringLiteral("d"), QDate::currentDate().addMonths(i)},
             {QStringLiteral("m"), QVariant::fromValue(Decimal::fromCents(noteCents))}})
                           .toInt();
        if (i == 0)
            first = id;
    }
    // Commits so the notes exist before the timed walk. The timing then covers only the
    // collection.
    tr.commit();
    return first;
}

// Builds the cash entry from the session, then sets it to cash, type 2, dated today, for the test
// student. The same entry serves every collection.
CashEntry entryFor()
{
    CashEntry entry = CashEntry::ofSession();
    entry.how = QStringLiteral("Nakit");
    entry.type = 2;
    entry.date = QDate::currentDate();
    entry.studentName = QStringLiteral("Deniz Kırkbeş");
    entry.text = QStringLiteral("Senet Tahsilatı - Deniz Kırkbeş");
    return entry;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    registerDecimalType();
    QTemporaryDir dir;
    try {
        const QString path = demoSchool(dir.path(), 2000);
        Database db;
        db.connect(path, QStringLiteral("SYSDBA"), QString());
        // Branch 1 and term 1 match the literals the inserts write for the notes and contract.
        Oturum.branchNo = QStringLiteral("1");
        Oturum.termId = 1;
        Oturum.userName = QStringLiteral("admin");
        Transaction tr(&db);
        const CashEntry entry = entryFor();

        // Starts above any real time, so the first round replaces it.
        double bestWalk = 1e18;
        // Each round uses a new student, because a walk leaves its notes paid.
        for (int round = 0; round < 5; ++round) {
            const int first = studentWithNotes(tr, round);
            // bestOf with one round times a single run of the unit of work.
            const double ms = bestOf(1, [&] {
                unitOfWork(tr, [&] {
                    const CollectionWalk::Result r =
                        CollectionWalk::collect(tr, first, noteCents * notesPerStudent, entry);
                    // The walk must return one cash id per note. Any other count ends the run.
                    if (r.cashIds.size() != notesPerStudent)
                        qFatal("the walk paid %d notes", int(r.cashIds.size()));
                });
            });
            bestWalk = qMin(bestWalk, ms);
        }

        const int first = studentWithNotes(tr, 99);
        Query next(&tr);
        // Finds the earliest-due note of the same contract that is not fully paid. As each
        // collection pays one note, the next exec returns the following one.
        next.setSql(QStringLiteral("select first 1 id from senetler where sozlesmeno = (select sozlesmeno from senetler"
                                   " where id = :id) and coalesce(odememiktari, 0) < vademiktari order by vadetarihi, id"));
        const double oneByOne = bestOf(1, [&] {
            for (int i = 0; i < notesPerStudent; ++i) {
                next.setParam(QStringLiteral("id"), first);
                next.exec();
                const int note = next.value(0).toInt();
                next.close();
                // Each note is paid in its own unit of work, so this side makes 120 separate
                // collections against the walk's one.
                unitOfWork(tr, [&] { CollectionWalk::collect(tr, note, noteCents, entry); });
            }
        });
        // Both totals are divided by 120. A walk of 240 ms prints 2.00 ms per note.
        std::printf("one walk over %d notes: %.1f ms (%.2f ms per note); %d collections of one note: %.2f ms each\n",
                    notesPerStudent, bestWalk, bestWalk / notesPerStudent, notesPerStudent,
                    oneByOne / notesPerStudent);
    } catch (const DbError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
