/*
 * Works as a reducer: each action is applied to a copy of the state, and then the fields not
 * edited by hand are worked out again from the parse, the user's answers and the dismissals. Slots
 * supply a value, choices, a certainty and a span, and small templates treat class, date, time and
 * reminder alike. Fingerprints tie a dismissal to the exact slot it was made on, so it lapses when
 * new typing changes that slot. The open fields are derived from the same state and decide whether
 * Return may submit.
 */
#include "domain/capture/draft.hpp"

#include <algorithm>

#include "domain/core/calendar.hpp"

namespace quillmark::domain::capture::draft {

namespace {

// Sets the order in which open_fields lists fields, and so the order of the questions built from
// it.
constexpr DraftField kFields[] = {DraftField::Title, DraftField::Class, DraftField::Date,
                                  DraftField::Time,  DraftField::Kind,  DraftField::Reminder};

// Keeps the last two digits, which is enough for months, days, hours and minutes: 7 gives "07".
std::string two(unsigned v) {
  return {static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
}

// Renderings for fingerprints: equal exactly when the values are equal.
std::string render(const std::string& id) {
  std::string out = "\"";
  for (char c : id) {
    // Escaping quotes and backslashes stops an id from closing its own string early, so a list of
    // ids joined with ", " can be read in just one way.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}
std::string render(quillmark::domain::Date d) {
  return std::to_string(static_cast<int>(d.year())) + "-" + two(static_cast<unsigned>(d.month())) +
         "-" + two(static_cast<unsigned>(d.day()));
}
std::string render(TimeOfDay t) { return two(t.hour) + ":" + two(t.minute); }
std::string render(CaptureKind k) { return std::to_string(static_cast<int>(k)); }
std::string render(const ReminderSpec& r) { return printable(r); }

// Gives value, choices and span, as in "Some(2025-03-07)|[]|Some(4..10)". The span is part of it,
// so text typed ahead of a mention changes the fingerprint even if the value stays the same.
// Certainty and reading are left out.
template <class T>
std::string render_slot(const Slot<T>& slot) {
  std::string out = slot.value ? "Some(" + render(*slot.value) + ")" : "None";
  out += "|[";
  for (std::size_t i = 0; i < slot.choices.size(); ++i) {
    if (i > 0) out += ", ";
    out += render(slot.choices[i]);
  }
  out += "]|";
  out += slot.span ? "Some(" + std::to_string(slot.span->start) + ".." +
                         std::to_string(slot.span->end) + ")"
                   : "None";
  return out;
}

template <class T>
bool offers(const Slot<T>& slot, const T& choice) {
  return slot.value == choice ||
         std::find(slot.choices.begin(), slot.choices.end(), choice) != slot.choices.end();
}

// An answer survives retyping as long as the new slot still has it as its value or among its
// choices.
template <class T>
void keep_if_offered(std::optional<T>& choice, const Slot<T>& slot) {
  if (choice && !offers(slot, *choice)) choice.reset();
}

// Order matters: a dismissal beats an answer, an answer beats the parse, and an unanswered
// question yields nothing even if the slot holds a value. A Suggested value does pass through, so
// it shows in the draft before the user accepts it.
template <class T>
std::optional<T> settle(bool dismissed, const std::optional<T>& choice, const Slot<T>& slot) {
  if (dismissed) return std::nullopt;
  if (choice) return choice;
  if (slot.certainty == Certainty::Question) return std::nullopt;
  return slot.value;
}

template <class T>
void choose(std::optional<T>& choice, const Slot<T>& slot, std::size_t index) {
  // An index past the end leaves the earlier answer in place.
  if (index < slot.choices.size()) choice = slot.choices[index];
}

bool is_parsed(const Parse& parse) { return std::holds_alternative<ParsedLine>(parse); }

Certainty certainty_of(const Resolved& r, DraftField field) {
  switch (field) {
    case DraftField::Title: return Certainty::Settled;
    case DraftField::Class: return r.class_slot.certainty;
    case DraftField::Date: return r.date.certainty;
    case DraftField::Time: return r.time.certainty;
    case DraftField::Kind: return r.kind.certainty;
    // A line without a reminder request counts as Settled, so the reminder is not listed as open.
    case DraftField::Reminder: return r.reminder ? r.reminder->certainty : Certainty::Settled;
  }
  return Certainty::Settled;
}

// Title and kind have no stored answer, so they fall to the default.
bool has_choice(const DraftState& s, DraftField field) {
  switch (field) {
    case DraftField::Class: return s.class_choice.has_value();
    case DraftField::Date: return s.date_choice.has_value();
    case DraftField::Time: return s.time_choice.has_value();
    case DraftField::Reminder: return s.reminder_choice.has_value();
    default: return false;
  }
}

// Changes the inputs of the draft; settle_values must run afterwards to bring the visible values
// into line. The branches use if constexpr because each action type has different members.
void apply(DraftState& s, const DraftAction& action) {
  std::visit(
      [&](const auto& a) {
        using A = std::decay_t<decltype(a)>;
        // The setters mark their field as edited, and nothing here takes that mark away, so later
        // typing no longer overwrites the value. An empty optional is kept as a deliberate "none"
        // in the same way.
        if constexpr (std::is_same_v<A, SetTitle>) {
          s.edited.insert(DraftField::Title);
          s.title = a.value;
        } else if constexpr (std::is_same_v<A, SetClass>) {
          s.edited.insert(DraftField::Class);
          s.class_id = a.value;
        } else if constexpr (std::is_same_v<A, SetDate>) {
          s.edited.insert(DraftField::Date);
          s.date = a.value;
        } else if constexpr (std::is_same_v<A, SetTime>) {
          s.edited.insert(DraftField::Time);
          s.time = a.value;
        } else if constexpr (std::is_same_v<A, SetKind>) {
          s.edited.insert(DraftField::Kind);
          s.kind = a.value;
        } else if constexpr (std::is_same_v<A, SetReminder>) {
          s.edited.insert(DraftField::Reminder);
          s.reminder = a.value;
        } else if constexpr (std::is_same_v<A, Typed>) {
          s.parse = a.parse;
          const auto* p = s.parsed();
          // With no parsed line there is nothing for answers or dismissals to refer to, so they
          // go. Hand edits stay.
          if (p == nullptr) {
            s.class_choice.reset();
            s.date_choice.reset();
            s.time_choice.reset();
            s.reminder_choice.reset();
            s.dismissed.clear();
            return;
          }
          const Resolved& r = p->resolved;
          keep_if_offered(s.class_choice, r.class_slot);
          keep_if_offered(s.date_choice, r.date);
          keep_if_offered(s.time_choice, r.time);
          if (r.reminder) {
            keep_if_offered(s.reminder_choice, *r.reminder);
          } else {
            s.reminder_choice.reset();
          }
          // The new parse is already stored, so each dismissal is compared with the slot as it now
          // stands and dropped if they differ.
          std::erase_if(s.dismissed, [&](const auto& entry) {
            return entry.second != DraftState::fingerprint(s.parse, entry.first);
          });
        } else {
          // Choosing, accepting and dismissing refer to slots of the current parse, so without one
          // they do nothing.
          const auto* p = s.parsed();
          if (p == nullptr) return;
          const Resolved& r = p->resolved;
          if constexpr (std::is_same_v<A, Choose>) {
            switch (a.field) {
              case DraftField::Class: choose(s.class_choice, r.class_slot, a.index); break;
              case DraftField::Date: choose(s.date_choice, r.date, a.index); break;
              case DraftField::Time: choose(s.time_choice, r.time, a.index); break;
              case DraftField::Reminder:
                if (r.reminder) choose(s.reminder_choice, *r.reminder, a.index);
                break;
              default: break;
            }
          } else if constexpr (std::is_same_v<A, Accept>) {
            // Copies the slot's value into the answer, which closes the field in open_fields and
            // lets the value last through retyping while it is still offered.
            switch (a.field) {
              case DraftField::Class: s.class_choice = r.class_slot.value; break;
              case DraftField::Date: s.date_choice = r.date.value; break;
              case DraftField::Time: s.time_choice = r.time.value; break;
              case DraftField::Reminder:
                s.reminder_choice = r.reminder ? r.reminder->value : std::nullopt;
                break;
              default: break;
            }
          } else if constexpr (std::is_same_v<A, Dismiss>) {
            s.dismissed[a.field] = DraftState::fingerprint(s.parse, a.field);
          }
        }
      },
      action);
}

// Recomputes each field the user has not edited, from scratch, so running it twice gives the same
// result.
void settle_values(DraftState& s) {
  const auto edited = [&](DraftField f) { return s.edited.contains(f); };
  const auto dismissed = [&](DraftField f) { return s.dismissed.contains(f); };
  const auto* p = s.parsed();
  // Kind is not reset here: it keeps its last value when the line goes blank.
  if (p == nullptr) {
    if (!edited(DraftField::Title)) s.title.clear();
    if (!edited(DraftField::Class)) s.class_id.reset();
    if (!edited(DraftField::Date)) s.date.reset();
    if (!edited(DraftField::Time)) s.time.reset();
    if (!edited(DraftField::Reminder)) s.reminder.reset();
    return;
  }
  const Resolved& r = p->resolved;
  if (!edited(DraftField::Class)) {
    s.class_id = settle(dismissed(DraftField::Class), s.class_choice, r.class_slot);
  }
  if (!edited(DraftField::Date))
    s.date = settle(dismissed(DraftField::Date), s.date_choice, r.date);
  if (!edited(DraftField::Time))
    s.time = settle(dismissed(DraftField::Time), s.time_choice, r.time);
  if (!edited(DraftField::Kind) && r.kind.value) s.kind = *r.kind.value;
  if (!edited(DraftField::Reminder)) {
    s.reminder = r.reminder
                     ? settle(dismissed(DraftField::Reminder), s.reminder_choice, *r.reminder)
                     : std::nullopt;
  }
  if (!edited(DraftField::Title)) {
    std::vector<Span> cuts = r.cuts;
    // Once the user has picked a day or time for a reading that was not Exact, the words behind it
    // are cut from the title too. Until then they stay in it.
    if (s.date_choice && r.date.reading != Reading::Exact && r.date.span)
      cuts.push_back(*r.date.span);
    if (s.time_choice && r.time.reading != Reading::Exact && r.time.span)
      cuts.push_back(*r.time.span);
    std::string cleaned = text::clean_title(cuts, p->line);
    if (r.title_lead) cleaned = resolver::strip_title_lead(std::move(cleaned));
    // If the cuts leave nothing, as when the line is just a date, the resolver's title is used.
    s.title = cleaned.empty() ? r.title : std::move(cleaned);
  }
}

}  // namespace

std::string DraftState::fingerprint(const Parse& parse, DraftField field) {
  const auto* p = std::get_if<ParsedLine>(&parse);
  if (p == nullptr) return {};
  const Resolved& r = p->resolved;
  switch (field) {
    case DraftField::Title: return r.title;
    case DraftField::Class: return render_slot(r.class_slot);
    case DraftField::Date: return render_slot(r.date);
    case DraftField::Time: return render_slot(r.time);
    case DraftField::Kind: return render_slot(r.kind);
    // "none" cannot equal a rendered slot, since those contain "|".
    case DraftField::Reminder: return r.reminder ? render_slot(*r.reminder) : "none";
  }
  return {};
}

// Leaves the given state untouched and returns a new one.
DraftState DraftState::reduce(const DraftState& state, const DraftAction& action) {
  DraftState next = state;
  apply(next, action);
  settle_values(next);
  return next;
}

// A field is open while the parse gives it this certainty and the user has not edited, dismissed
// or answered it.
std::vector<DraftField> DraftState::open_fields(const DraftState& s, Certainty certainty) {
  std::vector<DraftField> out;
  const auto* p = s.parsed();
  if (p == nullptr) return out;
  for (const DraftField f : kFields) {
    if (certainty_of(p->resolved, f) == certainty && !s.edited.contains(f) &&
        !s.dismissed.contains(f) && !has_choice(s, f)) {
      out.push_back(f);
    }
  }
  return out;
}

bool DraftState::can_submit_with_return(const DraftState& s) {
  // The is_parsed test is needed because open_fields is also empty for a line that is blank or not
  // yet parsed.
  return is_parsed(s.parse) && open_fields(s, Certainty::Question).empty() &&
         open_fields(s, Certainty::Suggested).empty();
}

}  // namespace quillmark::domain::capture::draft
