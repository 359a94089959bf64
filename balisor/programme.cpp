#include "balisor/programme.h"

int Executer() { return 0; }
