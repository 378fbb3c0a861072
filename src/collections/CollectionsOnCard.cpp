/*
 * The student card's contract tab gets its collection commands here. wire connects the button and
 * menu actions. payCurrentNote checks the card's current note against the same cancelled and
 * settled rules the walk uses, opens "Toplu Ödeme" with the note's remaining amount, and re-reads
 * the notes afterwards. printReceipt copies the listed notes into a report cursor and shows the
 * "tahsilat" report.
 */
#include "collections/CollectionsOnCard.h"

#include "collections/CollectionWalk.h"
#include "collections/uTopluTahsilat.h"
#include "data/uDmodulKres.h"
#include "notes/ContractsTab.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/ReportListCursor.h"
#include "platform/ui/ErrorBoundary.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TurkishFormat.h"
#include "reports/ReportService.h"

#include <QAction>
#include <QPushButton>

namespace CollectionsOnCard {

namespace {

// A null amount counts as 0, so a note with no payment recorded counts as owing its whole due
// amount.
qint64 centsOf(const QVariant &value)
{
    return value.isNull() ? 0 : value.value<Decimal>().cents();
}

QString studentName(const QVariant &studentId)
{
    // Reads in a read-only transaction of its own, apart from the card's.
    Transaction tr(&dModulKres->db, Transaction::Access::ReadOnly);
    Query q(&tr);
    q.setSql(QStringLiteral("select adi, soyadi from ogrenci where id = :id"));
    q.setParam(QStringLiteral("id"), studentId);
    q.exec();
    // An unknown student gives an empty name, and the note text then holds only its prefix and the
    // date.
    return q.isEof() ? QString() : q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
}

bool hasNotes(const ContractsTab &tab)
{
    // A closed dataset and an empty one are both treated as having no note to pay or print.
    return tab.tblSenetler->isOpen() && !tab.tblSenetler->isEmpty();
}

} // namespace

void wire(ContractsTab &tab)
{
    ContractsTab *on = &tab;
    connectHandler(tab.btnSenetOde, &QPushButton::clicked, on, [on] { payCurrentNote(*on); });
    connectHandler(tab.actSenetOde, &QAction::triggered, on, [on] { payCurrentNote(*on); });
    connectHandler(tab.actTahsilatMakbuzu, &QAction::triggered, on, [on] { printReceipt(*on); });
    tab.btnSenetOde->setVisible(true);
    tab.actSenetOde->setVisible(true);
    tab.actTahsilatMakbuzu->setVisible(true);
}

void payCurrentNote(ContractsTab &tab)
{
    if (tab.studentId().isNull()) {
        Messages::plain(QStringLiteral("Öğrenci Seçmediniz!"));
        return;
    }
    if (!hasNotes(tab)) {
        Messages::plain(QStringLiteral("Ödenecek senet seçmediniz!"));
        return;
    }
    const Dataset &note = *tab.tblSenetler;
    // The card's current note is checked here; the walk checks it again under lock.
    if (note.value(QStringLiteral("IPTAL")).toInt() == 1) {
        Messages::plain(QStringLiteral("Bu Taksit İptal Olmuş!"));
        return;
    }
    // Example: due 500.00 and paid 499.20 leave 80 kuruş. That is not above settledCents, so the
    // note is refused as already paid.
    const qint64 remaining = centsOf(note.value(QStringLiteral("VADEMIKTARI"))) -
                             centsOf(note.value(QStringLiteral("ODEMEMIKTARI")));
    if (remaining <= CollectionWalk::settledCents) {
        Messages::plain(QStringLiteral("Bu Taksit Daha Önce Ödenmiş!"));
        return;
    }
    CollectionStart start;
    start.studentId = tab.studentId();
    start.contractId = tab.contractId();
    start.noteId = note.value(QStringLiteral("ID")).toInt();
    start.studentName = studentName(start.studentId);
    // The amount offered is what the current note lacks; a larger amount entered in the dialog
    // goes on to the later notes.
    start.amount = Decimal::fromCents(remaining);
    start.text = QStringLiteral("Senet Tahsilatı - ") + start.studentName + QLatin1Char('(') +
                 TurkishFormat::date(note.value(QStringLiteral("VADETARIHI")).toDate()) + QLatin1Char(')');
    Form::openModal<TfrmTopluTahsilat>(start, &tab);
    // The notes are re-read once the dialog closes, whether or not anything was saved.
    tab.rereadNotes();
}

void printReceipt(ContractsTab &tab)
{
    if (!hasNotes(tab))
        return;
    // Read by row, so the card's current note stays where it was.
    const Dataset &notes = *tab.tblSenetler;
    // The report sees these names in lower case, while the dataset's columns are looked up in
    // upper case.
    const QStringList fields{QStringLiteral("vadetarihi"), QStringLiteral("vademiktari"),
                             QStringLiteral("odemetarihi"), QStringLiteral("odememiktari"), QStringLiteral("iptal")};
    QList<int> columns;
    for (const QString &field : fields)
        columns << notes.fieldIndex(field.toUpper());
    ReportListCursor copy(fields);
    for (int row = 0; row < notes.rowCount(); ++row) {
        QVariantList values;
        for (int column : std::as_const(columns))
            values << notes.value(row, column);
        // Amounts never empty, so the receipt can subtract them; the state in words.
        for (int amount : {1, 3})
            values[amount] = QVariant::fromValue(Decimal::fromCents(centsOf(values.at(amount))));
        // The last position is iptal, and 1 prints as "İptal".
        values.last() = values.last().toInt() == 1 ? QStringLiteral("İptal") : QString();
        copy.addRow(values);
    }
    ReportScreenData screen;
    screen.datasets.insert(QStringLiteral("rpSenetHafiza"), &copy);
    screen.caption = QStringLiteral("Tahsilat Makbuzu");
    tab.withRecords([&] { ReportService::showReport(QStringLiteral("tahsilat"), screen, &tab); });
}

} // namespace CollectionsOnCard
