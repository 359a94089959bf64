#pragma once

#include <span>

// Runs the program with the arguments that follow its name; returns the
// exit status. Without argument, the whole export in the working
// directory: an error ends it with its message on the standard error
// stream, framed with the input file and line it comes from, and status 1.
// A wrong argument: the usage on the standard error stream, status 2.
int Executer(std::span<char* const> Arguments = {});
