// The client of the game-data service, which stores one text per account. Its address and secrets are the `gameData`
// settings. It serves one request at a time: wait for the callback before the next.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/net/http.h"

namespace Orvendel::API {

struct ApiConfig {
  static constexpr std::string_view VERSION = "v1";
  static constexpr int ENCRYPTION_KEY_ID = 17;
};

namespace UserGameData {

// The client's own are -1, -2, -3 and -5; the rest come from the service.
enum class ResultCode : int {
  UNKNOWN_ERROR = -999,
  INTERNAL_ERROR = -5,
  SERVER_ERROR = -4,
  RESPONSE_ERROR = -3,
  HTTP_ERROR = -2,
  NETWORK_ERROR = -1,
  SUCCESS = 0,
  EmptyGameData = 1,
  InvalidGameServiceID = 2,
  InvalidGameServiceAuthID = 3,
  InvalidGameServiceAuth = 4,
  InvalidAccount = 5,
  RequestInvalid = 6,
  ConnectionOverflow = 7,
};

// The number, for a code that has no name.
std::string NameOf(ResultCode code);

struct ResponseData {
  static ResponseData CreateErrorData(UserGameData::ResultCode myErrorCode, std::string myDescription,
                                      std::string myGameData = {}) {
    return {myErrorCode, std::move(myDescription), std::move(myGameData)};
  }

  UserGameData::ResultCode ResultCode = UserGameData::ResultCode::UNKNOWN_ERROR;
  std::string Description;
  std::string GameData;
};

class UserGameDataContainer : public Tracked {
 public:
  using Callback = std::function<void(const ResponseData&)>;
  static constexpr int RESPONSE_RESULT_OK = 200;

  void SetAccount(std::string myEmail, std::string myPassword);
  // With settings that are missing or wrong there is no request to make, and the answer is INTERNAL_ERROR, at once.
  void Save(const std::string& myGameData, Callback myOnCallBackSave);
  void Load(Callback myOnCallBackLoad);

 private:
  void Send(std::string_view operation, const std::optional<std::string>& gameData, Callback callback);
  std::string RequestBody(const std::optional<std::string>& gameData) const;

  std::string email;
  std::string password;
};

}  // namespace UserGameData
}  // namespace Orvendel::API
