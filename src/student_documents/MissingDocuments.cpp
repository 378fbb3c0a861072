/*
 * Carries out the four list moves by editing the student's missing-documents dataset directly. add
 * and addAll both go through addRow, which reads the EVRAKADI of a required row and appends it
 * only if that exact name is not already listed. remove and removeAll delete from the student's
 * list as it currently stands.
 */
#include "student_documents/MissingDocuments.h"

#include "platform/db/Dataset.h"

namespace {

const QString kName = QStringLiteral("EVRAKADI");

} // namespace

bool MissingDocuments::holds(const QString &name) const
{
    // holds scans every loaded row and compares the text exactly, including case and inner
    // spacing. So addAll over n definitions with m listed rows makes about n·m comparisons.
    const int field = m_missing->fieldIndex(kName);
    for (int row = 0; row < m_missing->rowCount(); ++row)
        if (m_missing->value(row, field).toString() == name)
            return true;
    return false;
}

bool MissingDocuments::addRow(int requiredRow)
{
    const QString name = m_required->value(requiredRow, m_required->fieldIndex(kName)).toString();
    // A definition left without a name is nothing a student can bring.
    if (name.trimmed().isEmpty() || holds(name))
        return false;
    m_missing->append();
    m_missing->setValue(kName, name);
    m_missing->post();
    return true;
}

bool MissingDocuments::add()
{
    if (!m_required->isOpen() || m_required->currentRow() < 0)
        return false;
    return addRow(m_required->currentRow());
}

void MissingDocuments::addAll()
{
    for (int row = 0; row < m_required->rowCount(); ++row)
        addRow(row);
}

void MissingDocuments::remove()
{
    if (m_missing->isOpen() && m_missing->currentRow() >= 0)
        m_missing->remove();
}

void MissingDocuments::removeAll()
{
    // Each pass moves to the first row before deleting, so every delete hits a row that exists.
    // The loop stops once the list is empty or closed.
    while (m_missing->isOpen() && !m_missing->isEmpty()) {
        m_missing->first();
        m_missing->remove();
    }
}
