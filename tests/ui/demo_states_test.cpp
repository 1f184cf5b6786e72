// A demo picture shows a settled screen: what the state words leave once every request the
// screen makes at start-up has had its answer, never a request still on its way.

#include <gtest/gtest.h>

#include <QQuickItem>

#include "ui/demo_walk.hpp"

namespace quillmark::app {
namespace demo_states_test {

class DemoStates : public testing::DemoWindow {};

// Signed in by the demo, with no web application to ask, the Email card has given up loading:
// the failure note and "Try again", as a student offline sees it.
TEST_F(DemoStates, TheAccountDemosEmailCardShowsItsFailedLoad) {
  for (const char* state : {"", "device-only", "review-sent"}) {
    testing::DemoVars vars{{"QUILLMARK_SHEET", "account-demo"},
                           {"QUILLMARK_SCREEN", "settings"},
                           {"QUILLMARK_SECTION", "account"}};
    if (*state != '\0') vars.emplace("QUILLMARK_STATE", state);
    SCOPED_TRACE(testing::demo_case_name(vars));
    ASSERT_NO_FATAL_FAILURE(start_demo_window(vars));
    EXPECT_EQ(find_first("emailLoading", true), nullptr);
    EXPECT_NE(find_first("emailFailed", true), nullptr);
    EXPECT_NE(find_first("retryEmail", true), nullptr);
  }
}

}  // namespace demo_states_test
}  // namespace quillmark::app
