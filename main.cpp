/*
 * Hands the command line to RunApp and returns its exit code.
 */
#include "game/scenes/app.h"

int main(int argc, char** argv) { return game::RunApp(argc, argv); }
