#include "Scenario/Scenario/Scenario.h"

bool Scenario::HexHasOrgUnit(int, int, const Item* organisation) const {
  return organisation == nullptr;
}

HexCoor Scenario::OrgCentreHex(const Item* organisation) const {
  return organisation ? HexCoor{-1, -1} : HexCoor{0, 0};
}

void Scenario::CollectScriptOrgs(int, List<OrgExtent>&) const {}

void Scenario::AddScriptOrg(const Item*, List<OrgExtent>&) const {}

void Scenario::ResolveScriptOrgs(List<OrgExtent>&) const {}

HexCoor Scenario::FindScriptOrgHex(const Item*, const List<OrgExtent>&) const {
  return HexCoor{-1, -1};
}

HexCoor Scenario::ScriptEntryHex(int, const ScriptOrder&) const { return HexCoor{-1, -1}; }

Date Scenario::ScriptEntryDate(int, const ScriptOrder&) const { return Date(); }
