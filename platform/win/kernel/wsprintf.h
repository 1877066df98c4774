// Formatted text into a buffer, as the platform's wsprintf makes it.
#pragma once

#include "platform/win/kernel/win_types.h"

// The most wsprintf ever writes, NUL included.
inline constexpr int kWsprintfLimit = 1024;

// Stands for wsprintf: formats into buffer; returns the number of characters stored.
int wsprintf(LPSTR buffer, LPCSTR format, ...) __attribute__((format(printf, 2, 3)));
