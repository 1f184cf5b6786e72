/*
 * Builds the Unreadable error and turns any UpdateError into the sentence part shown to the user.
 * Kinds that carry a detail append it after a colon; the others have fixed text.
 */
#include "updates/update_error.hpp"

namespace quillmark::updates {

UpdateError unreadable(std::string detail) { return {Unreadable{std::move(detail)}}; }

std::string UpdateError::display() const {
  // One overload for each alternative of `kind`: std::visit doesn't compile if one is left without
  // a match.
  struct Visitor {
    std::string operator()(const NotConfigured&) const {
      return "updates aren't set up in this build";
    }
    std::string operator()(const Unreachable& e) const {
      return "couldn't reach the update server: " + e.detail;
    }
    std::string operator()(const BadSignature&) const {
      return "the update's signature didn't verify";
    }
    std::string operator()(const Unreadable& e) const {
      return "the update information was unreadable: " + e.detail;
    }
    std::string operator()(const Mismatch&) const {
      return "the download didn't match its signature, so it was deleted";
    }
    std::string operator()(const Save& e) const {
      return "couldn't save the download: " + e.detail;
    }
  };
  return std::visit(Visitor{}, kind);
}

}  // namespace quillmark::updates
