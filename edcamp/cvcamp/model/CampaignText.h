#pragma once
// The line-level pieces of the campaign file that every record shares: the
// wrapped paragraph, the paragraph as read back, the one-word id and the
// "keyword text" lines. Readers report only through the stream's state.

#include <iosfwd>

#include "addons/CharString.h"

// Which line closes a paragraph on reading.
enum class BlockEnd {
  BlankLine,  // empty or white space only
  EmptyLine,  // nothing at all; a line of blanks is text
};

// Writes "    " and the text, breaking at a blank once 60 characters stand on
// the line, then a line end and one empty line.
std::ostream& WriteWrappedText(std::ostream& out, const CharString& text);

// Replaces the text by lines (leading white space dropped) joined with one blank up to the closing
// line, which is consumed. The end of the file leaves the stream failed.
std::istream& ReadTextBlock(std::istream& in, CharString& text, BlockEnd end);

// True once a text block read from this stream met the end of the file
// before its closing line: the file was cut inside a record.
bool TextBlockWasCut(std::ios_base& in);

// An empty id is written as two double quotes so the word survives reading.
std::ostream& WriteIdWord(std::ostream& out, const CharString& id);
std::istream& ReadIdWord(std::istream& in, CharString& id);

// The rest of the current line with its leading white space dropped.
std::istream& ReadTrimmedLine(std::istream& in, CharString& line);

// Skips all white space (line ends too), then takes the rest of the line.
std::istream& ReadLineAfterSpace(std::istream& in, CharString& line);

// Drops everything up to and including the next line end.
std::istream& SkipRestOfLine(std::istream& in);

// Writes the four-blank indented line that carries a map path.
std::ostream& WriteIndentedLine(std::ostream& out, const CharString& text);
