#pragma once
// The manuals' source form: plain-text chapters with a light markup, one
// block per paragraph. A line that starts a block:
//   @title Text            the title page's title (and the PDF's title)
//   @subtitle Text         a line under it
//   # Text, ## Text, ### Text   headings; "#" starts a new page
//   @dest NAME ...         named destinations at the next block
//   @picture SHEET FIRST[-LAST] Caption   cells of a picture sheet in a row
//   @toolbar               the game's toolbar buttons with their tool tips
//   @menus                 the game's menus, each item with its status-bar prompt
//   @rules                 the optional rules with their help texts
//   @contents              the chapters, each a link to its start
//   @pagebreak
//   - Text                 a bullet item
//   1. Text                a numbered item
//   Term :: Text           a definition
//   % Text                 a comment, dropped
// Other lines join the block above (a paragraph, an item, a definition's
// text) until a blank line or a line that starts a block. Inside text,
// *bold*, `fixed` and [[NAME|words]] (a link to a destination) are marked;
// a backslash takes the next character as it stands.

#include <string>
#include <vector>

enum class BlockKind { Title, Subtitle, Heading1, Heading2, Heading3, Paragraph, Bullet, Numbered, Definition, Picture,
                       Toolbar, Menus, Rules, Contents, PageBreak };

struct Block {
  BlockKind kind = BlockKind::Paragraph;
  std::string text;                        // the text, or the term of a definition
  std::string detail;                      // a definition's text, a picture's caption, an item's number
  std::string sheet;                       // a picture's sheet
  int firstCell = 0, lastCell = 0;         // a picture's cells
  std::vector<std::string> destinations;   // named destinations placed at this block
  int line = 0;                            // where it starts, for messages
};

// Reads one chapter; errors (a malformed @ line) are appended as
// "file:line: message".
std::vector<Block> ParseChapter(const std::string& text, const std::string& fileName, std::vector<std::string>& errors);

// A run of text turned into pango markup, with its links located in the
// plain text pango will lay out (byte offsets).
struct MarkedText {
  struct Link {
    std::string destination;
    int start = 0, end = 0;
  };
  std::string markup;
  std::vector<Link> links;
};
MarkedText MarkInlineText(const std::string& text);
