#include "Base/Map/MapLabel.h"

#include <charconv>

namespace {

void WriteReal(std::ostream& out, double value) {
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, value);
  out.write(text, result.ptr - text);
}

}  // namespace

std::istream& MapLabel::Read(std::istream& in) {
  MapLabel read;
  if (!(in >> read.x >> read.y >> read.size >> read.justification >> read.type)) return in;
  // One separating character, then the text to the end of the line. A line
  // that ends right after the numbers holds an empty text; it must not take
  // the next line as its text.
  constexpr auto kEnd = std::char_traits<char>::eof();
  const auto next = in.peek();
  if (next == '\n') {
    in.get();
  } else if (next != kEnd) {
    in.get();
    if (in.peek() != kEnd) read.text.ReadLine(in, '\n');
  }
  // A text that kept carriage returns of its line end would not survive
  // being written back: the next reader drops one of them.
  while (read.text.Length() > 0 && read.text.c_str()[read.text.Length() - 1] == '\r') {
    read.text.TrimLastChar('\r');
  }
  if (!in.fail()) *this = read;
  return in;
}

std::ostream& MapLabel::Write(std::ostream& out) const {
  WriteReal(out, x);
  out << ' ';
  WriteReal(out, y);
  out << ' ' << size << ' ' << justification << ' ' << type << ' ';
  return text.PrintLine(out, '\n');
}
