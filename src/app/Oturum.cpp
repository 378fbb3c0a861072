/*
 * Defines the one shared session state that the login fills and the screens read.
 */
#include "app/Oturum.h"

OturumState Oturum;
