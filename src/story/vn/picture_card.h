// What the ending card and the dream card share: the picture and words of an `End` row, and the way back to the story.
#pragma once

#include <functional>

#include "data/tables/row_table.h"
#include "data/tables/rows.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/tab_ui_component.h"

namespace qirn::ui {

class PictureCard : public TabUIComponent {
 public:
  // Is given the kind that the card was shown with.
  using Callback = std::function<void(Parameter)>;

  void Initialize() override { Close(); }
  void Close() { SetActive(false); }
  void ReturnToChatUIComponent();
  Routine EnableInteractionWithDelay(float delay);

  Ref<Image> endImage;
  Ref<Text> continueText;
  Ref<Text> subTitleText;
  Ref<Text> contentText;
  float delayToEnableInteraction = 0;

  bool interactable = false;

 protected:
  void Remember(int id, Parameter type, Callback callback);
  // None for an id without a row; the card then shows empty.
  RowRef<End> Row() const;
  void SetInteractable(bool value);
  // Shows the card with the row's picture and subtitle, ready for a tap.
  void FillAsInterlude();
  // The row's picture from the atlases, or none.
  void ShowPicture(bool shown);
  void Complete() const { Call(Callback(onComplete), m_type); }

  Callback onComplete;
  int m_value = 0;  // the `End` id
  Parameter m_type = Parameter::None;
};

}  // namespace qirn::ui
