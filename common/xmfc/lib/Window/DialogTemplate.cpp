#include "xmfc/DialogTemplate.h"

#include <wx/defs.h>

#include <map>

namespace {

std::map<std::string, DialogTemplate>& Templates() {
  static std::map<std::string, DialogTemplate> templates{
      // The black cover behind the intro and the splash screens.
      {"BlankDialog", {"BlankDialog", "", 320, 240, 0, {}}},
      // The intro video's frame, sized to the video when it loads.
      {"VideoDialog", {"VideoDialog", "", 320, 240, 0, {}}},
  };
  return templates;
}

struct IdMapping {
  int ours;
  int wx;
};

constexpr IdMapping kIds[] = {{1, wxID_OK}, {2, wxID_CANCEL}};

}  // namespace

void RegisterDialogTemplates(const std::vector<DialogTemplate>& templates) {
  for (const DialogTemplate& t : templates) Templates()[t.name] = t;
}

const DialogTemplate* FindDialogTemplate(const std::string& name) {
  auto found = Templates().find(name);
  return found == Templates().end() ? nullptr : &found->second;
}

int WxIdOf(int templateId) {
  for (const IdMapping& m : kIds)
    if (m.ours == templateId) return m.wx;
  return templateId;
}

int TemplateIdOf(int wxId) {
  for (const IdMapping& m : kIds)
    if (m.wx == wxId) return m.ours;
  return wxId;
}
