/*
 * Pins down the calendar arithmetic and text forms of Date and the order in which Phase walks
 * through a battle. Tables of cases drive most of the date tests, while the sequence tests push
 * one Phase forward through ExpectSteps and compare side, phase and turn after each Advance.
 * TextForm gives the written state, so a refused Advance or a failed Read can be shown to have
 * changed nothing. Those tests set lastTurn before stepping, because it decides when Advance
 * returns false.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Base/Phase.h"
#include "Base/Title.h"

namespace {

// February has 28 days here even in 1640: 23:45 on the 28th plus 30 minutes is March 1, 0:15. A
// negative count leaves the date as it was instead of going back.
TEST(Date, AddMinutesCarries) {
  struct Case {
    Date start;
    int32_t minutes;
    Date expected;
  };
  const Case cases[] = {
      {{1640, 12, 31, 23, 45}, 30, {1641, 1, 1, 0, 15}},
      {{1640, 2, 28, 23, 45}, 30, {1640, 3, 1, 0, 15}},
      {{1640, 4, 30, 23, 0}, 60, {1640, 5, 1, 0, 0}},
      {{1640, 6, 18, 13, 30}, 0, {1640, 6, 18, 13, 30}},
      {{1640, 6, 18, 13, 59}, 1, {1640, 6, 18, 14, 0}},
      // Longer turns keep the date valid.
      {{1640, 12, 31, 23, 45}, 120, {1641, 1, 1, 1, 45}},
      {{1640, 2, 27, 12, 0}, 3 * 24 * 60, {1640, 3, 2, 12, 0}},
      {{1640, 3, 1, 0, 0}, 365 * 24 * 60 + 61, {1641, 3, 1, 1, 1}},
      {{1640, 3, 1, 0, 0}, -30, {1640, 3, 1, 0, 0}},
  };
  for (const auto& c : cases) {
    Date d = c.start;
    d.AddMinutes(c.minutes);
    EXPECT_EQ(d.ShortText(), c.expected.ShortText()) << c.start.ShortText() << " + " << c.minutes;
  }
}

TEST(Date, ComparisonsAndHours) {
  Date a(1640, 6, 18, 13, 30), b(1640, 6, 18, 13, 30), later(1640, 6, 18, 13, 31);
  EXPECT_TRUE(DatesEqual(a, b));
  EXPECT_TRUE(DateNotAfter(a, b));
  EXPECT_FALSE(DateBefore(a, b));
  EXPECT_TRUE(DateBefore(a, later));
  EXPECT_FALSE(DateNotAfter(later, a));
  EXPECT_TRUE(Date::Differs(a, later));
  EXPECT_TRUE(DateBefore(Date(1639, 12, 31, 23, 59), a));
  // The later date comes first. The expected value counts a year as 365 days and a month as 30,
  // and takes the hours as 5 - 1 = 4 with the 59 minutes ignored: 397 * 24 + 4 = 9532.
  EXPECT_EQ(HoursBetween(Date(1641, 2, 3, 5, 0), Date(1640, 1, 1, 1, 59)), (365 + 30 + 2) * 24 + 4);
}

// In the long form exact noon is 12:00N and exact midnight 12:00M, while five past midnight is
// 12:05AM. The hour is padded with a blank, and N and M get a second blank, so the month starts in
// the same column.
TEST(Date, TextForms) {
  struct Case {
    Date date;
    const char* longText;
    const char* shortText;
  };
  const Case cases[] = {
      {{1234, 6, 18, 13, 30}, " 1:30PM June 18 1234", "13:30 06/18/1234"},
      {{1234, 6, 18, 12, 0}, "12:00N  June 18 1234", "12:00 06/18/1234"},
      {{1234, 1, 2, 0, 0}, "12:00M  January 2 1234", "00:00 01/02/1234"},
      {{1234, 1, 2, 0, 5}, "12:05AM January 2 1234", "00:05 01/02/1234"},
      {{1234, 12, 31, 12, 1}, "12:01PM December 31 1234", "12:01 12/31/1234"},
      {{1234, 3, 9, 11, 59}, "11:59AM March 9 1234", "11:59 03/09/1234"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.date.LongText(), c.longText);
    EXPECT_EQ(c.date.ShortText(), c.shortText);
  }
  std::ostringstream out;
  Date(1234, 6, 18, 13, 30).Write(out);
  EXPECT_EQ(out.str(), "1234 6 18 13 30");
}

TEST(Date, DefaultFollowsTitleType) {
  int32_t year = 0;
  ASSERT_TRUE(TitleDefaultYear(TitleType(), year));
  Date d;
  EXPECT_EQ(d, Date(year, 1, 1, 12, 0));
  EXPECT_FALSE(TitleDefaultYear(5, year));
}

// Holds the date, side, phase, turn and last turn, but not localControl or replay, so equal texts
// say nothing about those two flags.
std::string TextForm(const Phase& p) {
  std::ostringstream out;
  p.Write(out);
  return out.str();
}

struct Step {
  int32_t side, phase, turn;
};

// Advances p itself, so a second call carries on where the first stopped. A failed ASSERT_TRUE
// leaves only this helper; the calling test goes on.
void ExpectSteps(Phase& p, int32_t firstSide, bool fourPhase, bool movementAndMelee,
                 const std::vector<Step>& steps) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    ASSERT_TRUE(p.Advance(firstSide, 30, fourPhase, movementAndMelee)) << "advance " << i + 1;
    EXPECT_EQ(p.side, steps[i].side) << "advance " << i + 1;
    EXPECT_EQ(p.phase, steps[i].phase) << "advance " << i + 1;
    EXPECT_EQ(p.turn, steps[i].turn) << "advance " << i + 1;
  }
}

// The side changes going into defensive fire and back for offensive fire, since the opponent fires
// in between. Turn and clock move only when the first side's movement comes round again: eight
// steps take 8:00 to 8:30. The second run passes false as the last argument and still expects the
// same order.
TEST(Phase, FourPhaseSequence) {
  for (int32_t first : {0, 1}) {
    int32_t second = OtherSide(first);
    Phase p(first, MovementPhase, Date(1640, 6, 1, 8, 0));
    p.lastTurn = 2;
    ExpectSteps(p, first, true, true,
                {{second, 1, 1}, {first, 2, 1}, {first, 3, 1}, {second, 0, 1}, {first, 1, 1},
                 {second, 2, 1}, {second, 3, 1}, {first, 0, 2}});
    EXPECT_EQ(p.hour, 8);
    EXPECT_EQ(p.minute, 30);
    ExpectSteps(p, first, true, false,
                {{second, 1, 2}, {first, 2, 2}, {first, 3, 2}, {second, 0, 2}, {first, 1, 2},
                 {second, 2, 2}, {second, 3, 2}});
    std::string before = TextForm(p);
    EXPECT_FALSE(p.Advance(first, 30, true, false)) << "the battle ends after the last melee";
    EXPECT_EQ(TextForm(p), before);
  }
}

// Only phases 0 and 3 occur, and a side plays both before the other moves. The single turn change
// adds 30 minutes to 23:45 and so carries into June 2.
TEST(Phase, MovementAndMeleeSequence) {
  Phase p(1, MovementPhase, Date(1640, 6, 1, 23, 45));
  p.lastTurn = 2;
  ExpectSteps(p, 1, false, true, {{1, 3, 1}, {0, 0, 1}, {0, 3, 1}, {1, 0, 2}, {1, 3, 2},
                                  {0, 0, 2}, {0, 3, 2}});
  EXPECT_EQ(p.day, 2);
  EXPECT_FALSE(p.Advance(1, 30, false, true));
}

// Three turns contain two turn changes, so the clock goes from 8:00 to 9:00.
TEST(Phase, MovementOnlySequence) {
  Phase p(0, MovementPhase, Date(1640, 6, 1, 8, 0));
  p.lastTurn = 3;
  ExpectSteps(p, 0, false, false, {{1, 0, 1}, {0, 0, 2}, {1, 0, 2}, {0, 0, 3}, {1, 0, 3}});
  EXPECT_EQ(p.hour, 9);
  EXPECT_FALSE(p.Advance(0, 30, false, false));
}

TEST(Phase, TextFormsAndFlags) {
  Phase p(0, MovementPhase, Date(1234, 6, 18, 13, 30));
  p.side = 0;
  p.phase = 2;
  p.turn = 3;
  p.lastTurn = 12;
  std::ostringstream out;
  p.Write(out);
  EXPECT_EQ(out.str(), "1234 6 18 13 30 0 2 3 12");
  p.phase = MovementPhase;
  EXPECT_EQ(p.Text(true, false), "Movement Phase, Turn 3 of 12");
  p.phase = MeleePhase;
  EXPECT_EQ(p.Text(false, true), "Turn (Melee), Turn 3 of 12");
  EXPECT_EQ(p.Text(false, false), "Turn, Turn 3 of 12");
  p.phase = 7;
  EXPECT_EQ(p.Text(true, false), "Unknown, Turn 3 of 12");

  Phase fresh;
  EXPECT_EQ(fresh.localControl, 1);
  EXPECT_EQ(fresh.replay, 0);
  // Both flags get values a fresh Phase does not have, otherwise a copy that took them over would
  // go unnoticed.
  p.localControl = 0;
  p.replay = 1;
  Phase copy;
  copy.CopyFrom(p);
  EXPECT_EQ(copy.turn, 3);
  EXPECT_EQ(copy.localControl, 1) << "the flags are not copied";
  EXPECT_EQ(copy.replay, 0);
  p.Reset();
  EXPECT_EQ(p.turn, 1);
  EXPECT_EQ(p.localControl, 1);
  EXPECT_STREQ(PhaseName(1), "Defensive Fire Phase");
  EXPECT_STREQ(PhaseName(2), "Offensive Fire Phase");
  EXPECT_EQ(OtherSide(2), -1);
}

TEST(Phase, ReadKeepsOldValuesOnBadInput) {
  Phase p;
  std::istringstream good("1640 5 4 3 2 1 3 -3 9");
  p.Read(good);
  EXPECT_FALSE(good.fail());
  EXPECT_EQ(p.year, 1640);
  EXPECT_EQ(p.minute, 2);
  EXPECT_EQ(p.side, 1);
  EXPECT_EQ(p.phase, 3);
  EXPECT_EQ(p.turn, 0) << "a negative turn becomes 0";
  EXPECT_EQ(p.lastTurn, 9);

  // Eight numbers where nine are needed: the last turn is missing, and the eight that could be
  // read must not be stored either.
  std::istringstream truncated("1700 1 1 1 1 0 0 4");
  std::string before = TextForm(p);
  p.Read(truncated);
  EXPECT_TRUE(truncated.fail());
  EXPECT_EQ(TextForm(p), before);
}

}  // namespace
