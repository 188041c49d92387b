// The ways through the sample story, as docs/story-bible.md gives them.
#pragma once

namespace test {

// From the start of the main story to that ending, through its card, and into the lobby.
void PlayToEnding(int ending, bool skips);
// From the lobby: buys the side story if need be, plays it to its end, and returns to the lobby.
void PlaySideStory(int index);

}  // namespace test
