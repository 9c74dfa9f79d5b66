#pragma once
// List-box rows are 0-based, stack positions 1-based; a selection travels as
// an array of ints that these turn from one into the other in place.

// Adds 1 to each of the n values; returns n.
int IncrementEach(int* values, int n);
// Subtracts 1 from each of the n values; returns n.
int DecrementEach(int* values, int n);
