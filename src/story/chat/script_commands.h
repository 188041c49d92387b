// The commands of the script language. Conditions pick a row's branch; effects run as the row is left.
#pragma once

#include <map>
#include <memory>

#include "story/chat/chat_ui_component.h"

namespace qirn::ui {

// One object for each code but `Param`, which only carries a value for a popover.
std::map<Command, std::unique_ptr<const ChatUIComponent::ICommand>> MakeScriptCommands();

// A command whose effect takes no time.
class InstantCommand : public ChatUIComponent::ICommand {
 public:
  Routine Process(Ref<ChatUIComponent> context, Parameter parameter, std::string value) const final;
  bool ApplyAtOnce(ChatUIComponent& context, Parameter parameter, const std::string& value) const final;

 private:
  virtual void Apply(ChatUIComponent& context, Parameter parameter, const std::string& value) const = 0;
};

// The ways out of the story: endings, dreams, a death, and the end of a chapter. It also shows a banner.
class Command_Show : public InstantCommand {
  void Apply(ChatUIComponent& context, Parameter parameter, const std::string& value) const override;
};

}  // namespace qirn::ui
