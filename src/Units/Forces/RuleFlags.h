#pragma once
// The program-wide flags that the rules read and that loading a battle sets
// from its files: column of march from the parameter table, mixed-nation
// sides from the order of battle. A load reads into a fresh game object while
// the open battle stays, so a load that fails must hand the flags back.

// The flags as they stand; Restore puts them back.
struct RuleFlags {
  bool columnOfMarch = false;
  bool mixedNationSides[2] = {false, false};

  static RuleFlags Current();
  void Restore() const;
};
