/*
 * Routes every screen's save, discard and delete through one place, with each commit going through
 * commit(), which commits retaining. save() posts every list, then commits each distinct
 * transaction once. discard() rolls back and reopens. remove() runs the refusal check and the
 * question in the order chosen by askFirst before deleting.
 */
#include "platform/ui/Records.h"

#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Messages.h"

#include <QList>

namespace Records {

void save(Dataset &dataset)
{
    save({&dataset});
}

void save(std::initializer_list<Dataset *> lists)
{
    QList<Transaction *> transactions;
    for (Dataset *list : lists) {
        // Every post comes before any commit, so a post that throws leaves all transactions
        // uncommitted.
        list->post();
        // Lists sharing a transaction give one commit, made in order of first appearance.
        if (!transactions.contains(list->transaction()))
            transactions << list->transaction();
    }
    for (Transaction *tr : std::as_const(transactions))
        commit(*tr);
}

void discard(std::initializer_list<Dataset *> lists)
{
    if (lists.size() == 0)
        return;
    (*lists.begin())->transaction()->rollbackRetaining();
    // Closed lists stay closed.
    for (Dataset *list : lists)
        if (list->isOpen())
            list->reopen();
}

bool remove(Dataset &dataset, const Deletion &deletion)
{
    if (!dataset.isOpen() || dataset.isEmpty())
        return false;
    const auto refused = [&] {
        // A missing callback or an empty reason lets the delete go on.
        const QString why = deletion.refusal ? deletion.refusal() : QString();
        if (why.isEmpty())
            return false;
        if (deletion.askFirst)
            Messages::warning(why);
        else
            Messages::show({QStringLiteral("Onay"), why, Messages::Icon::Warning, Messages::Buttons::Ok});
        return true;
    };
    if (!deletion.askFirst && refused())
        return false;
    if (!Messages::confirm(deletion.question))
        return false;
    if (deletion.askFirst && refused())
        return false;
    // Read before cancel(), which changes the state. A row still being inserted is just dropped,
    // and false is returned.
    const bool stored = dataset.state() != Dataset::State::Insert;
    dataset.cancel();
    if (!stored)
        return false;
    dataset.remove();
    // A delete the user confirmed is stored at once, not with some later commit.
    commit(*dataset.transaction());
    return true;
}

void commit(Transaction &tr)
{
    tr.commitRetaining();
}

} // namespace Records
