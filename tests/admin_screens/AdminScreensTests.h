/*
 * Declares the test class for the admin screens, covering terms, institution and parameters, and
 * definition lists. QtTest runs init and cleanup around every test function. Each slot ending in
 * _data supplies the rows of the test slot with the same name.
 */
#pragma once

#include "AdminFixture.h"

#include <QObject>
#include <optional>

class TestAdminScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    // Terms
    void savingDefaultTermLeavesOneDefault_data();
    void savingDefaultTermLeavesOneDefault();
    void termWithStudentsIsKept();
    void transferKeepsOneMembership();
    void bulkTransferIsOneUnit();
    void transferNeedsTarget();
    void emptyingRightGrid();
    void nameFiltersMatchWholeValues_data();
    void nameFiltersMatchWholeValues();
    void studentsTermsAddsOnce();

    // Institution and parameters
    void branchNoIsRequired();
    void untouchedNewBranchIsDropped();
    void branchWithStudentsIsKept();
    void savingInstitutionMovesFolders();
    void restoringTheWindowKeepsTheNewRow();
    void parametersAreSaved_data();
    void parametersAreSaved();
    void labelsAndWordlessButtonsSpeak();

    // Definition lists
    void usedDefinitionIsKept_data();
    void usedDefinitionIsKept();
    void courseInUseCanGo();
    void definitionListExports();
    void classCompletedTouchesRunningEnrolmentsOfTerm();
    void classGridEditsLookupsInPlace();
    void rowsPostedInGridNeedSave_data();
    void rowsPostedInGridNeedSave();
    void gridTypesLikeASheet();
    void programOwnedTypesStay_data();
    void programOwnedTypesStay();
    void aboutBoxShowsVersion();
    void commandsOpenScreens();

private:
    // Kept in an optional so init can build a new AdminFixture and cleanup can drop it for every
    // test function.
    std::optional<AdminFixture> m_fx;
};
