// bench_students [STUDENTS]: the student card on a demo school (default 20,000
// students): opening the card with its list and each listing command, each set
// against the same SQL run alone (executed, every row fetched, the text blobs
// read), and moving through the list on the first tab. KURS_BENCH_DB names an
// existing demo database to use instead of making one. The last line holds the
// ratios; each figure is the best of several rounds, both sides in the same run.
#include "BenchDatabase.h"
#include "DemoSession.h"

#include "data/DataModules.h"
#include "data/uDmodulKres.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "session/Oturum.h"
#include "students/StudentDatasets.h"
#include "students/StudentSearch.h"
#include "students/StudentSearchPanel.h"
#include "students/uKresOgrenci.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

using Command = StudentSearchFilter::Command;

constexpr int rounds = 5;

// Answers every question No and keeps the run going.
// The query alone: executed, every row fetched, the blobs of a row read.
int runAlone(const StudentQuery &query)
{
    Transaction tr(&dModulKres->db);
    Query q(&tr);
    q.setSql(query.sql);
    q.setParams(query.params);
    int rows = 0;
    for (q.exec(); !q.isEof(); q.next()) {
        q.value(QStringLiteral("ACIKLAMALAR"));
        q.value(QStringLiteral("ONKAYITGORUSMESONUCU"));
        ++rows;
    }
    q.close();
    tr.commit();
    return rows;
}

struct Case {
    const char *label;
    const char *name;
    Command command;
    std::function<void(StudentSearchPanel &)> fill;
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerDecimalType();
    const int students = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    QTemporaryDir dir;
    QElapsedTimer made;
    made.start();
    const QString path = demoSchool(dir.path(), students);
    std::printf("demo school ready in %.1f s\n", made.elapsed() / 1000.0);

    openDemoSession(path);

    // Opening: the card's constructor, first show (lookups, choice lists, the list) and the first paint.
    const StudentQuery listAll = StudentSearch::build({}, Oturum.branchNo, Oturum.termId);
    int listed = 0;
    const double openAlone = bestOf(rounds, [&] { listed = runAlone(listAll); });
    std::unique_ptr<TfrmOgrenci> card;
    double openCard = 1e18;
    for (int i = 0; i < rounds; ++i) {
        card.reset();
        QElapsedTimer timer;
        timer.start();
        card = std::make_unique<TfrmOgrenci>();
        card->resize(1280, 760);
        card->show();
        QApplication::processEvents();
        openCard = qMin(openCard, timer.nsecsElapsed() / 1e6);
    }
    std::printf("open: card %.1f ms, SQL alone %.1f ms, %d students listed\n", openCard, openAlone, listed);

    const Case cases[] = {
        {"listele", "Tüm Öğrencileri Listele", Command::ListAll, [](StudentSearchPanel &) {}},
        {"ara", "Ara (Adı \"a\")", Command::Search, [](StudentSearchPanel &p) { p.edtAdi->setText(QStringLiteral("a")); }},
        {"diğer", "Ara (Cinsiyet \"Kız\")", Command::OtherSearch,
         [](StudentSearchPanel &p) { p.cmbCinsiyet->setCurrentText(QStringLiteral("Kız")); }},
    };
    QStringList ratios{QStringLiteral("open %1").arg(openCard / openAlone, 0, 'f', 2)};
    StudentSearchPanel &panel = *card->search;
    for (const Case &c : cases) {
        c.fill(panel);
        const StudentQuery query = StudentSearch::build(panel.filter(c.command), Oturum.branchNo, Oturum.termId);
        const double alone = bestOf(rounds, [&] { listed = runAlone(query); });
        QPushButton *button = c.command == Command::ListAll     ? panel.btnTumunuListele
                              : c.command == Command::Search    ? panel.btnAra
                                                                : panel.btnAraDiger;
        const double onCard = bestOf(rounds, [&] {
            button->click();
            QApplication::processEvents();
        });
        std::printf("%s: card %.1f ms, SQL alone %.1f ms, %d students\n", c.name, onCard, alone, listed);
        ratios << QStringLiteral("%1 %2").arg(QString::fromUtf8(c.label)).arg(onCard / alone, 0, 'f', 2);
        panel.edtAdi->clear();
        panel.cmbCinsiyet->setCurrentIndex(0);
    }

    // Moving through the list on the first tab reads no child rows.
    panel.btnTumunuListele->click();
    Dataset *list = card->tblOgrenci();
    const int steps = qMin(500, list->rowCount());
    QElapsedTimer timer;
    timer.start();
    for (int row = 0; row < steps; ++row)
        list->setCurrentRow(row);
    QApplication::processEvents();
    const double scrollMs = timer.nsecsElapsed() / 1e6;
    int opened = 0;
    for (Dataset *child : card->data()->children())
        opened += child->isOpen() ? 1 : 0;
    std::printf("scroll: %d rows in %.1f ms, %d child lists read\n", steps, scrollMs, opened);

    card.reset();
    destroyDataModules();
    std::printf("students %d: ratios (card / SQL alone): %s; scroll %.2f ms per row\n", students,
                qPrintable(ratios.join(QStringLiteral(", "))), scrollMs / qMax(1, steps));
    return 0;
}
