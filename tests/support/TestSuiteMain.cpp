/*
 * Supplies the shared main, running registered test classes under a plain QApplication.
 */
#include "TestMain.h"

KURS_TEST_SUITE_MAIN(QApplication)
