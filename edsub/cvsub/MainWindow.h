#pragma once
// The submap editor's frame: a wrapping toolbar, the map view of the whole
// master map and a one-pane status bar, the File, Mode, Display, Options and
// Help menus and the accelerator keys. It owns the master map, the submap
// document, the view and the label dialog. The shared frame runs New, Open,
// Save and Save As through the document hooks below; clicks on the map come
// back as callbacks and change the rectangle (corner mode) or the labels
// (label mode).

#include <memory>

#include "Base/Map/Map.h"
#include "MapEdit.h"
#include "cvsub/model/SubmapDocument.h"
#include "xmfc/XCDrawnToolBar.h"
#include "xmfc/XCWindow.h"

class LabelDialog;

// The four settings of section "Options".
inline constexpr char kOptionsSection[] = "Options";

class MainWindow : public XCWindow {
 public:
  enum EditMode { kCornerMode = 0, kLabelMode = 1 };

  explicit MainWindow(const CharString& startupFile);
  ~MainWindow() override;

  // --- Document hooks of the shared frame ---
  void NewDocument() override;
  bool ReadDocument(std::istream& in, const CharString& path) override;
  bool WriteDocument(std::ostream& out) override;
  void GetOpenFileData(XCData& data) override;
  void GetSaveFileData(XCData& data) override;
  // Gives the view the document's rectangle, shows its origin, and returns
  // to corner mode with the labels hidden.
  void ShowDocument();
  void UpdateTitle();

  // The start-up action: opens the start-up file, or runs File Open in
  // "Maps" when the prompt option is on.
  void StartUp();
  void OpenStartupFile();

  // Runs a command as the menu, toolbar or keys do.
  void RunCommand(int id);
  // Whether a command's menu item (or button) shows its check mark.
  bool IsCommandChecked(int id) const;

  // --- Clicks on the map (the view's callbacks) ---
  void OnLeftClick();
  void OnRightClick();
  void SetTopLeftCorner(int column, int row);
  void SetBottomRightCorner(int column, int row);
  void AddLabelAt(MapPoint point);
  void PickUpLabel(MapPoint point);

  void ReadOptions();
  void WriteOptions();

  MapEdit& View() { return *view; }
  Map& MasterMap() { return map; }
  SubmapDocument& Document() { return document; }
  LabelDialog& Labels() { return *labelDialog; }
  XCDrawnToolBar& ToolBar() { return *toolBar; }
  int Mode() const { return editMode; }
  bool PromptForMap() const { return prompt; }

 private:
  void BuildMenus();
  void BuildToolBar();
  void BuildAccelerators();
  void SetMode(int mode);
  void Zoom(int type);
  void JumpMap();
  void ShowChecks();
  void Changed();
  // The status bar: the cursor hex and the submap's corners and size.
  void ShowStatus();
  void OnMenuCommand(wxCommandEvent& event);
  void OnUpdateCommand(wxUpdateUIEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnActivate(wxActivateEvent& event);
  void OnWheel(wxMouseEvent& event);

  CharString startupFile;
  MapEdit* view = nullptr;
  // The master map with its labels as the submap shows them.
  Map map{1, 1};
  SubmapDocument document;
  XCDrawnToolBar* toolBar = nullptr;
  bool prompt = true;
  LabelDialog* labelDialog = nullptr;
  int editMode = kCornerMode;
};
