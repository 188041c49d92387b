// The developer scene's menu: a list of everything that the game itself never opens. An entry builds its subject on a
// stage, which is destroyed on the way back.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/callback.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

// What is built on its own object covers the screen; `area` is the room above the action buttons.
class DevStage : public Component {
 public:
  // A button, named after its label.
  void AddAction(const std::string& label, Action action);
  // The same, and runs the action once now.
  void AddActionAndRun(const std::string& label, const Action& action);
  // Lets the back key close `panel` before it leaves the stage.
  template <class Panel>
  void CloseOnBackKey(const Ref<Panel>& panel) {
    backKeyHandlers.push_back([panel] { return panel && panel->OnEscClick(); });
  }

  Ref<SceneObject> area;
  Ref<SceneObject> actions;
  std::vector<std::function<bool()>> backKeyHandlers;
  Event<> onLeave;
};

struct DevEntry {
  std::string title;                    // also the name of its button
  std::function<void(DevStage&)> show;  // either this,
  Action handOver;                      // or this, which runs with the menu closed
  bool needsLobby = false;              // a story that is playing is left first
  bool opensHubPages = false;           // so its stage lies behind those
};

struct DevSection {
  std::string title;
  std::vector<DevEntry> entries;
};

class DevMenu : public Component {
 public:
  // The story is paused until `Close`.
  void Open();
  void Close();
  void Choose(const DevEntry& entry);
  // From a stage to the list, and from the list to the game. False when the menu is closed.
  bool GoBack();

  Ref<SceneObject> opener;
  Ref<SceneObject> list;
  Ref<SceneObject> stageParent;
  Ref<SceneObject> bar;
  Ref<Text> titleText;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  bool OnEscClick();
  void LeaveStage();
  Routine ChooseInLobby(DevEntry entry);

  Ref<DevStage> stage;
};
