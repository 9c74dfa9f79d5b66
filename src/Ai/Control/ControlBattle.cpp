// The computer opponent's section of a saved battle. After the scenario text
// come, one row each: side A's order count and orders, side B's, the current
// order's 1-based place in the list of the side to move (0 for none) and the
// scan hex, the movement layer's working hexes and line side, then per side
// the mode, fog flag and chosen-leader count with one indented leader path
// per line, and last the planning queue's count and orders.

#include <istream>
#include <ostream>
#include <sstream>
#include <string>

#include "Ai/Control/Control.h"
#include "Units/Forces/BattleFile.h"
#include "Units/Move/MoveSupport.h"

using move_support::IsSide;

namespace {

// The longest leader path a saved battle holds.
constexpr std::size_t kMaxLeaderPath = 255;
// The movement layer keeps its line side as 0, 1 or 2.
constexpr int32_t kLineSideCount = 3;

void WriteHex(std::ostream& out, HexCoor hex) { out << hex.column << ' ' << hex.row; }

void WriteOrders(std::ostream& out, const List<AIOrder>& orders, const OrderOfBattle& oob) {
  out << orders.Count() << '\n';
  for (const auto* node = orders.first; node; node = node->next) {
    node->value.Write(out, oob);
    out << '\n';
  }
}

// Only blanks up to the end of the text.
bool NothingFollows(std::istream& in) {
  if (in.eof()) return true;
  in >> std::ws;
  return in.eof();
}

// A count as the file gives it; a negative one fails the read.
bool ReadCount(std::istream& in, int& count) { return static_cast<bool>(in >> count) && count >= 0; }

// Orders are appended one by one, so a large count sizes nothing: the
// stream runs out first.
bool ReadOrders(std::istream& in, List<AIOrder>& orders, const OrderOfBattle& oob, int version) {
  int count = 0;
  if (!ReadCount(in, count)) return false;
  for (int i = 0; i < count; ++i) {
    AIOrder order;
    if (!order.Read(in, oob, version)) return false;
    orders.Append(order);
  }
  return true;
}

}  // namespace

// --- Writing ---

bool Control::WriteBattle(std::ostream& out) const { return WriteScenario(out) && WriteAfterScenario(out); }

bool Control::WriteAfterScenario(std::ostream& out) const {
  if (!AIMove::WriteAfterScenario(out)) return false;
  for (int s = 0; s < 2; ++s) WriteOrders(out, orderLists.Orders(s), orderOfBattle);

  // IndexOf counts from 1 and answers 0 for a node not in the list.
  const int currentIndex = orderLists.current && IsSide(side) ? orderLists.Orders(side).IndexOf(orderLists.current) : 0;
  out << currentIndex << ' ';
  WriteHex(out, scanHex);
  out << '\n';

  WriteHex(out, anchorHex);
  out << ' ';
  WriteHex(out, actionTargetHex);
  out << ' ';
  WriteHex(out, otherWingHex);
  out << ' ' << lineSide << '\n';

  for (int s = 0; s < 2; ++s) {
    const List<Item*>& leaders = controlLeaders[static_cast<std::size_t>(s)];
    // The stored mode and flag: what a layer above answers may differ.
    out << static_cast<int>(aiMode[static_cast<std::size_t>(s)]) << ' '
        << (fogOfWar[static_cast<std::size_t>(s)] != 0 ? 1 : 0) << ' ' << leaders.Count() << '\n';
    for (const auto* node = leaders.first; node; node = node->next) {
      const CharString path = node->value ? orderOfBattle.PathOf(node->value) : CharString();
      out << "    " << (path.Length() != 0 ? path.c_str() : "0") << '\n';
    }
  }
  WriteOrders(out, planningQueue, orderOfBattle);
  return out.good();
}

// --- Reading ---

namespace {

// The scenario reader goes back in its stream: one that cannot is read whole
// first, and every section after the scenario is then read from that copy.
template <typename Read>
auto ReadFromSeekable(std::istream& in, Read read) {
  if (in.tellg() != std::streampos(-1)) return read(in);
  std::ostringstream all;
  all << in.rdbuf();
  std::istringstream copy(all.str());
  return read(copy);
}

}  // namespace

bool Control::ReadBattle(std::istream& in, bool newGame) {
  if (!in) return false;
  if (in.tellg() == std::streampos(-1)) {
    return ReadFromSeekable(in, [&](std::istream& seekable) { return ReadBattle(seekable, newGame); });
  }
  ClearComputerState();
  CharString errorText;
  if (!LoadFromText(in, errorText, newGame)) return false;
  return ReadComputerSection(in);
}

bool Control::ReadAfterScenario(std::istream& in, bool savedBattle) {
  if (!AIMove::ReadAfterScenario(in, savedBattle)) return false;
  ClearComputerState();
  if (!savedBattle || NothingFollows(in)) return true;
  return ReadComputerSection(in);
}

void Control::ClearComputerState() {
  ClearCommandLeaders();
  planningQueue.Clear();
  ClearAllOrders();
}

bool Control::ReadComputerSection(std::istream& in) {
  for (int s = 0; s < 2; ++s) {
    if (!ReadOrders(in, orderLists.Orders(s), orderOfBattle, version)) return false;
    orderLists.SortSide(s);
  }
  if (!ReadCurrentOrder(in) || !ReadMoveState(in)) return false;
  for (int s = 0; s < 2; ++s) {
    if (!ReadSideMode(in, s)) return false;
  }
  if (!ReadOrders(in, planningQueue, orderOfBattle, version)) return false;

  if (GetAIMode(side) != kModeManual) {
    RebuildAIMaps();
    // With the units on the map, so the orders keep their leaders.
    RebuildSummaries(side);
  }
  return true;
}

HexCoor Control::OnMapOrUnset(HexCoor hex) const {
  return IsOnMap(hex.column, hex.row) ? hex : HexCoor();
}

bool Control::ReadCurrentOrder(std::istream& in) {
  int index = 0;
  HexCoor hex;
  if (!(in >> index >> hex.column >> hex.row)) return false;
  // A place outside the list means no current order.
  const bool inList = IsSide(side) && index > 0 && index <= orderLists.Orders(side).Count();
  orderLists.current = inList ? orderLists.Orders(side).Get(index) : nullptr;
  scanHex = OnMapOrUnset(hex);
  scanCase = 0;
  if (const AIOrder* order = CurrentOrder()) scanCase = ScanCase(*order);
  return true;
}

bool Control::ReadMoveState(std::istream& in) {
  HexCoor anchor;
  HexCoor target;
  HexCoor otherWing;
  int32_t readLineSide = 0;
  if (!(in >> anchor.column >> anchor.row >> target.column >> target.row >> otherWing.column >>
        otherWing.row >> readLineSide)) {
    return false;
  }
  if (readLineSide < 0 || readLineSide >= kLineSideCount) return false;
  anchorHex = OnMapOrUnset(anchor);
  actionTargetHex = OnMapOrUnset(target);
  otherWingHex = OnMapOrUnset(otherWing);
  lineSide = readLineSide;
  return true;
}

bool Control::ReadSideMode(std::istream& in, int forSide) {
  int mode = 0;
  int fog = 0;
  int count = 0;
  if (!(in >> mode >> fog) || !ReadCount(in, count)) return false;
  if (mode < 0 || mode >= kAIModeCount) return false;
  const std::size_t index = static_cast<std::size_t>(forSide);
  aiMode[index] = static_cast<uint8_t>(mode);
  fogOfWar[index] = fog != 0 ? 1 : 0;
  List<Item*>& leaders = controlLeaders[index];
  for (int i = 0; i < count; ++i) {
    std::string path;
    if (!(in >> path) || path.size() > kMaxLeaderPath) return false;
    // A path that names nothing stays as an empty entry, never followed.
    leaders.Append(path == "0" ? nullptr : orderOfBattle.FindByPath(path.c_str()));
  }
  return true;
}

std::unique_ptr<Control> Control::ReadBattleFresh(std::istream& in, bool newGame) {
  if (newGame) {
    std::unique_ptr<Control> fresh = Create();
    if (!fresh->ReadBattle(in, newGame)) return nullptr;
    return fresh;
  }
  // A battle read into a kept object is read twice (a trial first, so that
  // a failure leaves it as it was); this object is made for the read, so the
  // battle file's reader reads the text once, as a load from the file does.
  if (!in) return nullptr;
  return ReadFromSeekable(in, [](std::istream& seekable) {
    return ::ReadBattle<Control>(seekable, false, nullptr, nullptr, BattleFileKind::SavedBattle);
  });
}
