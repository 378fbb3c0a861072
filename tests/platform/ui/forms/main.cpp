#include "TestMain.h"
#include "platform/ui/Application.h"

// The program's own application object, so the tests go through its error handler.
KURS_TEST_SUITE_MAIN(Application)
