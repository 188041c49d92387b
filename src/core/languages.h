// The languages that the text tables have a column for. The numbers are stored in the preferences.
#pragma once

namespace qirn::data {

enum class Languages : int {
  NONE = -1,
  KOR = 0,
  ENG = 1,
  JPN = 2,
  CNT = 3,
  PRT = 4,
  GER = 5,
  FRE = 6,
  RUS = 7,
  ESP = 8,
  IDN = 9,
  THA = 10,
  VNM = 11,
  TUR = 12,
  CNS = 13,
};

}  // namespace qirn::data

using qirn::data::Languages;
