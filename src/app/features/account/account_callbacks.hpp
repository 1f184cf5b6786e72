#pragma once
// The window's callbacks of this feature: X(qmlName, cpp_name, Result, (parameters), (arguments),
// handler), one a line; features/wire_rows.hpp installs the handlers. (moc reads an included file
// once per header, so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_ACCOUNT_CALLBACKS(X) \
  X(startBrowserSignIn, start_browser_sign_in, void, (), (), open_sign_in_page) \
  X(signInLinkEdited, sign_in_link_edited, void, (const QString& text), (text), return_link_text) \
  X(submitSignInLink, submit_sign_in_link, void, (), (), submit_sign_in_link) \
  X(signOut, sign_out, void, (), (), sign_out_of_account) \
  X(openAccountPlanner, open_account_planner, void, (bool on), (on), choose_account_planner) \
  X(setPlannerOnDevice, set_planner_on_device, void, (bool on), (on), set_planner_on_device)
// clang-format on
