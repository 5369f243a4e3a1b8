// The calls between the program and the web page (page.js). The page never calls into the
// program: it queues its events, and the program takes them whenever it wakes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/render/frame.h"
#include "frontend/web/page_pixels.h"

namespace quill::web::page {

// Gives the browser its thread for about `seconds` (its timers, events and drawing run; 0: only
// that, infinity: until an event); `byEvents`: the page's next event (a key, a file, a test's
// request) ends it sooner.
void sleep(double seconds, bool byEvents);

// The next event the page has queued (page_events.h), or nothing.
std::optional<std::string> takeEvent();
// The names of the keys the page takes from the browser (its defaults prevented), by comma.
void takeKeys(std::string_view names);
// A parameter of the page's address ("speed"), or nothing.
std::optional<std::string> parameter(std::string_view name);

// Puts the rows `rows` of the pixels on the canvas, at the next display frame (the page puts
// the rows given meanwhile at once then).
void showRows(const PagePixels& pixels, const render::RowRuns& rows);
void playTone(double frequency, double seconds);
void silence();
// A line for the page's status area.
void message(std::string_view text);
// The program has ended: `fatal` after the fatal error report.
void ended(bool fatal);
void toggleFullscreen();
// Offers the shown picture as a PNG download.
void screenshot();

// Drive C: as the browser keeps it: whether a change of it since the program started is not
// stored yet (the demo files the page put on it before are stored meanwhile), and waiting
// (the browser runs meanwhile) until every change is stored or storing it failed (the page
// then says so).
bool driveUnstored();
void storeDrive();
// A line for the page's list of what became of each file put on drive C:.
void fileReport(std::string_view text);

// The files of the show the page asked for with a share event (the show first), or why the
// show cannot be shared.
void shareFiles(const std::vector<std::string>& names);
void shareRefused(std::string_view why);

// The file name of the show of the link the page was opened with, its files in the link
// folder; nothing for a page opened without a shared show (or with a link the page refused).
std::optional<std::string> sharedShow();
// The link's show plays (under its DOS name), or its files were refused (why).
void sharedShowPlays(std::string_view name);
void sharedShowRefused(std::string_view why);

// The page's test hook (a page opened with "test" in its address): the number of the test's
// request now (0 when there is none; a new number is a new request); press the request's next
// key (false when none is left); whether the request wants its picture in a wait that only
// input ends; record the canvas as it is shown now, which ends the request.
int testRequest();
bool pressTestKey();
bool testWantsKeyWait();
void recordTestPicture();

}  // namespace quill::web::page
