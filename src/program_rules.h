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

#pragma GCC poison fopen freopen printf fprintf puts fputs getenv setenv system popen
#pragma GCC poison cout cerr clog ifstream ofstream fstream
#pragma GCC poison steady_clock system_clock sleep_for sleep_until
