#pragma once

#include <QString>

class DateEdit;
class Dataset;
class LayoutBuilder;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// The editors of one person of the student card (the mother, the father, the
// person to call when the family cannot be reached), bound to that person's
// record; the same rows in each group.
struct StudentPersonGroup {
    struct Captions {
        QString group;          // "Anne Bilgileri"
        QString alive;          // "Anne Sağ"; empty: no "Sağ"/"Öz" boxes and no copy link
        QString own;            // "Öz Annesi"
        bool relationship = false;  // "Yakınlığı" of the third person
    };

    QLineEdit *edtAdiSoyadi = nullptr;
    QLineEdit *edtYakinligi = nullptr;
    QLineEdit *edtTcKimlikNo = nullptr;
    DateEdit *edtDogumTarihi = nullptr;
    QLineEdit *edtMeslegi = nullptr;
    QLineEdit *edtEgitimDurumu = nullptr;
    QLineEdit *edtCalismaSaatleri = nullptr;
    QLineEdit *edtEvTelefonu = nullptr;
    QLineEdit *edtIsTelefonu = nullptr;
    QLineEdit *edtCepTelefonu = nullptr;
    QLineEdit *edtEmail = nullptr;
    QPushButton *btnMail = nullptr;  // "Mail Gönder"
    QPlainTextEdit *memEvAdresi = nullptr;
    QPlainTextEdit *memIsAdresi = nullptr;
    QPushButton *btnOgrenciBilgilerindenAl = nullptr;
    QCheckBox *chkSag = nullptr;
    QCheckBox *chkOz = nullptr;

    // Places the group on `page`, bound to `person`; the mail button opens a
    // message to the group's address.
    void build(LayoutBuilder &page, Dataset *person, const Captions &captions);
};
