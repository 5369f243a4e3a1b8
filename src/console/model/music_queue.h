// The background music queue on the console's clock: which notes are still to sound and when
// the last one ends. Pure: the caller gives the clock readings.
#pragma once

#include <cstddef>
#include <deque>

namespace quill {

inline constexpr std::size_t kMusicQueueNotes = 32;

class MusicQueue {
  public:
    // Forgets the notes that have sounded by `now`.
    void drain(double now);
    // Whether a note can be queued at `now` (fewer than 32 are still to sound).
    bool hasRoom(double now);
    // When the oldest queued note ends: the time at which room appears in a full queue.
    double nextRoomAt() const { return ends_.empty() ? 0 : ends_.front(); }
    // Queues a note of `seconds`: it starts when the queued notes have sounded, or at `now`
    // when none is left. Returns its start time.
    double push(double now, double seconds);
    // When everything queued has sounded.
    double endTime() const { return end_; }
    std::size_t pending(double now);

  private:
    std::deque<double> ends_;
    double end_ = 0;
};

}  // namespace quill
