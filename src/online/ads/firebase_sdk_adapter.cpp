/*
 * Passes game events to the logger that the first Initialize obtained, and drops them while there
 * is none.
 */
#include "online/ads/firebase_sdk_adapter.h"

#include <array>
#include <utility>

namespace qirn::plugin {
namespace {

#if defined(__ANDROID__)
constexpr const char* kPlatform = "android";
#elif defined(__ENVIRONMENT_IPHONE_OS_VERSION_MIN_REQUIRED__)
constexpr const char* kPlatform = "ios";
#else
constexpr const char* kPlatform = "undefined";
#endif

// Indexed by the value of EventType, so the order must match that enum; at() throws for a value
// past the last name.
constexpr std::array kEventNames{"ChapterEnd",    "GameEnd",       "CheckpointLoaded", "AchievementUnlocked",
                                 "AlbumUnlocked", "RouteUnlocked", "TitleSet",         "ChatHistoryViewed"};

}  // namespace

void FirebaseSDKAdapter::Initialize(const std::function<Logger()>& checkDependencies) {
  // The flag is set before the check runs, so a check that yields no logger is not repeated.
  if (!std::exchange(isChecked, true)) app = checkDependencies();
}

void FirebaseSDKAdapter::NotifyEvent(EventType type, int index) const {
  if (app) app(kEventNames.at(static_cast<size_t>(type)), {{"ID", std::to_string(index)}, {"Platform", kPlatform}});
}

}  // namespace qirn::plugin
