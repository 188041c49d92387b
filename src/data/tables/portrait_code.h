// A portrait code is a character id (a multiple of 10000) + body number * 100 + head number. The ids derived from it
// are keys of SourceList.
#pragma once

namespace portrait {

constexpr int kCharacterSpan = 10'000;

constexpr int CharacterId(int code) { return code / kCharacterSpan * kCharacterSpan; }
constexpr int BodyId(int code) { return code / 100 * 100; }
constexpr int HeadId(int code) { return CharacterId(code) + code % 100; }

}  // namespace portrait
