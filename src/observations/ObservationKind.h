#pragma once

#include <QList>
#include <QString>

class Dataset;

// The three written observations on a child (anecdote, systematic, play) are
// the same list and form over different tables; a kind is the data that tells
// them apart. Every form belongs to one child (OGRENCIID), a date, a branch
// and a term; the rest of its columns are free text.
struct ObservationKind {
    enum class Editor { Student, Date, Teacher, Line, Memo };

    struct Column {
        QString field;
        QString caption;
    };
    struct Field {
        QString field;
        QString caption;  // may break over lines ("\n")
        Editor editor;
    };

    QString table;
    QString generator;       // empty: the database's trigger gives the id on insert
    QString datasetName;     // the list's dataset (also its object name)
    QString objectName;      // stem of the screens' object names ("AnekdotFormu")
    QString listCaption;     // the list's and the entry's window title
    QString title;           // the entry's title band
    QString templateName;    // the print's template in the design folder
    QString reportDataset;   // the print's dataset name
    QString reportCaption;   // the print's name for the user
    QString commandCaption;  // the ribbon's and the student card's entry
    QList<Column> columns;   // the list's grid after "Tarih" and "Öğrenci Adı"
    QList<Field> fields;     // the entry's editors in screen order

    static const ObservationKind &anecdote();
    static const ObservationKind &systematic();
    static const ObservationKind &play();
    static const QList<const ObservationKind *> &all();

    // The joined, read-only field with the child's name, for the list and the print.
    static QString studentNameField() { return QStringLiteral("OGRENCIADI"); }

    // Defines the kind's list on `dataset`: the forms of the active branch and
    // term, or every form of one child (studentId > 0) whatever its branch or term.
    void defineList(Dataset &dataset, int studentId) const;
};
