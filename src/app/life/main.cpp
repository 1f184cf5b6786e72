/*
 * Passes the command line on and returns run_program's result as exit status.
 */
#include "app/life/startup.hpp"

int main(int argc, char** argv) { return quillmark::app::run_program(argc, argv); }
