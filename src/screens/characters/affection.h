// How a stat shows as affection, in the affection window and in the bag.
#pragma once

#include <string>

#include "engine/ui/image.h"

struct Stat;

// The value's share of the stat's maximum, in whole percent rounded down and at most 100, as in "49%".
std::string AffectionPercent(const Stat& stat);
// Fills the bar, and colours the heart once the bar is full.
void ShowAffection(const Stat& stat, Image& bar, Image& heart);
