/*
 * Wires each observation kind to the ribbon and to the student card menu. The ribbon's action keys
 * open the observation list with student 0 under the active window; the card menu opens it for the
 * card's student under the card. Both loops walk the same entries table, so a kind added there
 * shows up in both places.
 */
#include "observations/ObservationCommands.h"

#include "app/CommandTable.h"
#include "observations/ObservationKind.h"
#include "observations/uGozlemListesi.h"
#include "students/StudentCommandMenu.h"

#include <QApplication>

namespace {

struct Entry {
    const ObservationKind &kind;
    const char *action;      // the ribbon command's action key
    const char *cardEntry;   // the card menu entry's object name
};

// Each kind is a reference to its function-local static, so the address taken in the lambdas stays
// valid after this returned list is gone.
QList<Entry> entries()
{
    return {{ObservationKind::play(), "oyunGozlem", "actOyunGozlem"},
            {ObservationKind::systematic(), "sistematikGozlem", "actSistematikGozlem"},
            {ObservationKind::anecdote(), "anekdot", "actAnekdot"}};
}

} // namespace

void registerObservationCommands()
{
    for (const Entry &entry : entries()) {
        const ObservationKind *kind = &entry.kind;
        CommandActions::set(QLatin1String(entry.action), [kind] {
            Form::openModal<TfrmGozlemListesi>(*kind, 0, QApplication::activeWindow());
        });
    }
}

void addObservationEntries(StudentCommandMenu *menu, const std::function<int()> &studentId, QWidget *card)
{
    for (const Entry &entry : entries()) {
        const ObservationKind *kind = &entry.kind;
        // studentId is called when the entry is chosen, not when it is added, so the list opens on
        // the card's student of that moment.
        menu->add(QLatin1String(entry.cardEntry), kind->commandCaption, StudentCommandMenu::Needs::StoredStudent,
                  [kind, studentId, card] { Form::openModal<TfrmGozlemListesi>(*kind, studentId(), card); });
    }
}
