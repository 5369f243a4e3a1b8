// The line editor: the user changes one event's text in place on rows 3 onwards, with the
// console's line typing started on that text, and what stands on the line at Enter becomes
// the event's text, unchecked (an empty line empties the slot).
#pragma once

#include "console/console.h"
#include "show/show_event_table.h"

namespace quill {

// Line typing holds at most 255 characters; a longer event (a long question with a long
// answer) is refused with a beep and left as it is, so no part of it can be lost. A double
// quote is refused while typing, so the event can still be saved.
void editEventText(Console& console, ShowEvent& event);

}  // namespace quill
