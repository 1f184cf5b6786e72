#pragma once
// The program's whole life: the PDF reader child, or the planner application from finding its
// database to the end of the event loop.

namespace quillmark::app {

// Exit status: 0 after a normal end, after handing the launch to a running instance, and after
// a successful PDF child run; 1 when start-up fails.
int run_program(int argc, char** argv);

}  // namespace quillmark::app
