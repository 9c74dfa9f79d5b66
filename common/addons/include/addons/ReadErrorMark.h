#pragma once
// A program-wide flag that a document reader sets when it meets bad data.
// The frame clears it before each read and notes the line on which it was
// first seen set, so the error message can name that line. It lives here, not
// in the window library, because the game object's readers set it too.

extern bool _read_error_mark;
