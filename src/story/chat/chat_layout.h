// The templates of the chat screen and of its cells.
//
// The screen, from back to front: the background, the chat list, the visual-novel layer, the popovers, the timed
// choice, and the play and pause buttons, which show in both modes.
#pragma once

#include "engine/scene/place.h"

// Of the play and pause buttons, in the safe area. What lies under them keeps this corner free.
inline constexpr Place kPlayButtonPlace = Place::At(Anchor::BottomRight, {-32, 28}, {104, 104});

// "ChatUI" and the chat list's cells.
void RegisterChatTemplates();
