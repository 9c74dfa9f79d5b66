#pragma once
// The icon list of the branch dialog: each entry is a situation, drawn with
// its branch or terminal image from the tree strip before its label.

#include <memory>

#include "model/Situation.h"
#include "xmfc/XCBitmap.h"
#include "xmfc/XCIconList.h"

class SituationList : public XCIconList {
 public:
  static constexpr int kIconWidth = 15;
  static constexpr int kIconHeight = 12;
  static constexpr int kIconLeft = 2;
  static constexpr int kTextIndent = 22;

  SituationList();
  // Adds the situation with its label; null adds an entry without icon.
  int AppendSituation(Situation* situation);

 protected:
  void DrawIcon(wxDC& dc, size_t index, wxRect& rect) const override;

 private:
  std::unique_ptr<XCBitmap> icons;
};
