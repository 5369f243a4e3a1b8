// The terminal the program runs in, owned for the whole run: raw keys (Ctrl+C and Ctrl+Z still
// signal, Ctrl+\ does not), the alternate screen, no line wrap, the cursor hidden until placed.
// Standard error, when it is a terminal, is held in memory meanwhile (it would scribble over the
// picture) and written out once the terminal is back. All of it is put back when the session
// goes, when it is left for a while (a suspension), and by the handler of a fatal signal (a
// crash, an abort) before the signal does what it does.
#pragma once

#include <string_view>

#include "frontend/terminal/screen_cells.h"

namespace quill::terminal {

class TerminalSession {
  public:
    // Takes the terminal of `input` and `output` (standard input and output). Raises
    // std::runtime_error when either is no terminal. One session at a time.
    TerminalSession(int input, int output);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Puts the terminal back for a while, then takes it again (the screen is then unknown).
    void leave();
    void enter();

    TerminalSize size() const;
    int input() const { return input_; }
    // Writes all of `bytes`; false when the terminal is gone (hung up).
    bool write(std::string_view bytes);

  private:
    int input_;
    int output_;
};

}  // namespace quill::terminal
