#pragma once

#include <string>

// Runs the whole export in the working directory; returns the exit status.
// An error ends the run with its message on the standard error stream,
// framed with the input file and line it comes from, and status 1.
int Executer();

// The same inputs, against the OpenStreetMap extract Extrait of what is
// already mapped: writes the change "reperes_ign.osc" and its report
// "reperes_ign-rapport.tsv", prints the counts, and waits for nothing.
int ExecuterMiseAJour(const std::string& Extrait);
