#pragma once
// TermDatesActions's callbacks: X(qmlName, cpp_name, Result, (parameters), (arguments)), one a
// line. (moc reads an included file once per header, so the rows are a table macro, not a .def
// file.)

// clang-format off
#define QM_TERM_DATES_ACTIONS_CALLBACKS(X) \
  X(termDatesEdited, term_dates_edited, void, (const QString& key, const QString& value), (key, value))  \
  X(acceptTermDates, accept_term_dates, void, (), ())                                                    \
  X(declineTermDates, decline_term_dates, void, (), ())
// clang-format on
