/*
 * Passes the command line to run_program and returns its result as the exit status.
 */
#include "app/startup.hpp"

int main(int argc, char** argv) { return quillmark::app::run_program(argc, argv); }
