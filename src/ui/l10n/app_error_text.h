#pragma once

#include <QString>

struct AppError;

// What went wrong, in the user's language: what the program was doing, why
// it did not work, and what the server said, as data on a line of its own.
QString appErrorText(const AppError &error);
