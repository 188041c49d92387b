// A vertical list of any length in which only the visible entries have a cell. Cells are reused by template.
#pragma once

#include <vector>

#include "engine/scene/template.h"
#include "engine/ui/scroll_view.h"

inline namespace engine {

class RecyclingList;

// The component on the top object of a cell template. The list stretches that object across its width and gives it the
// entry's height.
class RecyclingCell : public Component {
 public:
  int DataIndex() const { return dataIndex; }
  // Whether it stands for an entry now.
  bool IsShown() const { return shown; }
  virtual void RefreshCellView() {}

 private:
  friend class RecyclingList;
  Template recipe;
  int dataIndex = -1;
  bool shown = false;
};

class RecyclingListSource {
 public:
  virtual ~RecyclingListSource() = default;
  virtual int GetNumberOfCells(RecyclingList& list) = 0;
  virtual float GetCellViewSize(RecyclingList& list, int dataIndex) = 0;
  // Takes a cell with `list.TakeCell` and fills it; none leaves a gap. `cellIndex` equals `dataIndex`.
  virtual Ref<RecyclingCell> GetCellView(RecyclingList& list, int dataIndex, int cellIndex) = 0;
};

class RecyclingList : public Component {
 public:
  static RecyclingList& AddTo(SceneObject& viewport);
  explicit RecyclingList(ScrollView& scroll) : scroll(scroll) {}

  // Reads the count and the heights again and refills the visible cells, scrolled to `positionFactor` (0 the top, 1 the
  // end). The heights before `firstChanged` are taken to be as they were.
  void Reload(float positionFactor = 0, int firstChanged = 0);
  // The same, at `position` units from the top.
  void ReloadAt(float position, int firstChanged = 0);
  // Destroys every cell and forgets the entries, until the next reload.
  void Clear();
  void RefreshShownCells();

  // For `GetCellView`: an idle cell of that template, or a new one.
  Ref<RecyclingCell> TakeCell(const Template& recipe);

  Ref<ScrollView> Scroll() const { return scroll; }
  float ScrollPosition() const { return scroll->Position().y; }
  void SetScrollPosition(float position);
  // The largest scroll position.
  float ScrollSize() const { return scroll->Range().y; }
  // Paddings included.
  float ContentHeight() const { return scroll->Content()->Size().y; }
  int Count() const { return static_cast<int>(tops.size()) - 1; }
  // Where an entry starts, from the top of the content.
  float EntryTop(int index) const { return topPadding + static_cast<float>(tops.at(index)); }
  // The entries with a cell are first to last; last is below first when there are none.
  int FirstVisibleIndex() const { return first; }
  int LastVisibleIndex() const { return first + static_cast<int>(shown.size()) - 1; }
  Ref<RecyclingCell> CellAt(int dataIndex) const;

  Ref<RecyclingListSource> source;
  // These three take effect at the next reload.
  float topPadding = 0;
  float bottomPadding = 0;
  float spacing = 0;
  // A cell was given an entry, or lost it.
  Event<RecyclingCell&> onCellVisibilityChanged;

 protected:
  void OnBeforeLayout() override { ShowVisible(); }

 private:
  void ReadHeights(int firstChanged);
  void ShowVisible();
  Ref<RecyclingCell> Show(int index);
  void Hide(const Ref<RecyclingCell>& cell);
  void HideAll();

  Ref<ScrollView> scroll;
  std::vector<double> tops{0};  // of each entry, and of the one that would follow the last
  int first = 0;
  int filling = -1;
  std::vector<Ref<RecyclingCell>> shown;
  std::vector<Ref<RecyclingCell>> cells;
};

}  // namespace engine
