/*
 * Load files each template under its own name, and the getters find it again by the name of an
 * enum value, so template and enum names must match exactly. Of two templates with one name, the
 * first is kept.
 */
#include "core/prefab_manager.h"

#include "core/define.h"
#include "data/tables/enum_names.h"

namespace {

template <class Templates, class Kind>
Template Find(const Templates& templates, Kind kind, int position) {
  // ChatCell_Image_Center is 7, so position 2 looks up 9, ChatCell_Image_Right.
  const auto found = templates.find(EnumName(static_cast<Kind>(static_cast<int>(kind) + position)));
  return found == templates.end() ? Template() : found->second;
}

}  // namespace

void PrefabManager::Load() {
  for (const Template& cell : Template::LoadAll(Define::CHAT_CELL_VIEW_PREFAB_PATH))
    m_ChatCellViewDic.try_emplace(cell.Name(), cell);
  for (const Template& cell : Template::LoadAll(Define::VN_CHAT_CELL_VIEW_PREFAB_PATH))
    m_VN_LogCellViewDic.try_emplace(cell.Name(), cell);
}

Template PrefabManager::GetChatCellView(eChatCellViewPrefab id, int position) const {
  return Find(m_ChatCellViewDic, id, position);
}

Template PrefabManager::GetLogCellView(eVnCellViewPrefab id, int position) const {
  return Find(m_VN_LogCellViewDic, id, position);
}
