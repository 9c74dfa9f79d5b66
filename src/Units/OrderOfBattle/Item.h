#pragma once
// The items of an order of battle: a tree of organisations (army down to
// brigade) whose leaves are leaders, combat units, supply trains and ships.
// The rule layers ask items only through the virtual operations below, so
// every question has a neutral answer on every kind of item. Items are named
// in all files by their dotted 1-based index path from the top (2.1.3).
//
// Built on the nation table and the weapon tables; the text form of each
// item lives in OrderOfBattleText.cpp, reader beside writer.

#include <array>
#include <cstdint>
#include <istream>
#include <ostream>
#include <vector>

#include "Base/Nations.h"
#include "Units/OrderOfBattle/WeaponTables.h"
#include "addons/CharString.h"
#include "addons/List.h"
#include "Base/ItemKind.h"

class CompoundItem;

// One byte per nation, set for every nation that has an item in the file.
using PresentFlags = std::array<uint8_t, kMaxNations>;

// Combat unit classes.
enum UnitClassValue : int32_t {
  kInfantry = 0,
  kArtillery = 1,
  kCavalry = 2,
  kHorseArtillery = 3,
};

// Trait-word bits the rules test with Item::HasFlag.
enum ItemTrait : uint32_t {
  kCanBlock = 0x1,
  kNoLine = 0x2,
  kAssaultPenalty = 0x4,
  kMoveAfterFiring = 0x10,  // every ship carries it
  kNoFireAtEmptyHex = 0x20,
  kNoFireAtOccupiedHex = 0x40,
  kFiresOutsideFront = 0x80,
};

class Item {
 public:
  Item(int32_t nation, CompoundItem* parent) : nation(nation), parent(parent) {}
  Item(const Item&) = delete;
  Item& operator=(const Item&) = delete;
  virtual ~Item() = default;

  // 0..4 the organisation's level; 5 leader, 6 unit, 7 supply, 8 ship, 9 shallow ship.
  virtual int Kind() const = 0;
  // Reads the rest of the item's line (an organisation: its bracketed block).
  virtual bool Read(std::istream& in, PresentFlags& present, const List<Weapon>& weapons,
                    int version) = 0;
  // Writes the item's line(s) at `depth` tabs.
  virtual void Write(std::ostream& out, int depth) const = 0;
  virtual int32_t Icon() const { return 0; }
  // Continues a dotted path below this item; a leaf answers itself.
  virtual Item* ResolvePath(std::istream&) { return this; }
  // True when the target is this item or lies below it; organisations put
  // the 1-based child indices leading to it in front of `path`.
  virtual bool BuildPathTo(const Item* target, std::vector<int>&) const { return target == this; }
  virtual void CollectLeaves(List<Item*>& list) { list.Append(this); }
  virtual void CollectOrganisations(List<Item*>&) {}
  // Appends the item when its name contains the text, ignoring case.
  virtual void CollectByName(const char* text, List<Item*>& list);
  virtual void CollectLeaders(int /*side*/, List<Item*>&) {}
  virtual int32_t Strength() const { return 0; }
  virtual int32_t ShipRate() const { return 1; }
  virtual int32_t Quality() const { return 0; }
  virtual const Weapon* GetWeapon() const { return nullptr; }
  virtual int32_t WeaponId() const { return -1; }
  virtual int32_t UnitClass() const { return -1; }
  virtual int32_t MovementAllowance() const { return 0; }
  virtual int32_t Armor() const { return 0; }
  virtual int32_t MeleeValue() const { return 0; }
  virtual int32_t VictoryPoints() const { return 0; }
  // True when the trait word has any bit of the mask.
  virtual bool HasFlag(uint32_t /*mask*/) const { return false; }
  virtual bool IsArtillery() const { return false; }
  virtual bool IsShip() const { return false; }
  // An organisation's first child; only asked of organisations with children.
  virtual Item* CommandingLeader() const { return nullptr; }
  virtual bool IsFighting() const { return false; }
  virtual bool HasLeader() const { return false; }
  virtual bool IsCivilians() const { return false; }
  virtual bool IsLight() const { return false; }
  virtual bool IsIrregular() const { return false; }
  virtual bool IsSapper() const { return false; }
  virtual bool IsDragoon() const { return false; }
  virtual bool IsGuard() const { return false; }
  virtual bool IsTwoRankLine() const { return false; }
  virtual bool IsFourRankLine() const { return false; }
  virtual bool HasQualityBonus() const { return false; }
  virtual bool IsSkirmisher() const { return false; }
  virtual bool IsEmplaced() const { return false; }
  virtual bool CanOpenOrder() const { return false; }

  // True when the item is its parent organisation's first child.
  bool IsCommander() const;
  // True when the item is its parent organisation's second child (the
  // organisation's second-in-command when it is a leader).
  bool IsSecondChild() const;
  // True when `other` is this item or lies below it.
  bool Contains(const Item* other) const;
  // Skips the blank after the line's last number and takes the rest of the
  // line as the name. False when the line was too long to hold.
  bool ReadName(std::istream& in);
  // A blank, the name and a line end.
  void WriteName(std::ostream& out) const;

  int32_t nation;
  CharString name;
  CompoundItem* parent;
  int32_t picture = 0;

 protected:
  // The tabs of `depth` and, for a child of another nation, its nation mark.
  void WriteLineStart(std::ostream& out, int depth) const;
};

// An organisation: its level is its kind, its children are owned.
class CompoundItem : public Item {
 public:
  CompoundItem(int32_t nation, CompoundItem* parent, int level)
      : Item(nation, parent), level(level) {}
  ~CompoundItem() override;

  int Kind() const override { return level; }
  bool Read(std::istream& in, PresentFlags& present, const List<Weapon>& weapons,
            int version) override;
  void Write(std::ostream& out, int depth) const override;
  Item* ResolvePath(std::istream& in) override;
  bool BuildPathTo(const Item* target, std::vector<int>& path) const override;
  void CollectLeaves(List<Item*>& list) override;
  void CollectOrganisations(List<Item*>& list) override;
  void CollectByName(const char* text, List<Item*>& list) override;
  void CollectLeaders(int side, List<Item*>& list) override;
  Item* CommandingLeader() const override { return children.first ? children.first->value : nullptr; }
  bool HasLeader() const override;

  int level;
  List<Item*> children;
};

// Makes the item a letter names: "A", "W", "C", "D", "B" an organisation,
// "L" a leader, "U" a unit, "S" supply, "G" a ship, "H" a shallow ship; null
// for any other text. The item is not yet linked into the parent's children.
Item* CreateItemByLetter(int32_t nation, const char* letter, CompoundItem* parent);

// CollectLeaves of each element.
void CollectLeafItems(const List<Item*>& items, List<Item*>& out);

// Reads one 1-based index and the character after it; on "." goes on below
// that element. Null for a failed read, an index of 0 or less, or one past
// the end of the list.
Item* ReadItemPath(const List<Item*>& items, std::istream& in);

// The dotted path of the target below the items, e.g. "2.1.3"; "0" when it
// is not there (or null).
CharString PathOfItem(const List<Item*>& items, const Item* target);

// Writes n tab characters.
void WriteIndent(std::ostream& out, int n);
