// The numbered errors that console operations raise, with their standard texts.
#pragma once

#include <string_view>

namespace quill {

enum class ErrorCode : int {
    IllegalFunctionCall = 5,
    Overflow = 6,
    OutOfMemory = 7,
    DivisionByZero = 11,
    DeviceTimeout = 24,
    DeviceFault = 25,
    OutOfPaper = 27,
    BadFileNumber = 52,
    FileNotFound = 53,
    BadFileMode = 54,
    FileAlreadyOpen = 55,
    FileAlreadyExists = 58,
    DiskFull = 61,
    InputPastEnd = 62,
    BadFileName = 64,
    TooManyFiles = 67,
    DiskWriteProtect = 70,
    DiskNotReady = 71,
    DiskMediaError = 72,
    PathFileAccessError = 75,
};

struct ErrorText {
    ErrorCode code;
    std::string_view text;
};

inline constexpr ErrorText kErrorTexts[] = {
    {ErrorCode::IllegalFunctionCall, "Illegal function call"},
    {ErrorCode::Overflow, "Overflow"},
    {ErrorCode::OutOfMemory, "Out of memory"},
    {ErrorCode::DivisionByZero, "Division by zero"},
    {ErrorCode::DeviceTimeout, "Device Timeout"},
    {ErrorCode::DeviceFault, "Device Fault"},
    {ErrorCode::OutOfPaper, "Out of Paper"},
    {ErrorCode::BadFileNumber, "Bad file number"},
    {ErrorCode::FileNotFound, "File not found"},
    {ErrorCode::BadFileMode, "Bad file mode"},
    {ErrorCode::FileAlreadyOpen, "File already open"},
    {ErrorCode::FileAlreadyExists, "File already exists"},
    {ErrorCode::DiskFull, "Disk full"},
    {ErrorCode::InputPastEnd, "Input past end"},
    {ErrorCode::BadFileName, "Bad file name"},
    {ErrorCode::TooManyFiles, "Too many files"},
    {ErrorCode::DiskWriteProtect, "Disk Write Protect"},
    {ErrorCode::DiskNotReady, "Disk not Ready"},
    {ErrorCode::DiskMediaError, "Disk Media Error"},
    {ErrorCode::PathFileAccessError, "Path/File Access Error"},
};

constexpr std::string_view standardText(ErrorCode code) {
    for (const auto& e : kErrorTexts)
        if (e.code == code) return e.text;
    return "Unprintable error";
}

}  // namespace quill
