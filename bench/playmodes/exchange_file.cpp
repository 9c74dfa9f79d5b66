// Writing and reading the e-mail exchange file of the large generated battle
// (bench/LargeGeneratedBattle.h), plain and enciphered. The file holds the battle
// twice (now, and at the start of the turn in the action log) and a few
// commands. Reading is measured twice: the format alone (lines, cipher,
// seed), and the whole read with the battle taken into a fresh game object.

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "../LargeGeneratedBattle.h"
#include "Ai/Control/Control.h"
#include "Base/Title.h"
#include "Units/Forces/BattleFile.h"
#include "addons/Startup.h"
#include "cvb/PlayModes/ExchangeFile.h"
#include "cvb/PlayModes/ReplayReader.h"

namespace {

const std::string& LargeBattleText() {
  static const std::string text = [] {
    _GameHomeDirectory = ScratchHome();
    InstallTitle(TitleIndexOf(kGameProgramCode));
    std::istringstream in(LargeScenario());
    const std::unique_ptr<Control> game = ReadBattle<Control>(in, false);
    if (!game) return std::string();
    std::ostringstream out;
    game->WriteBattle(out);
    return out.str();
  }();
  return text;
}

ExchangeFile LargeTurn(bool enciphered) {
  ExchangeFile file;
  file.kind = enciphered ? ExchangeKind::Enciphered : ExchangeKind::Plain;
  if (enciphered) file.sideKeys = {"Tercio", "Caracole"};
  file.status = WriterStatus(false, 0, kNoBid, kNoBid);
  file.battleText = LargeBattleText();
  AppendLogCommand(file.actionLog, BattleStateCommand(0, LargeBattleText()));
  for (int i = 0; i < 50; ++i) AppendLogCommand(file.actionLog, "c01Forward, lads " + std::to_string(i));
  AppendLogCommand(file.actionLog, "p");
  return file;
}

std::string Written(const ExchangeFile& file) {
  std::ostringstream out;
  std::string error;
  WriteExchangeFile(out, file, error);
  return out.str();
}

void WriteExchange(benchmark::State& state) {
  if (LargeBattleText().empty()) return state.SkipWithError("the generated battle does not load");
  const ExchangeFile file = LargeTurn(state.range(0) == 1);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::ostringstream out;
    std::string error;
    if (!WriteExchangeFile(out, file, error)) return state.SkipWithError(error.c_str());
    bytes = out.str().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
  state.counters["battle_bytes"] = static_cast<double>(LargeBattleText().size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(WriteExchange)->ArgName("enciphered")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void ParseExchange(benchmark::State& state) {
  if (LargeBattleText().empty()) return state.SkipWithError("the generated battle does not load");
  const std::string text = Written(LargeTurn(state.range(0) == 1));
  for (auto _ : state) {
    ParsedExchange parsed;
    std::string error;
    if (!ParseExchangeFile(text, parsed, error)) return state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(parsed.battleSeed);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ParseExchange)->ArgName("enciphered")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void ReadExchange(benchmark::State& state) {
  if (LargeBattleText().empty()) return state.SkipWithError("the generated battle does not load");
  const std::string text = Written(LargeTurn(state.range(0) == 1));
  for (auto _ : state) {
    std::istringstream in(text);
    ExchangeRead read;
    std::string error;
    if (!ReadExchangeFile(in, read, error)) return state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(read.battle.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ReadExchange)->ArgName("enciphered")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What the whole read costs beyond the format: the battle alone into a
// fresh game object.
void ReadBattleAlone(benchmark::State& state) {
  if (LargeBattleText().empty()) return state.SkipWithError("the generated battle does not load");
  for (auto _ : state) {
    std::istringstream in(LargeBattleText());
    benchmark::DoNotOptimize(Control::ReadBattleFresh(in, false));
  }
}
BENCHMARK(ReadBattleAlone)->Unit(benchmark::kMillisecond);

}  // namespace
