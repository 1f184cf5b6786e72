/*
 * Appends notices to a list under a mutex, hands out copies of that list, and prepares body text
 * for servers that read markup.
 */
#include "integrations/notifier.hpp"

namespace quillmark::integrations {

std::expected<void, std::string> RecordingNotifier::notify(const Notice& notice) {
  std::lock_guard lock(mutex_);
  notices_.push_back(notice);
  return {};
}

std::vector<Notice> RecordingNotifier::notices() const {
  std::lock_guard lock(mutex_);
  return notices_;
}

std::string notification_body(const std::string& body, bool server_reads_markup) {
  if (!server_reads_markup) return body;
  std::string out;
  out.reserve(body.size());
  // Each input character is handled once, so an ampersand just written is not escaped again:
  // "a<b&c" becomes "a&lt;b&amp;c".
  for (char c : body) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

}  // namespace quillmark::integrations
