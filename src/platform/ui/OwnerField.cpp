/*
 * Ties an owner field's editor to the dataset state. follow enables the editor only during insert
 * and runs on each state change, scroll and open. check blocks posting a new row whose field is
 * still null.
 */
#include "platform/ui/OwnerField.h"

#include "platform/db/Dataset.h"
#include "platform/ui/Messages.h"

#include <QWidget>

// Parented to the editor, so this object is deleted together with it.
OwnerField::OwnerField(Dataset *dataset, const QString &field, QWidget *editor, const QString &missingMessage)
    : QObject(editor), m_dataset(dataset), m_field(field), m_editor(editor), m_missing(missingMessage)
{
    connect(dataset, &Dataset::stateChanged, this, &OwnerField::follow);
    connect(dataset, &Dataset::afterScroll, this, &OwnerField::follow);
    connect(dataset, &Dataset::afterOpen, this, &OwnerField::follow);
    follow();
}

bool OwnerField::check() const
{
    if (m_dataset->state() != Dataset::State::Insert || !m_dataset->isNull(m_field))
        return true;
    Messages::warning(m_missing);
    if (m_editor)
        m_editor->setFocus();
    return false;
}

void OwnerField::follow()
{
    if (m_editor)
        m_editor->setEnabled(m_dataset->state() == Dataset::State::Insert);
}
