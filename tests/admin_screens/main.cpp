/*
 * Entry point for the TestAdminScreens suite, built through the shared KURS_TEST_MAIN macro.
 */
#include "AdminScreensTests.h"
#include "TestMain.h"

KURS_TEST_MAIN(TestAdminScreens)
