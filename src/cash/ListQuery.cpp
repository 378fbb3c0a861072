/*
 * Leaves the dataset closed, with a new select and every params entry bound by name.
 */
#include "cash/ListQuery.h"

#include "platform/db/Dataset.h"

void defineList(Dataset &list, const QString &select, const QVariantMap &params)
{
    list.close();
    list.setSelectSql(select);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        list.setParam(it.key(), it.value());
}
