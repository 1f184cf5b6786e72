#pragma once
// TermDatesActions's callbacks: X(qmlName, cpp_name, Result, (parameters), (arguments), handler), one a
// line; features/wire_rows.hpp installs the handlers. (moc reads an included file once per header,
// so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_TERM_DATES_ACTIONS_CALLBACKS(X) \
  X(termDatesEdited, term_dates_edited, void, (const QString& key, const QString& value), (key, value), then_change(on_edit_term_dates, Changed::TermDates)) \
  X(acceptTermDates, accept_term_dates, void, (), (), on_accept_term_dates) \
  X(declineTermDates, decline_term_dates, void, (), (), decline_open_term_dates)
// clang-format on
