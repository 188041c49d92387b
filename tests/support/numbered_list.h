// A recycling list of numbered rows of three different heights.
#pragma once

#include "engine/ui/recycling_list.h"
#include "engine/ui/text.h"

namespace test {

// Acts as the list's data source: it gives the row count, heights and cells when the RecyclingList
// asks for them.
class NumberedList : public Component, public RecyclingListSource {
 public:
  static NumberedList& AddTo(SceneObject& viewport, int count) {
    auto& numbers = viewport.Add<NumberedList>();
    // Set before the list gets its source, so the list cannot read the initial 0.
    numbers.count = count;
    numbers.list = RecyclingList::AddTo(viewport);
    numbers.list->source = numbers;
    return numbers;
  }

  int GetNumberOfCells(RecyclingList& /*list*/) override { return count; }
  // Heights repeat every three rows: 80, 120, 160, then 80 again at index 3.
  float GetCellViewSize(RecyclingList& /*list*/, int index) override { return static_cast<float>(80 + index % 3 * 40); }
  Ref<RecyclingCell> GetCellView(RecyclingList& from, int index, int /*cellIndex*/) override {
    const Ref<RecyclingCell> cell = from.TakeCell(row);
    // A recycled cell may still show its former row, so the text is set each time.
    cell->Object().Get<Text>()->SetText(fmt::format("Row {:05}", index));
    return cell;
  }

  Ref<RecyclingList> list;

 private:
  int count = 0;
  Template row{"Row", [](SceneObject& parent) -> RecyclingCell& {
                 return parent.AddChild("Row").Add<Text>().Object().Add<RecyclingCell>();
               }};
};

}  // namespace test
