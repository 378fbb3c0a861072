#pragma once

#include <QComboBox>
#include <QVariant>

class Dataset;
class QAbstractItemModel;
class QIdentityProxyModel;

// A look-up list: shows a name from a list (a Dataset or any model) and holds the
// key of the chosen row, e.g. the class name shown and its ID stored. The key is
// kept when the list reloads; a key missing from the list shows nothing.
class LookupCombo : public QComboBox {
    Q_OBJECT
public:
    explicit LookupCombo(QWidget *parent = nullptr);

    void setSource(Dataset *list, const QString &keyField, const QString &listField);
    void setSource(QAbstractItemModel *model, int keyColumn, int listColumn);
    void setDropDownRows(int rows) { setMaxVisibleItems(rows); }
    // A caption above the drop-down's column; empty (the default) shows no header.
    void setHeader(const QString &caption);

    QVariant key() const { return m_key; }
    void setKey(const QVariant &key);
    // Delete or Backspace empties the choice (a filter that may stay open).
    void setClearable(bool on) { m_clearable = on; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

Q_SIGNALS:
    void keyEdited(const QVariant &key);  // by the user only

private:
    void attach(QAbstractItemModel *model);
    void resolveColumns();
    void syncIndex();
    void onActivated(int index);

    QIdentityProxyModel *m_proxy = nullptr;
    QString m_keyField;
    QString m_listField;
    int m_keyColumn = 0;
    int m_listColumn = 0;
    QString m_header;
    QVariant m_key;
    bool m_syncing = false;
    bool m_clearable = false;
};
