#include "engine/os/log.h"

#include <cstdio>
#include <mutex>
#include <utility>

inline namespace engine {
namespace {

std::mutex sinkMutex;
LogSink currentSink;

}  // namespace

void WriteLog(LogLevel level, std::string_view message) {
  const std::lock_guard lock(sinkMutex);
  if (currentSink) return currentSink(level, message);
  const char* label = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
  // Not fmt::print: that throws when standard error is closed or its disk is full.
  std::fputs(fmt::format("{}: {}\n", label, message).c_str(), stderr);
}

LogSink SetLogSink(LogSink sink) {
  const std::lock_guard lock(sinkMutex);
  return std::exchange(currentSink, std::move(sink));
}

void LogFailure(std::string_view what, const std::exception& error) { LogError("{} failed: {}", what, error.what()); }

}  // namespace engine
