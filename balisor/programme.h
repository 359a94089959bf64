#pragma once

// Runs the whole export in the working directory; returns the exit status.
int Executer();
