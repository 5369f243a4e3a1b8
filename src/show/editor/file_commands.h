// The editor's file commands, run as the handlers of F3 to F6. Each ends at the editor's
// redraw (Jump to DrawEditorScreen), except a Clear that is not confirmed, which blanks rows 2
// to 5 and waits again (Jump to WaitForCommandKey). Their errors go to the handler in force.
// Internal to the editor.
#pragma once

#include "show/editor/show_editor.h"

namespace quill {

// Load: reads a name after "ENTER NAME OF SLIDE SHOW TO LOAD? " on row 1, blanks row 1, makes
// ShowFileName(name) the CurrentShowName (before the file is opened) and reads that file.
[[noreturn]] void LoadCommand(ShowEditor& editor);
// Save: with no events only redraws. Asks "IS NAME OF FILE CORRECT (Y/N))" on row 2 (the keys
// typed before it dropped: ShowEditor::askToConfirm) until the key is Y, y, N or n (N: a new
// name after "ENTER FILE NAME TO SAVE? " on row 1), appends ".SHW" to the name when it holds no
// full stop and writes the show to it.
[[noreturn]] void SaveCommand(ShowEditor& editor);
// Clear: "CLEAR CURRENT SHOW FILE (Y/N)", asked as Save asks; Y or y empties the name, the
// count text and events 1 to N, and the count; any other key changes nothing.
[[noreturn]] void ClearCommand(ShowEditor& editor);
// Files: "DIRECTORY FOR DRIVE"; the key (Enter stands for b) is the drive letter of the
// pattern "X:*.*" listed on a cleared screen, then "HIT ANY KEY TO CONTINUE".
[[noreturn]] void FilesCommand(ShowEditor& editor);

}  // namespace quill
