/*
 * Checks that a failure inside a UI handler is caught and shown once as a critical message, and
 * that the dataset is left usable afterwards. The handlers tested are a button click, an editor's
 * textEdited, a grid row change and a grid model's setData. init commits rows 501 and 502 and
 * opens m_gelir over them. Each test then provokes a database error under a MessageRecorder and
 * checks the dataset's state and current row. It then removes the cause and repeats the same
 * action, expecting success with no second message.
 */
#include "TestMain.h"
#include "UiTestDb.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/MessageRecorder.h"
#include "platform/ui/Records.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

// Each handler is driven directly, not through an event: were the boundary
// missing, its exception would reach the test function (a failure) instead of
// the application's last net.
class ErrorBoundaryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<UiTestDb> m_db;
    // Covers only rows with ID above 500, so it holds just the two rows init commits, in the order
    // 501, 502.
    std::unique_ptr<Dataset> m_gelir;

    // Requires that exactly one message has been recorded since the recorder was made. The message
    // must be Critical, and its text or its details must contain the fragment, ignoring case. On
    // failure the combined text is printed.
    void expectOneError(const MessageRecorder &messages, const QString &fragment)
    {
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().icon, Messages::Icon::Critical);
        // The Turkish text is for the user; the engine's own words (naming the
        // constraint or generator) travel in the details.
        const QString shown = messages.last().text + QLatin1Char('\n') + messages.last().details;
        QVERIFY2(shown.contains(fragment, Qt::CaseInsensitive), qPrintable(shown));
    }

    // A grid editing the two income types 501 and 502 in place.
    DataGrid *editableGrid(Form &screen)
    {
        // Post-on-row-change makes moving the current row post the pending edit; the grid starts
        // on source row 0, which is ID 501.
        DataGrid *grid = LayoutBuilder(&screen).grid(m_gelir.get(), QStringLiteral("grdGelir"));
        grid->addColumn(QStringLiteral("GELIRADI"), QStringLiteral("Gelir Adı"), 200);
        grid->setReadOnly(false);
        grid->setPostOnRowChange(true);
        screen.show();
        grid->setCurrentSourceRow(0);
        return grid;
    }

private Q_SLOTS:
    void init()
    {
        m_db = std::make_unique<UiTestDb>();
        // The rows are committed so that committed() queries and every fresh dataset see them.
        m_db->execCommitted(QStringLiteral("insert into GELIRTAN (ID, GELIRADI) values (501, 'Aidat')"));
        m_db->execCommitted(QStringLiteral("insert into GELIRTAN (ID, GELIRADI) values (502, 'Kantin')"));
        m_gelir = m_db->dataset(QStringLiteral("select * from GELIRTAN where ID > 500 order by ID"),
                                QStringLiteral("GELIRTAN"));
        m_gelir->open();
    }
    void cleanup()
    {
        // The dataset is released before the UiTestDb that created it.
        m_gelir.reset();
        m_db.reset();
    }

    void buttonShowsTheErrorOnceAndKeepsTheRow()
    {
        Form screen;
        // The button's handler calls Records::save; click() runs it synchronously, so any escaping
        // exception would reach this test.
        QPushButton *save = LayoutBuilder(&screen).buttonBar().add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"),
                                                                   &screen, [this] { Records::save(*m_gelir); });
        m_gelir->append();
        m_gelir->setValue(QStringLiteral("ID"), 2000000000);  // breaks the table's check constraint
        m_gelir->setValue(QStringLiteral("GELIRADI"), QStringLiteral("Servis"));

        MessageRecorder messages;
        save->click();
        expectOneError(messages, QStringLiteral("CHK_GELIRTAN_ID"));
        // After the refused save the row stays in Insert with its typed name, so the user can
        // correct it and try again.
        QCOMPARE(m_gelir->state(), Dataset::State::Insert);
        QCOMPARE(m_gelir->value(QStringLiteral("GELIRADI")).toString(), QStringLiteral("Servis"));

        m_gelir->setValue(QStringLiteral("ID"), 503);  // corrected, the same button saves
        save->click();
        // The count is still 1, so the second click raised nothing.
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(m_gelir->state(), Dataset::State::Browse);
        // Reading committed data proves that Records::save both posted and committed the corrected
        // row.
        QCOMPARE(m_db->committed(QStringLiteral("select GELIRADI from GELIRTAN where ID = 503")).toString(),
                 QStringLiteral("Servis"));
    }

    void editorShowsTheErrorOnceAndGoesBackToTheRow()
    {
        auto empty = m_db->dataset(QStringLiteral("select * from GELIRTAN where ID < 0"), QStringLiteral("GELIRTAN"),
                                   QStringLiteral("GEN_YOK"));  // a new row's id cannot be fetched
        empty->open();
        Form screen;
        auto *adi = LayoutBuilder(&screen).rows(empty.get()).add(QStringLiteral("Gelir Adı"), new QLineEdit(&screen),
                                                                 QStringLiteral("GELIRADI"));
        // setText alone does not emit textEdited, so the signal is emitted by hand to act like a
        // user's typing.
        const auto type = [adi](const QString &text) {
            adi->setText(text);
            Q_EMIT adi->textEdited(text);
        };

        MessageRecorder messages;
        // The dataset is empty, so typing must start a new row, and that needs an id from the
        // generator that fails. The insert is dropped: Browse, still empty.
        type(QStringLiteral("Servis"));
        expectOneError(messages, QStringLiteral("GEN_YOK"));
        QCOMPARE(empty->state(), Dataset::State::Browse);
        QVERIFY(empty->isEmpty());
        QVERIFY(adi->text().isEmpty());  // the editor shows the row again: there is none

        // With a generator that works, the same typing starts the insert and no further message
        // appears.
        empty->setGenerator(QStringLiteral("GEN_GELIRTAN_ID"));
        type(QStringLiteral("Servis"));
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(empty->state(), Dataset::State::Insert);
        QCOMPARE(empty->value(QStringLiteral("GELIRADI")).toString(), QStringLiteral("Servis"));
    }

    void gridRowChangeShowsTheErrorOnceAndStaysOnTheRow()
    {
        Form screen;
        DataGrid *grid = editableGrid(screen);
        m_gelir->setValue(QStringLiteral("GELIRADI"), QString(150, u'x'));  // longer than the column

        MessageRecorder messages;
        grid->setCurrentSourceRow(1);  // moving on posts the row
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().icon, Messages::Icon::Critical);
        // Both the dataset and the grid stay on row 0 with the edit pending, so the long text can
        // still be fixed.
        QCOMPARE(m_gelir->state(), Dataset::State::Edit);
        QCOMPARE(m_gelir->currentRow(), 0);
        QCOMPARE(grid->currentSourceRow(), 0);

        // A value that fits the column: moving on now posts the row and the cursor reaches row 1.
        m_gelir->setValue(QStringLiteral("GELIRADI"), QStringLiteral("Aidat Ödemesi"));
        grid->setCurrentSourceRow(1);
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(m_gelir->state(), Dataset::State::Browse);
        QCOMPARE(m_gelir->currentRow(), 1);
        QCOMPARE(m_db->committed(QStringLiteral("select count(*) from GELIRTAN where GELIRADI = 'Aidat Ödemesi'")).toInt(),
                 0);  // posted, stored with the screen's save
    }

    // The row a cell edit moves to reopens a detail list that fails for it.
    void gridCellEditThatFailsReturnsFalse()
    {
        // The parameter gelir comes from the master's ID. For 501 the divisor is -1 and the query
        // runs; for 502 it is 0 and the query fails with a division by zero.
        auto detail = m_db->dataset(QStringLiteral("select * from KASA where ID = 100 / (:gelir - 502)"),
                                    QStringLiteral("KASA"));
        // Binds the master field ID to the parameter gelir, so each move of m_gelir reopens the
        // detail with the new ID.
        detail->setMaster(m_gelir.get(), {QStringLiteral("ID")}, {QStringLiteral("gelir")});
        m_gelir->first();
        Form screen;
        DataGrid *grid = editableGrid(screen);
        GridModel *model = grid->gridModel();

        MessageRecorder messages;
        // Editing source row 1 moves the master to 502, and reopening the detail fails there.
        // setData reports false and leaves m_gelir not in edit.
        QVERIFY(!model->setData(model->indexOfSourceRow(1, 0), QStringLiteral("Yeni")));
        expectOneError(messages, QStringLiteral("divide"));
        QVERIFY(!m_gelir->isEditing());

        QVERIFY(model->setData(model->indexOfSourceRow(1, 0), QStringLiteral("Yeni")));  // the dataset is usable
        QCOMPARE(m_gelir->value(QStringLiteral("GELIRADI")).toString(), QStringLiteral("Yeni"));
        // The successful retry added no message.
        QCOMPARE(messages.messages().size(), 1);
    }
};

KURS_REGISTER_TEST(ErrorBoundaryTest)

#include "ErrorBoundaryTest.moc"
