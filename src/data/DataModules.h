#pragma once

// The two data modules live from start to exit: main() creates them before the
// main window and destroys them after it; tests create and destroy them per case.
// Creating connects nothing: the login connects dModulKres->db.
void createDataModules();
void destroyDataModules();  // dmodul first: it works on dModulKres's connection
