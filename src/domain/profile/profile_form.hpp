#pragma once
// The profile name and term settings form, and the semester-dates prompt with term archiving.

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::domain {

inline constexpr std::size_t kMaxTermName = 64;

struct ProfileDraft {
  std::string name;
  std::string term_name;
  std::string start;
  std::string end;
  std::string finals;
  static ProfileDraft from_profile(const Profile& profile);
  friend bool operator==(const ProfileDraft&, const ProfileDraft&) = default;
};

namespace profile_form {
// The draft over the profile as `stored` holds it: each field typed away from what `from` showed
// keeps its text, every other field shows what is stored.
ProfileDraft rebased(const ProfileDraft& typed, const Profile& from, const Profile& stored);
// The profile's "termName" when it is a string, else empty.
std::string term_name(const Profile& profile);
// The profile with the draft's name (a blank name keeps the stored one).
Profile apply_name(const ProfileDraft& draft, const Profile& profile);
// The profile with the draft's term name and dates, or the message of the first failed check. A
// stored term name longer than the form takes is kept as it is.
std::expected<Profile, std::string> apply_term(const ProfileDraft& draft, const Profile& profile,
                                               Date today);
// Both: the new profile, or the message of the first failed check.
std::expected<Profile, std::string> apply(const ProfileDraft& draft, const Profile& profile,
                                          Date today);
// The fields a message of `apply` is about, by the ids the form edits them by ("term-name",
// "term-start", "term-end", "finals"); none for any other text.
std::vector<std::string_view> refused_fields(std::string_view problem);
}  // namespace profile_form

namespace term_setup {
std::expected<Profile, std::string> accept(const Profile& profile, std::string_view start,
                                           std::string_view end, Date today);
// Marks the dates prompt as answered.
Profile declined(const Profile& profile);

struct ArchivedTerm {
  std::vector<ClassItem> classes;  // only the classes that changed, in list order
  Profile profile;
};
// None when the trimmed name is empty.
std::optional<ArchivedTerm> archive_term(const std::vector<ClassItem>& classes,
                                         const Profile& profile, std::string_view name);
}  // namespace term_setup

}  // namespace quillmark::domain
