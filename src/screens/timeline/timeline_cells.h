// The cells of the route timeline: titles, history entries, and the checkpoints that the story can restart from.
#pragma once

#include "engine/graphics/sprite.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"
#include "framework/widgets/button.h"
#include "screens/timeline/timeline_data.h"

namespace qirn::UIExtension::TimelineUIComponentExtension {

class TimelineCell : public Component {
 public:
  using CellInfo = data::TimelineData::CellInfo;

  virtual void Initialize(const CellInfo& cellInfo);
  virtual void SetData() {}

  CellInfo info;
};

class TitleCell : public TimelineCell {
 public:
  void SetData() override;

  Ref<Text> text;
};

class ChapterTitleCell : public TitleCell {
 public:
  void Initialize(const CellInfo& cellInfo) override;
  void SetData() override;

  Ref<Button> showHistoryButton;
};

class HistoryCell : public ChapterTitleCell {
 public:
  void SetData() override;

  Sprite defaultSprite;
};

class CheckpointCell : public TimelineCell {
 public:
  // Asks, then restarts the story from the cell's row.
  void TransitToCheckpoint();

  Ref<Button> button;

 private:
  void Restart() const;
};

// Covers the screen, then loads the current row's chapter with an empty chat history.
void ReloadCurrentRow();

}  // namespace qirn::UIExtension::TimelineUIComponentExtension
