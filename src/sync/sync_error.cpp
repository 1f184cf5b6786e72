/*
 * Gives an error value its technical text, its test for a refused token and its sentence for the
 * user. The last two search the text display() builds, so its wording matters: status 401 is
 * recognized because the text begins "HTTP 401", and a Network error because it says "network".
 */
#include "sync/sync_error.hpp"

#include "sync/sync_status.hpp"

namespace quillmark::sync::client {

namespace {

// Merges the lambdas into one callable for std::visit. None of them catches everything, so a new
// alternative without its own lambda does not compile.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

std::string SyncError::display() const {
  return std::visit(
      Overloaded{
          [](const Network& e) { return "network error: " + e.text; },
          [](const Http& e) { return "HTTP " + std::to_string(e.status) + ": " + e.message; },
          [](const UnexpectedResponse& e) { return "unexpected response: " + e.text; },
          [](const MissingColumn& e) {
            return e.table + ": a row is missing " + e.column + ", which is not safe to omit";
          },
          [](const Message& e) { return e.text; },
          [](const Conflicts& e) {
            return std::to_string(e.count) + " concurrent change(s) in " + e.table + " need review";
          },
          [](const UnreadableRows& e) {
            return std::to_string(e.count) + " server row(s) could not be read safely";
          },
          [](const UnknownTable& e) { return e.table + " is not a table this client writes"; },
      },
      value);
}

bool SyncError::is_auth() const { return is_auth_text(display()); }

std::string SyncError::describe() const {
  // These two are chosen by type before any text is searched; otherwise a count of 401 conflicts
  // would read as an expired session.
  if (std::holds_alternative<Conflicts>(value)) {
    return "Changes on this device and another device need review. Your local work is still "
           "saved.";
  }
  if (std::holds_alternative<UnreadableRows>(value)) {
    return "Some cloud data could not be read. Your local work is still saved.";
  }
  return describe_sync_error(display());
}

}  // namespace quillmark::sync::client
