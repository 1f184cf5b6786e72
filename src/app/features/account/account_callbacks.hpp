#pragma once
// The window's callbacks of this feature: X(qmlName, cpp_name, Result, (parameters), (arguments)),
// one a line. (moc reads an included file once per header, so the rows are a table macro, not a
// .def file.)

// clang-format off
#define QM_ACCOUNT_CALLBACKS(X) \
  X(startBrowserSignIn, start_browser_sign_in, void, (), ())                     \
  X(signInLinkEdited, sign_in_link_edited, void, (const QString& text), (text))  \
  X(submitSignInLink, submit_sign_in_link, void, (), ())                         \
  X(signOut, sign_out, void, (), ())                                             \
  X(openAccountPlanner, open_account_planner, void, (bool on), (on))             \
  X(setPlannerOnDevice, set_planner_on_device, void, (bool on), (on))
// clang-format on
