// The question whether ads may track the player. This platform has no such prompt, so the answers are fixed.
#pragma once

class AppTrackingTransparency {
 public:
  enum class AuthorizationStatus : int { skip = -1, notDetermined = 0, restricted = 1, denied = 2, authorized = 3 };

  static constexpr AuthorizationStatus status = AuthorizationStatus::skip;
  static constexpr bool EnableRequest = false;
  static constexpr bool EnableShowMessage = false;
  static constexpr bool Authorized = true;
  static constexpr bool Skip = true;
};
