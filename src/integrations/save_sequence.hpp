#pragma once
// Saves of one settings document (the e-mail preferences) that may overlap: each save sends the
// whole document, so a later save carries every earlier change. A failed save therefore must not
// put back an older document while a later save may still succeed, nor undo a later success.
// Once every save has settled and the latest one failed, the document goes back to what the
// server last accepted. Used on the UI thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace quillmark::integrations {

template <class Document>
class SaveSequence {
 public:
  // What the server is known to hold (a successful load).
  void loaded(Document document) {
    confirmed_ = std::move(document);
    confirmed_sequence_ = latest_;
  }

  // A save of `after` starts while `before` is shown; returns its sequence number.
  std::uint64_t begin(const Document& before, Document after) {
    if (!confirmed_) {
      confirmed_ = before;
      confirmed_sequence_ = latest_;
    }
    latest_ = next_++;
    in_flight_.emplace(latest_, std::move(after));
    return latest_;
  }

  // The outcome of save `sequence`. Returns the document to show again (with the save's problem
  // text) when it must be put back; nothing otherwise, also for an unknown sequence.
  std::optional<Document> settle(std::uint64_t sequence, bool succeeded) {
    const auto found = in_flight_.find(sequence);
    if (found == in_flight_.end()) return std::nullopt;
    Document sent = std::move(found->second);
    in_flight_.erase(found);
    if (succeeded && sequence > confirmed_sequence_) {
      confirmed_ = std::move(sent);
      confirmed_sequence_ = sequence;
    }
    if (!in_flight_.empty() || latest_ <= confirmed_sequence_ || !confirmed_) return std::nullopt;
    confirmed_sequence_ = latest_;
    return confirmed_;
  }

  // Signed out: nothing known, nothing in flight; late replies are ignored.
  void reset() {
    confirmed_.reset();
    confirmed_sequence_ = latest_;
    in_flight_.clear();
  }

 private:
  std::uint64_t next_ = 1;
  std::uint64_t latest_ = 0;
  std::uint64_t confirmed_sequence_ = 0;
  std::optional<Document> confirmed_;
  std::map<std::uint64_t, Document> in_flight_;
};

}  // namespace quillmark::integrations
