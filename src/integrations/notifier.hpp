#pragma once
// System notifications (reminders, class alarms, check-ins, focus-block endings, update notices),
// shown at once, with a title and a body and nothing else. Callable from any thread.

#include <expected>
#include <mutex>
#include <string>
#include <vector>

namespace quillmark::integrations {

struct Notice {
  std::string title;
  std::string body;
  bool operator==(const Notice&) const = default;
};

class Notifier {
 public:
  virtual ~Notifier() = default;
  virtual std::expected<void, std::string> notify(const Notice& notice) = 0;
};

// The desktop's notification service (org.freedesktop.Notifications on the session bus). The
// desktop entry id ties the notices to the program's launcher entry.
class SystemNotifier final : public Notifier {
 public:
  explicit SystemNotifier(std::string desktop_entry_id)
      : desktop_entry_id_(std::move(desktop_entry_id)) {}
  std::expected<void, std::string> notify(const Notice& notice) override;

 private:
  std::string desktop_entry_id_;
};

// Keeps the notices in memory, in the order received, for snapshot and quiet runs.
class RecordingNotifier final : public Notifier {
 public:
  std::expected<void, std::string> notify(const Notice& notice) override;
  std::vector<Notice> notices() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Notice> notices_;
};

// The body as the notification server should receive it: servers that announce "body-markup"
// read a subset of HTML, so planner text must have its markup characters escaped there.
std::string notification_body(const std::string& body, bool server_reads_markup);

}  // namespace quillmark::integrations
