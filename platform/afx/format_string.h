// Composing texts from string resources.
#pragma once

#include "platform/afx/cstring.h"

// Stands for AfxFormatString1: string `id` with every %1 replaced by `arg` (a null arg by
// nothing). A string the table lacks gives the empty text.
void AfxFormatString1(CString& result, UINT id, LPCSTR arg);
// Stands for AfxFormatString2: the same with %1 and %2.
void AfxFormatString2(CString& result, UINT id, LPCSTR arg1, LPCSTR arg2);
