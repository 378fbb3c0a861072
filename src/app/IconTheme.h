#pragma once

// Uses the program's icon theme for the ribbon and the screens, whatever the
// desktop's own theme is (or none, offscreen). Call once, after the
// application object exists. An icon the theme lacks stays empty.
void useIconTheme();
