/*
 * Defines one program-wide flag that starts out false.
 */
#include "addons/ReadErrorMark.h"

bool _read_error_mark = false;
