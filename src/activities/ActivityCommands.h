#pragma once

// The ribbon commands "Etkinlikler" and "Etkinlik Raporu"; the command table
// carries the right they need.
void registerActivityCommands();
