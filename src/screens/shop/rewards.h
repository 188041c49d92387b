// The steps of paying and being paid that the shop, the item dialog, the mailbox and attendance share.
#pragma once

#include <string>

#include "data/tables/row_enums.h"
#include "engine/scene/callback.h"

namespace rewards {

// Adds `amount` tickets or gems and moves the title bar's counter. Any other type changes nothing.
void ChangeBalance(PriceType type, int amount, bool isAnimated);
// Marks a side story as bought. Paying is the caller's business.
void GrantSideStory(int storyNum);
// Runs `reward` after a video, or at once for a player who has removed ads.
void WatchVideo(Action reward, Action noReward = {});
// The seconds left of the `fullTime` that follows a video for tickets.
int VideoCoolTime(int fullTime);
// "04:59"
std::string CoolTimeCaption(int seconds);
void RefreshShop();
void RefreshBag();

// "x3"
std::string Times(int count);

}  // namespace rewards
