/*
 * Runs the catalogue page over a fixed set of cards, created once and then shown or hidden by the
 * filter. Cards are appended in key order and never moved, so a card's index is its row key;
 * OnSideStoryBought depends on that. Whatever changes the cards' visibility must be followed by
 * UpdateEmptyNote.
 */
#include "screens/side_stories/side_story_ui_component.h"

#include <algorithm>
#include <array>

#include "core/app_main.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "framework/game_ui_component.h"
#include "screens/side_stories/side_story_panel.h"

namespace {

// The filter's options: everything, one for each lead, what can be read, and the rest.
constexpr int kAll = 0, kFirstLead = 1, kOwned = 5, kNotOwned = 6;
// Indexed by filter - kFirstLead, so filter 3 selects entry 2, which is 741. It needs one entry
// for each option below kOwned.
constexpr std::array kLeadCategories = {739, 740, 741, 742};

// The dropdown's value is a position in this list, so the order has to match the constants above.
std::vector<std::string> FilterOptions() {
  std::vector<std::string> options{Lang(texts::kFilterAll)};
  for (int lead = kFirstLead; lead < kOwned; ++lead) options.push_back(Lang(texts::kCharacterNameBase + lead));
  options.push_back(Lang(texts::kOwned));
  options.push_back(Lang(texts::kNotOwned));
  return options;
}

bool Passes(const SideSetting& story, int filter) {
  if (filter == kAll) return true;
  if (filter < kOwned) return story.subImageCode == kLeadCategories.at(filter - kFirstLead);
  const bool isReadable = DataManager::Ins()->IsBuySideStory(story.num) && DataBaseManager::IsOpenSideStory(story);
  // One test serves both options: a readable story passes 5 and fails 6. A story that is bought
  // but not yet open therefore counts as not owned here.
  return isReadable == (filter == kOwned);
}

}  // namespace

void SideStoryUIComponent::Initialize() {
  TabUIComponent::Initialize();
  DataManager::Ins()->AddListener(Ref<SideStoryUIComponent>(this));
  // Starting at the current size means a repeated call adds no duplicates. The table's keys have
  // to run from 0 without gaps.
  for (int key = static_cast<int>(sideStoryPanels.size()); key < Table::SideSetting().Count(); ++key) {
    sideStoryPanels.push_back(sideStoryPrefab.Instantiate<SideStoryPanel>(*sideStoryPanelParent));
    sideStoryPanels.back()->SetData(key);
  }
}

void SideStoryUIComponent::OnComponentAppears() {
  sortDropdown->SetOptions(FilterOptions());
  // What is owned may have changed since the filter was chosen.
  if (sortDropdown->Value() != kAll) SortDropdownChange();
  // With the filter at kAll the call above is skipped, so the note needs its own update.
  UpdateEmptyNote();
  qirn::ui::GameUIComponent::Ins()->SetSize(bg);
  OpenAnimated();
  titleText->SetText(Lang(Define::SIDESTORY));

  std::vector<Ref<CanvasGroup>> cards;
  for (const Ref<SideStoryPanel>& panel : sideStoryPanels) cards.push_back(panel->canvasGroup);
  AppMain::Ins()->CanvasGroupAnimationTest2(cards);
  scrollView->ScrollToTop();
}

void SideStoryUIComponent::OnComponentDisappears() { CloseAnimated(); }

void SideStoryUIComponent::CheckIsOpen() {
  for (const Ref<SideStoryPanel>& panel : sideStoryPanels) panel->CheckIsOpen();
}

void SideStoryUIComponent::InitSideStoryPanel() {
  titleText->SetText(Lang(Define::SIDESTORY));
  for (const Ref<SideStoryPanel>& panel : sideStoryPanels) panel->Init();
  UpdateEmptyNote();
}

void SideStoryUIComponent::SortDropdownChange() {
  const int filter = sortDropdown->Value();
  if (filter > kNotOwned) return;
  for (const Ref<SideStoryPanel>& panel : sideStoryPanels) panel->SetActive(Passes(*panel->story, filter));
  UpdateEmptyNote();
  scrollView->ScrollToTop();
}

void SideStoryUIComponent::OnSideStoryBought(int storyNum) {
  // Hidden pages skip this; CheckIsOpen refreshes ownership as well. Numbers past the last card
  // are ignored.
  if (IsActive() && storyNum < std::ssize(sideStoryPanels)) sideStoryPanels.at(storyNum)->UpdateUI();
}

void SideStoryUIComponent::UpdateEmptyNote() {
  // With no cards at all none_of is true, so the note shows then too.
  emptyObj->SetActive(std::ranges::none_of(sideStoryPanels, [](const auto& panel) { return panel->IsActive(); }));
}
