/*
 * Moves profile and semester settings between the stored profile and the text of a form, and opens
 * and closes semesters. from_profile renders what the form shows, and both rebased and apply_term
 * find the changed fields by comparing typed text with that rendering. A refusal is a finished
 * sentence, which refused_fields traces back to the form's field ids. The term_setup functions
 * work on the profile and classes without a draft. Inputs are never altered; results are changed
 * copies.
 */
#include "domain/profile/profile_form.hpp"

#include <utility>

#include "domain/core/typed.hpp"
#include "domain/tasks/deadline.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain {

namespace {
std::string optional_day(const std::optional<Date>& d) { return d ? day_text(*d) : std::string(); }

// Each date field, by its id, as its refusal names it.
constexpr std::pair<std::string_view, std::string_view> kDateFields[] = {
    {"term-start", "semester start"}, {"term-end", "semester end"}, {"finals", "finals date"}};
constexpr std::string_view kOrderProblem = "The semester can't end before it starts.";

// The sentence doubles as a key: refused_fields rebuilds it and compares the whole text, so the
// wording must come from here in both places.
std::string date_problem(std::string_view what) {
  return "Enter the " + std::string(what) + " like 2026-12-18.";
}

std::string term_name_problem() {
  return "Keep the term name under " + std::to_string(kMaxTermName) + " characters.";
}

// Empty text means no date; text that does not read is an error naming the field.
std::expected<std::optional<Date>, std::string> read_field(std::string_view typed, Date today,
                                                           std::string_view what) {
  const std::string_view t = trim_white_space(typed);
  if (t.empty()) return std::optional<Date>{};
  if (auto d = parse_day(t, today)) return std::optional<Date>{*d};
  return std::unexpected(date_problem(what));
}
}  // namespace

ProfileDraft ProfileDraft::from_profile(const Profile& p) {
  return {p.username, profile_form::term_name(p), optional_day(p.term_start),
          optional_day(p.term_end), optional_day(p.finals_date)};
}

namespace profile_form {

// Merges the form with a profile that changed meanwhile. If the user typed a new name while the
// stored semester end moved, the result has the typed name and the new end. Where both sides
// changed the same field, the typed text wins.
ProfileDraft rebased(const ProfileDraft& typed, const Profile& from, const Profile& stored) {
  const ProfileDraft shown = ProfileDraft::from_profile(from);
  ProfileDraft out = ProfileDraft::from_profile(stored);
  for (auto field : {&ProfileDraft::name, &ProfileDraft::term_name, &ProfileDraft::start,
                     &ProfileDraft::end, &ProfileDraft::finals}) {
    if (typed.*field != shown.*field) out.*field = typed.*field;
  }
  return out;
}

// A term name that is no text reads as empty, so the form shows an empty field for it.
std::string term_name(const Profile& p) {
  if (!p.extra.is_object()) return {};
  const auto it = p.extra.find("termName");
  return (it != p.extra.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

Profile apply_name(const ProfileDraft& draft, const Profile& profile) {
  Profile next = profile;
  const std::string_view name = trim_white_space(draft.name);
  // A blank name is no error; the old one stays.
  if (!name.empty()) next.username = std::string(name);
  return next;
}

std::expected<Profile, std::string> apply_term(const ProfileDraft& draft, const Profile& profile,
                                               Date today) {
  // A field left as the form shows it keeps what is stored (a term name that is no text, too)
  // and is not checked.
  const ProfileDraft shown = ProfileDraft::from_profile(profile);
  // Compares raw text, so even an added space counts as a change and the field is read again. The
  // draft should start from this same profile or go through rebased first, or else changes stored
  // meanwhile look like the user's typing.
  const auto touched = [&](std::string ProfileDraft::*field) {
    return draft.*field != shown.*field;
  };
  const auto date_field = [&](std::string ProfileDraft::*field, const std::optional<Date>& stored,
                              std::string_view what) {
    return touched(field) ? read_field(draft.*field, today, what)
                          : std::expected<std::optional<Date>, std::string>(stored);
  };
  // The dates are checked one after another and the first problem is returned, so only one refusal
  // is reported at a time.
  auto start = date_field(&ProfileDraft::start, profile.term_start, kDateFields[0].second);
  if (!start) return std::unexpected(start.error());
  auto end = date_field(&ProfileDraft::end, profile.term_end, kDateFields[1].second);
  if (!end) return std::unexpected(end.error());
  auto finals = date_field(&ProfileDraft::finals, profile.finals_date, kDateFields[2].second);
  if (!finals) return std::unexpected(finals.error());
  // Checked only when one of the two dates was edited, so a stored pair in the wrong order does
  // not block other changes. Both dates on the same day pass.
  if ((touched(&ProfileDraft::start) || touched(&ProfileDraft::end)) && *start && *end &&
      **end < **start) {
    return std::unexpected(std::string(kOrderProblem));
  }
  const std::string_view term = trim_white_space(draft.term_name);
  if (!keeps_to_limit(term, term_name(profile), kMaxTermName)) {
    return std::unexpected(term_name_problem());
  }

  Profile next = profile;
  // Members can be set by key only on an object, so anything else is replaced by an empty one.
  if (!next.extra.is_object()) next.extra = Json::object();
  if (touched(&ProfileDraft::term_name)) {
    // An emptied field removes the key and does not store an empty text.
    if (term.empty()) {
      next.extra.erase("termName");
    } else {
      next.extra["termName"] = std::string(term);
    }
  }
  next.term_start = *start;
  next.term_end = *end;
  // An empty finals field clears a stored date, but takes the semester end when none was stored. A
  // finals date equal to the old end moves with it: both on December 18 and the end moved to the
  // 20th gives finals on the 20th. Any other date is kept as entered.
  if (!*finals) {
    next.finals_date = profile.finals_date ? std::nullopt : *end;
  } else if (*finals == profile.finals_date && profile.finals_date == profile.term_end) {
    next.finals_date = *end;  // the finals date follows the semester end
  } else {
    next.finals_date = *finals;
  }
  return next;
}

// The name step cannot fail, so a refusal comes from the term step, and the new name is then
// dropped with the rest.
std::expected<Profile, std::string> apply(const ProfileDraft& draft, const Profile& profile,
                                          Date today) {
  return apply_term(draft, apply_name(draft, profile), today);
}

// A wrong order marks both semester dates, and an unknown text marks nothing. The ids point at
// constants, so they outlive the call.
std::vector<std::string_view> refused_fields(std::string_view problem) {
  for (const auto& [id, what] : kDateFields) {
    if (problem == date_problem(what)) return {id};
  }
  if (problem == kOrderProblem) return {kDateFields[0].first, kDateFields[1].first};
  if (problem == term_name_problem()) return {"term-name"};
  return {};
}

}  // namespace profile_form

namespace term_setup {

std::expected<Profile, std::string> accept(const Profile& profile, std::string_view start_text,
                                           std::string_view end_text, Date today) {
  const std::string_view s = trim_white_space(start_text);
  const std::string_view e = trim_white_space(end_text);
  // Unlike in the form, an empty date is refused here, because the setup needs both.
  if (s.empty() || e.empty()) return std::unexpected("Add both dates, or choose Not now.");
  const auto start = parse_day(s, today);
  const auto end = parse_day(e, today);
  if (!start || !end) return std::unexpected("Enter dates like 2026-08-31.");
  if (*end < *start)
    return std::unexpected("Your semester end date needs to be after its start date.");
  // Starting from declined also records that the question was asked, so accepting sets the same
  // mark as declining.
  Profile next = declined(profile);
  next.term_start = start;
  next.term_end = end;
  // Compares with the old semester end: a finals date that differs from it is kept, while a
  // missing one or one equal to it takes the new end.
  if (!(profile.finals_date && profile.finals_date != profile.term_end)) next.finals_date = end;
  return next;
}

Profile declined(const Profile& profile) {
  Profile next = profile;
  if (!next.extra.is_object()) next.extra = Json::object();
  next.extra["termSetupPrompted"] = true;
  return next;
}

std::optional<ArchivedTerm> archive_term(const std::vector<ClassItem>& classes,
                                         const Profile& profile, std::string_view name_text) {
  // A name that is too long is cut to the limit, not refused; one that is blank archives nothing.
  const std::string name(take_scalars(trim_white_space(name_text), kMaxTermName));
  if (name.empty()) return std::nullopt;
  ArchivedTerm result;
  for (const ClassItem& c : classes) {
    // Classes archived earlier keep the term they carry and are left out of the result, which
    // holds only the classes changed now and not the full list.
    if (c.archived) continue;
    ClassItem changed = c;
    changed.archived = true;
    if (!changed.extra.is_object()) changed.extra = Json::object();
    changed.extra["term"] = name;
    result.classes.push_back(std::move(changed));
  }
  result.profile = profile;
  // The name now lives on the archived classes, so the profile gives it up along with the start
  // and end dates.
  if (result.profile.extra.is_object()) result.profile.extra.erase("termName");
  result.profile.term_start.reset();
  result.profile.term_end.reset();
  return result;
}

}  // namespace term_setup

}  // namespace quillmark::domain
