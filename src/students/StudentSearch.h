#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// What the student card's search area asks for: the command that runs and the
// boxes of both search tabs as the user left them.
struct StudentSearchFilter {
    enum class Command {
        ListAll,      // "Tüm Öğrencileri Listele"
        Search,       // "Ara" on the tab "Ara"
        OtherSearch,  // "Ara" on the tab "Diğer Arama Seçenekleri"
    };
    Command command = Command::ListAll;
    bool termIndependent = false;  // "Dönem Bağımsız Göster"
    bool showCancelled = false;    // "İptalleride Göster"
    bool fullRights = false;       // the user's TAMYETKI

    // Tab "Ara"
    QVariant classId;        // SINIFLAR.ID or null
    QVariant educationType;  // OGRENIMSEKLI.ID or null
    QString okulNo;
    QString firstName;       // prefix of ADI
    QString surname;         // prefix of SOYADI
    QString status;          // "Kayıt Durumu"

    // Tab "Diğer Arama Seçenekleri"
    QDate registeredFrom;    // "Kayıt Tarih Aralığı"
    QDate registeredTo;
    QString tcKimlikNo;
    QString gender;
    QString bloodGroup;
};

class Dataset;

struct StudentQuery {
    QString sql;
    QVariantMap params;  // every value the user typed or picked, by parameter name

    // Gives the dataset this select with its parameters and opens it.
    void openIn(Dataset &dataset) const;
};

// Builds the select of the card's student list. Registered students of the
// active term of the active branch, unless "Dönem Bağımsız Göster"; with it,
// users without full rights still see their own branch only. Enrolment filters
// look at the student's enrolments of the active term. Names match by Turkish
// letter rules as a prefix of the typed text, which is taken as data ('%' and '_'
// are letters). Every typed or picked value is a bound parameter; the branch and
// the term come from the session.
class StudentSearch {
public:
    static StudentQuery build(const StudentSearchFilter &filter, const QString &branchNo, int termId);
};
