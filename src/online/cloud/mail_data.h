// One mail of the player's mailbox.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

#include "engine/os/date_time.h"

struct MailData {
  static constexpr int kTickets = 0, kGems = 1, kItem = 2, kPackage = 3;  // the values of `type`

  std::string id;     // its key in the mailbox
  std::string title;  // here and in `desc`, a text of digits is a Language id
  std::string desc;
  int type = kTickets;
  int count = 0;
  int index = 0;  // the item's or the shop product's key
  DateTime time;  // when it expires; the minimum for never

  bool operator==(const MailData&) const = default;
};

// Reads a mail as the database holds it; none when a field is missing or of the wrong kind.
std::optional<MailData> ParseMail(const std::string& key, const nlohmann::json& mail);
