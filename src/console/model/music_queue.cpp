#include "console/model/music_queue.h"

#include <algorithm>

namespace quill {

void MusicQueue::drain(double now) {
    while (!ends_.empty() && ends_.front() <= now) ends_.pop_front();
}

bool MusicQueue::hasRoom(double now) {
    return pending(now) < kMusicQueueNotes;
}

std::size_t MusicQueue::pending(double now) {
    drain(now);
    return ends_.size();
}

double MusicQueue::push(double now, double seconds) {
    const double start = std::max(now, end_);
    end_ = start + seconds;
    ends_.push_back(end_);
    return start;
}

}  // namespace quill
