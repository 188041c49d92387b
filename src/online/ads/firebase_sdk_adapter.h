// Analytics events of progress, each with an id and the platform. The game does not create it.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace qirn::plugin {

class FirebaseSDKAdapter {
 public:
  enum class EventType : int {
    ChapterEnd = 0,
    GameEnd = 1,
    CheckpointLoaded = 2,
    AchievementUnlocked = 3,
    AlbumUnlocked = 4,
    RouteUnlocked = 5,
    TitleSet = 6,
    ChatHistoryViewed = 7,
  };
  using Logger = std::function<void(const std::string& name, const std::map<std::string, std::string>& parameters)>;

  // `checkDependencies` gives the service's logger, or none when it is not available. Only the first call acts.
  void Initialize(const std::function<Logger()>& checkDependencies);
  // Nothing without the service.
  void NotifyEvent(EventType type, int index) const;

 private:
  bool isChecked = false;
  Logger app;
};

}  // namespace qirn::plugin
