// The time selection's state, which lives outside the dialog: the strip reads the choice after
// the dialog is gone.
#pragma once

#include <cstdint>

// The duration being built; 0 at every opening, never negative.
extern int32_t PendingSeconds;
// The duration handed to the strip by the start button; 0 until the first start.
extern int32_t ChosenSeconds;

// A duration moved by an adjuster: never below 0, and saturating rather than wrapping at the
// top, where no cook will ever get by pressing.
int32_t adjustedSeconds(int32_t seconds, int32_t delta);
