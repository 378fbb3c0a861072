#pragma once

#include "student_import/ImportFields.h"

#include <functional>

class Database;

// Writes the kept rows of an import. Each row is one unit of work: the student
// of the active branch, its mother's and father's rows and its membership of
// the active term are stored together or not at all, so a row that fails
// writes nothing and the rows before it stay. Everything written is committed
// when run() returns.
class StudentImporter {
public:
    struct Failure {
        int sheetRow;
        QString reason;
    };
    struct Result {
        int imported = 0;
        int skipped = 0;  // left out in the preview
        QList<Failure> failures;
        bool cancelled = false;
    };
    // Asked before each row with the number of rows done; false stops the import.
    using Step = std::function<bool(int done)>;

    // Branch, term and user are the session's.
    static Result run(Database *db, const QVector<ImportRow> &rows, const Step &step = {});
    // The summary shown at the end, in Turkish.
    static QString summary(const Result &result);
};
