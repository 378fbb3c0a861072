/*
 * Declares the Qt Test suite for the application shell: login, daily bookkeeping, the ribbon's
 * command table, the main window, data safety, self-check, schema versions, the configuration file
 * and reminders. Qt Test runs init before and cleanup after every test slot, so each test starts
 * with a fresh ShellFixture and an empty action registry. Each slot ending in _data fills a table
 * of rows, and the slot of the same name fetches them with QFETCH and runs once per row. The slot
 * bodies are spread over several source files that all include this header.
 */
#pragma once

#include <QObject>

class TestApp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // init emplaces the shared fixture, so any test calling shell() relies on it having run first.
    void init();
    void cleanup();

    // login
    void loginOutcomes_data();
    void loginOutcomes();
    void loginRunsStepsInOrder();
    void unreachableDatabase();
    void loginFillsSession();
    void defaultTermMatchesBranchExactly();
    void branchWithoutDefaultTermWarns();
    void failedAttemptsWaitAndAreLogged();
    void clearTextPasswordHashedAtLogin();
    // Pairs with waitAfterFailures: each row gives a failure count and the seconds
    // LoginLog::delayAfter must return for it.
    void waitAfterFailures_data();
    void waitAfterFailures();

    // bookkeeping
    void secondLoginOfDayUpdatesTodaysRow();
    void termChangeDoesNotStartNewDay();
    void lastLoginDayNeverMovesBackwards();

    // command table
    void ribbonVisibility_data();
    void ribbonVisibility();
    void commandWithoutScreenStaysHidden();
    void ribbonIconsComeFromTheTheme();
    void designEntriesOpenTheShippedTemplates();
    void bilgiKontrol();
    void registeredScreensOpenFromRibbon();

    // main window
    void windowLoginShowsRibbon();
    void loginPanelStartsClean();
    void defaultAccountHintOnlyWhilePasswordIsDefault();
    void contactsShowWholeOrNotAtAll();
    void windowNoInstitutionOpensInstitutionScreen();
    void windowWithoutVersionStaysLoggedOut();
    void termSelectorChangesTerm();
    void emptySkinAppliesFallback();
    void exitAnsweredNoKeepsRunning();
    void branchDialogCancelAnsweredNoKeepsDialog();

    // data safety
    void settingsProblemsNameTheFileToEdit();
    void truncatedDatabaseRefusedBeforeLogin();
    void terminationSignalLeavesNothingHalfWritten_data();
    void terminationSignalLeavesNothingHalfWritten();

    // self-check
    void selfCheck_data();
    void selfCheck();
    void selfCheckOnNewDatabase();
    void selfCheckPrintsReport_data();
    void selfCheckPrintsReport();
    void selfCheckChoosesOffscreen_data();
    void selfCheckChoosesOffscreen();

    // schema versions
    void newDatabaseIsAtLatestVersion();
    void unversionedDatabaseMigratedAtLoginKeepsEveryRow();
    void stepsOfANewerListRunInOrderEachWhole();
    void newerDatabaseRefusedUntouched();

    // configuration file
    void configFileMadePrivate();

    // reminders
    void dueNotes_data();
    void dueNotes();
    void noteWithTwoEnrolmentsListedTwice();
    void birthdays_data();
    void birthdays();
    void remindersRespectParameters();
};
