#include <cstdio>
#include <string>

#include "balisor/programme.h"

int main(int argc, char** argv) {
  if (argc == 1) return Executer();
  if (argc == 3 && std::string(argv[1]) == "--existant") return ExecuterMiseAJour(argv[2]);
  std::fputs("usage : balisor [--existant FICHIER]\n", stderr);
  return 2;
}
