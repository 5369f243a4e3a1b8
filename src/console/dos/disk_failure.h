// How host failures of disk work become the console's numbered errors. Pure.
#pragma once

#include "console/error_codes.h"

namespace quill {

// The error for a failed host file operation, by its errno value:
//   ENOSPC, EDQUOT (no room)                                 -> DiskFull (61)
//   EROFS, EACCES, EPERM, ETXTBSY (read-only place or file)  -> DiskWriteProtect (70)
//   EMFILE, ENFILE, EMLINK (a limit on the number of files)  -> TooManyFiles (67)
//   ENOENT, ENOTDIR, ENODEV, ENXIO, ENOMEDIUM (the drive's
//   directory went away or its medium is absent)             -> DiskNotReady (71)
//   anything else (EIO, ...)                                 -> DiskMediaError (72)
// A missing file is not found by a failure: callers look it up first (FileNotFound, 53).
ErrorCode diskFailure(int error);

}  // namespace quill
