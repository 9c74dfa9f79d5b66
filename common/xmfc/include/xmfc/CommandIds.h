#pragma once
// Command ids keep the programs' own numbers, but wx takes menu ids only
// below 0x7FFF (or in its auto range -32000..-2000). Higher numbers such as
// 40001 ("Clear Settings...") are folded into that auto range, far from the
// ids wx hands out itself, and unfolded when a handler wants the number.

inline constexpr int kWxMenuIdLimit = 0x7FFF;
inline constexpr int kFoldedIdBase = -2000;

constexpr int WxCommandId(int commandId) {
  return commandId < kWxMenuIdLimit ? commandId : kFoldedIdBase - (commandId - kWxMenuIdLimit);
}

constexpr int CommandIdOf(int wxId) {
  return wxId <= kFoldedIdBase && wxId > kFoldedIdBase - 30000 ? kWxMenuIdLimit + (kFoldedIdBase - wxId) : wxId;
}

static_assert(CommandIdOf(WxCommandId(40001)) == 40001);
static_assert(WxCommandId(108) == 108);
