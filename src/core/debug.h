// The game's names for the log. The plain forms take a finished message, the Format forms a format and its arguments,
// and the Cat forms any values, which are written one after another.
#pragma once

#include <string>

#include "core/format.h"
#include "engine/os/log.h"

namespace Debug {

inline void Log(std::string_view message) { WriteLog(LogLevel::Info, message); }
inline void LogInfo(std::string_view message) { Log(message); }
inline void LogWarning(std::string_view message) { WriteLog(LogLevel::Warning, message); }
inline void LogError(std::string_view message) { WriteLog(LogLevel::Error, message); }
inline void LogException(const std::exception& error) { LogError(error.what()); }

void LogFormat(std::string_view format, const auto&... args) { Log(Format(format, args...)); }
void LogWarningFormat(std::string_view format, const auto&... args) { LogWarning(Format(format, args...)); }
void LogErrorFormat(std::string_view format, const auto&... args) { LogError(Format(format, args...)); }

std::string Concatenate(const auto&... values) { return (std::string() + ... + fmt::format("{}", values)); }

void LogCat(const auto&... values) { Log(Concatenate(values...)); }
void LogInfoCat(const auto&... values) { LogCat(values...); }
void LogWarningCat(const auto&... values) { LogWarning(Concatenate(values...)); }
void LogErrorCat(const auto&... values) { LogError(Concatenate(values...)); }

}  // namespace Debug
