#pragma once
// The large generated battle the benchmarks load, save and send: a 250 x 150
// map, 1,200 units on it and 60 objectives. The map, the order of battle and
// the weapon tables are written to a scratch home folder once.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Base/Map/MapFile.h"

inline constexpr int kLargeColumns = 250;
inline constexpr int kLargeRows = 150;
inline constexpr int kLargeBrigadesPerSide = 60;
inline constexpr int kLargeUnitsPerBrigade = 10;  // 1,200 units in all
inline constexpr int kLargeObjectives = 60;

// Two armies of brigades of foot, one army per side.
inline std::string LargeOrderOfBattle() {
  std::ostringstream out;
  out << "3\n";
  for (const char* nation : {"Aldermark", "Corvenne"}) {
    out << nation << " A Army of " << nation << "\n\tBegin\n";
    for (int b = 1; b <= kLargeBrigadesPerSide; ++b) {
      out << "\tB Brigade " << b << "\n\t\tBegin\n";
      for (int u = 1; u <= kLargeUnitsPerBrigade; ++u) {
        out << "\t\tU 600 4 N 1 0 1 0 0 8 4 1 Foot " << b << '-' << u << '\n';
      }
      out << "\t\tEnd\n";
    }
    out << "\tEnd\n";
  }
  return out.str();
}

// Units of both sides fill the middle of the map, two to a hex; objectives
// lie along the centre line.
inline std::string LargeScenario() {
  std::ostringstream out;
  out << "16\nLarge battle\n1634 6 18 6 0 0 0 1 24\n0 0 0 0\n0 0 0 0\n0 -150 -50 50 150\n"
      << "Large.map\nLarge.oob\n\n2 2 2 2 -1 \n0 0 0 0 -1 \n0 0 0 0 0\n40 10 30 0 -1\n"
      << "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n1 1 1 1\n";
  int placed = 0;
  for (int army = 1; army <= 2; ++army) {
    for (int b = 1; b <= kLargeBrigadesPerSide; ++b) {
      for (int u = 1; u <= kLargeUnitsPerBrigade; ++u, ++placed) {
        const int column = 25 + (placed / 2) % 200;
        const int row = 20 + (placed / 400) * 10 + army;
        out << "1 " << army << '.' << b << '.' << u << " 2 1 600 0 0 0 0 0 64 " << column << ' ' << row << '\n';
      }
    }
  }
  for (int i = 0; i < kLargeObjectives; ++i) out << "7 " << 4 * i + 2 << " 75 0 0 10/20 0\n";
  out << "0\n1 0\n0 100 Hold\n";
  return out.str();
}

// The scratch home folder with its data files, made once.
inline const std::string& ScratchHome() {
  static const std::string home = [] {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vmk-scenario-bench";
    std::filesystem::create_directories(folder / "Maps");
    std::filesystem::create_directories(folder / "OOBs");
    std::filesystem::create_directories(folder / "Data");
    for (const char* table : {"Weapons.dat", "Loads.dat"}) {
      std::filesystem::copy_file(std::filesystem::path(VMK_HOME_DIR) / "Data" / table, folder / "Data" / table,
                    std::filesystem::copy_options::overwrite_existing);
    }
    SaveMapFile(Map(kLargeColumns, kLargeRows), (folder / "Maps" / "Large.map").string());
    std::ofstream(folder / "OOBs" / "Large.oob") << LargeOrderOfBattle();
    return folder.string();
  }();
  return home;
}

