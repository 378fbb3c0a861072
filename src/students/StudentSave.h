#pragma once

class StudentDatasets;

// The card's "Kaydet" as one unit: the student row, the child rows of the tabs
// that were shown, the student's enrolment row and membership of the active term,
// all in the card's transaction and stored by its one commit. The enrolment row
// (no class, type or status yet; contracts fill those) and the membership are
// added only when the student has none in the term, so saving again adds nothing.
//
// A failure stops the save before the commit: the rows posted so far stay pending
// in the card's transaction, the failed one keeps its edits, and the next "Kaydet"
// carries on from there; closing the card or "Yeni Öğrenci" rolls all of it back.
class StudentSave {
public:
    enum class Term { Join, Leave };
    // Branch, term and user are the session's. A pre-registration candidate is
    // stored the same way but stays out of the term (Term::Leave).
    static void run(StudentDatasets &data, Term term = Term::Join);
};
