// Progress and cancel: the screen disabled and busy meanwhile, a window after
// a moment, "İptal" stopping the work, and everything given back at the end.
#include "TestMain.h"
#include "UiTestDb.h"
#include "platform/ui/Form.h"
#include "platform/ui/Progress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

class ProgressTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void screenIsBusyUntilTheWorkEnds()
    {
        Form screen;
        auto *edit = new QLineEdit(&screen);
        (new QVBoxLayout(&screen))->addWidget(edit);
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QPushButton other(QStringLiteral("Kasa"));  // another window, e.g. the main window's command
        other.show();
        int otherClicks = 0;
        connect(&other, &QPushButton::clicked, this, [&otherClicks] { ++otherClicks; });
        {
            Progress progress(&screen, QStringLiteral("Aktarılıyor..."));
            progress.setMaximum(100);
            QVERIFY(!screen.isEnabled());
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
            QVERIFY(!progress.window());  // quick work shows no window

            // Work that takes longer gets the window; the screen cannot be closed meanwhile.
            QElapsedTimer clock;
            clock.start();
            int done = 0;
            while (!progress.window() && clock.elapsed() < 5000)
                QVERIFY(progress.step(++done % 100));
            QVERIFY(progress.window());
            QVERIFY(progress.window()->isVisible());
            QVERIFY(progress.window()->isEnabled());
            QVERIFY(clock.elapsed() >= Progress::delayMs() - 50);
            QVERIFY(!screen.close());
            QVERIFY(screen.isVisible());
            QTest::mouseClick(&other, Qt::LeftButton);
            QTest::keyClick(&other, Qt::Key_Space);
            QCOMPARE(otherClicks, 0);  // no second command starts inside the first

            // "İptal" (or Esc) stops the work at its next step.
            auto *cancel = progress.window()->findChild<QPushButton *>(QStringLiteral("btnIptal"));
            QVERIFY(cancel);
            QTimer::singleShot(0, cancel, [cancel] { QTest::mouseClick(cancel, Qt::LeftButton); });
            QTRY_VERIFY(!progress.step());
            QVERIFY(progress.isCancelled());
        }
        QVERIFY(screen.isEnabled());
        QVERIFY(!QApplication::overrideCursor());
        QTRY_VERIFY(edit->hasFocus());
        QVERIFY(screen.close());
        QTest::mouseClick(&other, Qt::LeftButton);
        QCOMPARE(otherClicks, 1);
    }

    void questionsOfTheWorkCanBeAnswered()
    {
        Form screen;
        screen.show();
        Progress progress(&screen, QStringLiteral("Aktarılıyor..."));
        QTimer::singleShot(0, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
            if (box->isVisible())
                box->done(QMessageBox::No);  // nobody could answer it: end the test, not hang it
        });
        // As Messages shows a question: a box of the active window, the disabled screen.
        QMessageBox box(QMessageBox::Question, QStringLiteral("Onay"), QStringLiteral("Devam edilsin mi?"),
                        QMessageBox::Yes | QMessageBox::No, &screen);
        QCOMPARE(box.exec(), int(QMessageBox::Yes));
        QVERIFY(!screen.isEnabled());
    }

    void workThatCannotStopHasNoCancel()
    {
        Form screen;
        screen.show();
        Progress progress(&screen, QStringLiteral("Yedekleniyor..."));
        progress.setCancellable(false);
        progress.cancel();
        QVERIFY(progress.step());
        QTRY_VERIFY(progress.window());
        QVERIFY(!progress.window()->findChild<QPushButton *>(QStringLiteral("btnIptal"))->isVisible());
    }

    void cancelledOpenLeavesTheListClosed()
    {
        UiTestDb t;
        t.execCommitted(QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 5000) DO BEGIN "
                                       "INSERT INTO SINIFLAR (SINIFADI, SUBENO) VALUES ('S', '1'); i = i + 1; END END"));
        auto classes = t.dataset(QStringLiteral("SELECT * FROM SINIFLAR"), QStringLiteral("SINIFLAR"));
        Form screen;
        screen.show();
        QTimer::singleShot(0, [] { Progress::active()->cancel(); });  // "İptal" at the first chance
        QVERIFY(!openWithProgress(classes.get(), &screen));
        QVERIFY(!classes->isOpen());
        QVERIFY(screen.isEnabled());

        QVERIFY(openWithProgress(classes.get(), &screen));
        QCOMPARE(classes->rowCount(), 5000);
    }
};

KURS_REGISTER_TEST(ProgressTest)

#include "ProgressTest.moc"
