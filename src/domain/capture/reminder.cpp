/*
 * Finds what a quick-add line says about reminders and turns it into a request, then into a lead
 * in minutes. clauses splits the folded line, pieces splits further where a request starts and
 * gives each part a cue, and reminder_slot reads a day and time from the asking pieces alone.
 * leads_for runs later, once the due day and time are known. Spans are offsets into the whole line
 * throughout, so results from different steps can be combined.
 */
#include "domain/capture/reminder.hpp"

#include <algorithm>
#include <chrono>

#include "domain/capture/date.hpp"
#include "domain/capture/time.hpp"

namespace quillmark::domain::capture {

namespace {

// Keeps the last two decimal digits: 7 gives "07" and 123 gives "23".
std::string two(unsigned v) {
  return {static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
}

}  // namespace

std::string printable(const ReminderSpec& spec) {
  std::string out = "ReminderSpec { day: ";
  if (spec.day) {
    out += "Some(" + std::to_string(static_cast<int>(spec.day->year())) + "-" +
           two(static_cast<unsigned>(spec.day->month())) + "-" +
           two(static_cast<unsigned>(spec.day->day())) + ")";
  } else {
    out += "None";
  }
  out += ", time: ";
  out +=
      spec.time ? "Some(" + two(spec.time->hour) + ":" + two(spec.time->minute) + ":00)" : "None";
  out += ", suppressed: ";
  out += spec.suppressed ? "true" : "false";
  out += " }";
  return out;
}

}  // namespace quillmark::domain::capture

namespace quillmark::domain::capture::reminder {

namespace {

const std::string kW(text::kWs);

// Takes in any "please" or negation words before the verb, so that pieces cuts in front of them
// and the negation stays in the piece where cue_of looks for it.
std::string request_pattern() {
  return "(?:(?:please|" + text::negation_pattern() + ")" + kW + "+)*" +
         std::string(text::kReminderVerbs);
}

bool is_ws(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

Span trimmed(std::string_view s, Span span) {
  while (span.start < span.end && is_ws(s[span.start])) ++span.start;
  while (span.end > span.start && is_ws(s[span.end - 1])) --span.end;
  return span;
}

std::string_view part(std::string_view s, Span span) {
  return s.substr(span.start, span.end - span.start);
}

// Only the part inside within is searched, so the pattern sees its edges as the edges of the text.
// The match is then shifted back: 3 to 7 in a part starting at 10 becomes 13 to 17.
std::optional<Span> find_in(const text::Pattern& p, std::string_view s, Span within) {
  const auto m = p.find(part(s, within));
  if (!m) return std::nullopt;
  return Span{within.start + m->span().start, within.start + m->span().end};
}

// The first pattern that matches decides. Silence has to come before Remind, because a negated
// reminder word also contains the plain one. cue_span is left alone when nothing matches.
Cue cue_of(std::string_view s, Span piece, std::optional<Span>& cue_span) {
  static const std::string reminder_words = text::alternation(text::kReminderWords);
  static const std::pair<text::Pattern, Cue> cues[] = {
      {text::bounded(text::negation_pattern() + kW + "+(?:" + reminder_words + ")"), Cue::Silence},
      {text::bounded(reminder_words), Cue::Remind},
      {text::phrases(text::kDueWords), Cue::Due},
      {text::phrases(text::kEventWords), Cue::Event},
  };
  for (const auto& [p, cue] : cues) {
    if (auto span = find_in(p, s, piece)) {
      cue_span = span;
      return cue;
    }
  }
  return Cue::Plain;
}

}  // namespace

// Commas, semicolons, "but" and "then" always split; "and" splits only before a reminder verb,
// with or without a negation. In "essay, milk and eggs" the comma gives 0 to 5 and 7 to 20, and
// the "and" stays inside the second clause. p is where the current clause starts, from is where
// the search goes on.
std::vector<Span> clauses(std::string_view s) {
  static const auto separator = text::pattern(kW + "*(?:[,;]|" + std::string(text::kWordBefore) +
                                              "(?:but|then)" + std::string(text::kWordAfter) + "|" +
                                              std::string(text::kWordBefore) + "(and))" + kW + "*");
  static const auto after_and = text::pattern(kW + "+(?:" + text::negation_pattern() + kW + "+)?" +
                                              std::string(text::kReminderVerbs));
  std::vector<Span> out;
  std::size_t p = 0;
  std::size_t from = 0;
  while (from <= s.size()) {
    const auto m = separator.find(s, from);
    if (!m) break;
    if (const auto joined = m->groups.size() > 1 ? m->groups[1] : std::nullopt) {
      // Tests from the end of the word "and", not of the whole match, because the separator has
      // already taken the spaces that after_and needs to see.
      if (!after_and.find_at(s, joined->end)) {
        from = joined->end;
        continue;
      }
    }
    // Separators in a row, or one at the start, add no empty clause.
    if (m->span().start > p) out.push_back({p, m->span().start});
    p = m->span().end;
    // A separator is never empty, so the search always moves on.
    from = std::max(m->span().end, m->span().start + 1);
  }
  if (p < s.size()) out.push_back({p, s.size()});
  return out;
}

std::vector<Piece> pieces(std::string_view s, std::span<const Span> clause_spans) {
  static const auto request = text::bounded(request_pattern());
  std::vector<Span> spans;
  for (Span clause : clause_spans) {
    clause.end = std::min(clause.end, s.size());
    clause = trimmed(s, clause);
    if (clause.start >= clause.end) continue;
    const auto found = find_in(request, s, clause);
    // A request in mid-clause starts a piece of its own, so the words before it stay with the
    // task. A request at the start leaves the clause whole.
    if (found && found->start > clause.start) {
      Span head{clause.start, found->start};
      while (head.end > head.start && is_ws(s[head.end - 1])) --head.end;
      if (head.end > head.start) spans.push_back(head);
      spans.push_back({found->start, clause.end});
    } else {
      spans.push_back(clause);
    }
  }
  std::vector<Piece> out;
  for (const Span span : spans) {
    Piece piece{span, std::nullopt, Cue::Plain};
    piece.cue = cue_of(s, span, piece.cue_span);
    out.push_back(piece);
  }
  return out;
}

// No value means that the line does not mention reminders. Asking wins over refusing: a silenced
// piece counts only when no piece asks.
std::optional<Slot<ReminderSpec>> reminder_slot(std::span<const Piece> all, std::string_view line,
                                                Date today, bool month_first) {
  std::vector<Piece> r;
  std::vector<Piece> silenced;
  std::size_t others = 0;
  for (const auto& p : all) {
    if (p.cue == Cue::Remind) {
      r.push_back(p);
    } else if (p.cue == Cue::Silence) {
      silenced.push_back(p);
    } else {
      ++others;
    }
  }
  if (r.empty() && silenced.empty()) return std::nullopt;
  Slot<ReminderSpec> slot;
  slot.reading = Reading::Exact;
  if (r.empty()) {
    slot.value = ReminderSpec{std::nullopt, std::nullopt, true};
    slot.span = silenced.front().cue_span;
    return slot;
  }
  // With no other piece the line itself is the reminder. Its day and time are read by the resolver
  // as the due day and time, so the request stays empty instead of repeating them.
  if (others == 0) {
    slot.value = ReminderSpec{};
    slot.span = r.front().cue_span;
    return slot;
  }
  std::vector<Span> r_spans;
  for (const auto& p : r) r_spans.push_back(p.span);
  std::string storage;
  const std::string reminder_text = text::keep(text::folded(line, storage), r_spans);
  const auto d = date::find_date(reminder_text, today, month_first);
  const auto t = time::find_time(reminder_text);
  slot.span = r.front().span;
  const bool date_plain = d.kind == Reading::Exact || d.kind == Reading::Absent;
  const bool time_plain = t.kind == Reading::Exact || t.kind == Reading::Absent;
  if (date_plain && time_plain) {
    slot.value = ReminderSpec{d.kind == Reading::Exact ? d.day : std::nullopt,
                              t.kind == Reading::Exact ? t.time : std::nullopt, false};
    return slot;
  }
  std::vector<std::optional<Date>> days;
  if (d.kind == Reading::Exact) {
    days.push_back(d.day);
  } else {
    days.assign(d.candidates.begin(), d.candidates.end());
  }
  if (days.empty()) days.push_back(std::nullopt);
  std::vector<std::optional<TimeOfDay>> times;
  if (t.kind == Reading::Exact) {
    times.push_back(t.time);
  } else {
    times.assign(t.candidates.begin(), t.candidates.end());
  }
  if (times.empty()) times.push_back(std::nullopt);
  // Days are the outer loop, so two days and three times give the first day with all three times,
  // then the second day with the first time, and stop at four. A pair with neither day nor time is
  // skipped, as are duplicates.
  for (const auto& day : days) {
    for (const auto& tm : times) {
      if (slot.choices.size() == 4) break;
      const ReminderSpec choice{day, tm, false};
      if ((!day && !tm) ||
          std::find(slot.choices.begin(), slot.choices.end(), choice) != slot.choices.end()) {
        continue;
      }
      slot.choices.push_back(choice);
    }
  }
  // A single choice becomes a value to confirm; otherwise the slot is a question.
  if (slot.choices.size() == 1) {
    slot.value = slot.choices.front();
    slot.choices.clear();
    slot.certainty = Certainty::Suggested;
  } else {
    slot.certainty = Certainty::Question;
  }
  slot.reading = date_plain ? Reading::Ambiguous : Reading::Unclear;
  return slot;
}

std::optional<std::uint32_t> leads_for(const ReminderSpec& request, std::optional<Date> due_day,
                                       std::optional<TimeOfDay> due_time,
                                       const task_reminders::ToMs& clock) {
  if (request.suppressed || !request.time || !due_day || !due_time) return std::nullopt;
  const auto local = [](Date day, TimeOfDay t) {
    return LocalDateTime{day, std::chrono::hours{t.hour} + std::chrono::minutes{t.minute}};
  };
  const Instant due = clock(local(*due_day, *due_time));
  // A request without a day falls on the due day. Both moments go through clock before they are
  // subtracted, so the lead is measured between instants, not wall-clock readings.
  const Instant at = clock(local(request.day.value_or(*due_day), *request.time));
  if (at >= due) return std::nullopt;
  Instant lead = 0;
  // Guards moments so far apart that their difference does not fit an Instant.
  if (__builtin_sub_overflow(due, at, &lead)) return std::nullopt;
  if (lead % 60'000 != 0) return std::nullopt;
  const Instant minutes = lead / 60'000;
  // 20,160 minutes are 14 days. Due at 17:00 with a reminder at 09:00 on the same day, and no
  // clock change between, is 28,800,000 ms, or 480 minutes.
  if (minutes < 1 || minutes > 20'160) return std::nullopt;
  return static_cast<std::uint32_t>(minutes);
}

}  // namespace quillmark::domain::capture::reminder
