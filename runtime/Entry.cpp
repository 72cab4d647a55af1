/*
 * Starts the program by handing Main to the runtime; its result is the exit code.
 */
#include "runtime/Application.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return forms::runtime::run(&Main); }
