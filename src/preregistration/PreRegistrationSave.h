#pragma once

class Dataset;
class StudentDatasets;

// Storing a pre-registration candidate and turning it into a registered
// student. Both post the candidate with its mother and father (a parent left
// empty still gets its row) and commit once.
class PreRegistrationSave {
public:
    // Both names are given; without them nothing may be stored.
    static bool hasNames(const Dataset *candidate);

    // "Kaydet": the candidate stays a candidate (KAYITTURU 0).
    static void save(StudentDatasets &data);

    // "Kayıtlı Öğrenci Bölümüne Aktar": the candidate, with any unsaved edits,
    // becomes a registered student (KAYITTURU 1) of the active term, stored as
    // the student card stores a new student: membership and enrolment row of the
    // term only when missing, all in the one commit. A failure stores nothing:
    // a row whose post failed keeps its edits; after a later step fails, what
    // the screen held uncommitted is rolled back and the list read again.
    static void transfer(StudentDatasets &data);
};
