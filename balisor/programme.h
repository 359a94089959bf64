#pragma once

// Runs the whole export in the working directory; returns the exit status.
// An error ends the run with its message on the standard error stream,
// framed with the input file and line it comes from, and status 1.
int Executer();
