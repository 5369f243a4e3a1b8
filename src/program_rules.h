// Forced into every source of the program (menu shell and slide show): the program reaches
// the machine only through the console, so the host's own files, output, environment, process
// and clock calls are compile errors there.
#pragma once

// Standard headers that mention these names come first, so that only the program's own use
// of them is refused.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

// Each poisoned name, with what the program uses instead (all reached from `Console&`):
// Host files: files() opens, reads, writes, lists, deletes and renames DOS files on drives.
#pragma GCC poison fopen freopen ifstream ofstream fstream
// Host output: screen() writes text (printText, printAt); printer() prints lines (printLine).
#pragma GCC poison printf fprintf puts fputs cout cerr clog
// The environment: the program has no settings of its own; frontends read the host's.
#pragma GCC poison getenv setenv
// Starting host commands: programs().runProgram replaces the program by a sibling program.
#pragma GCC poison system popen
// Host clocks: clock() keeps the program's own time of day (readClock, setClock).
#pragma GCC poison steady_clock system_clock
// Sleeping: control().waitForEvent() waits one step without spinning; a foreground tune of
// speaker().playTune waits until it has sounded.
#pragma GCC poison sleep_for sleep_until
