// Retrying a menu activity that works through files as a whole.
//
// The menu's error handler closes every file before it lets the user try again. Repeating only
// the operation that failed would then meet a file the handler closed (a read or write of it
// raises Bad file number, 52). So an activity that opens files (the documentation viewer and
// printer, the configuration dialog) runs inside a FileActivity::Scope that names its entry:
// a routine that starts the activity's file work from the beginning and ends, like every
// activity, by going to a re-entry point. When the handler is told to try again while a scope
// is in force, it calls retry(): that jumps to ReentryPoint::RetryActivity, which unwinds the
// failed activity, and the trampoline then calls runPending(), which enters the entry afresh,
// so its files are opened again from their start. Outside every scope (the program launches)
// the failed operation alone is retried, since it needs no open file.
//
// Order of calls: Scope (activity starts) -> a failure -> the handler: inScope(), retry() ->
// the trampoline: runPending(). The entry usually opens a scope of its own again.
#pragma once

#include "program_flow.h"

namespace quill {

struct Shell;

class FileActivity {
  public:
    // The start of an activity's file work; it does not return (it ends at a re-entry point).
    using Entry = void (*)(Shell&);

    // Marks `entry` as the activity running now, until the scope ends (however it ends).
    class Scope {
      public:
        Scope(FileActivity& activity, Entry entry);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        FileActivity& activity_;
        Entry previous_;
    };

    // For the error handler: whether a file activity is running.
    bool inScope() const { return running_ != nullptr; }
    // For the error handler: the running activity starts again once the failed one is unwound.
    [[noreturn]] void retry();
    // For the trampoline at ReentryPoint::RetryActivity: enters the activity that retry()
    // named; the key loop when there is none (or the entry returns).
    [[noreturn]] void runPending(Shell& shell);

  private:
    Entry running_ = nullptr;
    Entry pending_ = nullptr;
};

}  // namespace quill
