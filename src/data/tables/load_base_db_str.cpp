/*
 * Looks the text up afresh on every enable; an object without a Text is left alone.
 */
#include "data/tables/load_base_db_str.h"

#include "core/string_table.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

void LoadBaseDBStr::OnEnable() {
  if (const Ref<Text> label = Object().Get<Text>()) label->SetText(BaseDBLang(id));
}
