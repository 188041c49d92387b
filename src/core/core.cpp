/*
 * Sets the frame rate and screen sleep, and gives access to the one service container, whose
 * constructor applies that configuration first.
 */
#include "core/core.h"

#include "engine/engine.h"
#include "engine/scene/local.h"

void CoreSystem::AppConfiguration::Init() {
  Engine& engine = Engine::Current();
  engine.SetFrameRate(60);
  engine.GetDisplay().SetScreenSleep(false);
}

_CoreSystem::_CoreSystem() {
  configuration.Init();
  rewardAdCoolTime.Init();
}

_CoreSystem& Core::System() { return Local<_CoreSystem>(); }

CoreSystem::Setting& Settings() { return Core::System().Setting(); }
