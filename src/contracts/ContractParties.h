#pragma once

#include <QString>

class Transaction;

// The student a contract is made for, as stored.
struct ContractStudent {
    int id = 0;
    QString okulNo;
    QString name;
    QString surname;
    QString homePhone;  // OGRENCIEVTEL
    QString address;    // OGRENCIADRES
    QString idNo;       // TCKIMLIKNO

    QString fullName() const { return name + QLatin1Char(' ') + surname; }
    // Throws DbError when the student is not stored (any more).
    static ContractStudent read(Transaction &tr, int studentId);
};

// The person the notes are made out to, as "Otomatik Getir" fills it.
struct Debtor {
    QString name;
    QString phone;
    QString address;
    QString idNo;

    enum class Source { Father, Mother, Student };
    // The father's or mother's record (empty values when the student has none), or
    // the student's own.
    static Debtor of(Transaction &tr, const ContractStudent &student, Source source);
};
