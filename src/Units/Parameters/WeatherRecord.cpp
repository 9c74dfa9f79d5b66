#include "Units/Parameters/WeatherRecord.h"

#include <istream>
#include <ostream>
#include <string>

namespace {
// The version from which a record carries its own non-artillery fire value.
constexpr int kFirstVersionWithFire = 7;

std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}
}  // namespace

bool WeatherRecord::Read(std::istream& in, int tableVersion) {
  date.Read(in);
  in >> chance >> visibility >> moveCost >> artilleryFire;
  fire = 100;
  if (tableVersion >= kFirstVersionWithFire) in >> fire;
  in >> attack >> flags;
  if (!in) return false;
  name.clear();
  // A record that ends right after its flags has no name; the line end must
  // not pull the next line in as the name.
  int separator = in.get();
  if (separator != '\n' && separator != std::char_traits<char>::eof()) std::getline(in, name);
  if (!name.empty() && name.back() == '\r') name.pop_back();
  in.clear(in.rdstate() & ~std::ios::failbit & ~std::ios::eofbit);
  return in.good();
}

void WeatherRecord::Write(std::ostream& out) const {
  date.Write(out);
  out << ' ' << chance << ' ' << visibility << ' ' << moveCost << ' ' << artilleryFire << ' ' << fire << ' '
      << attack << ' ' << flags << ' ' << OneLine(name);
}
