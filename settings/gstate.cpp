#include "settings/gstate.h"

G_STRUCT_tag GState;
