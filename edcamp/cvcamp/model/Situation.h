#pragma once
// The situations of a campaign: a terminal ends it; a branch offers each side
// a list of choices and holds one outcome per pair of choices. The editing
// operations keep the matrix's rows in step with Side B's choices and its
// columns with Side A's.

#include <iosfwd>

#include "addons/CharString.h"
#include "addons/List.h"
#include "model/OutcomeMatrix.h"

constexpr int kSideA = 0;
constexpr int kSideB = 1;
constexpr int kSideCount = 2;

constexpr const char* kDefaultMap = "Campaign/map.bmp";

struct Choice {
  CharString name = "Default choice";
  CharString map = kDefaultMap;
  CharString description;
};

class Situation {
 public:
  Situation() = default;
  Situation(const Situation&) = delete;
  Situation& operator=(const Situation&) = delete;
  virtual ~Situation() = default;

  // Empties id and title; the reader replaces the rest.
  virtual void Clear();
  virtual bool IsTerminal() const = 0;
  virtual std::istream& Read(std::istream& in);
  virtual std::ostream& Write(std::ostream& out) const;
  // The values of a situation the user has just added.
  virtual void SetDefaults() = 0;

  CharString id;
  CharString title;
  CharString map = kDefaultMap;
  CharString text;

 protected:
  // The record's first line keyword: "Terminal: " or "Branch: ".
  virtual const char* Keyword() const = 0;
};

class TerminalSituation : public Situation {
 public:
  bool IsTerminal() const override { return true; }
  void SetDefaults() override;

 protected:
  const char* Keyword() const override;
};

class BranchSituation : public Situation {
 public:
  void Clear() override;
  bool IsTerminal() const override { return false; }
  std::istream& Read(std::istream& in) override;
  std::ostream& Write(std::ostream& out) const override;
  void SetDefaults() override;

  // A cell that plays "scenario.scn" and whose every result leads back here.
  Outcome DefaultOutcome();

  // Inserts a default choice after position p of the side (p = -1: first)
  // with a matching row (Side B) or column (Side A) of default outcomes.
  void AddChoice(int side, int p);
  // Removes the choice at p with its row or column.
  void RemoveChoice(int side, int p);
  // Exchanges the choice at p with its neighbour, cells included; false
  // when there is no neighbour on that side.
  bool MoveChoiceDown(int side, int p);
  bool MoveChoiceUp(int side, int p);

  int ChoiceCount(int side) const { return choices[side].Count(); }
  // The choice at 0-based position p, or null.
  Choice* ChoiceAt(int side, int p) const;

  List<Choice> choices[kSideCount];
  OutcomeMatrix outcomes;

 protected:
  const char* Keyword() const override;

 private:
  std::istream& ReadChoices(std::istream& in, CharString& word);
  std::istream& ReadOutcomes(std::istream& in);
  void SwapChoiceCells(int side, int a, int b);
};
