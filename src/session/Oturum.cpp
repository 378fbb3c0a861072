/*
 * Defines the single process-wide OturumState instance that every screen reads.
 */
#include "session/Oturum.h"

OturumState Oturum;
