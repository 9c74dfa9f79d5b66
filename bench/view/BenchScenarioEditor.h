#pragma once
// Shared by the scenario editor's benchmarks: the large generated battle
// (300 x 200 hexes, 40 brigades a side) written once as scenario, map and
// order-of-battle files into a home folder of its own, boxes answered at
// once, and a frame opened on it.

#include <wx/frame.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../tests/src/Scenario/GeneratedBattle.h"
#include "../BenchMapView.h"
#include "Base/Map/MapFile.h"
#include "Base/Title.h"
#include "MainWindow.h"
#include "addons/SettingsStore.h"
#include "addons/UiServices.h"

namespace bench_editor {

namespace fs = std::filesystem;

// Boxes are answered at once; settings stay in memory.
struct Quiet {
  ScriptedUi ui;
  ScopedUi scopedUi{ui};
  MemorySettingsStore settings;
  ScopedSettings scopedSettings{settings};
  Quiet() { settings.SetInt("Options", "prompt", 0); }
};

// The generated battle's scenario text, its map and order of battle written
// into a home folder beside the bundled data; the scenario's path.
inline const std::string& GeneratedScenario() {
  static const std::string path = [] {
    const fs::path home = fs::temp_directory_path() / "bench-scenario-editor";
    fs::remove_all(home);
    for (const char* folder : {"Maps", "OOBs", "Scenarios"}) fs::create_directories(home / folder);
    const fs::path bundled(VMK_HOME_DIR);
    for (const char* folder : {"Data", "Map", "Info", "Resources"}) fs::create_directory_symlink(bundled / folder, home / folder);
    _GameHomeDirectory = home.string();
    InstallTitle(TitleIndexOf(kGameProgramCode));
    std::unique_ptr<Control> game = BattleGenerator(BattleSize::Large(), 7).Generate();
    if (!game) return std::string();
    game->mapPath = "Generated.map";
    game->oobPath = "Generated.oob";
    game->pdtPath = "Brackwater.pdt";
    SaveMapFile(*game, (home / "Maps" / "Generated.map").string());
    std::ofstream(home / "OOBs" / "Generated.oob") << [&] {
      std::ostringstream oob;
      game->orderOfBattle.WriteTree(oob);
      return oob.str();
    }();
    std::ostringstream text;
    game->WriteScenario(text);
    text << "Bench\nA generated battle.\n";
    const fs::path scenario = home / "Scenarios" / "Generated.scn";
    std::ofstream(scenario) << text.str();
    return scenario.string();
  }();
  return path;
}

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline cvedit::MainWindow* NewFrame() {
  auto* frame = new cvedit::MainWindow("");
  frame->screenWidth = kScreenWidth;
  frame->OnCreate();
  frame->SetSize(0, 0, kScreenWidth, kScreenHeight);
  frame->Show();
  return frame;
}

struct OpenedEditor {
  Quiet quiet;
  cvedit::MainWindow* frame = NewFrame();
  std::string text = ReadAll(GeneratedScenario());
  OpenedEditor() {
    std::istringstream in(text);
    frame->ReadDocument(in, "Generated.scn");
  }
  ~OpenedEditor() {
    frame->SetDirty(false);
    frame->Destroy();
    wxTheApp->Yield();
  }
};

}  // namespace bench_editor
