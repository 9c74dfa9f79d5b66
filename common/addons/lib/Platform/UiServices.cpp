/*
 * Sends message boxes to one replaceable service, whose fallback prints them to stderr and answers
 * at once without waiting for anyone.
 */
#include "addons/UiServices.h"

#include <cstdio>

namespace {
HeadlessUi headless;
UiServices* current = &headless;
}  // namespace

UiServices& GetUi() { return *current; }

void SetUi(UiServices* services) { current = services ? services : &headless; }

int DefaultAnswer(unsigned style) {
  switch (style & MB_BUTTONMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
      // MB_YESNO with MB_DEFBUTTON2 answers IDNO, without it IDYES.
      return (style & MB_DEFBUTTON2) ? IDNO : IDYES;
    default:
      return IDOK;
  }
}

int HeadlessUi::MessageBox(const std::string& text, const std::string& caption, unsigned style) {
  std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
  std::fflush(stderr);
  return DefaultAnswer(style);
}
