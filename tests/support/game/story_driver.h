// The long steps of playing the running game, made of the taps of driver.h.
#pragma once

#include <deque>
#include <functional>
#include <string_view>

#include "engine/scene/ref.h"
#include "tests/support/driver.h"

namespace qirn::UIExtension {
class PopupMessage;
}

namespace test {

// "title", "lobby" or "chat".
std::string_view CurrentScreen();
// The front-most popup that is not closing, or none.
Ref<qirn::UIExtension::PopupMessage> FrontPopup();
// Waits for a popup, taps its button `index`, and waits for it to close.
void AnswerPopup(int index = 0);

// Taps through terms, download, guest sign-in and title, as far as needed, until the game screen has faded in.
void Boot();
// The same, but stops at the title's "tap to continue".
void BootToTitle();
// On a device that is not signed in: stops at the sign-in buttons, once the tables are there.
void BootToSignIn();
// From anywhere in the game screen: leaves the story, takes the tutorial, and closes whatever is open over the lobby.
void GoToLobby();
// The short cut from a new game: moves the save to `rowId`, past the tutorial, and boots into a bare lobby.
void BootToLobby(int rowId = 200010);

// Plays on, also from the lobby and past whatever opens there, until `done`, which is asked every frame. At choices it
// takes `options` in turn, and after them the first one that it can afford.
void PlayUntil(std::string_view what, const std::function<bool()>& done, std::deque<int> options = {});
// The same, with the option to try first given by `choose`, and with the skip button if `skips`.
void PlayUntil(std::string_view what, const std::function<bool()>& done, const std::function<int()>& choose,
               bool skips);
void PlayTo(int rowId, std::deque<int> options = {});

// Sets a count on the device and in the cloud record alike, as staff could, and waits until the cloud has it. `path`
// lies in the record: "ticket", "gem" or "item/N".
void HoldCount(std::string_view path, int count);

}  // namespace test
