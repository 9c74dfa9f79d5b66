#pragma once
// The leaves of the order of battle: leaders, combat units, supply trains and
// ships. Each answers the item questions from the values of its file line.

#include <cstdint>

#include "Units/OrderOfBattle/Item.h"

class Leader : public Item {
 public:
  using Item::Item;
  int Kind() const override { return kLeaderKind; }
  bool Read(std::istream& in, PresentFlags& present, const List<Weapon>& weapons,
            int version) override;
  void Write(std::ostream& out, int depth) const override;
  void CollectLeaders(int side, List<Item*>& list) override;
  int32_t Strength() const override { return strength; }
  int32_t Quality() const override { return leadership; }
  int32_t MovementAllowance() const override { return movementAllowance; }
  bool IsFighting() const override { return true; }

  int32_t strength = 0;
  int32_t leadership = 0;
  int32_t movementAllowance = 0;
};

class SupplyType : public Item {
 public:
  using Item::Item;
  int Kind() const override { return kSupplyKind; }
  bool Read(std::istream& in, PresentFlags& present, const List<Weapon>& weapons,
            int version) override;
  void Write(std::ostream& out, int depth) const override;
  int32_t Strength() const override { return strength; }
  int32_t MovementAllowance() const override { return movementAllowance; }
  int32_t VictoryPoints() const override { return victoryPoints; }

  int32_t strength = 0;
  int32_t movementAllowance = 0;
  int32_t victoryPoints = 0;
};

class ShipType : public Item {
 public:
  using Item::Item;
  int Kind() const override { return kShipKind; }
  bool Read(std::istream& in, PresentFlags& present, const List<Weapon>& weapons,
            int version) override;
  void Write(std::ostream& out, int depth) const override;
  int32_t Icon() const override { return icon; }
  int32_t Strength() const override { return strength; }
  int32_t ShipRate() const override { return rate; }
  int32_t Quality() const override { return quality; }
  const Weapon* GetWeapon() const override { return weapon; }
  int32_t WeaponId() const override { return weaponId; }
  int32_t MovementAllowance() const override { return movementAllowance; }
  int32_t VictoryPoints() const override { return victoryPoints; }
  bool HasFlag(uint32_t mask) const override { return (traitWord & mask) != 0; }
  bool IsArtillery() const override { return true; }
  bool IsShip() const override { return true; }

  int32_t strength = 0;
  int32_t rate = 1;  // 1..9
  int32_t quality = 0;
  int32_t weaponId = -1;
  const Weapon* weapon = nullptr;
  int32_t movementAllowance = 0;
  int32_t icon = 0;
  int32_t victoryPoints = 0;
  // Ships may always move after firing; the file never changes the word.
  uint32_t traitWord = kMoveAfterFiring;
};

// A shallow-draught ship: the same values, its own kind and letter.
class ShallowShipType : public ShipType {
 public:
  using ShipType::ShipType;
  int Kind() const override { return kShallowShipKind; }
};

// The twelve trait bytes of a combat unit, kept as bits.
enum UnitTraitByte : uint32_t {
  kLight = 1u << 0,
  kIrregular = 1u << 1,
  kGuard = 1u << 2,
  kTwoRankLine = 1u << 3,
  kFourRankLine = 1u << 4,
  kQualityBonus = 1u << 5,
  kSkirmisher = 1u << 6,
  kSapper = 1u << 7,
  kDragoon = 1u << 8,
  kEmplaced = 1u << 9,
  kOpenOrder = 1u << 10,
  kCivilians = 1u << 11,
};

// A unit type letter of the file and what it stands for.
struct UnitTypeLetter {
  char letter;
  int32_t unitClass;
  uint32_t traitBytes;
};
extern const UnitTypeLetter kUnitTypeLetters[25];

class UnitItem : public Item {
 public:
  using Item::Item;
  int Kind() const override { return kUnitKind; }
  bool Read(std::istream& in, PresentFlags& present, const List<Weapon>& weapons,
            int version) override;
  void Write(std::ostream& out, int depth) const override;
  int32_t Icon() const override { return icon; }
  int32_t Strength() const override { return strength; }
  int32_t Quality() const override { return quality; }
  const Weapon* GetWeapon() const override { return weapon; }
  int32_t WeaponId() const override { return weaponId; }
  int32_t UnitClass() const override { return unitClass; }
  int32_t MovementAllowance() const override { return movementAllowance; }
  int32_t Armor() const override { return armour; }
  int32_t MeleeValue() const override { return meleeValue; }
  int32_t VictoryPoints() const override { return victoryPoints; }
  bool HasFlag(uint32_t mask) const override { return (traitWord & mask) != 0; }
  bool IsArtillery() const override {
    return unitClass == kArtillery || unitClass == kHorseArtillery;
  }
  bool IsFighting() const override { return true; }
  bool IsCivilians() const override { return Has(kCivilians); }
  bool IsLight() const override { return Has(kLight); }
  bool IsIrregular() const override { return Has(kIrregular); }
  bool IsSapper() const override { return Has(kSapper); }
  bool IsDragoon() const override { return Has(kDragoon); }
  bool IsGuard() const override { return Has(kGuard); }
  bool IsTwoRankLine() const override { return Has(kTwoRankLine); }
  bool IsFourRankLine() const override { return Has(kFourRankLine); }
  bool HasQualityBonus() const override { return Has(kQualityBonus); }
  bool IsSkirmisher() const override { return Has(kSkirmisher); }
  bool IsEmplaced() const override { return Has(kEmplaced); }
  bool CanOpenOrder() const override { return Has(kOpenOrder); }

  // Sets class and trait bytes from a type letter (keeping the quality
  // bonus); false for an unknown letter.
  bool ApplyTypeLetter(char letter);
  // The letter that writes this unit's class and trait bytes back.
  char TypeLetter() const;

  int32_t strength = 0;
  int32_t quality = 0;  // never negative: a bonus is kept in the trait bytes
  int32_t unitClass = kInfantry;
  int32_t weaponId = -1;
  const Weapon* weapon = nullptr;
  int32_t icon = 0;
  int32_t armour = 0;
  int32_t meleeValue = 0;
  int32_t movementAllowance = 0;
  int32_t victoryPoints = 0;
  uint32_t traitWord = 0;
  uint32_t traitBytes = 0;

 private:
  bool Has(uint32_t traitByte) const { return (traitBytes & traitByte) != 0; }
};

// The weapon id of an old file's weapon character: its code minus 64 ('A' is
// 1); a blank gives 0.
int32_t WeaponIdFromChar(char c);
