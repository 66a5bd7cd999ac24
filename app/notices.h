// The two boxes through which the program tells the user something.
#pragma once

#include "platform/messagebox.h"

#include <string>

void ShowNotice(const std::string &text, unsigned flags);
void ShowWarning(const std::string &text, unsigned flags);
