#pragma once
// The slots of the score table in one place: the thirteen boxes, the two bonuses
// and the three totals, each with its row on the score card, its label there, its
// head in the results table, how it scores and what a zero there costs the easy
// computer player. The slot numbers, the card's rows and frame, the labels, the
// scoring rules' figures, the results table's columns and the easy player's costs
// are all read from here, and the checks at the end stop the build when an entry
// is incomplete or does not fit the card.

#include <array>
#include <cstddef>
#include <string_view>

#include "console/screen.hpp"

namespace quintok {

// How a slot gets its points. A box scores the dice entered in it; the bonuses and
// totals follow from the boxes whenever a score is entered.
enum class Rule {
    kFace,           // `size` is a face: that face times the dice showing it
    kKind,           // all five dice added up when at least `size` of them show one face
    kFullHouse,      // `points` for three of one face and two of another, or five alike
    kStraight,       // `points` for `size` faces in a row
    kAllAlike,       // `points` for five dice alike
    kChance,         // all five dice added up
    kAllAlikeBonus,  // `points` for each five alike entered in another box than kAllAlike's
    kUpperBonus,     // `points` once the face boxes add up to `size`
    kUpperTotal,     // the face boxes and the upper bonus
    kLowerTotal,     // the other boxes and the five-alike bonus
    kTotal,          // both totals
};

// Which total a slot's points go to.
enum class Section { kUpper, kLower, kTotals };

constexpr Section SectionOf(Rule rule) {
    switch (rule) {
        case Rule::kFace:
        case Rule::kUpperBonus:
            return Section::kUpper;
        case Rule::kKind:
        case Rule::kFullHouse:
        case Rule::kStraight:
        case Rule::kAllAlike:
        case Rule::kChance:
        case Rule::kAllAlikeBonus:
            return Section::kLower;
        case Rule::kUpperTotal:
        case Rule::kLowerTotal:
        case Rule::kTotal:
            return Section::kTotals;
    }
    throw "a rule without a section";
}

// A box is a slot that a player chooses and fills once with the dice.
constexpr bool IsBox(Rule rule) {
    switch (rule) {
        case Rule::kFace:
        case Rule::kKind:
        case Rule::kFullHouse:
        case Rule::kStraight:
        case Rule::kAllAlike:
        case Rule::kChance:
            return true;
        case Rule::kAllAlikeBonus:
        case Rule::kUpperBonus:
        case Rule::kUpperTotal:
        case Rule::kLowerTotal:
        case Rule::kTotal:
            return false;
    }
    throw "a rule that is neither a box nor derived";
}

struct SlotInfo {
    int slot;
    int row;                 // of the score card
    std::string_view label;  // on the score card, in the coach's words and in game records
    std::string_view head;   // of the slot's column in the results table, as wide as it
    Rule rule;
    int size;       // the face, the dice alike, the faces in a row or the upper sum
    int points;     // what a made hand or a bonus scores; 0 where the dice count
    int zero_cost;  // the easy player's cost of a zero in this box: it dumps the
                    // lowest; 0 for the slots that are no box
    // Every field is given: an entry left short is a compile error, not a zero.
    constexpr SlotInfo(int slot_number, int card_row, std::string_view card_label,
                       std::string_view results_head, Rule slot_rule, int rule_size,
                       int rule_points, int easy_zero_cost)
        : slot(slot_number),
          row(card_row),
          label(card_label),
          head(results_head),
          rule(slot_rule),
          size(rule_size),
          points(rule_points),
          zero_cost(easy_zero_cost) {}
};

// clang-format off
inline constexpr std::array kSlotTable = {
    //       slot row label              head    rule                 size points zero_cost
    SlotInfo{ 1,   4, "Ones",            "1S",   Rule::kFace,          1,    0,     1},
    SlotInfo{ 2,   5, "Twos",            "2S",   Rule::kFace,          2,    0,     5},
    SlotInfo{ 3,   6, "Threes",          "3S",   Rule::kFace,          3,    0,     9},
    SlotInfo{ 4,   7, "Fours",           "4S",   Rule::kFace,          4,    0,    10},
    SlotInfo{ 5,   8, "Fives",           "5S",   Rule::kFace,          5,    0,    11},
    SlotInfo{ 6,   9, "Sixes",           "6S",   Rule::kFace,          6,    0,    12},
    SlotInfo{ 7,  14, "Three of a Kind", "3K",   Rule::kKind,          3,    0,     8},
    SlotInfo{ 8,  15, "Four of a Kind",  "4K",   Rule::kKind,          4,    0,     4},
    SlotInfo{ 9,  16, "Full House",      "FH",   Rule::kFullHouse,     0,   25,     7},
    SlotInfo{10,  17, "Small Straight",  "SS",   Rule::kStraight,      4,   30,     6},
    SlotInfo{11,  18, "Large Straight",  "LS",   Rule::kStraight,      5,   40,     3},
    SlotInfo{12,  19, "Quintok",         "QK",   Rule::kAllAlike,      0,   50,     2},
    SlotInfo{13,  20, "Chance",          "CH",   Rule::kChance,        0,    0,    13},
    SlotInfo{14,  21, "Quintok Bonus",   "Q B",  Rule::kAllAlikeBonus, 0,  100,     0},
    SlotInfo{15,  11, "63 Bonus",        "63",   Rule::kUpperBonus,   63,   35,     0},
    SlotInfo{16,  12, "Upper Total",     " UT",  Rule::kUpperTotal,    0,    0,     0},
    SlotInfo{17,  23, "Lower Total",     " LT",  Rule::kLowerTotal,    0,    0,     0},
    SlotInfo{18,  24, "Total Score",     " GT ", Rule::kTotal,         0,    0,     0},
};
// clang-format on

inline constexpr int kSlots = static_cast<int>(kSlotTable.size());

// Slot 1 to kSlots.
constexpr const SlotInfo& SlotInfoOf(int slot_number) {
    return kSlotTable[static_cast<std::size_t>(slot_number - 1)];
}

// The one slot with this rule (and size, where it tells slots apart). Not a
// constant when there is none or more than one, so a slot the game names that
// the table lacks, or has twice, fails the build.
consteval int SlotWith(Rule rule, int size = -1) {
    int found = 0;
    for (const SlotInfo& info : kSlotTable)
        if (info.rule == rule && (size < 0 || info.size == size)) {
            if (found != 0) throw "two slots with this rule";
            found = info.slot;
        }
    if (found == 0) throw "no slot with this rule";
    return found;
}

// The boxes are slots 1 to this one; the bonuses and totals follow them.
consteval int LastBox() {
    int last = 0;
    while (last < kSlots && IsBox(kSlotTable[static_cast<std::size_t>(last)].rule)) ++last;
    return last;
}

namespace slot_table_checks {

// Entry n is slot n, every field is in range, and the face boxes come first, face
// n in slot n, as the upper section is counted by slot number.
consteval bool EntriesComplete() {
    bool faces = true;
    for (int s = 1; s <= kSlots; ++s) {
        const SlotInfo& info = SlotInfoOf(s);
        if (info.slot != s || info.label.empty() || info.head.empty()) return false;
        if (info.rule == Rule::kFace && (!faces || info.size != s)) return false;
        faces = faces && info.rule == Rule::kFace;
        switch (info.rule) {
            case Rule::kFace:
                if (info.size < 1 || info.size > 6) return false;
                break;
            case Rule::kKind:
                if (info.size < 2 || info.size > 5) return false;
                break;
            case Rule::kStraight:
                if (info.size < 2 || info.size > 6 || info.points <= 0) return false;
                break;
            case Rule::kFullHouse:
            case Rule::kAllAlike:
            case Rule::kAllAlikeBonus:
                if (info.points <= 0) return false;
                break;
            case Rule::kUpperBonus:
                if (info.size <= 0 || info.points <= 0) return false;
                break;
            case Rule::kChance:
            case Rule::kUpperTotal:
            case Rule::kLowerTotal:
            case Rule::kTotal:
                break;
        }
    }
    return true;
}

// Each slot has a line of its own on the card, between the head (rows 1 to 3) and
// the bottom line, and its label fits the label field (columns 39 to 58).
consteval bool RowsFitTheCard() {
    for (const SlotInfo& a : kSlotTable) {
        if (a.row < 4 || a.row >= kRows || a.label.size() > 20) return false;
        for (const SlotInfo& b : kSlotTable)
            if (a.slot != b.slot && a.row == b.row) return false;
    }
    return true;
}

// The results table (a bar, the player's number, the initials, then a column a
// slot, each followed by a bar) fits a row of the screen.
consteval bool HeadsFitTheResults() {
    std::size_t width = 1 + 2 + 4;
    for (const SlotInfo& info : kSlotTable) width += info.head.size() + 1;
    return width <= static_cast<std::size_t>(kColumns);
}

// The easy player ranks every box's zero: costs 1 to the number of boxes, once each.
consteval bool ZeroCostsRankTheBoxes() {
    const int boxes = LastBox();
    for (const SlotInfo& info : kSlotTable) {
        if (IsBox(info.rule) != (info.zero_cost != 0)) return false;
        if (info.zero_cost < 0 || info.zero_cost > boxes) return false;
        for (const SlotInfo& other : kSlotTable)
            if (other.slot != info.slot && info.zero_cost != 0 && other.zero_cost == info.zero_cost)
                return false;
    }
    return true;
}

// No box comes after a bonus or a total.
consteval bool BoxesComeFirst() {
    for (int s = LastBox() + 1; s <= kSlots; ++s)
        if (IsBox(SlotInfoOf(s).rule)) return false;
    return LastBox() > 0;
}

}  // namespace slot_table_checks

static_assert(slot_table_checks::EntriesComplete(), "a slot entry is out of order or incomplete");
static_assert(slot_table_checks::RowsFitTheCard(),
              "a slot's row is taken or off the card, or its label too long");
static_assert(slot_table_checks::HeadsFitTheResults(), "the results table is wider than a row");
static_assert(slot_table_checks::ZeroCostsRankTheBoxes(),
              "every box needs an easy player's zero cost of its own, 1 to the boxes' number");
static_assert(slot_table_checks::BoxesComeFirst(), "the boxes come before the bonuses and totals");

}  // namespace quintok
