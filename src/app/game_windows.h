// Assembles the windows of the game screen under the hub's layers.
#pragma once

namespace qirn::ui {
class GameUIComponent;
}

void BuildGameWindows(qirn::ui::GameUIComponent& hub);
