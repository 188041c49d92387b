// The picture behind the lobby's buttons: the post office, its decorations and the heroine.
#pragma once

class LobbyUIComponent;

void BuildLobbyRoom(LobbyUIComponent& lobby);
