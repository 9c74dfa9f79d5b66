/*
 * Turns a chapter's plain text into blocks, one line at a time, and a piece of text into pango
 * markup with its links located. ParseChapter carries two things from line to line: whether the
 * last block still takes continuation lines, and the destination names waiting for the next block.
 * It leaves the inline marks in the text as they are, so MarkInlineText has to run on that text
 * later. A bad line adds an error and is dropped, and reading goes on, so one run reports the
 * errors of the whole chapter.
 */
#include "docgen/Markup.h"

#include <cctype>
#include <sstream>

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The "12." of a numbered item; "" when the line is none.
std::string ItemNumber(const std::string& line) {
  // The line must go on with a full stop and a blank: "12. Text" gives "12.", while "12.5 km" and
  // a bare "12." give "".
  size_t digits = 0;
  while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
  if (digits == 0 || line.compare(digits, 2, ". ") != 0) return "";
  return line.substr(0, digits + 1);
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream stream(text);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// "@picture SHEET 3-7 Caption words"
bool ParsePicture(const std::string& rest, Block& block) {
  std::istringstream stream(rest);
  std::string cells;
  if (!(stream >> block.sheet >> cells)) return false;
  // "3-7" gives cells 3 to 7 and "5" gives 5 to 5. In "-3" the part before the dash is empty, so
  // std::stoi throws and the line is refused, as it is for a number too large for an int.
  const size_t dash = cells.find('-');
  try {
    block.firstCell = std::stoi(cells.substr(0, dash));
    block.lastCell = dash == std::string::npos ? block.firstCell : std::stoi(cells.substr(dash + 1));
  } catch (...) {
    return false;
  }
  std::getline(stream, block.detail);
  block.detail = Trim(block.detail);
  return block.firstCell >= 0 && block.lastCell >= block.firstCell;
}

void AppendEscaped(std::string& markup, char c) {
  switch (c) {
    case '&': markup += "&amp;"; break;
    case '<': markup += "&lt;"; break;
    case '>': markup += "&gt;"; break;
    default: markup += c;
  }
}

}  // namespace

std::vector<Block> ParseChapter(const std::string& text, const std::string& fileName,
                                std::vector<std::string>& errors) {
  std::vector<Block> blocks;
  std::vector<std::string> pendingDestinations;
  bool inParagraph = false;
  std::istringstream stream(text);
  int lineNumber = 0;
  // Gives the block the current line number and all waiting destinations. The clear() is needed
  // because a moved-from vector has no guaranteed content, and leftover names would land on the
  // next block too.
  auto add = [&](Block block) {
    block.line = lineNumber;
    block.destinations = std::move(pendingDestinations);
    pendingDestinations.clear();
    blocks.push_back(std::move(block));
  };
  for (std::string raw; std::getline(stream, raw);) {
    ++lineNumber;
    const std::string line = Trim(raw);
    if (line.empty()) {
      inParagraph = false;
      continue;
    }
    // A comment leaves inParagraph alone, so one in the middle of a paragraph does not split it.
    if (StartsWith(line, "%")) continue;
    auto fail = [&](const std::string& message) {
      errors.push_back(fileName + ":" + std::to_string(lineNumber) + ": " + message);
    };
    Block block;
    if (StartsWith(line, "@dest ")) {
      // Names gather over several @dest lines until a block is added; a line that fails to parse
      // leaves them waiting.
      for (const std::string& name : Words(line.substr(6))) pendingDestinations.push_back(name);
      inParagraph = false;
      continue;
    }
    // Decides whether the line continues the block above. Each form that starts a block has to be
    // excluded here as well as handled below, or it would be swallowed as running text.
    inParagraph = inParagraph && !StartsWith(line, "@") && !StartsWith(line, "#") && !StartsWith(line, "- ") &&
                  ItemNumber(line).empty() &&
                  line.find(" :: ") == std::string::npos;
    if (inParagraph) {
      // There is a last block whenever inParagraph is true: the flag is set only in branches that
      // go on to add their block. A definition grows in detail, since its text holds the term.
      Block& last = blocks.back();
      (last.kind == BlockKind::Definition ? last.detail : last.text) += " " + line;
      continue;
    }
    if (StartsWith(line, "@title ")) {
      block.kind = BlockKind::Title, block.text = Trim(line.substr(7));
    } else if (StartsWith(line, "@subtitle ")) {
      block.kind = BlockKind::Subtitle, block.text = Trim(line.substr(10));
    } else if (StartsWith(line, "### ")) {
      block.kind = BlockKind::Heading3, block.text = Trim(line.substr(4));
    } else if (StartsWith(line, "## ")) {
      block.kind = BlockKind::Heading2, block.text = Trim(line.substr(3));
    } else if (StartsWith(line, "# ")) {
      block.kind = BlockKind::Heading1, block.text = Trim(line.substr(2));
    } else if (StartsWith(line, "@picture ")) {
      block.kind = BlockKind::Picture;
      if (!ParsePicture(line.substr(9), block)) {
        fail("expected \"@picture SHEET FIRST[-LAST] caption\"");
        continue;
      }
    } else if (line == "@toolbar") {
      block.kind = BlockKind::Toolbar;
    } else if (line == "@menus") {
      block.kind = BlockKind::Menus;
    } else if (line == "@contents") {
      block.kind = BlockKind::Contents;
    } else if (line == "@rules") {
      block.kind = BlockKind::Rules;
    } else if (line == "@pagebreak") {
      block.kind = BlockKind::PageBreak;
    } else if (StartsWith(line, "@")) {
      // The line is trimmed and starts with "@", so there is a first word to name.
      fail("unknown directive " + Words(line)[0]);
      continue;
    } else if (StartsWith(line, "- ")) {
      block.kind = BlockKind::Bullet, block.text = Trim(line.substr(2));
      inParagraph = true;
    } else if (const std::string number = ItemNumber(line); !number.empty()) {
      block.kind = BlockKind::Numbered, block.detail = number, block.text = Trim(line.substr(number.size()));
      inParagraph = true;
    } else if (const size_t split = line.find(" :: "); split != std::string::npos) {
      // The first " :: " splits the line: in "Term :: Text" it stands at 4, and the definition
      // starts at 4 + 4 = 8. Later ones stay in the definition's text.
      block.kind = BlockKind::Definition, block.text = Trim(line.substr(0, split));
      block.detail = Trim(line.substr(split + 4));
      inParagraph = true;
    } else {
      block.kind = BlockKind::Paragraph, block.text = line;
      inParagraph = true;
    }
    add(std::move(block));
  }
  // Destinations after the last block still need a place, so an empty paragraph is added to carry
  // them.
  if (!pendingDestinations.empty()) {
    Block end;
    end.kind = BlockKind::Paragraph;
    add(std::move(end));
  }
  return blocks;
}

// Works in one pass, writing markup while counting the bytes that remain once tags and escapes are
// gone. Thus "&" adds five bytes to the markup but one to plainLength, which keeps the link
// offsets in step with the laid-out text.
MarkedText MarkInlineText(const std::string& text) {
  MarkedText marked;
  int plainLength = 0;  // bytes of plain text so far
  bool bold = false, fixed = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A backslash at the very end has nothing to take and is written as itself.
    if (c == '\\' && i + 1 < text.size()) {
      AppendEscaped(marked.markup, text[++i]);
      ++plainLength;
    } else if (c == '*') {
      marked.markup += bold ? "</b>" : "<b>";
      bold = !bold;
    } else if (c == '`') {
      marked.markup += fixed ? "</tt>" : "<tt>";
      // A "[[" with no "]]" after it is ordinary text.
      fixed = !fixed;
    } else if (text.compare(i, 2, "[[") == 0 && text.find("]]", i) != std::string::npos) {
      const size_t close = text.find("]]", i);
      const std::string inner = text.substr(i + 2, close - i - 2);
      const size_t bar = inner.find('|');
      MarkedText::Link link;
      link.destination = inner.substr(0, bar);
      // Without a bar the destination's name is also the words shown. The words are only escaped,
      // so * and ` inside a link show as they stand. "See [[map|the map]]" gives a link to "map"
      // from 4 to 11.
      const std::string words = bar == std::string::npos ? inner : inner.substr(bar + 1);
      link.start = plainLength;
      marked.markup += "<span foreground=\"#1f4e8c\" underline=\"single\">";
      for (char w : words) AppendEscaped(marked.markup, w);
      marked.markup += "</span>";
      plainLength += static_cast<int>(words.size());
      link.end = plainLength;
      marked.links.push_back(link);
      // Stops on the second "]", and the loop's own step then moves past it.
      i = close + 1;
    } else {
      AppendEscaped(marked.markup, c);
      ++plainLength;
    }
  }
  // Marks left open run to the end of the text; closing them here keeps the markup balanced.
  if (bold) marked.markup += "</b>";
  if (fixed) marked.markup += "</tt>";
  return marked;
}
