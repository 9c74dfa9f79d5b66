#pragma once
// The modal dialogs that edit the campaign: its header, a situation, a
// choice, an outcome, where a result leads, and the kind of a new situation.
// Each is built from its template; the texts are taken from the fields when
// the dialog ends with OK and stored by the rules of FieldText, so what is
// stored reads back from the file as it was shown.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/CampaignData.h"
#include "xmfc/CSmartDialog.h"
#include "xmfc/XCNspEdit.h"

class SituationList;

// Registers the templates of every dialog of the editor.
void RegisterCampaignTemplates();

// A dialog of text fields with OK, Cancel and Help. The fields are filled
// when the dialog starts and read back when it ends with OK.
class FieldDialog : public CSmartDialog {
 public:
  FieldDialog(const std::string& templateName, wxWindow* parent, std::map<int, std::string> fields);
  ~FieldDialog() override;

  bool OnInitDialog() override;
  // Runs the dialog; on OK the fields' texts are taken (IDOK or IDCANCEL).
  int Run();
  // The field's text as it stood when the dialog ended with OK.
  const std::string& Field(int id) const;
  // Typed characters that the field ignores (its XCNspEdit).
  void IgnoreTyped(int id, int character) { ignored[id] = character; }

 private:
  void OnHelp(wxCommandEvent& event);

  std::map<int, std::string> fields;
  std::map<int, int> ignored;
  std::vector<std::unique_ptr<XCNspEdit>> filters;
};

class CampaignDialog : public FieldDialog {
 public:
  CampaignDialog(wxWindow* parent, const CampaignData& campaign);
  void StoreInto(CampaignData& campaign) const;
};

class SituationDialog : public FieldDialog {
 public:
  static constexpr int kIdName = 101;
  SituationDialog(wxWindow* parent, const Situation& situation);
  void StoreInto(Situation& situation) const;
};

class ChoiceDialog : public FieldDialog {
 public:
  ChoiceDialog(wxWindow* parent, const Choice& choice);
  void StoreInto(Choice& choice) const;
};

class OutcomeDialog : public FieldDialog {
 public:
  static constexpr int kIdScenario = 101;
  static constexpr int kIdPayoff = 104;
  OutcomeDialog(wxWindow* parent, const Outcome& outcome);
  void StoreInto(Outcome& outcome) const;
};

// Asks whether the new situation is a terminal or a branch.
class NewSituationDialog : public CSmartDialog {
 public:
  static constexpr int kIdTerminal = 101;
  static constexpr int kIdBranch = 102;
  explicit NewSituationDialog(wxWindow* parent);
  bool OnInitDialog() override;
  bool ChoseBranch() const { return branch; }

 private:
  void OnKind(wxCommandEvent& event);
  bool branch = false;
};

// Picks the situation a result leads to from every situation of the
// campaign; a double click acts as OK.
class BranchDialog : public CSmartDialog {
 public:
  static constexpr int kIdList = 1021;
  BranchDialog(wxWindow* parent, const CampaignData& campaign, const Situation* current);
  ~BranchDialog() override;
  bool OnInitDialog() override;
  // Runs the dialog; on OK the selected entry is taken.
  int Run();
  // The situation selected when the dialog ended with OK, or null.
  Situation* Selected() const { return selected; }
  SituationList* List() const { return list; }

 private:
  void OnHelp(wxCommandEvent& event);
  void OnDoubleClick(wxCommandEvent& event);

  const CampaignData& campaign;
  const Situation* current;
  SituationList* list = nullptr;
  Situation* selected = nullptr;
};

// Opens the campaign editor's manual at its start.
void OpenCampaignManual();
