/*
 * Reads one quick-add line into slots for class, date, time, kind and reminder, plus a title made
 * of what is left. Pieces that talk about reminders are set apart first, so their times are not
 * taken for the due time. Each later step adds the spans it used to cuts, and the title is made
 * only after the last cut. Spans found in the folded text are applied to the line as typed, so
 * both must share the same offsets.
 */
#include "domain/capture/resolver.hpp"

#include <algorithm>

#include "domain/capture/date.hpp"
#include "domain/capture/time.hpp"

namespace quillmark::domain::capture::resolver {

namespace {

using reminder::Cue;
using reminder::Piece;

// Has to stay above the patterns built from it, since these strings are initialized in order of
// definition.
const std::string kW(text::kWs);
// The look-ahead keeps "to" from matching the start of a longer word: "remind me tomorrow" loses
// "remind me " and not "to" as well.
const std::string kLeadIn =
    "^" + kW + "*(?:please" + kW +
    "+)?(?:remind me|ping me|nudge me|notify me|alert me|reminder)(?:" + kW +
    "+(?:to|about|that|of)(?![A-Za-z0-9_]))?(?:" + kW + "*[:,-])?" + kW + "*";
// Ignores case because it runs on the typed line, not the folded one. The lazy group leaves out a
// final "class", so "for the calculus class" captures "calculus".
const std::string kEndPhrase =
    "(?i)" + kW + "+for" + kW + "+(?:the" + kW + "+)?(.+?)(?:" + kW + "+class)?[ \\t\\r\\n,;]*\\z";
const std::string kTitleLead = "(?i)^(?:to|about|that|of)" + kW + "+";
const std::string kClassRequest = "(?:add|create|new)" + kW + "+(?:a" + kW + "+)?(?:class|course)";

// One candidate becomes a value to confirm, and several become the choices of a question. An
// absent reading leaves the slot empty with its default certainty.
template <class T>
Slot<T> slot_from(std::optional<Span> span, Reading reading, std::optional<T> exact,
                  const std::vector<T>& candidates) {
  Slot<T> slot;
  slot.span = span;
  slot.reading = reading;
  if (reading == Reading::Exact) {
    slot.value = std::move(exact);
  } else if (reading == Reading::Absent) {
  } else if (candidates.size() == 1) {
    slot.value = candidates.front();
    slot.certainty = Certainty::Suggested;
  } else {
    slot.choices = candidates;
    slot.certainty = Certainty::Question;
  }
  return slot;
}

bool has_class(std::span<const ClassRef> classes, const std::optional<std::string>& id) {
  return id && std::any_of(classes.begin(), classes.end(),
                           [&](const ClassRef& c) { return c.id == *id; });
}

Slot<std::string> class_slot(const std::vector<course::Candidate>& list,
                             std::span<const ClassRef> classes, const ClassHints& hints) {
  Slot<std::string> slot;
  // Relies on the list having its highest rank first. Below 30 the text is too weak a match and
  // the hints are tried instead.
  if (!list.empty() && list.front().rank >= 30) {
    const std::int64_t best = list.front().rank;
    std::vector<const course::Candidate*> close;
    for (const auto& c : list) {
      // Ranks within 9 of the best count as tied: with a best of 80, a 71 is offered too and a 70
      // is not.
      if (c.rank >= best - 9) close.push_back(&c);
    }
    slot.reading = close.size() == 1 ? Reading::Exact : Reading::Ambiguous;
    if (close.size() == 1) {
      slot.value = close.front()->class_id;
      slot.span = close.front()->span;
      slot.certainty = close.front()->score >= 90 ? Certainty::Settled : Certainty::Suggested;
    } else {
      for (const auto* c : close) slot.choices.push_back(c->class_id);
      slot.span = list.front().span;
      slot.certainty = Certainty::Question;
    }
    return slot;
  }
  // The class that just ended goes before the one last used. Either is only suggested, as the line
  // did not name it.
  if (has_class(classes, hints.just_ended)) {
    slot.value = hints.just_ended;
  } else if (has_class(classes, hints.last_used)) {
    slot.value = hints.last_used;
  }
  slot.reading = slot.value ? Reading::Exact : Reading::Absent;
  slot.certainty = slot.value ? Certainty::Suggested : Certainty::Settled;
  return slot;
}

}  // namespace

// Needs a space after the word: "to buy milk" becomes "buy milk", while "to" alone stays.
std::string strip_title_lead(std::string title) {
  static const Pattern title_lead_pattern = text::pattern(kTitleLead);
  if (const auto m = title_lead_pattern.find(title)) title.erase(0, m->span().end);
  return title;
}

Resolved resolve(std::string_view line, std::span<const ClassRef> classes, const ClassHints& hints,
                 Date today, bool month_first) {
  Resolved out;
  // 1-2. The folded line, its pieces and what each piece says about reminders.
  const std::string folded = text::fold(line);
  const auto all = reminder::pieces(folded, reminder::clauses(folded));
  std::vector<std::size_t> r;
  std::vector<std::size_t> s;
  std::vector<std::size_t> o;
  for (std::size_t i = 0; i < all.size(); ++i) {
    (all[i].cue == Cue::Remind ? r : all[i].cue == Cue::Silence ? s : o).push_back(i);
  }
  // Widens a piece over its separator. In "essay, remind me at 5" the second piece runs from 7 to
  // 21 and its context from 5 to 21, so the comma goes too. The first piece reaches forward to the
  // next one instead.
  const auto context = [&](std::size_t i) {
    if (i == 0) return Span{0, all.size() > 1 ? all[1].span.start : line.size()};
    return Span{all[i - 1].span.end, all[i].span.end};
  };
  const auto spans_of = [&](const std::vector<std::size_t>& which) {
    std::vector<Span> out_spans;
    for (auto i : which) out_spans.push_back(all[i].span);
    return out_spans;
  };

  // 3. The text the due day and time are read from.
  std::string t1;
  // When the line has other pieces, only they give the due day and time. A line that is all
  // reminder gives its own, and one that only refuses reminders gives blanks, so no date is read.
  if (r.empty() && s.empty()) {
    t1 = folded;
  } else if (!o.empty()) {
    t1 = text::keep(folded, spans_of(o));
  } else if (!r.empty()) {
    t1 = text::keep(folded, spans_of(r));
  } else {
    t1 = std::string(folded.size(), ' ');
  }

  // 4. Due day and time.
  auto d = date::find_date(t1, today, month_first);
  const auto t = time::find_time(t1);
  static const Pattern by_midnight = text::bounded("by" + kW + "+midnight");
  // Applies only when no date was found, so a day given in the line is kept.
  if (d.kind == Reading::Absent && by_midnight.is_match(t1)) {
    d.kind = Reading::Exact;
    d.day = today;
  }

  // 5. Cuts.
  out.cuts = d.spans;
  out.cuts.insert(out.cuts.end(), t.spans.begin(), t.spans.end());
  // Beside other pieces, reminder pieces are cut whole. A line that is all reminder loses only its
  // lead-in, because the rest is the title.
  if (!o.empty() && (!r.empty() || !s.empty())) {
    for (auto i : r) out.cuts.push_back(context(i));
    for (auto i : s) out.cuts.push_back(context(i));
  } else if (!r.empty()) {
    static const Pattern lead_in_pattern = text::pattern(kLeadIn);
    if (const auto m = lead_in_pattern.find(folded)) out.cuts.push_back(m->span());
  }

  // 6-7. Classes, and a trailing "for the calculus class" that names the same class.
  const auto list = course::candidates(line, classes, hints);
  const auto top = course::tied_top(list, classes);
  static const Pattern study_phrase = text::phrases(text::kStudyPhrase);
  if (top.size() == 1 && !study_phrase.is_match(folded)) {
    // Earlier cuts are blanked first, so that a date after the class name does not keep the phrase
    // from reaching the end of the line.
    const std::string t2 = text::blank(line, out.cuts);
    static const Pattern end_phrase_pattern = text::pattern(kEndPhrase);
    if (const auto m = end_phrase_pattern.find(t2)) {
      const auto x = *m->group(t2, 1);
      // Looked up without hints, so the phrase is cut only if its own words lead to the same
      // class.
      const auto again = course::tied_top(course::candidates(x, classes, {}), classes);
      if (again.size() == 1 && again.front() == top.front()) out.cuts.push_back(m->span());
    }
  }

  // 8. Title.
  out.title = text::clean_title(out.cuts, line);
  out.title_lead = !r.empty() && o.empty();
  if (out.title_lead) out.title = strip_title_lead(std::move(out.title));
  // A line made up entirely of cuts, such as a lone date, is used whole as the title.
  if (out.title.empty()) out.title = text::squash(line);

  // 9. Kind, by category.
  static const std::pair<text::Pattern, CaptureKind> kinds[] = {
      {text::bounded(kClassRequest), CaptureKind::Class},
      {text::phrases(text::kStudyWords), CaptureKind::Reminder},
      {text::phrases(text::kExamWords), CaptureKind::Exam},
      {text::phrases(text::kAssignmentWords), CaptureKind::Assignment},
      {text::phrases(text::kErrandWords), CaptureKind::Reminder},
  };
  out.kind.value = CaptureKind::Assignment;
  out.kind.reading = Reading::Absent;
  bool decided = false;
  for (const auto& [p, kind] : kinds) {
    if (const auto m = p.find(folded)) {
      out.kind = {m->span(), {}, kind, Certainty::Settled, Reading::Exact};
      decided = true;
      break;
    }
  }
  // Being all reminder decides the kind only when no word list did.
  if (!decided && !r.empty() && o.empty()) {
    out.kind = {
        all[r.front()].cue_span, {}, CaptureKind::Reminder, Certainty::Settled, Reading::Exact};
  }

  // 10-13. Slots.
  out.class_slot = class_slot(list, classes, hints);
  out.date = slot_from<Date>(d.span, d.kind, d.day, d.candidates);
  out.time = slot_from<TimeOfDay>(t.span, t.kind, t.time, t.candidates);
  out.time_label = t.label;
  out.reminder = reminder::reminder_slot(all, line, today, month_first);
  return out;
}

}  // namespace quillmark::domain::capture::resolver
