#pragma once
// Shared set-up for the order-of-battle tests: the bundled weapon tables, a
// chosen title with its nations, and reading an order of battle from text.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Base/Title.h"
#include "Units/OrderOfBattle/OrderOfBattle.h"

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text with every whole-word nation name `from` replaced by `to`.
inline std::string WithNation(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

inline std::string HomeFile(const std::string& relative) {
  return std::string(VMK_HOME_DIR) + "/" + relative;
}

// Installs this game's own title (type 0, nations "Aldermark", "Free Cities
// of Velt", "Corvenne" and "Ostrava League") unless a test picks another one.
class OobTest : public ::testing::Test {
 protected:
  OobTest() : oob(HomeFile("Data")) { UseTitle(kGameProgramCode); }
  ~OobTest() override { UseTitle(kGameProgramCode); }

  static void UseTitle(const char* code) { ASSERT_TRUE(InstallTitle(TitleIndexOf(code))); }

  bool Read(const std::string& text) {
    std::istringstream in(text);
    return oob.Read(in);
  }

  std::string Written() const {
    std::ostringstream out;
    oob.WriteTree(out);
    return out.str();
  }

  Item* At(const char* path) const { return oob.FindByPath(path); }

  OrderOfBattle oob;
};
