/*
 * Turns clip text into an AnimationClip and samples its tracks by time. Every line is split into
 * words and handled by its first word; a helper that finds a mistake throws std::invalid_argument,
 * which Parse catches per line, so a bad line costs only itself. After the last line SettleTimes
 * fixes the length and the order of the events, on which playback relies. Load and LoadAsync share
 * ReadClip, which gives null when ReadFile yields no text.
 */
#include "engine/motion/animation_clip.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <span>
#include <sstream>

#include "engine/os/workers.h"
#include "engine/storage/assets.h"
#include "engine/storage/files.h"

inline namespace engine {
namespace {

using Property = AnimationClip::Property;
using Words = std::span<const std::string>;

constexpr std::string_view kEasePrefix = "ease=";
constexpr std::array<std::pair<std::string_view, Property>, 10> kProperties{{
    {"x", Property::X},
    {"y", Property::Y},
    {"scale", Property::Scale},
    {"scaleX", Property::ScaleX},
    {"scaleY", Property::ScaleY},
    {"rotation", Property::Rotation},
    {"alpha", Property::Alpha},
    {"width", Property::Width},
    {"height", Property::Height},
    {"sprite", Property::Sprite},
}};

void Require(bool condition, const std::string& complaint) {
  if (!condition) throw std::invalid_argument(complaint);
}

float ParseNumber(std::string_view text) {
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops quietly at the first foreign character, so without the end test "1.5s" would
  // read as 1.5. It also accepts "inf" and "nan", which isfinite turns away.
  Require(error == std::errc() && end == text.data() + text.size() && std::isfinite(value),
          fmt::format("\"{}\" is not a number", text));
  return value;
}

float ParseTime(std::string_view text) {
  const float time = ParseNumber(text);
  Require(time >= 0, "a time cannot be negative");
  return time;
}

AnimationClip::Keyframe ParseKey(const std::string& word, Property property) {
  // The first colon splits the word, so a sprite name may hold colons itself: "0.4:a:b" is time
  // 0.4 and value "a:b".
  const size_t colon = word.find(':');
  Require(colon != std::string::npos, fmt::format("\"{}\" is not TIME:VALUE", word));
  const float time = ParseTime(word.substr(0, colon));
  const std::string value = word.substr(colon + 1);
  if (property == Property::Sprite) return {.time = time, .sprite = value};
  return {.time = time, .value = ParseNumber(value)};
}

AnimationClip::Track ParseTrack(Words words) {
  Require(words.size() >= 3, "expected TARGET PROPERTY TIME:VALUE ...");
  const auto property = std::ranges::find_if(kProperties, [&](const auto& entry) { return entry.first == words[1]; });
  Require(property != kProperties.end(), fmt::format("\"{}\" is not a property", words[1]));

  AnimationClip::Track track{.target = words[0], .property = property->second};
  for (const std::string& word : words.subspan(2)) {
    // An easing may stand anywhere among the keys and applies to the whole track; with several,
    // the last one wins.
    if (word.starts_with(kEasePrefix)) {
      const std::optional<Ease> ease = ParseEase(word.substr(kEasePrefix.size()));
      Require(ease.has_value(), fmt::format("\"{}\" names no easing", word));
      track.ease = *ease;
    } else {
      track.keys.push_back(ParseKey(word, track.property));
    }
  }
  // The word count does not ensure this: "glow alpha ease=InSine" has three words and no key.
  // KeyAt and SettleTimes read a key without checking that there is one.
  Require(!track.keys.empty(), "a track needs a key");
  // Equal times are allowed and make a jump, as the later of the two keys takes over at that time.
  Require(std::ranges::is_sorted(track.keys, {}, &AnimationClip::Keyframe::time), "the keys are not in time order");
  return track;
}

// `words` must not be empty. Each branch finishes its checks and parsing before it changes `clip`,
// so a line that throws leaves nothing half added.
void ParseLine(Words words, AnimationClip& clip) {
  if (words[0] == "length") {
    Require(words.size() == 2, "expected length SECONDS");
    clip.length = ParseTime(words[1]);
  } else if (words[0] == "loop") {
    Require(words.size() == 1, "expected nothing after loop");
    clip.loop = true;
  } else if (words[0] == "layer") {
    Require(words.size() == 3, "expected layer NAME SPRITE");
    // Names must be unique because a playback keeps its layers in a map by name.
    Require(std::ranges::count(clip.layers, words[1], &AnimationClip::Layer::name) == 0, "the layer exists already");
    clip.layers.push_back({words[1], words[2]});
  } else if (words[0] == "event") {
    Require(words.size() == 3 || words.size() == 4, "expected event TIME NAME [ARGUMENT]");
    clip.events.push_back({ParseTime(words[1]), words[2], words.size() == 4 ? words[3] : ""});
  } else {
    // Any other first word is a track's target, so a child named like one of the keywords above
    // cannot be animated by that name.
    clip.tracks.push_back(ParseTrack(words));
  }
}

// A clip without a length lasts until its last key or event. An event after the end comes at the end, since the story
// may be waiting for it.
void SettleTimes(AnimationClip& clip) {
  // The sort is stable, so events at the same time keep their order in the text. It comes first
  // because the last event is then the latest, which the length below uses.
  std::ranges::stable_sort(clip.events, {}, &AnimationEvent::time);
  // "length 0" counts as no length at all.
  if (clip.length == 0) {
    if (!clip.events.empty()) clip.length = clip.events.back().time;
    for (const auto& track : clip.tracks) clip.length = std::max(clip.length, track.keys.back().time);
  }
  // With length 1.2, an event at 2 moves to 1.2. Cutting times off this way cannot upset their
  // order.
  for (AnimationEvent& event : clip.events) event.time = std::min(event.time, clip.length);
  // The animator wraps a looping clip's time with fmod by the length, which gives no number for a
  // length of 0.
  if (clip.length == 0) clip.loop = false;
}

std::filesystem::path ClipFile(std::string_view name) { return AssetPath(fmt::format("Animations/{}", name), ".clip"); }

AnimationClip::Ptr ReadClip(const std::filesystem::path& file) {
  const std::optional<std::string> text = ReadFile(file);
  return text ? AnimationClip::Parse(*text, file.filename().string()) : nullptr;
}

}  // namespace

const AnimationClip::Keyframe& AnimationClip::Track::KeyAt(float time) const {
  // Finds the first key strictly after `time`, so a key counts as reached at exactly its own time.
  const auto next = std::ranges::upper_bound(keys, time, {}, &Keyframe::time);
  return next == keys.begin() ? *next : *std::prev(next);
}

float AnimationClip::Track::ValueAt(float time) const {
  const auto next = std::ranges::upper_bound(keys, time, {}, &Keyframe::time);
  // Outside the keys nothing is extrapolated: the first or last value holds.
  if (next == keys.begin() || next == keys.end()) return KeyAt(time).value;
  const Keyframe& last = *std::prev(next);
  // The divisor is above zero, since last.time <= time < next->time. For keys 0:0 0.4:1 1.2:0 at
  // time 0.8, progress is 0.4 / 0.8 = 0.5, and InOutSine gives a value halfway from 1 to 0, 0.5.
  return std::lerp(last.value, next->value, Eased(ease, (time - last.time) / (next->time - last.time)));
}

AnimationClip::Ptr AnimationClip::Parse(std::string_view text, std::string_view fileName) {
  auto clip = std::make_shared<AnimationClip>();
  std::istringstream lines{std::string(text)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    // Without a '#', find gives npos and substr keeps the whole line. A '#' starts a comment even
    // inside a word, so names cannot contain one.
    std::istringstream content(line.substr(0, line.find('#')));
    const std::vector<std::string> words(std::istream_iterator<std::string>(content), {});
    try {
      if (!words.empty()) ParseLine(words, *clip);
    } catch (const std::invalid_argument& error) {
      LogError("{}:{}: {}", fileName, number, error.what());
    }
  }
  SettleTimes(*clip);
  return clip;
}

AnimationClip::Ptr AnimationClip::Load(std::string_view name) { return ReadClip(ClipFile(name)); }

void AnimationClip::LoadAsync(std::string_view name, const Owner& owner, std::function<void(Ptr)> done) {
  // The path is built before the work is handed over, and the lambda owns it, because `name` is a
  // view that may not outlive this call.
  ComputeOnWorker([file = ClipFile(name)] { return ReadClip(file); }, owner, std::move(done));
}

}  // namespace engine
