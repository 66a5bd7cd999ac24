/*
 * Defines the global GState that CMain loads, updates and saves.
 */
#include "app/gstate.h"

G_STRUCT_tag GState;
