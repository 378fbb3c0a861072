/*
 * Qt Test cases for the UI kit, run through the program's own application object: the locale, the
 * Messages calls with their captions and scripted answers, skins, Settings stores, the Ribbon's
 * command lookup and visibility, the picture viewer, and the central error handler. Most slots
 * build their own widgets and a MessageRecorder, which takes the messages in place of real boxes
 * while it lives. Slots that change process-wide state (the skin, the Settings folder) put it back
 * at their end, so the order the slots run in does not matter. The askOffersYesNoAndCancel slot is
 * the one that opens a real box, and it answers it from a zero-delay timer.
 */
#include "TestMain.h"
#include "UiTestDb.h"

#include "platform/db/DbError.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageRecorder.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/PictureViewer.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Skins.h"

#include <QAction>
#include <QBuffer>
#include <QLabel>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>
#include <vector>

// Each private slot is one test case; a slot ending in _data feeds its rows to the slot of the
// same name through QFETCH.
class KitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Whatever the computer's language, numbers, months and sizes in Qt's own
    // widgets and dialogs are written the Turkish way.
    void applicationWritesNumbersAndDatesInTurkish()
    {
        // A default-constructed QLocale reads the process-wide default locale, so these checks see
        // what the test process installed, not the machine's own setting.
        const QLocale locale;
        QCOMPARE(locale.language(), QLocale::Turkish);
        // Turkish groups thousands with a dot and uses a comma for decimals, so 1234.5 with two
        // decimals becomes "1.234,50".
        QCOMPARE(locale.toString(1234.5, 'f', 2), QStringLiteral("1.234,50"));
        // QLocale month numbers start at 1, so 2 asks for the second month's long name.
        QCOMPARE(locale.monthName(2), QStringLiteral("Şubat"));
        // 1536 bytes are 1.5 units of 1024, written with a decimal comma; only the start is
        // compared because the unit text can vary, and QVERIFY2 prints the whole text on failure.
        QVERIFY2(locale.formattedDataSize(1536).startsWith(QStringLiteral("1,5")),
                 qPrintable(locale.formattedDataSize(1536)));
    }

    void messagesCarryTheirCaptionsAndScriptedAnswers()
    {
        MessageRecorder messages;
        // Queues one answer; the confirm call below consumes it, and pendingAnswers reaching 0 at
        // the end proves it was used.
        messages.answerYes();
        Messages::warning(QStringLiteral("Şube No alanını boş bırakamazsınız!"));
        Messages::info(QStringLiteral("Bilgiler Kaydedildi."));
        QVERIFY(Messages::confirm(QStringLiteral("Programdan Çıkmak İstiyor musunuz?")));
        Messages::plain(QStringLiteral("Servera Bağlanılamadı!"));
        // The icon argument overrides the one warning would pick, which the check on all[4] relies
        // on.
        Messages::warning(QStringLiteral("Yanlış Şifre veya Kullanıcı Adı"), Messages::Icon::Information);

        const QList<Messages::Message> &all = messages.messages();
        QCOMPARE(all.size(), 5);
        // Only the first four captions are compared; the fifth entry is checked for its overriding
        // icon alone, and plain records an empty caption.
        const QStringList captions{all[0].caption, all[1].caption, all[2].caption, all[3].caption};
        QCOMPARE(captions, (QStringList{QStringLiteral("Uyarı"), QStringLiteral("Bilgi"), QStringLiteral("Onay"),
                                        QString()}));
        QCOMPARE(all[2].buttons, Messages::Buttons::YesNo);
        // info is recorded with the Warning icon even though its caption differs from warning's,
        // so caption and icon are chosen apart.
        QCOMPARE(all[1].icon, Messages::Icon::Warning);
        QCOMPARE(all[4].icon, Messages::Icon::Information);
        QCOMPARE(messages.pendingAnswers(), 0);
    }

    // The real box of a three-way question: each button gives its answer, Esc cancels.
    void askOffersYesNoAndCancel_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("answer");
        // QAbstractButton::text keeps the ampersand of a mnemonic, so the pressed texts carry it;
        // the cancel text has none, and the empty text in the last row means Esc.
        QTest::newRow("Evet") << "&Evet" << int(Messages::Answer::Yes);
        QTest::newRow("Hayır") << "&Hayır" << int(Messages::Answer::No);
        QTest::newRow("İptal") << "İptal" << int(Messages::Answer::Cancel);
        QTest::newRow("Esc") << "" << int(Messages::Answer::Cancel);
    }

    // ask opens a modal box and blocks in its event loop, so the zero-delay timer queued first is
    // what runs inside that loop and answers the box.
    void askOffersYesNoAndCancel()
    {
        QFETCH(QString, press);
        QFETCH(int, answer);
        QStringList buttons;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), QStringLiteral("Onay"));
            // All button texts are collected before anything is pressed, for the check after ask
            // returns.
            for (QAbstractButton *button : box->buttons())
                buttons << button->text();
            if (press.isEmpty()) {
                // Esc on the box must come back as Cancel, as the last data row expects.
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton *button : box->buttons())
                if (button->text() == press)
                    button->click();
        });
        // The answer is compared as an int because the data column stores the enum as int.
        QCOMPARE(int(Messages::ask(QStringLiteral("Değişiklikler kaydedilsin mi?"))), answer);
        // Sorted first because the order of buttons on a QMessageBox follows the platform's button
        // layout, not the order they were added in.
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"&Evet", "&Hayır", "İptal"}));
    }

    void unansweredQuestionFailsTheTestAndAnswersNo()
    {
        MessageRecorder messages;
        // Continue marks the failure raised inside confirm as expected and lets the slot go on, so
        // the default answer and the record can still be checked.
        QEXPECT_FAIL("", "a question without a scripted answer must fail the test", Continue);
        const bool yes = Messages::confirm(QStringLiteral("Silmek İstiyor musunuz?"));
        // With no scripted answer the question counts as No, so confirm returns false.
        QVERIFY(!yes);
        // The unanswered question is still recorded once.
        QCOMPARE(messages.messages().size(), 1);
    }

    void recordersNestAndRestore()
    {
        MessageRecorder outer;
        {
            // While the inner recorder lives it takes every message; the outer one sees none of
            // them, as the check on outer below shows.
            MessageRecorder inner;
            Messages::info(QStringLiteral("iç"));
            QCOMPARE(inner.texts(), QStringList{QStringLiteral("iç")});
        }
        Messages::info(QStringLiteral("dış"));
        // Once the inner recorder is gone, messages go to the outer one again.
        QCOMPARE(outer.texts(), QStringList{QStringLiteral("dış")});
    }

    void skinNamesAreDistinctSchemes()
    {
        const QStringList names = Skins::names();
        // The list holds 21 skins, from Blue first to Xmas2008Blue last.
        QCOMPARE(names.size(), 21);
        QCOMPARE(names.first(), QStringLiteral("Blue"));
        QCOMPARE(names.last(), QStringLiteral("Xmas2008Blue"));
        QSet<QString> looks;
        for (const QString &name : names) {
            const QPalette p = Skins::palette(name);
            // QColor::name gives "#rrggbb", so each key joins the window and highlight colours;
            // two skins with the same window but a different highlight still count as two looks.
            looks.insert(p.color(QPalette::Window).name() + p.color(QPalette::Highlight).name());
        }
        // One key per name proves no two skins share both colours.
        QCOMPARE(looks.size(), names.size());
    }

    void emptyOrUnknownSkinAppliesMcSkin_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("applied");
        QTest::newRow("empty") << QString() << "McSkin";
        QTest::newRow("unknown") << "Olmayan" << "McSkin";
        QTest::newRow("known") << "Valentine" << "Valentine";
    }
    void emptyOrUnknownSkinAppliesMcSkin()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, applied);
        // Starting from a different skin makes the change visible; with the expected skin already
        // on, the checks would pass without apply doing anything.
        Skins::apply(QStringLiteral("Black"));
        // apply returns the name it really applied, so an empty or unknown name reports McSkin.
        QCOMPARE(Skins::apply(chosen), applied);
        QCOMPARE(Skins::current(), applied);
        // The skin is set on the application palette, which is how a form created later picks it
        // up.
        QCOMPARE(QApplication::palette().color(QPalette::Window), Skins::palette(applied).color(QPalette::Window));

        Form screen;  // a screen opened afterwards wears the skin
        screen.show();
        QCOMPARE(screen.palette().color(QPalette::Button), Skins::palette(applied).color(QPalette::Button));
        // Going back to the default skin keeps later slots from starting on Valentine or Black.
        Skins::apply(QString());
    }

    void settingsStoreKeepsValuesAcrossRecreation()
    {
        QTemporaryDir dir;
        // Every store made after this call lives in the temporary folder.
        Settings::setFolder(dir.path());
        {
            // The store is scoped so it is destroyed, and its value kept, before the second store
            // reads the same name.
            Settings store(QStringLiteral("kres\\ana1"));
            // The C++ literal holds one backslash between the two parts of the name.
            store.setValue(QStringLiteral("skin"), QStringLiteral("Lilian"));
        }
        Settings again(QStringLiteral("kres\\ana1"));
        QCOMPARE(again.value(QStringLiteral("skin")).toString(), QStringLiteral("Lilian"));
        // The backslashed name ends up as one file directly in the folder, not in a subfolder.
        QCOMPARE(QFileInfo(again.fileName()).absolutePath(), QDir(dir.path()).absolutePath());
        // A name that already has an extension is used as the file name unchanged.
        QCOMPARE(Settings(QStringLiteral("kasaekran.ini")).fileName(), dir.filePath(QStringLiteral("kasaekran.ini")));
        // A name cannot lead outside the folder.
        QCOMPARE(QFileInfo(Settings(QStringLiteral("../../etc/x")).fileName()).absolutePath(),
                 QDir(dir.path()).absolutePath());
        // Another name is another file, so the value set above does not leak into it.
        QVERIFY(Settings(QStringLiteral("kres\\bankaekran")).value(QStringLiteral("skin")).isNull());
        // Clears the folder again, since QTemporaryDir deletes the directory when the slot
        // returns.
        Settings::setFolder({});
    }

    // Commands are found by object name whether they sit on a group button, in a menu, in a
    // submenu or nowhere in a group, and hiding a command hides the tool button made for it.
    void ribbonFindsCommandsByNameAndHidesThem()
    {
        Ribbon ribbon;
        ribbon.addPage(QStringLiteral("tabKurs"), QStringLiteral("Kurs Programı"));
        RibbonGroup *diger = ribbon.addGroup(QStringLiteral("tabKurs"), QStringLiteral("grpDiger"),
                                             QStringLiteral("Diğer İşlemler"));
        QAction *kasa = diger->addButton(QStringLiteral("btnKasa"), QStringLiteral("Kasa"));
        RibbonGroup *bos = ribbon.addGroup(QStringLiteral("tabKurs"), QStringLiteral("grpBos"), QStringLiteral(" "));
        QMenu *sabitler = bos->addMenu(QStringLiteral("mnuSabitler"), QStringLiteral("Sabitler"));
        // The submenu hangs under the Sabitler menu, so its command sits two menu levels below the
        // group.
        QMenu *donem = ribbon.addSubMenu(sabitler, QStringLiteral("mnuDonemIslemleri"), QStringLiteral("Dönem İşlemleri"));
        QAction *donemler = ribbon.addMenuCommand(donem, QStringLiteral("btnDonemler"), QStringLiteral("Dönemler"));
        ribbon.addCommand(QStringLiteral("btnCariler"), QStringLiteral("Cariler"));
        ribbon.show();

        QCOMPARE(ribbon.command(QStringLiteral("btnKasa")), kasa);
        QCOMPARE(ribbon.command(QStringLiteral("btnDonemler")), donemler);
        // A menu is found through its menuAction, so the same visibility calls work for menus and
        // buttons.
        QCOMPARE(ribbon.command(QStringLiteral("mnuSabitler")), sabitler->menuAction());
        QVERIFY(ribbon.command(QStringLiteral("btnCariler")));
        // An unknown name gives a null pointer.
        QVERIFY(!ribbon.command(QStringLiteral("btnYok")));

        int opened = 0;
        connect(donemler, &QAction::triggered, this, [&] { ++opened; });
        donemler->trigger();
        QCOMPARE(opened, 1);

        // A tool button made for a group entry is named after its command with "Button" appended.
        auto *kasaButton = ribbon.findChild<QToolButton *>(QStringLiteral("btnKasaButton"));
        auto *sabitlerButton = ribbon.findChild<QToolButton *>(QStringLiteral("mnuSabitlerButton"));
        QVERIFY(kasaButton && sabitlerButton);
        QVERIFY(kasaButton->isVisible());
        ribbon.setCommandVisible(QStringLiteral("btnKasa"), false);
        // Hiding the QAction itself hides the button too, so the button follows the action rather
        // than setCommandVisible.
        ribbon.command(QStringLiteral("mnuSabitler"))->setVisible(false);
        QVERIFY(!kasaButton->isVisible());
        QVERIFY(!sabitlerButton->isVisible());
        ribbon.setCommandVisible(QStringLiteral("btnKasa"), true);
        QVERIFY(kasaButton->isVisible());
        // Group buttons show their text under the icon.
        QCOMPARE(kasaButton->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    }

    // A group stays visible while any of its own buttons or menus is visible, and hides once all
    // of them are hidden.
    void ribbonGroupShowsWhileOneOfItsCommandsDoes()
    {
        Ribbon ribbon;
        ribbon.addPage(QStringLiteral("tabKurs"), QStringLiteral("Kurs Programı"));
        RibbonGroup *ogrenci = ribbon.addGroup(QStringLiteral("tabKurs"), QStringLiteral("grpOgrenci"),
                                               QStringLiteral("Öğrenci İşlemleri"));
        ogrenci->addButton(QStringLiteral("btnOgrenci"), QStringLiteral("Öğrenci İşlemleri"));
        QMenu *raporlar = ogrenci->addMenu(QStringLiteral("mnuRaporlar"), QStringLiteral("Tüm Raporlar"));
        ribbon.addMenuCommand(raporlar, QStringLiteral("mnSinif"), QStringLiteral("Sınıf Raporu"));
        RibbonGroup *genel = ribbon.addGroup(QStringLiteral("tabKurs"), QStringLiteral("grpGenel"), QStringLiteral(" "));
        genel->addButton(QStringLiteral("btnKapat"), QStringLiteral("Programı Kapat"));
        ribbon.show();
        QVERIFY(ogrenci->isVisible());

        ribbon.setCommandVisible(QStringLiteral("btnOgrenci"), false);
        QVERIFY(ogrenci->isVisible());  // the menu still shows
        ribbon.setCommandVisible(QStringLiteral("mnuRaporlar"), false);
        QVERIFY(!ogrenci->isVisible());
        // Hiding every command of one group leaves the other group alone.
        QVERIFY(genel->isVisible());
        // Hiding a menu entry does not touch the group; the menu's own command does.
        ribbon.setCommandVisible(QStringLiteral("mnSinif"), false);
        ribbon.setCommandVisible(QStringLiteral("mnuRaporlar"), true);
        QVERIFY(ogrenci->isVisible());
        // With the menu hidden again and the button shown, the button alone is enough to bring the
        // group back.
        ribbon.setCommandVisible(QStringLiteral("mnuRaporlar"), false);
        ribbon.setCommandVisible(QStringLiteral("btnOgrenci"), true);
        QVERIFY(ogrenci->isVisible());
        QVERIFY(ribbon.findChild<QToolButton *>(QStringLiteral("btnOgrenciButton"))->isVisible());
    }

    // A ribbon menu opens at once under its button and, once closed, leaves the
    // button as plain as one nobody touched.
    void ribbonMenuButtonDimsWhenItsMenuCloses()
    {
        Ribbon ribbon;
        ribbon.addPage(QStringLiteral("tabKurs"), QStringLiteral("Kurs Programı"));
        RibbonGroup *group = ribbon.addGroup(QStringLiteral("tabKurs"), QStringLiteral("grpRapor"), QStringLiteral("Raporlar"));
        QMenu *raporlar = group->addMenu(QStringLiteral("mnuRaporlar"), QStringLiteral("Tüm Raporlar"));
        QAction *liste = ribbon.addMenuCommand(raporlar, QStringLiteral("mnListe"), QStringLiteral("Liste"));
        group->addButton(QStringLiteral("btnKapat"), QStringLiteral("Kapat"));
        // A fixed size gives the group and its buttons room, so the button has a real rectangle to
        // hover and grab.
        ribbon.resize(600, 120);
        ribbon.show();
        // Waiting until the window is exposed makes the grab and the mouse events below work on a
        // drawn widget.
        QVERIFY(QTest::qWaitForWindowExposed(&ribbon));
        auto *button = ribbon.findChild<QToolButton *>(QStringLiteral("mnuRaporlarButton"));
        QCOMPARE(button->menu(), raporlar);   // not a stand-in menu holding it as a submenu
        QCOMPARE(button->defaultAction(), raporlar->menuAction());
        // The look of the button before any hover, for the pixel comparison at the end.
        const QImage untouched = button->grab().toImage();
        QTest::mouseMove(button, button->rect().center());
        // QTRY_VERIFY waits for the enter event, so the button is in its hovered state before the
        // menu opens.
        QTRY_VERIFY(button->underMouse());

        int chosen = 0;
        connect(liste, &QAction::triggered, this, [&] { ++chosen; });
        // Chosen with the pointer elsewhere, as when the command's screen opened over the ribbon.
        connect(raporlar, &QMenu::aboutToShow, this, [&] {
            // showMenu blocks in the menu's own loop, so the menu can only be closed from a timer;
            // the 50 ms delay lets the menu show first.
            QTimer::singleShot(50, raporlar, [&] {
                // The pointer goes to the ribbon's bottom right corner, away from the button,
                // before the menu closes.
                QCursor::setPos(ribbon.mapToGlobal(QPoint(ribbon.width() - 5, ribbon.height() - 5)));
                raporlar->hide();
                liste->trigger();
            });
        });
        // Returns only after the timer above has closed the menu and triggered the command.
        button->showMenu();
        QCOMPARE(chosen, 1);
        // The leave event arrives later, so the check polls until the button no longer counts as
        // under the mouse.
        QTRY_VERIFY(!button->underMouse());
        // A pixel-for-pixel match with the first grab shows no hovered or pressed look is left on
        // the button.
        QCOMPARE(button->grab().toImage(), untouched);
    }

    void pictureShownLargeFromThePictureBox()
    {
        // A 400 by 200 picture has a 2:1 aspect, which the height check below relies on.
        QPixmap picture(400, 200);
        picture.fill(Qt::blue);
        PictureBox box;
        // The lambda is called at once and hands PNG bytes to the box, as image data read from a
        // database field would arrive.
        box.setImageData([&] {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "PNG");
            return bytes;
        }());
        QSize fitted, zoomed;
        bool closed = false;
        // The hook is handed the Form that the view action opens; all checks on the viewer run
        // inside it because the viewer blocks until it is closed.
        ModalHookScope hook([&](Form *form) {
            auto *viewer = qobject_cast<PictureViewer *>(form);
            QVERIFY(viewer);
            // At 500 by 400 a 2:1 picture fits by width, for example 500 by 250, so the fitted
            // label grows past the picture's 400 pixels but never past 500.
            viewer->resize(500, 400);
            auto *shown = viewer->findChild<QLabel *>();
            fitted = shown->size();
            viewer->zoomIn();
            zoomed = shown->size();
            QTest::mouseClick(viewer->findChild<QPushButton *>(QStringLiteral("btnKapat")), Qt::LeftButton);
            // Read while the viewer still exists, straight after the close button was clicked.
            closed = !viewer->isVisible();
        });
        box.viewAction()->trigger();
        QVERIFY(fitted.width() <= 500 && fitted.width() > 200);
        // Exactly twice the height, so the fitted size keeps 2:1 with no rounding off by one.
        QCOMPARE(fitted.height() * 2, fitted.width());  // aspect kept
        // zoomIn makes the shown label wider than the fitted size.
        QVERIFY(zoomed.width() > fitted.width());
        QVERIFY(closed);
    }

    // The one error handler: a database error in a click handler shows its Turkish
    // message once, the database's own text behind "details"; the row stays in Insert
    // and the program goes on.
    void databaseErrorInAHandlerEndsInTheErrorBox()
    {
        UiTestDb db;
        // The dataset works in the fixture's shared transaction, like a screen's.
        auto gelir = db.dataset(QStringLiteral("select * from GELIRTAN"), QStringLiteral("GELIRTAN"));
        gelir->open();
        gelir->append();
        gelir->setValue(QStringLiteral("ID"), 2000000000);  // breaks the table's check constraint
        gelir->setValue(QStringLiteral("GELIRADI"), QStringLiteral("Kantin"));

        // post runs inside a click handler so the database error ends in the application's own
        // handler, not in this slot.
        QWidget window;
        auto *button = new QPushButton(QStringLiteral("Kaydet"), &window);
        int clicks = 0;
        connect(button, &QPushButton::clicked, this, [&] {
            ++clicks;
            gelir->post();
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Created after the window is shown, so the error box is the only message it records.
        MessageRecorder messages;
        QTest::mouseClick(button, Qt::LeftButton);
        // One click gives exactly one message.
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().icon, Messages::Icon::Critical);
        QCOMPARE(messages.last().text, QStringLiteral("Kaydedilen değerler veritabanının bir kuralına uymuyor. "
                                                      "Lütfen değerleri kontrol edin."));
        // The constraint's name appears only in the details, behind the Turkish text.
        QVERIFY2(messages.last().details.contains(QStringLiteral("CHK_GELIRTAN_ID")), qPrintable(messages.last().details));
        // The row stays in Insert with its typed values, so the user can correct it and save
        // again.
        QCOMPARE(gelir->state(), Dataset::State::Insert);
        QCOMPARE(gelir->value(QStringLiteral("GELIRADI")).toString(), QStringLiteral("Kantin"));

        gelir->setValue(QStringLiteral("ID"), 77);  // corrected, the same button now saves
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks, 2);
        // The second, successful click adds no message, and the row goes to Browse.
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(gelir->state(), Dataset::State::Browse);
    }
};

KURS_REGISTER_TEST(KitTest)

#include "KitTest.moc"
