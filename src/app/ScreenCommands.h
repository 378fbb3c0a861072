#pragma once

// Registers the ribbon actions of every screen the program has; a command
// whose screen is not registered here stays hidden.
void registerScreenCommands();
