/*
 * Exercises the bindings that tie editors to dataset columns, driving each editor the way a user
 * would. Every test gets a fresh UiTestDb with cash rows, an open KASA dataset ordered by ID, and
 * an active window. place puts an editor in that window, bind or bindMasked ties it to a column,
 * and QTest keys and clicks edit it. save posts the edit and commits while keeping the
 * transaction, and stored reads the committed value back. The checks cover what each editor shows
 * for the current row, that edits move the dataset into Edit or Insert, that empty input stores
 * null, and how refused input is reported.
 */
#include "TestMain.h"
#include "UiTestDb.h"

#include "platform/db/DbError.h"
#include "platform/ui/Binding.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/MessageRecorder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/MoneyEdit.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/TimeEdit.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>
#include <vector>

class BindingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<UiTestDb> m_db;
    // The KASA rows in ID order: the first is ID 10, and next moves to ID 11.
    std::unique_ptr<Dataset> m_kasa;
    // Parent of every placed editor through its layout, so resetting it deletes them all.
    std::unique_ptr<QWidget> m_window;

    // Adds the editor to the window's layout, which takes ownership, and shows it so focus and key
    // events reach it.
    template <typename E>
    E *place(E *editor)
    {
        m_window->layout()->addWidget(editor);
        editor->show();
        return editor;
    }

    // Reads one column of a KASA row as committed in the database, row 10 by default. The column
    // name is pasted into the SQL, while the ID is bound as a parameter.
    QVariant stored(const QString &column, int id = 10)
    {
        return m_db->committed(QStringLiteral("select %1 from KASA where ID = :id").arg(column), {{"id", id}});
    }

    // Posts the pending edit, then commits with commitRetaining so stored sees the change while
    // the transaction stays open for later edits.
    void save()
    {
        m_kasa->post();
        m_db->tr.commitRetaining();
    }

private Q_SLOTS:
    void init()
    {
        m_db = std::make_unique<UiTestDb>();
        m_db->addCashRows();
        m_kasa = m_db->dataset(QStringLiteral("select * from KASA order by ID"), QStringLiteral("KASA"),
                               QStringLiteral("GEN_KASA_ID"));
        m_kasa->open();
        m_window = std::make_unique<QWidget>();
        new QVBoxLayout(m_window.get());
        m_window->show();
        // The window must be active for setFocus and the simulated keys to land in the editors.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void cleanup()
    {
        // Teardown runs in reverse order: the editors go before the dataset they are bound to, and
        // the dataset before the database.
        m_window.reset();
        m_kasa.reset();
        m_db.reset();
    }

    void typingEditsAndPostStores()
    {
        auto *belgeNo = place(new QLineEdit);
        bind(belgeNo, m_kasa.get(), QStringLiteral("BELGENO"));
        QCOMPARE(belgeNo->text(), QStringLiteral("A-1"));
        // bind also sets the editor's length limit, which is 50 for BELGENO.
        QCOMPARE(belgeNo->maxLength(), 50);

        belgeNo->setFocus();
        // End and then 7 append to the current text, so A-1 becomes A-17; that keystroke puts the
        // dataset into Edit.
        QTest::keyClick(belgeNo, Qt::Key_End);
        QTest::keyClicks(belgeNo, QStringLiteral("7"));
        QCOMPARE(m_kasa->state(), Dataset::State::Edit);
        save();
        QCOMPARE(stored(QStringLiteral("BELGENO")).toString(), QStringLiteral("A-17"));

        m_kasa->next();
        QCOMPARE(belgeNo->text(), QStringLiteral("A-2"));  // follows scrolling
        belgeNo->selectAll();
        // Clearing the text stores null rather than an empty string.
        QTest::keyClick(belgeNo, Qt::Key_Delete);
        save();
        QVERIFY(stored(QStringLiteral("BELGENO"), 11).isNull());
    }

    void maskedTextStoresLiteralsAndNothingTypedAsNull()
    {
        auto *belgeNo = place(new QLineEdit);
        // In 99-99;_ each 9 takes a digit and _ shows the blanks. The four digits typed are stored
        // as 12-34, with the literal hyphen included.
        bindMasked(belgeNo, m_kasa.get(), QStringLiteral("BELGENO"), QStringLiteral("99-99;_"));
        belgeNo->setFocus();
        belgeNo->selectAll();
        QTest::keyClick(belgeNo, Qt::Key_Delete);
        QTest::keyClicks(belgeNo, QStringLiteral("1234"));
        save();
        QCOMPARE(stored(QStringLiteral("BELGENO")).toString(), QStringLiteral("12-34"));
        belgeNo->selectAll();
        // With no digit left, the column is stored as null and not as the mask's blanks.
        QTest::keyClick(belgeNo, Qt::Key_Delete);
        save();
        QVERIFY(stored(QStringLiteral("BELGENO")).isNull());
    }

    void everyEditorKindStoresWhatTheUserEntered()
    {
        auto *turu = place(new RadioGroup(QStringLiteral("İşlem Türü")));
        // The radio group stores the value given to the chosen item: 1 for Gelir, 2 for Gider.
        turu->addItem(QStringLiteral("Gelir"), 1);
        QRadioButton *gider = turu->addItem(QStringLiteral("Gider"), 2);
        auto *sekli = place(new QComboBox);
        sekli->setEditable(true);
        sekli->addItems({QStringLiteral("Nakit"), QStringLiteral("Banka")});
        auto *notlar = place(new QPlainTextEdit);
        bind(turu, m_kasa.get(), QStringLiteral("ISLEMTURU"));
        bind(sekli, m_kasa.get(), QStringLiteral("ISLEMSEKLI"));
        bind(notlar, m_kasa.get(), QStringLiteral("ACIKLAMA"));
        QCOMPARE(turu->value().toInt(), 1);
        QCOMPARE(sekli->currentText(), QStringLiteral("Nakit"));
        sekli->clear();  // the screen refilling its list is no edit
        sekli->addItems({QStringLiteral("Nakit"), QStringLiteral("Banka")});
        // Refilling the list left the dataset in Browse, so nothing was written.
        QCOMPARE(m_kasa->state(), Dataset::State::Browse);

        QTest::mouseClick(gider, Qt::LeftButton);
        sekli->lineEdit()->selectAll();
        // The combo box is editable, so text outside its list is stored as typed.
        QTest::keyClicks(sekli->lineEdit(), QStringLiteral("Havale"));  // free text
        QTest::keyClicks(notlar, QStringLiteral("iki"));
        // Return adds a newline, which is stored as \n between the two lines.
        QTest::keyClick(notlar, Qt::Key_Return);
        QTest::keyClicks(notlar, QStringLiteral("satir"));
        save();

        QCOMPARE(stored(QStringLiteral("ISLEMTURU")).toInt(), 2);
        QCOMPARE(stored(QStringLiteral("ISLEMSEKLI")).toString(), QStringLiteral("Havale"));
        QCOMPARE(stored(QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("iki\nsatir"));
    }

    void emptyDateStaysEmptyThroughSave()
    {
        auto *tarih = place(new DateEdit);
        bind(tarih, m_kasa.get(), QStringLiteral("ISLEMTARIHI"));
        // Row 10's date shows as day.month.year.
        QCOMPARE(tarih->text(), QStringLiteral("05.03.2026"));

        tarih->setFocus();
        tarih->selectAll();
        // Clearing the whole text makes the field null at once, before any save.
        QTest::keyClick(tarih, Qt::Key_Backspace);
        QCOMPARE(m_kasa->state(), Dataset::State::Edit);
        QVERIFY(m_kasa->value(QStringLiteral("ISLEMTARIHI")).isNull());
        save();
        QVERIFY(stored(QStringLiteral("ISLEMTARIHI")).isNull());

        // Reopening reads the row back from the database, and locateKey returns to ID 10.
        m_kasa->reopen();
        QVERIFY(m_kasa->locateKey(10));
        QVERIFY(tarih->text().isEmpty());
        QVERIFY(tarih->isEmpty());

        // A half-typed date changes nothing; a whole one is stored.
        QTest::keyClicks(tarih, QStringLiteral("7.4."));
        QVERIFY(m_kasa->value(QStringLiteral("ISLEMTARIHI")).isNull());
        // Adding 2026 completes the date as day 7, month 4, which is stored as 7 April 2026.
        QTest::keyClicks(tarih, QStringLiteral("2026"));
        save();
        QCOMPARE(stored(QStringLiteral("ISLEMTARIHI")).toDate(), QDate(2026, 4, 7));
    }

    // A day the calendar does not have is refused in words, whether the user leaves the
    // editor or saves while it is still typed; the stored date stays.
    void impossibleDateIsRefused()
    {
        auto *tarih = place(new DateEdit);
        auto *other = place(new QLineEdit);
        // The caption names the field in the error that a failing save raises.
        m_kasa->setFieldCaption(QStringLiteral("ISLEMTARIHI"), QStringLiteral("İşlem Tarihi"));
        bind(tarih, m_kasa.get(), QStringLiteral("ISLEMTARIHI"));
        MessageRecorder messages;
        tarih->setFocus();
        tarih->selectAll();
        QTest::keyClicks(tarih, QStringLiteral("30.02.2024"));
        // Leaving the editor with a day that does not exist shows one message and keeps focus in
        // the date editor.
        other->setFocus();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("“30.02.2024” geçerli bir tarih değil. Lütfen takvimde "
                                                              "olan bir günü gün.ay.yıl olarak yazın (örneğin "
                                                              "28.02.2024).")});
        QVERIFY(tarih->hasFocus());
        QCOMPARE(m_kasa->value(QStringLiteral("ISLEMTARIHI")).toDate(), QDate(2026, 3, 5));

        tarih->selectAll();
        QTest::keyClicks(tarih, QStringLiteral("31.04.2024"));
        // Saving with an impossible day throws DbError instead of posting, and the editor then
        // shows the stored date again.
        try {
            save();
            QFAIL("a save went on with an impossible date typed");
        } catch (const DbError &e) {
            QCOMPARE(e.userMessage(), QStringLiteral("“İşlem Tarihi” alanına yazılan “31.04.2024” geçerli bir tarih "
                                                     "değil. Lütfen takvimde olan bir günü gün.ay.yıl olarak yazın "
                                                     "(örneğin 28.02.2024)."));
        }
        QCOMPARE(tarih->text(), QStringLiteral("05.03.2026"));
        // The failed save added no message; it reported the refusal only through the exception.
        QCOMPARE(messages.messages().size(), 1);
        // cancel drops the pending edit, so the committed date stays 5 March 2026.
        m_kasa->cancel();
        QCOMPARE(stored(QStringLiteral("ISLEMTARIHI")).toDate(), QDate(2026, 3, 5));
    }

    void moneyShowsAndStoresExactly()
    {
        auto *tutar = place(new MoneyEdit);
        auto *other = place(new QLineEdit);
        bind(tutar, m_kasa.get(), QStringLiteral("ISLEMTUTARI"));
        // Money shows with a dot between thousands and a comma before the cents.
        QCOMPARE(tutar->text(), QStringLiteral("1.234,50"));
        m_kasa->next();
        QCOMPARE(tutar->text(), QStringLiteral("75,00"));

        tutar->setFocus();
        tutar->selectAll();
        QTest::keyClicks(tutar, QStringLiteral("2.000,07"));
        other->setFocus();
        QCOMPARE(tutar->text(), QStringLiteral("2.000,07"));
        save();
        const QVariant amount = stored(QStringLiteral("ISLEMTUTARI"), 11);
        // Compared in whole cents through Decimal, so 2.000,07 must come back as exactly 200007.
        QCOMPARE(TurkishFormat::toMoney(amount).value<Decimal>().cents(), qint64(200007));
    }

    void checkBoxWritesOneAndZero()
    {
        // Starting from null checks how the box shows an empty value.
        m_db->execCommitted(QStringLiteral("update PARAMETRELER set HATIRLATMAGOSTERME = null"));
        auto params = m_db->dataset(QStringLiteral("select * from PARAMETRELER"), QStringLiteral("PARAMETRELER"));
        params->open();
        auto *box = place(new QCheckBox(QStringLiteral("Açılışta Hatırlatma Gösterme")));
        bind(box, params.get(), QStringLiteral("HATIRLATMAGOSTERME"));
        QVERIFY(!box->isChecked());  // empty shows unticked

        // Posts and commits the parameters row, then reads the flag as committed.
        const auto storedFlag = [&] {
            params->post();
            m_db->tr.commitRetaining();
            return m_db->committed(QStringLiteral("select HATIRLATMAGOSTERME from PARAMETRELER"));
        };
        QTest::mouseClick(box, Qt::LeftButton);
        // Ticking stores 1; unticking stores 0, not null.
        QCOMPARE(storedFlag(), QVariant(1));
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(storedFlag(), QVariant(0));
        QVERIFY(!box->isChecked());
    }

    void lookupShowsNameAndStoresId()
    {
        auto gelir = m_db->dataset(QStringLiteral("select ID, GELIRADI from GELIRTAN order by ID"),
                                   QStringLiteral("GELIRTAN"));
        auto *islem = place(new LookupCombo);
        // The combo shows the GELIRADI of the source row whose ID equals the bound ISLEM value.
        islem->setSource(gelir.get(), QStringLiteral("ID"), QStringLiteral("GELIRADI"));
        islem->setHeader(QStringLiteral("Gelir Adı"));
        bind(islem, m_kasa.get(), QStringLiteral("ISLEM"));
        gelir->open();  // the list may open after the binding: the shown name follows
        QCOMPARE(islem->currentText(), QStringLiteral("Sözleşme Senet Tahsilatı"));
        QCOMPARE(islem->view()->model()->headerData(islem->modelColumn(), Qt::Horizontal).toString(),
                 QStringLiteral("Gelir Adı"));

        islem->setFocus();
        // Down moves to the next source row, and its ID, 3, is what gets stored.
        QTest::keyClick(islem, Qt::Key_Down);
        QCOMPARE(islem->currentText(), QStringLiteral("Etkinlik Senet Tahsilatı"));
        save();
        QCOMPARE(stored(QStringLiteral("ISLEM")).toInt(), 3);

        m_kasa->next();
        QCOMPARE(islem->currentText(), QStringLiteral("Sözleşme Peşinatı"));
        gelir->reopen();  // reloading the list keeps the shown row
        QCOMPARE(islem->currentText(), QStringLiteral("Sözleşme Peşinatı"));

        QTest::keyClick(islem, Qt::Key_Delete);  // not clearable: nothing changes
        QCOMPARE(islem->currentText(), QStringLiteral("Sözleşme Peşinatı"));
        // Once the combo is clearable, Delete empties the selection and sets the field null.
        islem->setClearable(true);
        QTest::keyClick(islem, Qt::Key_Delete);
        QCOMPARE(islem->currentIndex(), -1);
        QVERIFY(m_kasa->value(QStringLiteral("ISLEM")).isNull());
    }

    void typingIntoAnEmptyDatasetStartsARow()
    {
        // ID < 0 selects no rows, so the dataset opens empty.
        auto empty = m_db->dataset(QStringLiteral("select * from KASA where ID < 0"), QStringLiteral("KASA"),
                                   QStringLiteral("GEN_KASA_ID"));
        empty->open();
        auto *belgeNo = place(new QLineEdit);
        bind(belgeNo, empty.get(), QStringLiteral("BELGENO"));
        belgeNo->setFocus();
        QTest::keyClicks(belgeNo, QStringLiteral("Y-1"));
        // With no current row, the first keystroke starts an insert rather than an edit.
        QCOMPARE(empty->state(), Dataset::State::Insert);
        QCOMPARE(belgeNo->text(), QStringLiteral("Y-1"));
        empty->post();
        m_db->tr.commitRetaining();
        QCOMPARE(m_db->committed(QStringLiteral("select count(*) from KASA where BELGENO = 'Y-1'")).toInt(), 1);
    }

    void timeStoresHoursAndMinutes()
    {
        m_db->execCommitted(QStringLiteral("insert into OGRENCI (ID, ADI) values (6, 'Ayşe')"));
        auto ogrenci = m_db->dataset(QStringLiteral("select * from OGRENCI where ID = 6"), QStringLiteral("OGRENCI"));
        ogrenci->open();
        auto *saat = place(new TimeEdit);
        bind(saat, ogrenci.get(), QStringLiteral("ONKAYITGORUSMESAATI"));
        QVERIFY(saat->text().isEmpty());
        saat->setFocus();
        // 9:05 is stored as 9 hours 5 minutes and shown back with a two-digit hour.
        QTest::keyClicks(saat, QStringLiteral("9:05"));
        ogrenci->post();
        m_db->tr.commitRetaining();
        QCOMPARE(m_db->committed(QStringLiteral("select ONKAYITGORUSMESAATI from OGRENCI where ID = 6")).toTime(),
                 QTime(9, 5));
        QCOMPARE(saat->text(), QStringLiteral("09:05"));
    }

    void pictureByFileNameInTheFolder()
    {
        QTemporaryDir folder;
        QTemporaryDir elsewhere;
        // Image sizes tell the files apart: 8 by 6 red for the folder's ali.png and for veli.png,
        // 4 by 4 blue for the other ali.png.
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(folder.filePath(QStringLiteral("ali.png"))));
        QVERIFY(image.save(elsewhere.filePath(QStringLiteral("veli.png"))));
        QImage other(4, 4, QImage::Format_RGB32);
        other.fill(Qt::blue);
        QVERIFY(other.save(elsewhere.filePath(QStringLiteral("ali.png"))));
        m_db->execCommitted(QStringLiteral("insert into OGRENCI (ID, ADI, RESMI) values (5, 'Ali', 'ali.png')"));
        auto ogrenci = m_db->dataset(QStringLiteral("select ID, ADI, RESMI from OGRENCI where ID = 5"),
                                     QStringLiteral("OGRENCI"));
        ogrenci->open();

        auto *resim = place(new PictureBox);
        // Pictures are looked up and copied by file name inside the folder this function returns.
        resim->setFolderFunction([&folder] { return folder.path(); });
        bind(resim, ogrenci.get(), QStringLiteral("RESMI"));
        // The stored name ali.png finds the folder's 8 by 6 image, not the one in the other
        // directory.
        QCOMPARE(resim->picture().size(), QSize(8, 6));

        // A file from outside is copied into the folder, so the stored name finds it again.
        resim->loadFile(elsewhere.filePath(QStringLiteral("veli.png")));
        QCOMPARE(ogrenci->state(), Dataset::State::Edit);
        QCOMPARE(ogrenci->value(QStringLiteral("RESMI")).toString(), QStringLiteral("veli.png"));
        ogrenci->post();
        m_db->tr.commitRetaining();
        ogrenci->reopen();
        QCOMPARE(resim->picture().size(), QSize(8, 6));
        QVERIFY(QFileInfo::exists(elsewhere.filePath(QStringLiteral("veli.png"))));

        // Another picture of a name the folder already has never replaces that file.
        resim->loadFile(elsewhere.filePath(QStringLiteral("ali.png")));
        // The name is already taken, so the copy gets the suffix (2) and the existing file is left
        // as it was.
        QCOMPARE(ogrenci->value(QStringLiteral("RESMI")).toString(), QStringLiteral("ali (2).png"));
        QCOMPARE(QImage(folder.filePath(QStringLiteral("ali.png"))).size(), QSize(8, 6));
        QCOMPARE(QImage(folder.filePath(QStringLiteral("ali (2).png"))).size(), QSize(4, 4));
        // The same picture again takes the copy already there.
        resim->loadFile(elsewhere.filePath(QStringLiteral("ali.png")));
        QCOMPARE(ogrenci->value(QStringLiteral("RESMI")).toString(), QStringLiteral("ali (2).png"));
        // The folder holds ali.png, veli.png and ali (2).png, so no fourth copy was made.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 3);

        // Removing the picture sets the field null.
        resim->removeAction()->trigger();
        QVERIFY(ogrenci->value(QStringLiteral("RESMI")).isNull());
    }

    void bindingOutlivesNeitherEditorNorDataset()
    {
        auto *belgeNo = place(new QLineEdit);
        auto *spare = place(new QLineEdit);
        bind(belgeNo, m_kasa.get(), QStringLiteral("BELGENO"));
        // Two editors are bound to one column; deleting one of them must cut its connection.
        bind(spare, m_kasa.get(), QStringLiteral("BELGENO"));
        delete spare;
        m_kasa->next();  // would reach the dead editor if still connected
        QCOMPARE(belgeNo->text(), QStringLiteral("A-2"));

        // Once the dataset is destroyed the editor ends up empty, and typing into it leaves no
        // text.
        m_kasa.reset();
        belgeNo->setFocus();
        QTest::keyClicks(belgeNo, QStringLiteral("x"));  // nothing to write to: nothing happens
        QVERIFY(belgeNo->text().isEmpty());
    }
};

KURS_REGISTER_TEST(BindingTest)

#include "BindingTest.moc"
