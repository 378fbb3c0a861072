/*
 * Writes the rows kept in the preview to the database in one transaction, with a savepoint around
 * each row. The anonymous helpers build each table's INSERT from the field definitions of that
 * table and bind a row's values to it, so the column list and the bound parameters come from the
 * same definitions. run() prepares one statement per table once and runs it again for every row.
 * summary() turns the counts and failures into the closing message.
 */
#include "student_import/StudentImporter.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "session/Oturum.h"

namespace {

// Rows per commit. With 450 written rows, the loop commits after rows 200 and 400, and the call
// after the loop commits the last 50.
const int kBatch = 200;

QVariant textOrNull(const ImportRow &row, ImportField field)
{
    const QString text = row.value(field);
    // An empty cell becomes a null QVariant, so it binds as SQL NULL rather than as an empty
    // string.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// The insert of one table's mapped columns; a column without a value is NULL.
QString insertSql(const QString &table, const QStringList &fixed)
{
    // The fixed columns come first, then every field of this table in importFields() order. Each
    // parameter is named after its column, so bindRow() and the fixed setParam calls must use the
    // exact column names. For example, ANNEBILGISI with the field ADISOYADI gives INSERT INTO
    // ANNEBILGISI (OGRENCIID, ADISOYADI) VALUES (:OGRENCIID, :ADISOYADI).
    QStringList columns = fixed;
    for (const ImportFieldDef &def : importFields())
        if (def.table == table)
            columns << def.column;
    QStringList params;
    for (const QString &column : columns)
        params << QLatin1Char(':') + column;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
}

void bindRow(Query &q, const QString &table, const ImportRow &row)
{
    // Every column of the table gets a parameter on every row, even when the row has no value, so
    // no parameter of the reused statement is left unset.
    for (const ImportFieldDef &def : importFields()) {
        if (def.table != table)
            continue;
        QVariant value = textOrNull(row, def.field);
        // The birth date comes from the parsed birthDate, not from the cell text, so an unreadable
        // date is stored as NULL. A non-empty service value is converted with toInt(), which gives
        // 0 for text that is not a number.
        if (def.field == ImportField::DogumTarihi)
            value = row.birthDate.isValid() ? QVariant(row.birthDate) : QVariant();
        else if (def.field == ImportField::Servis && !value.isNull())
            value = value.toInt();
        q.setParam(def.column, value);
    }
}

} // namespace

StudentImporter::Result StudentImporter::run(Database *db, const QVector<ImportRow> &rows, const Step &step)
{
    Result result;
    Transaction tr(db);
    Query newId(&tr);
    // The new id is taken from the generator before the student insert, so the same value can be
    // bound to the parent rows and to the term membership.
    newId.setSql(QStringLiteral("SELECT GEN_ID(GEN_OGRENCI_ID, 1) FROM RDB$DATABASE"));
    Query student(&tr);
    student.setSql(insertSql(QStringLiteral("OGRENCI"),
                             {QStringLiteral("ID"), QStringLiteral("SUBENO"), QStringLiteral("KAYDIALAN"),
                              QStringLiteral("KAYITTURU")}));
    Query mother(&tr);
    mother.setSql(insertSql(QStringLiteral("ANNEBILGISI"), {QStringLiteral("OGRENCIID")}));
    Query father(&tr);
    father.setSql(insertSql(QStringLiteral("BABABILGISI"), {QStringLiteral("OGRENCIID")}));
    Query member(&tr);
    member.setSql(QStringLiteral("INSERT INTO DONEMOGRENCI (DONEM, OGRENCIID) VALUES (:donem, :ogr)"));

    // Each row runs after a savepoint: a row that fails takes back only its own
    // statements. The rows are committed in batches (and before the summary), so
    // a long import does not wait for the disk once per row; a batch whose
    // commit fails is reported row by row.
    Query mark(&tr);
    mark.setSql(QStringLiteral("SAVEPOINT IMPORT_ROW"));
    Query undo(&tr);
    undo.setSql(QStringLiteral("ROLLBACK TO SAVEPOINT IMPORT_ROW"));
    Query release(&tr);
    release.setSql(QStringLiteral("RELEASE SAVEPOINT IMPORT_ROW"));
    QList<int> pending;  // sheet rows written since the last commit
    // Commits the current batch and does nothing when no rows are pending. If the commit throws,
    // the batch is rolled back. Every sheet row written since the last commit is then taken out of
    // imported and reported as a failure with the generic message.
    const auto commit = [&] {
        if (pending.isEmpty())
            return;
        try {
            tr.commit();
        } catch (const std::exception &) {
            tr.rollback();
            result.imported -= int(pending.size());
            for (int sheetRow : std::as_const(pending))
                result.failures << Failure{sheetRow, QStringLiteral("Satır kaydedilemedi.")};
        }
        pending.clear();
    };

    int done = 0;
    for (const ImportRow &row : rows) {
        if (!row.keep) {
            ++result.skipped;
            continue;
        }
        // The callback gets the number of kept rows handled so far, blocked ones included, which
        // is the same count the caller uses as the progress maximum. A refusal stops before this
        // row, and the rows already written still reach the final commit.
        if (step && !step(done)) {
            result.cancelled = true;
            break;
        }
        ++done;
        // A blocked row that is still kept writes nothing and is reported with its own problems.
        if (row.blocked) {
            result.failures << Failure{row.sheetRow, row.problems.join(QStringLiteral(", "))};
            continue;
        }
        // The savepoint is set before anything of the row is written, so undo returns exactly to
        // the state left by the previous row.
        mark.exec();
        try {
            newId.exec();
            const QVariant id = newId.value(0);
            // The generator query is closed both here and in the catch, so its next exec starts
            // afresh.
            newId.close();
            student.setParam(QStringLiteral("ID"), id);
            student.setParam(QStringLiteral("SUBENO"), Oturum.branchNo);
            student.setParam(QStringLiteral("KAYDIALAN"), Oturum.userName);
            student.setParam(QStringLiteral("KAYITTURU"), 1);
            bindRow(student, QStringLiteral("OGRENCI"), row);
            student.exec();
            for (auto [q, table] : {std::pair{&mother, QStringLiteral("ANNEBILGISI")},
                                    std::pair{&father, QStringLiteral("BABABILGISI")}}) {
                q->setParam(QStringLiteral("OGRENCIID"), id);
                bindRow(*q, table, row);
                q->exec();
            }
            member.setParam(QStringLiteral("donem"), Oturum.termId);
            member.setParam(QStringLiteral("ogr"), id);
            member.exec();
            // Releasing the savepoint on success lets the same savepoint name be set again for the
            // next row.
            release.exec();
            ++result.imported;
            pending << row.sheetRow;
        } catch (const std::exception &error) {
            // The error is caught so the loop goes on with the next row. A DbError gives its own
            // user message, and any other exception gets the generic text.
            newId.close();
            undo.exec();
            const auto *db = dynamic_cast<const DbError *>(&error);
            result.failures << Failure{row.sheetRow, db ? db->userMessage() : QStringLiteral("Satır kaydedilemedi.")};
        }
        if (pending.size() >= kBatch)
            commit();
    }
    commit();
    return result;
}

QString StudentImporter::summary(const Result &result)
{
    // Only the first 20 failures are listed. With 25 failures, 20 lines are shown, followed by
    // "... ve 5 satır daha.".
    QString text = result.cancelled ? QStringLiteral("Aktarım İptal Edildi") : QStringLiteral("Aktarım Tamamlandı");
    text += QStringLiteral("\n%1 öğrenci aktarıldı.").arg(result.imported);
    if (result.skipped > 0)
        text += QStringLiteral("\n%1 satır seçilmediği için aktarılmadı.").arg(result.skipped);
    if (!result.failures.isEmpty()) {
        text += QStringLiteral("\nAktarılamayan satırlar:");
        const int shown = std::min<int>(result.failures.size(), 20);
        for (int i = 0; i < shown; ++i)
            text += QStringLiteral("\nSatır %1: %2").arg(result.failures.at(i).sheetRow).arg(result.failures.at(i).reason);
        if (result.failures.size() > shown)
            text += QStringLiteral("\n... ve %1 satır daha.").arg(result.failures.size() - shown);
    }
    return text;
}
