#pragma once
// The campaign editor's document: a title, a map, a description and the
// situations in display and file order. The list owns the situations;
// outcomes only refer to them.

#include <iosfwd>
#include <vector>

#include "addons/CharString.h"
#include "addons/List.h"
#include "model/Situation.h"

class CampaignData {
 public:
  CampaignData() = default;
  CampaignData(const CampaignData&) = delete;
  CampaignData& operator=(const CampaignData&) = delete;
  ~CampaignData() { Clear(); }

  // Empties the texts and deletes every situation.
  void Clear();

  // Reads a whole campaign. On success it replaces this one; on failure the
  // stream is failed and this campaign is left exactly as it was.
  std::istream& Read(std::istream& in);
  std::ostream& Write(std::ostream& out) const;

  // The first branch whose matrix has a saddle point, or null.
  BranchSituation* FindSaddleBranch() const;
  // The first branch with a dominating row or, failing that, column, or null.
  BranchSituation* FindDominanceBranch() const;

  // Takes ownership; `after` null puts the situation first.
  void InsertSituation(Situation* situation, Situation* after);
  // Deletes the situation; the caller has made sure nothing leads to it.
  void RemoveSituation(Situation* situation);
  // One place towards the front or back; false when already there.
  bool MoveSituationUp(Situation* situation);
  bool MoveSituationDown(Situation* situation);
  // True when an outcome of a branch other than `situation` leads to it.
  bool IsResultOfOtherBranch(const Situation* situation) const;
  // The situations that no chain of results from the first one (the
  // campaign's start) leads to, in list order.
  std::vector<const Situation*> UnreachableSituations() const;
  // The first situation with this id (byte for byte), or null.
  Situation* FindSituation(const CharString& id) const;

  CharString title;
  CharString description;
  CharString map;
  List<Situation*> situations;

 private:
  ListNode<Situation*>* NodeOf(const Situation* situation) const;
  std::istream& ReadHeader(std::istream& in);
  // What ended the list of situations.
  enum class ListEnd { EndOfFile, EndMark, OtherWord };
  std::istream& ReadSituations(std::istream& in, ListEnd& end);
  // Turns every outcome's stored ids into links; false at the first unknown id.
  bool ResolveLinks();
  void TakeFrom(CampaignData& other);
};
