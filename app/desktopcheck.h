// Whether there is a desktop to show windows on, found out before Qt would abort or hang.
#pragma once

// Chooses the platform and watches it start: with no desktop to show windows on, or one that
// does not answer or takes more than a few seconds to, the program says so in one line on
// standard error and ends with status 1, where Qt would abort or wait for ever. Call before the
// application is made, and desktopStarted() after.
void requireDesktop();
void desktopStarted();
