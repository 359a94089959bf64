/*
 * Hands Executer the arguments after the program name, or none when argv is empty.
 */
#include <span>

#include "balisor/programme.h"

int main(int argc, char** argv) {
  const std::span<char* const> Ligne(argv, static_cast<size_t>(argc));
  return Executer(Ligne.empty() ? Ligne : Ligne.subspan(1));
}
