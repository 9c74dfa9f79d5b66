/*
 * Picks a button strip, a button size and a command list from the title type, the screen width and
 * the wish for all buttons. The title type alone decides the size; the width decides how many
 * buttons remain.
 */
#include "ToolBarRules.h"

namespace cvedit {

namespace {

// The strip's 41 places include the six separators.
const std::vector<int> kCompleteSmall = {1701, 0,   101, 102, 103, 0,   404,  403,  405, 406, 408, 407, 410, 411,
                                         412,  413, 414, 415, 420, 423, 0,    501,  502, 0,   1501, 1502, 901, 902,
                                         904,  905, 908, 912, 910, 915, 0,    1008, 1005, 1012, 1011, 0,  1401};
// The same commands as the small set, but 420 stands before 415 and 908 before 901, so the two
// lists cannot be swapped.
const std::vector<int> kCompleteLarge = {1701, 0,   101, 102, 103, 0,   404,  403,  405, 406, 408, 407, 410, 411,
                                         412,  413, 414, 420, 415, 423, 0,    501,  502, 0,   1501, 1502, 908, 901,
                                         902,  904, 905, 912, 910, 915, 0,    1008, 1005, 1012, 1011, 0,  1401};
// Serves both sizes; the trailing 0 is one of the 32 places.
const std::vector<int> kMiddle = {1701, 0,   404, 403, 405, 406,  408, 407, 410, 411, 412,  413,  414,  415,  420, 0,
                                  501,  502, 0,   1501, 1502, 901, 905, 908, 910, 915, 0,    1008, 1005, 1012, 1011, 0};
const std::vector<int> kNarrow = {1701, 0, 404, 403, 405, 406, 408, 407, 410, 411, 412, 413, 414,
                                  420,  0, 502, 0,   905, 908, 915, 0,   1008, 1005, 1012, 1011};

constexpr int kLargeTitleType = 1;

}  // namespace

const std::vector<int>& CompleteEditorButtons(bool large) { return large ? kCompleteLarge : kCompleteSmall; }

EditorToolBar ChooseEditorToolBar(int titleType, int screenWidth, bool complete) {
  const bool large = titleType == kLargeTitleType;
  // For title type 1, width 1024 gives strip 4, 1023 gives strip 2 and 799 gives strip 1, all with
  // large buttons.
  if (complete || screenWidth >= 1024) return {large ? 4 : 3, large, CompleteEditorButtons(large)};
  if (screenWidth >= 800) return {2, large, kMiddle};
  return {1, large, kNarrow};
}

}  // namespace cvedit
