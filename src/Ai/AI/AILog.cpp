/*
 * Turns an order into one line of text for the AI log. LogOrders checks the log level,
 * OrderLogLine gathers the words, flags and position, and Format puts the pieces together. Under a
 * siege scenario a missing leader hex is replaced by the centre of the organisation's summary.
 */
#include <array>
#include <cstdio>
#include <string>

#include "Ai/AI/AI.h"
#include "Base/Title.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/Logging.h"
#include "addons/Paths.h"

namespace {

constexpr int kOrderLogLevel = 4;
constexpr int kOrderLogId = 4;
constexpr char kLogFunction[] = "AI::LogOrders";
// The title type whose lines also say where the leader stands in a fort.
constexpr int32_t kSiegeTitleType = 1;
// Bit of the scenario's state word set while the computer storms a fort.
constexpr uint32_t kAssaultFlag = 0x100;

// The index is the value of Item::Kind(), so the words must stay in the order of the kinds.
constexpr std::array<const char*, 10> kKindWords = {
    "Army", "Wing", "Corps", "Division", "Brigade", "Leader", "Unit", "Supply", "Ship", "SA",
};

const char* KindWord(const Item* item) {
  const int kind = item->Kind();
  return kind >= 0 && kind < static_cast<int>(kKindWords.size())
             ? kKindWords[static_cast<std::size_t>(kind)]
             : "Unknown";
}

std::string Format(const char* format, auto... arguments) {
  // The first pass only measures. The buffer then holds one byte more for the closing null, which
  // the resize takes off again.
  const int length = std::snprintf(nullptr, 0, format, arguments...);
  if (length <= 0) return std::string();
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, arguments...);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace

std::string AI::OrderLogLine(const char* stepName, const AIOrder& order) {
  const Item* organisation = order.organisation;
  if (!organisation) return std::string();
  const int orderSide = AIOrderList::SideOf(organisation);
  const std::string sideName =
      orderSide == 0 || orderSide == 1 ? SideName(orderSide).c_str() : "Unknown";
  const bool siege = parameters && parameters->IsSiegeScenario() != 0;

  HexCoor location = order.leaderHex;
  const auto known = [](HexCoor hex) { return hex.column != -1 && hex.row != -1; };
  if (siege && !known(location)) {
    // This lookup can append a new summary to orderLists, so building a line may change that list.
    if (const OrgSummary* summary = orderLists.FindOrCreateSummary(organisation)) {
      location = summary->Centre();
    }
  }
  const bool locationKnown = known(location);

  std::string flags;
  // The first letter comes from the AI's own state word, the others from the order. A weakened
  // order that is crossing, with no assault on, shows "-SC-".
  flags += (aiFlags & kAssaultFlag) ? 'A' : '-';
  flags += (order.flags & AIOrderFlags::Weakened) ? 'S' : '-';
  flags += (order.flags & AIOrderFlags::Crossing) ? 'C' : '-';
  flags += (order.flags & AIOrderFlags::Breach) ? 'B' : '-';

  std::string fort = "--";
  if (siege && locationKnown) {
    bool lost = false;
    const int slot = FortIndexOfHex(location.column, location.row, lost);
    // Slot 0 is tested first, so the lost mark matters only for the other slots.
    fort = slot == 0 ? "OF" : (lost ? "BR" : "IF");
  }

  // The line in pieces: where the leader stands only when it is known, the
  // fort only under the siege title.
  std::string line = Format("%s: Turn [%d] Side [%s] Step [%s] Org [%s] [%s] ", kLogFunction, turn,
                            sideName.c_str(), stepName ? stepName : "", KindWord(organisation),
                            organisation->name.c_str());
  if (locationKnown) {
    const char* leaderName = order.leader.item ? order.leader.item->name.c_str() : "No Leader";
    line += Format("Leader [%s] Loc [%d,%d] ", leaderName, location.column, location.row);
  }
  line += Format("Dest [%d,%d] Type [%s] Flags [%s]", order.destination.column,
                 order.destination.row, OrderTypeCode(order.type), flags.c_str());
  // This tests the title and not the scenario, so a battle of this title that is no siege still
  // prints "Fort [--]".
  if (TitleType() == kSiegeTitleType) line += " Fort [" + fort + "]";
  return line;
}

void AI::LogOrders(const char* stepName, const AIOrder& order) {
  // The level is tested before the line is built, so a quiet log costs no formatting and no
  // summary lookup.
  if (_loglevel < kOrderLogLevel || !order.organisation) return;
  const std::string line = OrderLogLine(stepName, order);
  // The line goes in as an argument of "%s", so a percent sign in a name is not read as a format.
  LogMessage(LogDestination::AiLog, false, LogKind::Info, kOrderLogId, __FILE__, __LINE__,
             kLogFunction, "%s", line.c_str());
}
