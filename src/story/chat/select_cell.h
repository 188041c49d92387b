// The cells that show a choice in the chat list.
#pragma once

#include "story/chat/chat_cell_view.h"
#include "story/chat/option_column.h"

namespace qirn::UIExtension::ChatUIComponentExtension {

// As it stands, a choice whose options cost tickets: the row's first value lists a ticket cost kind for each.
class SelectCell : public ChatCellView, public OptionColumn {
 public:
  void SetData(int index, float& height) override;
  void SetData(const std::vector<std::string>& contents) { StackOptions(contents); }
  // The options pulse while they are in view.
  void OnVisibilityChanged() override;
  virtual void OnClick(int selectIndex);
  int GetCostByButtonCallBackIndex(int btnIndex) const;
  void DoOnInterstitialAdClosed();

  int selectId = -1;  // the option to take once an ad has closed

 protected:
  // The texts and the height, without prices.
  void ShowOptions(int index, float& height);

  RowRef<ChatData> m_ChatData;

 private:
  std::vector<int> m_costList;
};

// Each option is priced by its own command slot.
class StatItemSelectCell : public SelectCell, public PricedOptions {
 public:
  void SetData(int index, float& height) override;
  void OnClick(int btn) override;
};

// The same with a countdown in words below the options.
class TimeSelectCell : public SelectCell, public PricedOptions {
 public:
  void SetData(int index, float& height) override;
  void OnVisibilityChanged() override;
  void OnClick(int btn) override;

  Ref<SceneObject> timerCell;
  Ref<Text> timerText;
};

}  // namespace qirn::UIExtension::ChatUIComponentExtension
