#pragma once

#include "students/StudentSearch.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The boxes of the pre-registration screen's search tab.
struct PreRegistrationFilter {
    bool all = true;        // "Tüm Öğrencileri Listele"; false: "Ara"
    QDate from;             // "Görüşme Tarih Aralığı"
    QDate to;
    QString firstName;      // prefix of ADI
    QString surname;        // prefix of SOYADI
    QString state;          // "Görüşme Durumu"
};

// Builds the select of the branch's pre-registration candidates (KAYITTURU 0).
// Names match as Turkish prefixes in any letter case; every typed or picked
// value is a bound parameter.
class PreRegistrationSearch {
public:
    static StudentQuery build(const PreRegistrationFilter &filter, const QString &branchNo);
    // The interview states, "" first: the choice of the editor and of the search.
    static const QStringList &states();
};
