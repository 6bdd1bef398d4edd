/*
 * Asks Windows for a unit's CT_CTYPE1 bits; a failed query counts as neither class.
 */
#include "args/char_class.h"

#include <windows.h>

int ClassifyWideUnit(wchar_t unit) {
    WORD type = 0;
    if (!GetStringTypeW(CT_CTYPE1, &unit, 1, &type)) return 0;
    int classes = 0;
    if (type & C1_SPACE) classes |= WideUnitSpace;
    if (type & C1_ALPHA) classes |= WideUnitLetter;
    return classes;
}
