// The scene data of the visual-novel layer, the story's popovers and its cards. Every `parent` fills the screen.
#pragma once

#include "engine/scene/scene_object.h"

class EpisodeTitleUIComponent;
namespace qirn::ui {
class AnimationPopoverUIComponent2;
class ChatUIComponent;
class DeathUIComponent;
class Dream2UIComponent;
class EndUIComponent;
class ImagePopoverUIComponent;
class PrologueUIComponent;
}  // namespace qirn::ui

// For the chat screen, in this order from back to front. Each fills the player's references to what it builds.

// Stage, talk box, choice window and buttons. The result is the object of the visual-novel display mode.
SceneObject& BuildVnLayer(qirn::ui::ChatUIComponent& chat, SceneObject& parent);
// Focused line, clip, the two thought bubbles and the slide-up picture.
void BuildStoryPopovers(qirn::ui::ChatUIComponent& chat, SceneObject& parent);
// In front of everything else on the chat screen.
void BuildVnBacklog(qirn::ui::ChatUIComponent& chat, SceneObject& parent);

// The backlog's cell.
void RegisterVnTemplates();

// For the hub. All start hidden.
Ref<qirn::ui::ImagePopoverUIComponent> BuildImagePopover(SceneObject& parent);
Ref<qirn::ui::AnimationPopoverUIComponent2> BuildVideoPopover(SceneObject& parent);
Ref<EpisodeTitleUIComponent> BuildEpisodeTitle(SceneObject& parent);
Ref<qirn::ui::EndUIComponent> BuildEndCard(SceneObject& parent);
Ref<qirn::ui::Dream2UIComponent> BuildDreamCard(SceneObject& parent);
Ref<qirn::ui::PrologueUIComponent> BuildPrologueCard(SceneObject& parent);
Ref<qirn::ui::DeathUIComponent> BuildDeathCard(SceneObject& parent);
