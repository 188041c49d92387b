/*
 * Keeps a clock that the time server's answers set and a routine moves on by one second at a time
 * between them. OnEnable starts the client, or reports a failed query itself when there is no
 * host, and then starts the routine. OnDisable stops both, and pausing or quitting stores the
 * clock in the save.
 */
#include "core/time_manager.h"

#include "core/text_parsing.h"
#include "data/save/data_manager.h"
#include "engine/os/time.h"

bool TimeManager::HasReached(std::string_view date) {
  const std::optional<DateTime> time = DateTime::Parse(Trim(date));
  return time && Ins() && *time <= Ins()->ServerTime();
}

void TimeManager::OnEnable() {
  StopThread();
  if (server.host.empty())
    OnQueryEnded(std::nullopt);
  else
    client = std::make_unique<SntpClient>(server, Tie(this, &TimeManager::OnQueryEnded));
  StartTimeCorrection();
}

void TimeManager::OnDisable() {
  StopThread();
  StopTimeCorrection();
}

void TimeManager::OnApplicationPause(bool isPaused) {
  if (isPaused) StoreLastLoginTime();
}

void TimeManager::OnApplicationQuit() { StoreLastLoginTime(); }

void TimeManager::StoreLastLoginTime() const {
  if (const Ref<DataManager> save = DataManager::Ins()) save->SetLastLoginTime(serverTime);
}

// A failure takes the device's time only while the clock is still at its minimum; a later one
// leaves it running. Listeners hear of server answers only.
void TimeManager::OnQueryEnded(std::optional<double> unixSeconds) {
  if (unixSeconds) {
    serverTime = DateTime::FromUnixSeconds(*unixSeconds);
    OnTimeUpdated.Raise(serverTime);
  } else if (serverTime.IsMin()) {
    serverTime = DateTime::Now();
  }
}

void TimeManager::StartTimeCorrection() {
  StopTimeCorrection();
  timeCorrection = StartRoutine(TimeCorrectionCor());
}

// Each second is counted from the start, not from the frame that noticed the last one, so the clock does not lag.
Routine TimeManager::TimeCorrectionCor() {
  // Adding a second to the minimum would end IsMin, and a failed first query would then no longer
  // fall back to the device's time.
  co_await Until([this] { return !serverTime.IsMin(); });
  // Started at 100.0, the seconds fall due at 101, 102 and so on. If a frame notices the first at
  // 101.3, the next is still due at 102, and after a stall each missed second is made up.
  for (double due = Time::RealNow() + 1;; due += 1) {
    co_await Until([due] { return Time::RealNow() >= due; });
    serverTime = serverTime.AddSeconds(1);
  }
}
