#pragma once

#include <QString>

class Dataset;
class DateEdit;
class FieldRows;
class LookupCombo;
class MoneyEdit;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

// The editors every screen that enters a cash row shows alike, bound to the
// rows' dataset: "Ödeme Şekli", "İşlem" with its "---" button (the screen
// connects it), "İşlem Tarihi", "İşlem Tutarı" and "Belge No".
struct CashRowEditors {
    QComboBox *how = nullptr;
    LookupCombo *type = nullptr;             // names from `types` (ID, ISLEM)
    QPushButton *typeDefinitions = nullptr;  // "---"
    DateEdit *date = nullptr;
    MoneyEdit *amount = nullptr;
    QLineEdit *documentNo = nullptr;

    static CashRowEditors place(FieldRows &rows, Dataset *types, QWidget *parent);

    // The editor that takes the focus after a refusal of CashEntryRules::check.
    QWidget *editorOf(const QString &field) const;
};
