/*
 * Tests Form's keyboard handling and the SampleCashEntry screen's save, close, delete and settings
 * behaviour. The keyboard handling covers Enter and arrow keys moving the focus, focus order
 * following the order of placing, and Escape closing only when enabled. runSample opens the screen
 * through Form::execModal, and a ModalHookScope runs the test's actions once the window is active.
 * The dialog result comes back to the test. init builds a fresh UiTestDb with cash rows and opens
 * KASA and GELIRTAN datasets. Results are checked through committed queries, so they reflect what
 * was actually stored.
 */
#include "TestMain.h"
#include "SampleCashEntry.h"
#include "UiTestDb.h"

#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Form.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/MessageRecorder.h"
#include "platform/ui/MoneyEdit.h"
#include "platform/ui/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>
#include <vector>

class FormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<UiTestDb> m_db;
    // KASA rows ordered by ID; new rows take their ID from GEN_KASA_ID.
    std::unique_ptr<Dataset> m_kasa;
    std::unique_ptr<Dataset> m_gelir;

    // Opens the example screen on row 10 through execModal; act() runs inside it.
    int runSample(const std::function<void(SampleCashEntry *)> &act)
    {
        SampleCashEntry screen(m_kasa.get(), m_gelir.get());
        ModalHookScope hook([&](Form *form) {
            // A failing check here is recorded but only returns from this lambda; waiting for
            // activation lets the key and mouse events reach the screen.
            QVERIFY(QTest::qWaitForWindowActive(form));
            // The cast relies on the hook being called for the screen created just above.
            act(static_cast<SampleCashEntry *>(form));
        });
        return Form::execModal(&screen);
    }

    static void typeAmount(SampleCashEntry *screen, const QString &text)
    {
        screen->edtIslemTutari->setFocus();
        screen->edtIslemTutari->selectAll();
        QTest::keyClicks(screen->edtIslemTutari, text);
    }

    // Reads the stored amount of a KASA row as cents, for example 99,90 gives 9990; a null result
    // gives -1.
    qint64 storedAmount(int id = 10)
    {
        const QVariant v = m_db->committed(QStringLiteral("select ISLEMTUTARI from KASA where ID = :id"), {{"id", id}});
        return v.isNull() ? -1 : TurkishFormat::toMoney(v).value<Decimal>().cents();
    }

private Q_SLOTS:
    void init()
    {
        m_db = std::make_unique<UiTestDb>();
        // The tests below expect exactly rows 10 and 11 in KASA, with row 10 holding 123450 cents
        // and row 11 showing document number A-2.
        m_db->addCashRows();
        m_kasa = m_db->dataset(QStringLiteral("select * from KASA order by ID"), QStringLiteral("KASA"),
                               QStringLiteral("GEN_KASA_ID"));
        m_gelir = m_db->dataset(QStringLiteral("select ID, GELIRADI from GELIRTAN order by ID"),
                                QStringLiteral("GELIRTAN"));
        m_kasa->open();
        m_gelir->open();
    }
    void cleanup()
    {
        m_kasa.reset();
        m_gelir.reset();
        m_db.reset();
    }

    void enterAndDownMoveOnUpMovesBack()
    {
        Form form;
        // With this switch Return and keypad Enter move the focus forward as Tab would.
        form.setEnterMovesFocus(true);
        LayoutBuilder page(&form);
        FieldRows rows = page.rows();
        auto *adi = rows.add(QStringLiteral("Adı"), new QLineEdit);
        auto *yas = rows.add(QStringLiteral("Yaşı"), new QSpinBox);
        auto *sekli = rows.add(QStringLiteral("Şekli"), new QComboBox);
        sekli->addItems({QStringLiteral("Nakit"), QStringLiteral("Banka")});
        auto *notlar = rows.add(QStringLiteral("Notlar"), new QPlainTextEdit);
        auto *tarih = rows.add(QStringLiteral("Tarih"), new DateEdit);
        auto *grid = new QTableWidget(3, 1);
        rows.addWide(grid);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        adi->setFocus();

        QTest::keyClick(adi, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), yas);
        QTest::keyClick(yas, Qt::Key_Down);  // moves instead of stepping the value
        QCOMPARE(QApplication::focusWidget(), sekli);
        // The spin box still shows 0, so Down was taken for navigation and not as a step.
        QCOMPARE(yas->value(), 0);
        QTest::keyClick(sekli, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), yas);
        // The combo box keeps index 0, so Up moved the focus instead of changing the item.
        QCOMPARE(sekli->currentIndex(), 0);
        // Keypad Enter behaves like Return, taking the focus from yas to sekli, and Down then
        // moves on to notlar.
        QTest::keyClick(yas, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(sekli, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), notlar);

        QTest::keyClick(notlar, Qt::Key_Return);  // a memo keeps its keys: a new line
        QTest::keyClick(notlar, Qt::Key_Down);
        // Down inside the memo moves its own cursor, so the focus stays put and the text is a
        // single new line.
        QCOMPARE(QApplication::focusWidget(), notlar);
        QCOMPARE(notlar->toPlainText(), QStringLiteral("\n"));
        tarih->setFocus();
        // Up from the date still reaches the memo, even though the memo itself does not give up
        // its arrow keys.
        QTest::keyClick(tarih, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), notlar);

        grid->setFocus();
        grid->setCurrentCell(0, 0);
        QTest::keyClick(grid, Qt::Key_Down);  // a grid moves its own cursor
        QCOMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(grid->currentRow(), 1);
    }

    // Tab and Enter go the way the screen places its widgets, not the way it made
    // them: here in the reverse order, and a group's ticks after the group.
    void tabFollowsThePlacingOrder()
    {
        Form form;
        form.setEnterMovesFocus(true);
        auto *notlar = new QPlainTextEdit(&form);
        auto *tarih = new DateEdit(&form);
        auto *adi = new QLineEdit(&form);
        LayoutBuilder page(&form);
        FieldRows rows = page.rows();
        rows.add(QStringLiteral("Adı"), adi);
        rows.add(QStringLiteral("Tarih"), tarih);
        QGroupBox *box = page.groupBox(QStringLiteral("Seçenekler"));
        auto *ticks = new QVBoxLayout(box);
        auto *first = new QCheckBox(QStringLiteral("Birinci"), box);
        auto *second = new QCheckBox(QStringLiteral("İkinci"), box);
        ticks->addWidget(first);
        ticks->addWidget(second);
        page.rows().add(QStringLiteral("Notlar"), notlar);
        QPushButton *kaydet = page.buttonBar().add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"));
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));

        // adi gets the first focus although notlar and tarih were created before it, because it is
        // placed first.
        QCOMPARE(QApplication::focusWidget(), adi);
        QTest::keyClick(adi, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), tarih);
        // Walks the circular focus chain once, starting from adi, and keeps only the expected
        // widgets. Labels, the group box and anything else in between are ignored.
        const QList<QWidget *> placed{adi, tarih, first, second, notlar, kaydet};
        QList<QWidget *> chain;
        QWidget *widget = adi;
        do {
            if (placed.contains(widget))
                chain << widget;
            widget = widget->nextInFocusChain();
        } while (widget != adi);
        QCOMPARE(chain, placed);
    }

    void escapeClosesOnlyWhenTheScreenSaysSo()
    {
        Form form;
        auto *edit = new QLineEdit(&form);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        edit->setFocus();
        // Without setEscapeCloses, Escape leaves the form open.
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(form.isVisible());
        QTest::keyClick(edit, Qt::Key_Return);  // no default button chosen: Enter presses nothing
        QVERIFY(form.isVisible());

        form.setEscapeCloses(true);
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
        // Escape closes by rejecting, so the dialog result is Rejected.
        QCOMPARE(form.result(), int(QDialog::Rejected));
    }

    void saveStoresTheEditedRow()
    {
        // Makes row 10 current so the screen opens on it.
        QVERIFY(m_kasa->locateKey(10));
        const int result = runSample([](SampleCashEntry *screen) {
            typeAmount(screen, QStringLiteral("99,90"));
            QTest::mouseClick(screen->btnKaydet, Qt::LeftButton);
        });
        // Save accepts the dialog; 99,90 is stored as 9990 cents and the dataset is back in
        // Browse.
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(storedAmount(), qint64(9990));
        QCOMPARE(m_kasa->state(), Dataset::State::Browse);
    }

    void closingWithoutSaveDiscardsPendingEdits_data()
    {
        // Three ways of closing on an edited row and two on an appended row; "close" calls close()
        // directly, as the window's close button does.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("inserting");
        QTest::newRow("Kapat, edit") << "Kapat" << false;
        QTest::newRow("Esc, edit") << "Esc" << false;
        QTest::newRow("close button, edit") << "close" << false;
        QTest::newRow("Kapat, insert") << "Kapat" << true;
        QTest::newRow("Esc, insert") << "Esc" << true;
    }
    void closingWithoutSaveDiscardsPendingEdits()
    {
        QFETCH(QString, how);
        QFETCH(bool, inserting);
        QVERIFY(m_kasa->locateKey(10));
        if (inserting)
            m_kasa->append();
        const int result = runSample([&](SampleCashEntry *screen) {
            typeAmount(screen, QStringLiteral("5,00"));
            QVERIFY(m_kasa->isEditing());
            if (how == QLatin1String("Kapat"))
                QTest::mouseClick(screen->btnKapat, Qt::LeftButton);
            else if (how == QLatin1String("Esc"))
                QTest::keyClick(screen->edtIslemTutari, Qt::Key_Escape);
            else
                screen->close();
            QVERIFY(!screen->isVisible());
        });
        QCOMPARE(result, int(QDialog::Rejected));
        // Whichever way the screen closed, the dataset is in Browse, so the pending edit or insert
        // was cancelled.
        QCOMPARE(m_kasa->state(), Dataset::State::Browse);

        // A later commit of the same transaction stores nothing of the abandoned row.
        Query other(&m_db->tr);
        other.setSql(QStringLiteral("update KASA set BELGENO = 'B' where ID = 11"));
        other.exec();
        // The stored update of row 11 shows this commit took effect. Row 10 still holding 123450
        // and the count staying at 2 then show that neither the typed amount nor an appended row
        // was posted.
        m_db->tr.commitRetaining();
        QCOMPARE(storedAmount(10), qint64(123450));
        QCOMPARE(m_db->committed(QStringLiteral("select count(*) from KASA")).toInt(), 2);
        QCOMPARE(m_db->committed(QStringLiteral("select BELGENO from KASA where ID = 11")).toString(),
                 QStringLiteral("B"));
    }

    // A grid cell editor hands its text over only when it loses the focus, which
    // closing the window causes: that late edit must be discarded too.
    void closingDiscardsTextOfAnOpenGridEditor()
    {
        Form screen;
        // Closing the screen is expected to cancel pending edits of the datasets it watches.
        screen.watchDataset(m_gelir.get());
        auto *grid = new DataGrid(&screen);
        grid->addColumn(QStringLiteral("GELIRADI"), QStringLiteral("Gelir Adı"), 200);
        grid->setModel(new DatasetModel(m_gelir.get(), grid));
        grid->setReadOnly(false);
        LayoutBuilder(&screen).add(grid, 1);
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));

        const QString before = m_gelir->value(QStringLiteral("GELIRADI")).toString();
        const QModelIndex cell = grid->view()->model()->index(0, 0);
        grid->view()->setCurrentIndex(cell);
        // Opens the cell's delegate editor, which the next line finds as a QLineEdit child of the
        // viewport.
        grid->view()->edit(cell);
        auto *editor = grid->view()->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        // Activation can lag on a busy machine; the editor must own the focus for the close to matter.
        QTRY_VERIFY(screen.isActiveWindow());
        editor->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(editor));
        // The typed text stays in the editor and has not yet reached the dataset.
        QTest::keyClicks(editor, QStringLiteral("yarim"));
        screen.close();

        QVERIFY(!screen.isVisible());
        QCOMPARE(m_gelir->state(), Dataset::State::Browse);
        // The row still holds its old name and is not in edit, so the text handed over on losing
        // focus was discarded.
        QCOMPARE(m_gelir->value(QStringLiteral("GELIRADI")).toString(), before);
    }

    void questionAnsweredNoStopsTheAction()
    {
        QVERIFY(m_kasa->locateKey(11));
        MessageRecorder messages;
        // Answers are used in order: the first question gets No, the second Yes.
        messages.answerNo();
        messages.answerYes();
        runSample([](SampleCashEntry *screen) {
            QTest::mouseClick(screen->btnSil, Qt::LeftButton);  // No
            // After No the screen still shows row 11.
            QCOMPARE(screen->edtBelgeNo->text(), QStringLiteral("A-2"));
            QTest::mouseClick(screen->btnSil, Qt::LeftButton);  // Yes
        });
        // Both clicks asked the same confirmation, so the last recorded message is that question.
        QCOMPARE(messages.messages().size(), 2);
        QCOMPARE(messages.last().caption, QStringLiteral("Onay"));
        QCOMPARE(messages.last().text, QStringLiteral("Silmek İstiyor musunuz?"));
        QCOMPARE(messages.last().buttons, Messages::Buttons::YesNo);
        // The Yes answer deleted row 11 and committed it, while row 10 is untouched.
        QCOMPARE(m_db->committed(QStringLiteral("select count(*) from KASA where ID = 11")).toInt(), 0);
        QCOMPARE(m_db->committed(QStringLiteral("select count(*) from KASA where ID = 10")).toInt(), 1);
    }

    void refusedSaveKeepsTheScreenOpenWithItsMessage()
    {
        QVERIFY(m_kasa->locateKey(10));
        MessageRecorder messages;
        bool stayedOpen = false;
        runSample([&](SampleCashEntry *screen) {
            // A zero amount is refused by the screen's save.
            typeAmount(screen, QStringLiteral("0"));
            QTest::mouseClick(screen->btnKaydet, Qt::LeftButton);
            stayedOpen = screen->isVisible();
            // The focus goes back to the amount field for the correction.
            QCOMPARE(QApplication::focusWidget(), screen->edtIslemTutari);
        });
        QVERIFY(stayedOpen);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("İşlem tutarını girmediniz!")});
        QCOMPARE(messages.last().caption, QStringLiteral("Bilgi"));
        // Nothing was stored: row 10 keeps 123450 cents.
        QCOMPARE(storedAmount(), qint64(123450));
    }

    void sizeAndPositionKeptInTheScreensStore()
    {
        QTemporaryDir dir;
        // Points the settings store at a temporary folder, so the ini file can be found and
        // removed with the directory.
        Settings::setFolder(dir.path());
        runSample([](SampleCashEntry *screen) {
            screen->resize(610, 430);
            // Closing writes the screen's geometry into kasaekran.ini in that folder.
            QTest::mouseClick(screen->btnKapat, Qt::LeftButton);
        });
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("kasaekran.ini"))));
        QSize seen;
        // A second opening reads the size back from the same file.
        runSample([&](SampleCashEntry *screen) { seen = screen->size(); });
        // Reset before the comparison, because a failing QCOMPARE returns at once and would leave
        // the folder set for later tests.
        Settings::setFolder({});
        QCOMPARE(seen, QSize(610, 430));
    }
};

KURS_REGISTER_TEST(FormTest)

#include "FormTest.moc"
