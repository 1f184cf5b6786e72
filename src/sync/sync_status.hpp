#pragma once
// What the window says about sync: the status with its label, detail and tone, how long ago the
// last sync was, and one plain sentence for any sync failure.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "domain/core/model.hpp"

namespace quillmark::sync {

struct SyncStatus {
  struct LocalOnly {
    std::uint64_t pending = 0;
    friend bool operator==(const LocalOnly&, const LocalOnly&) = default;
  };
  struct Syncing {
    friend bool operator==(const Syncing&, const Syncing&) = default;
  };
  struct Synced {
    friend bool operator==(const Synced&, const Synced&) = default;
  };
  struct Offline {
    std::uint64_t pending = 0;
    friend bool operator==(const Offline&, const Offline&) = default;
  };
  struct Problem {
    friend bool operator==(const Problem&, const Problem&) = default;
  };
  struct Failed {
    std::string message;
    friend bool operator==(const Failed&, const Failed&) = default;
  };
  // The planner on this device takes no changes, whatever the cloud's state: a file the system
  // lets this user only read (no reason), or one whose last write failed (the storage error's
  // text) until a write goes through again.
  struct NotSaving {
    std::string reason;
    friend bool operator==(const NotSaving&, const NotSaving&) = default;
  };
  using Variant = std::variant<LocalOnly, Syncing, Synced, Offline, Problem, Failed, NotSaving>;

  Variant value = LocalOnly{};

  std::string label() const;
  // `age`: how long ago the last sync was, in words, when known.
  std::string detail(const std::optional<std::string>& age) const;
  // "good", "warn" or "danger".
  std::string_view tone() const;

  friend bool operator==(const SyncStatus&, const SyncStatus&) = default;
};

// "just now", "5 minutes ago", "yesterday", "12 days ago"; none at 30 days or more.
std::optional<std::string> relative_time(domain::Instant past, domain::Instant now);
std::string describe_sync_error(std::string_view error_text);
// The text means the session token was refused ("jwt", "401" or "unauthor" in any case).
bool is_auth_text(std::string_view error_text);

}  // namespace quillmark::sync
