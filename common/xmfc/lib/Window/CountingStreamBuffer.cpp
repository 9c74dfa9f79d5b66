/*
 * Counts lines, columns and characters while passing reads through to another stream buffer. Reads
 * go through uflow, which consumes from the source and hands the character to Count. pbackfail
 * reverses the last count, and seeking is supported to the start alone, where the counters begin
 * afresh.
 */
#include "xmfc/CountingStreamBuffer.h"

CountingStreamBuffer::CountingStreamBuffer(std::streambuf* source) : source(source) {}

void CountingStreamBuffer::ResetCounters() {
  line = 1;
  lastCharacterLine = 1;
  errorLine = 0;
  column = 0;
  previousLineLength = -1;
  charactersRead = 0;
  canPutBack = false;
}

// The buffer holds no characters of its own: every read asks the source, so
// each character passes the counting exactly once.
CountingStreamBuffer::int_type CountingStreamBuffer::underflow() { return source->sgetc(); }

CountingStreamBuffer::int_type CountingStreamBuffer::uflow() {
  int_type c = source->sbumpc();
  if (!traits_type::eq_int_type(c, traits_type::eof())) Count(c);
  return c;
}

void CountingStreamBuffer::Count(int_type c) {
  lastCharacterLine = line;
  if (traits_type::to_char_type(c) == '\n') {
    if (_read_error_mark && errorLine == 0) errorLine = line;
    ++line;
    previousLineLength = column + 1;
    column = -1;
  }
  ++column;
  ++charactersRead;
  lastCharacter = traits_type::to_char_type(c);
  canPutBack = true;
}

CountingStreamBuffer::int_type CountingStreamBuffer::pbackfail(int_type c) {
  if (!canPutBack) return traits_type::eof();
  int_type back = traits_type::eq_int_type(c, traits_type::eof()) ? traits_type::to_int_type(lastCharacter) : c;
  if (traits_type::eq_int_type(source->sungetc(), traits_type::eof())) return traits_type::eof();
  // One step back is all that can be undone, as only one character and one line length are
  // remembered.
  canPutBack = false;
  if (traits_type::to_char_type(back) == '\n') {
    --line;
    lastCharacterLine = line;
    column = previousLineLength;
  }
  --column;
  --charactersRead;
  return back;
}

CountingStreamBuffer::pos_type CountingStreamBuffer::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                             std::ios_base::openmode mode) {
  if (offset == 0 && direction == std::ios_base::beg) return seekpos(0, mode);
  return pos_type(off_type(-1));
}

CountingStreamBuffer::pos_type CountingStreamBuffer::seekpos(pos_type position, std::ios_base::openmode mode) {
  if (position != pos_type(0)) return pos_type(off_type(-1));
  ResetCounters();
  return source->pubseekpos(0, mode);
}
