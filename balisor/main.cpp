#include "balisor/programme.h"

int main() { return Executer(); }
