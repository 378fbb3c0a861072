/*
 * Runs the TestApp tests through the shared test entry macro.
 */
#include "AppTests.h"
#include "TestMain.h"

KURS_TEST_MAIN(TestApp)
