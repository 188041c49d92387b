/*
 * Gives cells to the entries in view of a scrolled list. A reload hides the shown cells, rebuilds
 * the running sum of heights in tops and sets the scroll position, after which ShowVisible finds
 * the visible range by binary search. It runs again before each layout and asks the source only
 * for entries that came into view. The source calls back into TakeCell, where filling tells which
 * entry is being served.
 */
#include "engine/ui/recycling_list.h"

inline namespace engine {

RecyclingList& RecyclingList::AddTo(SceneObject& viewport) {
  return viewport.Add<RecyclingList>(ScrollView::AddTo(viewport));
}

void RecyclingList::Reload(float positionFactor, int firstChanged) {
  ReadHeights(firstChanged);
  SetScrollPosition(positionFactor * ScrollSize());
}

void RecyclingList::ReloadAt(float position, int firstChanged) {
  ReadHeights(firstChanged);
  SetScrollPosition(position);
}

void RecyclingList::ReadHeights(int firstChanged) {
  HideAll();
  RecyclingListSource* entries = source.Get();
  const int count = entries ? std::max(0, entries->GetNumberOfCells(*this)) : 0;
  // The tops up to and including this entry stay, as they depend only on the heights before it. It
  // cannot exceed the old count, beyond which nothing was measured.
  const int kept = std::clamp(firstChanged, 0, std::min(count, Count()));
  tops.resize(count + 1);
  for (int i = kept; i < count; ++i)
    tops[i + 1] = tops[i] + std::max(0.0f, entries->GetCellViewSize(*this, i)) + spacing;
  // Heights 50 and 30 with spacing 10 give tops 0, 60 and 100; the spacing after the last entry is
  // taken off, leaving 90 and the paddings.
  scroll->Content()->SetHeight(EntryTop(count) - (count > 0 ? spacing : 0) + bottomPadding);
}

void RecyclingList::Clear() {
  HideAll();
  cells.clear();
  tops = {0};
  scroll->Content()->DestroyChildren();
  scroll->Content()->SetHeight(0);
  scroll->ScrollToTop();
}

void RecyclingList::RefreshShownCells() {
  // Works on a copy, since a cell's refresh may scroll or reload the list and so replace the
  // vector.
  for (const Ref<RecyclingCell>& cell : std::vector(shown)) {
    if (cell) cell->RefreshCellView();
  }
}

void RecyclingList::SetScrollPosition(float position) {
  scroll->SetPosition({0, position});
  ShowVisible();
}

Ref<RecyclingCell> RecyclingList::CellAt(int dataIndex) const {
  return dataIndex >= first && dataIndex <= LastVisibleIndex() ? shown[dataIndex - first] : nullptr;
}

// An entry gets its former cell back where it can, so that a reload does not take a button from under a finger.
Ref<RecyclingCell> RecyclingList::TakeCell(const Template& recipe) {
  Ref<RecyclingCell> taken;
  for (const Ref<RecyclingCell>& cell : cells) {
    if (!cell || cell->shown || cell->recipe != recipe) continue;
    // The entry's former cell wins, else the one with the lowest index. For entry 7, idle cells of
    // 3, 7 and 5 yield that of 7.
    if (!taken || cell->dataIndex == filling || (taken->dataIndex != filling && cell->dataIndex < taken->dataIndex)) {
      taken = cell;
    }
  }
  if (!taken) {
    taken = recipe.Instantiate(*scroll->Content()).Get<RecyclingCell>();
    taken->recipe = recipe;
    taken->Object().SetPlace(Place::TopStrip(taken->Object().Size().y));
    cells.push_back(taken);
  }
  taken->dataIndex = filling;
  taken->SetActive(true);
  return taken;
}

void RecyclingList::ShowVisible() {
  // A source that scrolls the list while it fills a cell must not start a second pass inside this
  // one.
  if (filling >= 0) return;
  const double top = ScrollPosition() - topPadding;
  // The extra unit keeps an entry of no height at the very end, not yet measured, in view.
  const double bottom = top + Object().Size().y + 1;
  // The first entry whose successor starts at or below the top edge. With tops 0, 100, 200, 300
  // and 400, a scroll of 120 and a height of 150, this gives 1, and the end below is 3, so entries
  // 1 and 2 show.
  const int from = static_cast<int>(std::lower_bound(tops.begin() + 1, tops.end(), top) - tops.begin()) - 1;
  const int end = static_cast<int>(std::upper_bound(tops.begin(), tops.end() - 1, bottom) - tops.begin());

  if (from != first || end - 1 != LastVisibleIndex()) {
    std::vector<Ref<RecyclingCell>> next(std::max(0, end - from));
    const int oldFirst = first;
    const int oldLast = LastVisibleIndex();
    for (int i = oldFirst; i <= oldLast; ++i) {
      if (i >= from && i < end) {
        next[i - from] = shown[i - oldFirst];
      } else {
        Hide(shown[i - oldFirst]);
      }
    }
    first = from;
    shown = std::move(next);
    std::vector<Ref<RecyclingCell>> fresh;
    for (int i = from; i < end; ++i) {
      if (i < oldFirst || i > oldLast) fresh.push_back(shown.at(i - from) = Show(i));
    }
    // Reported only once the new cells are in place, so that a handler finds the range filled. A
    // handler may itself hide later cells, hence the check.
    for (const Ref<RecyclingCell>& cell : fresh) {
      if (cell && cell->shown) onCellVisibilityChanged.Raise(*cell);
    }
  }
  // Hidden cells are switched off last, so one that was reused in this pass has stayed active
  // throughout.
  for (const Ref<RecyclingCell>& cell : cells) {
    if (cell && !cell->shown) cell->SetActive(false);
  }
}

Ref<RecyclingCell> RecyclingList::Show(int index) {
  Ref<RecyclingCell> cell;
  filling = index;
  Guarded("filling a list cell", [&] {
    // The entries may have become fewer since the last reload.
    if (source && index < source->GetNumberOfCells(*this)) cell = source->GetCellView(*this, index, index);
  });
  filling = -1;
  if (!cell) return nullptr;
  cell->shown = true;
  const auto height = static_cast<float>(tops.at(index + 1) - tops[index]) - spacing;
  cell->Object().SetPlace(Place::TopStrip(height, {.top = EntryTop(index)}));
  return cell;
}

void RecyclingList::Hide(const Ref<RecyclingCell>& cell) {
  if (!cell) return;
  cell->shown = false;
  onCellVisibilityChanged.Raise(*cell);
}

void RecyclingList::HideAll() {
  first = 0;
  // The vector is emptied before the handlers run, so they find no shown cells.
  for (const Ref<RecyclingCell>& cell : std::exchange(shown, {})) Hide(cell);
}

}  // namespace engine
