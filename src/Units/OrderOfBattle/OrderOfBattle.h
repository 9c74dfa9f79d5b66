#pragma once
// The root of a scenario's order of battle: the top-level items, one supply
// item per nation, which nations appear, and the weapon and load tables the
// units point into. The tables are loaded once, when the order of battle is
// built; the tree is replaced by each order-of-battle file read and then
// stays as it is while a scenario is loaded (map units point at its leaves).

#include <array>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "Units/OrderOfBattle/Item.h"
#include "addons/Paths.h"

// Per side: whether units of different nations of that side share an
// organisation. Set by the order-of-battle reader; the movement, stacking,
// supply and retreat rules consult it.
extern bool MixedNationSides[2];

// The version of a new order of battle: weapons as ids and an end mark.
inline constexpr int kOrderOfBattleVersion = 4;

// The supply item written for a nation that has none of its own.
inline constexpr int32_t kDefaultSupplyStrength = 500;
inline constexpr char kDefaultSupplyName[] = "Supply Wagon";

class OrderOfBattle {
 public:
  // Loads the weapon and load tables from `dataFolder` ("Data" below the
  // home folder unless told otherwise); throws std::runtime_error carrying
  // the error text when they cannot be loaded.
  explicit OrderOfBattle(std::string_view dataFolder = kDataFolder);
  OrderOfBattle(const OrderOfBattle&) = delete;
  OrderOfBattle& operator=(const OrderOfBattle&) = delete;
  ~OrderOfBattle();

  // Loads "Loads.dat", then "Weapons.dat"; false with the reason in `error`.
  bool LoadWeaponTables(CharString& error);
  bool ReadLoads(CharString& error);

  // Reads a whole order-of-battle file (any line ends). On success the new
  // tree replaces the old one; on failure the old tree, version and flags
  // stay as they were. A file of version 4 or later must end with its end
  // mark; older ones may end anywhere, even inside an organisation.
  bool Read(std::istream& in);
  // Writes the version line (3 at least: weapons are written as ids), the
  // top-level items each behind its nation's word, a default "Supply Wagon"
  // for every nation of the title without a top-level supply item, and from
  // version 4 the end mark. The tree itself does not change. False when the
  // stream failed.
  bool Write(std::ostream& out) const;
  // The same without the default wagons: exactly the tree as it stands.
  void WriteTree(std::ostream& out) const;

  // The nation has items in the order of battle read last.
  bool HasNation(int nation) const;
  // How many nations of the title have items.
  int CountNations() const;

  // Deletes the tree and forgets the supply items and present nations.
  void Clear();

  // The dotted path of an item, "0" when it is not in the tree.
  CharString PathOf(const Item* item) const;
  // The item a dotted path names; null when none.
  Item* FindByPath(const char* path) const;
  // Every item whose name contains the text, ignoring case.
  void FindItemsByName(const char* text, List<Item*>& out) const;
  // Every leaf (leaders, units, supplies, ships) in tree order.
  void CollectUnits(List<Item*>& out) const;
  // Every organisation in tree order, parents before their children.
  void CollectOrganisations(List<Item*>& out) const;

  // A tree built here rather than read is written in the newest form.
  int version = kOrderOfBattleVersion;
  List<Item*> items;
  std::array<Item*, kMaxNations> supplyItems{};
  PresentFlags present{};
  List<Load> loads;
  List<Weapon> weapons;

 private:
  bool WriteItems(std::ostream& out, bool defaultSupply) const;

  std::string dataFolder;
};

// Writing the order of battle back to its file (WriteBack.cpp).
enum class WriteBackResult { Written, OpenFailed, WriteFailed };
// Writes `orderOfBattle` to "OOBs/<name>" below the home folder through a
// temporary file, the old file kept as "<name>.bak". A name with a folder
// part (other than "OOBs/") is refused as OpenFailed.
WriteBackResult WriteOrderOfBattleBack(const OrderOfBattle& orderOfBattle, std::string_view name);
// "Error opening output file", "Error writing to output file", or "".
const char* WriteBackErrorText(WriteBackResult result);
