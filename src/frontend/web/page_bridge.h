// The calls between the program and the web page (page.js). The page never calls into the
// program: it queues its events, and the program takes them whenever it wakes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frontend/render/renderer.h"

namespace quill::web::page {

// Gives the browser its thread for about `seconds` (its timers, events and drawing run).
void sleep(double seconds);

// The next event the page has queued (page_events.h), or nothing.
std::optional<std::string> takeEvent();
// The names of the keys the page takes from the browser (its defaults prevented), by comma.
void takeKeys(std::string_view names);
// A parameter of the page's address ("speed"), or nothing.
std::optional<std::string> parameter(std::string_view name);

void showFrame(const render::Frame& frame);
void playTone(double frequency, double seconds);
void silence();
// A line for the page's status area.
void message(std::string_view text);
// The program has ended: `fatal` after the fatal error report.
void ended(bool fatal);
void toggleFullscreen();
// Offers the shown picture as a PNG download.
void screenshot();

// The page's test: whether it asks for one; press its next key (false when none is left);
// record the canvas as it is shown now.
bool testRequested();
bool pressTestKey();
void recordTestPicture();

}  // namespace quill::web::page
