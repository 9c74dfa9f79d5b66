#include "model/CampaignText.h"

#include <cctype>
#include <istream>
#include <limits>
#include <ostream>

namespace {

constexpr const char* kIndent = "    ";
// A blank after this many characters on a line starts a new line.
constexpr int kWrapWidth = 60;
constexpr const char* kEmptyIdWord = "\"\"";

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

const char* SkipLeadingSpace(const char* text) {
  while (*text && IsSpace(*text)) ++text;
  return text;
}

// The stream's slot that marks a text block ended by the end of the file.
int CutMarkIndex() {
  static const int index = std::ios_base::xalloc();
  return index;
}

bool EndsBlock(const CharString& line, BlockEnd end) {
  return end == BlockEnd::BlankLine ? line.IsBlank() : line.Length() == 0;
}

}  // namespace

std::ostream& WriteWrappedText(std::ostream& out, const CharString& text) {
  out << kIndent;
  int count = 0;
  for (const char* c = text.c_str(); *c; ++c) {
    if (*c == ' ' && count >= kWrapWidth) {
      out << '\n' << kIndent;
      count = 0;
      continue;
    }
    out << *c;
    ++count;
  }
  return out << "\n\n";
}

std::istream& ReadTextBlock(std::istream& in, CharString& text, BlockEnd end) {
  text = "";
  CharString line;
  while (line.ReadLine(in, '\n')) {
    // Only a line with its line end closes the block: the end of the file
    // is no closing line.
    const bool ended = !in.eof();
    if (ended && EndsBlock(line, end)) return in;
    if (!ended && line.Length() == 0) break;
    if (text.Length() > 0) text += " ";
    text += SkipLeadingSpace(line.c_str());
    if (!ended) break;
  }
  // The callers clear the stream's state: the mark stays on the stream.
  in.iword(CutMarkIndex()) = 1;
  return in;
}

bool TextBlockWasCut(std::ios_base& in) { return in.iword(CutMarkIndex()) != 0; }

std::ostream& WriteIdWord(std::ostream& out, const CharString& id) {
  return out << (id.Length() == 0 ? kEmptyIdWord : id.c_str());
}

std::istream& ReadIdWord(std::istream& in, CharString& id) {
  CharString word;
  if (word.ReadWord(in)) id = (word == kEmptyIdWord) ? CharString() : word;
  return in;
}

std::istream& ReadTrimmedLine(std::istream& in, CharString& line) {
  CharString raw;
  if (raw.ReadLine(in, '\n')) line = SkipLeadingSpace(raw.c_str());
  return in;
}

std::istream& ReadLineAfterSpace(std::istream& in, CharString& line) {
  in >> std::ws;
  return line.ReadLine(in, '\n');
}

std::istream& SkipRestOfLine(std::istream& in) {
  return in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

std::ostream& WriteIndentedLine(std::ostream& out, const CharString& text) {
  return out << kIndent << text << '\n';
}
