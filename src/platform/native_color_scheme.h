#pragma once

#include "core/services/system_color_scheme.h"

#include <memory>

// The colour scheme source of the platform the program runs on: the XDG
// desktop portal on Linux (with the platform palette as fall-back), the
// personalisation setting on Windows. Create it before the program sets a
// palette of its own: the fall-back reads the platform's palette.
std::unique_ptr<SystemColorScheme> nativeSystemColorScheme();
