// The game's clock. It comes from a time server, so that setting the device's clock gains a player nothing.
#pragma once

#include <memory>

#include "core/mono_singleton.h"
#include "core/sntp_client.h"
#include "engine/os/date_time.h"

class TimeManager : public MonoSingleton<TimeManager> {
 public:
  // Without a host the clock starts from the device's.
  explicit TimeManager(SntpOptions server = {}) : server(std::move(server)) {}

  // The minimum until the first query has been answered or has failed.
  DateTime ServerTime() const { return serverTime; }
  // Holds until the next answer.
  void SetServerTime(DateTime time) { serverTime = time; }
  // Whether the clock is at or past a date of the tables. False for a text that is no date.
  static bool HasReached(std::string_view date);

  void StartTimeCorrection();
  void StopTimeCorrection() { timeCorrection.Stop(); }
  void StopThread() { client.reset(); }

  SntpOptions server;  // read when the component is enabled
  Event<DateTime> OnTimeUpdated;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool isPaused) override;
  void OnApplicationQuit() override;

 private:
  void OnQueryEnded(std::optional<double> unixSeconds);
  Routine TimeCorrectionCor();
  void StoreLastLoginTime() const;

  DateTime serverTime;
  std::unique_ptr<SntpClient> client;
  RoutineHandle timeCorrection;
};
