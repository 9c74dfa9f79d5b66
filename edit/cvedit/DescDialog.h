#pragma once
// The "Scenario Description" dialog of the Scenario menu: the author on one
// line and the free description text, which the scenario file keeps as
// lines. Opening joins the lines by single blanks; reading cuts the text
// again. Placed at the middle of the frame, resizable, its place and size
// remembered.

#include <cstddef>
#include <string>
#include <vector>

#include "Scenario/Scenario/ScenarioDescription.h"
#include "xmfc/CSmartDialog.h"

namespace cvedit {

inline constexpr char kDescDialogTemplate[] = "DescDialog";

// Cuts a description into lines: a line runs to the end of the text or to
// the first blank that follows more than 60 of its characters; that blank
// is dropped. Line breaks inside the text stay inside the lines.
std::vector<std::string> CutDescription(const std::string& text);
// The lines joined by single blanks, as the dialog shows them.
std::string JoinDescription(const ScenarioDescription& description);

class DescDialog : public CSmartDialog {
 public:
  static constexpr int kText = 101, kAuthor = 102, kHelp = 9;
  // Author and text are read up to this many characters each.
  static constexpr std::size_t kMaxCharacters = 10240;

  DescDialog(wxWindow* parent, const ScenarioDescription& description);
  bool OnInitDialog() override;

  // The author and the text cut into lines, as the controls hold them.
  ScenarioDescription ReadControls() const;

 private:
  const ScenarioDescription& shown;
};

}  // namespace cvedit
