#pragma once
// The one application object of the window tests (offscreen, software-rendered).

class QGuiApplication;

namespace quillmark::app::testing {

QGuiApplication& test_app();

}  // namespace quillmark::app::testing
