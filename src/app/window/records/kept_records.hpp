#pragma once
// Records made from a list of domain records and kept until the next list, so that a long list
// rebuilt after a small change converts only the records that changed.

#include <cstddef>
#include <utility>
#include <vector>

#include "app/window/records/record_mirror.hpp"

namespace quillmark::app {

// A domain record equal to the one at the same place last time, or one place on (a record
// removed before it), takes over the record made from that one instead of being converted again;
// a record added before the next kept one leaves that one for the next place.
template <class Record, class From>
class KeptRecords {
 public:
  const std::vector<Record>& convert(std::vector<From>&& next) {
    std::vector<Record> out;
    out.reserve(next.size());
    std::size_t at = 0;  // in the last list
    for (std::size_t i = 0; i < next.size(); ++i) {
      const From& item = next[i];
      if (at < from_.size() && from_[at] == item) {
        out.push_back(std::move(to_[at++]));
      } else if (at + 1 < from_.size() && from_[at + 1] == item) {
        out.push_back(std::move(to_[at + 1]));
        at += 2;
      } else {
        out.push_back(from_domain<Record>(item));
        if (!(at < from_.size() && i + 1 < next.size() && next[i + 1] == from_[at])) ++at;
      }
    }
    from_ = std::move(next);
    to_ = std::move(out);
    return to_;
  }

 private:
  std::vector<From> from_;
  std::vector<Record> to_;
};

}  // namespace quillmark::app
