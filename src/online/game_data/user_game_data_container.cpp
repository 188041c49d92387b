/*
 * Posts the account, the device and a derived key as JSON, and turns whatever comes back into a
 * `ResponseData`. `Save` and `Load` differ in the operation's name and in whether a text goes
 * along; both pass through `Send`, which builds the body, and `ReadAnswer`, which sorts out the
 * failures. `SetAccount` has to come first, since the body is built from the stored email and
 * password at the time of the call.
 */
#include "online/game_data/user_game_data_container.h"

#include <nlohmann/json.hpp>

#include "core/saturating.h"
#include "engine/os/device.h"
#include "engine/scene/callback.h"
#include "online/game_data/encryption.h"
#include "services/service_config.h"

namespace Orvendel::API::UserGameData {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kFirstErrorStatus = 400;

constexpr std::pair<ResultCode, std::string_view> kCodeNames[] = {
    {ResultCode::UNKNOWN_ERROR, "UNKNOWN_ERROR"},
    {ResultCode::INTERNAL_ERROR, "INTERNAL_ERROR"},
    {ResultCode::SERVER_ERROR, "SERVER_ERROR"},
    {ResultCode::RESPONSE_ERROR, "RESPONSE_ERROR"},
    {ResultCode::HTTP_ERROR, "HTTP_ERROR"},
    {ResultCode::NETWORK_ERROR, "NETWORK_ERROR"},
    {ResultCode::SUCCESS, "SUCCESS"},
    {ResultCode::EmptyGameData, "EmptyGameData"},
    {ResultCode::InvalidGameServiceID, "InvalidGameServiceID"},
    {ResultCode::InvalidGameServiceAuthID, "InvalidGameServiceAuthID"},
    {ResultCode::InvalidGameServiceAuth, "InvalidGameServiceAuth"},
    {ResultCode::InvalidAccount, "InvalidAccount"},
    {ResultCode::RequestInvalid, "RequestInvalid"},
    {ResultCode::ConnectionOverflow, "ConnectionOverflow"},
};

// The configured key is itself stored encrypted: it is first deciphered with the configured
// password, and the result then serves as the password that encrypts the service's id. Wrong
// settings throw std::invalid_argument, which `Send` catches.
std::string RequestKey() {
  const auto& settings = services::ServiceConfig::Current().gameData;
  const Library::Encryption encryption(settings.iv);
  return encryption.Encrypt(settings.serviceId, encryption.Decrypt(settings.encryptionKey, settings.password));
}

// A member that is absent or of another type reads as an empty text, because `get` would throw on
// a wrong type.
std::string TextMember(const Json& object, const char* name) {
  return object.contains(name) && object[name].is_string() ? object[name].get<std::string>() : "";
}

// Checks from the outside in: transport, then HTTP status, then the shape of the body. The
// service's own code is read only when all three hold.
ResponseData ReadAnswer(const HttpResponse& response) {
  if (response.error != HttpError::None)
    return ResponseData::CreateErrorData(ResultCode::NETWORK_ERROR, response.errorText);
  if (response.status != UserGameDataContainer::RESPONSE_RESULT_OK) {
    // A 404 becomes HTTP_ERROR, while a 204, which is no error but not the expected 200 either,
    // becomes RESPONSE_ERROR.
    const ResultCode code = response.status >= kFirstErrorStatus ? ResultCode::HTTP_ERROR : ResultCode::RESPONSE_ERROR;
    return ResponseData::CreateErrorData(code, fmt::format("HTTP status {}", response.status));
  }
  // With `false` a malformed body gives a discarded value instead of an exception. `contains` is
  // false for that and for whatever is not an object, so the check below covers them all.
  const Json body = Json::parse(response.body, nullptr, false);
  if (!body.contains("ResultCode") || !body["ResultCode"].is_number_integer()) {
    return ResponseData::CreateErrorData(ResultCode::RESPONSE_ERROR, "the answer is not a ResponseData object");
  }
  // Brought into the range of an int before the cast. A number without an enumerator survives it,
  // and `NameOf` then prints the number.
  return {static_cast<ResultCode>(Saturate(body["ResultCode"].get<std::int64_t>())), TextMember(body, "Description"),
          TextMember(body, "GameData")};
}

}  // namespace

std::string NameOf(ResultCode code) {
  for (const auto& [named, name] : kCodeNames) {
    if (named == code) return std::string(name);
  }
  return std::to_string(static_cast<int>(code));
}

void UserGameDataContainer::SetAccount(std::string myEmail, std::string myPassword) {
  email = std::move(myEmail);
  password = std::move(myPassword);
}

void UserGameDataContainer::Save(const std::string& myGameData, Callback myOnCallBackSave) {
  Send("userGameData/save", myGameData, std::move(myOnCallBackSave));
}

void UserGameDataContainer::Load(Callback myOnCallBackLoad) {
  Send("userGameData/load", {}, std::move(myOnCallBackLoad));
}

std::string UserGameDataContainer::RequestBody(const std::optional<std::string>& gameData) const {
  Json request{{"GameServiceId", services::ServiceConfig::Current().gameData.serviceId},
               {"AppUUID", Device::Id()},
               {"Email", email},
               {"Password", password}};
  // `Load` passes no text and the member is left out; saving an empty text still sends it as "".
  if (gameData) request["GameData"] = *gameData;
  request["Key"] = RequestKey();
  request["KeyID"] = ApiConfig::ENCRYPTION_KEY_ID;
  request["DeviceInfo"] = {
      {"DeviceModel", Device::Model()}, {"DeviceType", Device::Name()}, {"OSType", Device::OperatingSystem()}};
  // Invalid UTF-8 is replaced, since the default is to throw an exception that the handler in
  // `Send` does not catch.
  return request.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void UserGameDataContainer::Send(std::string_view operation, const std::optional<std::string>& gameData,
                                 Callback callback) {
  const services::ServiceConfig& config = services::ServiceConfig::Current();
  HttpRequest request{.method = "POST",
                      .url = fmt::format("{}/{}/{}/", config.gameData.url, ApiConfig::VERSION, operation),
                      .headers = {{"Content-Type", "application/json"}},
                      .timeout = static_cast<double>(config.timeoutSeconds)};
  try {
    request.body = RequestBody(gameData);
  } catch (const std::invalid_argument& error) {
    LogWarning("The game-data service's settings are missing or wrong: {}", error.what());
    // Here the callback runs before `Send` returns, so the caller must have its own state ready
    // before calling `Save` or `Load`.
    return Call(callback,
                ResponseData::CreateErrorData(ResultCode::INTERNAL_ERROR, NameOf(ResultCode::INTERNAL_ERROR)));
  }
  Http::Send(std::move(request), this,
             [callback = std::move(callback)](const HttpResponse& response) { Call(callback, ReadAnswer(response)); });
}

}  // namespace Orvendel::API::UserGameData
