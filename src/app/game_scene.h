// The assembly of the game: its managers, canvases and screens, and the wires between them.
#pragma once

namespace services {
struct ServiceConfig;
}

// Fills the running engine's empty scene. The boot begins with the next frame.
void BuildGameScene(const services::ServiceConfig& config);
