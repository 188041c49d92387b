// The look of a choice's options, in the chat and on the stage.
#pragma once

#include "engine/scene/scene_object.h"
#include "story/chat/test_select_cell_cost.h"

// A silent button named "Option0", "Option1", ..., with its price badge astride its top right edge. The text fills the
// button and shrinks to fit. The caller binds the click.
Ref<TestSelectCellCost> BuildOptionButton(SceneObject& parent, int index, const Place& place);
