/*
 * Adds or subtracts one in place; a null array is skipped, yet n is returned.
 */
#include "addons/IntArrays.h"

int IncrementEach(int* values, int n) {
  for (int i = 0; values && i < n; ++i) ++values[i];
  return n;
}

int DecrementEach(int* values, int n) {
  for (int i = 0; values && i < n; ++i) --values[i];
  return n;
}
