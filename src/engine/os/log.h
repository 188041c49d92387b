// The log. It may be written from any thread, and goes to standard error unless a sink takes it.
#pragma once

#include <fmt/core.h>

#include <exception>
#include <functional>
#include <string_view>

inline namespace engine {

enum class LogLevel { Info, Warning, Error };
using LogSink = std::function<void(LogLevel, std::string_view)>;

void WriteLog(LogLevel level, std::string_view message);
// Returns the sink that it replaces.
LogSink SetLogSink(LogSink sink);

template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

void LogFailure(std::string_view what, const std::exception& error);

// Runs one piece of work. An error inside it is logged and ends only that piece; the result is then false.
template <class Work>
bool Guarded(std::string_view what, Work&& work) {
  try {
    work();
    return true;
  } catch (const std::exception& error) {
    LogFailure(what, error);
    return false;
  }
}

}  // namespace engine
