// Writing QUIL.DFT: six values, the first five ended by a bare CR, then the old file's lines
// after its sixth value.
#include "shell/configuration.h"

namespace quill {

namespace {

constexpr std::string_view kScratchName = "temp.dft";
constexpr std::string_view kDefaultsName = "quil.dft";
constexpr std::string_view kValueEnd = "\r";
constexpr int kNewFile = 1;
constexpr int kOldFile = 2;
constexpr int kValues = 6;

// Clears the scratch file away however the writing ends: completed (it is gone already),
// abandoned by an error handler, or with the program's end.
class ScratchFile {
  public:
    explicit ScratchFile(Files& files) : files_(files) {}
    ~ScratchFile() { files_.discardFile(kScratchName); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

  private:
    Files& files_;
};

void writeValues(Files& files, const DefaultsRecord& r, std::string_view factor) {
    files.openFile(FileMode::Output, kNewFile, kScratchName);
    files.writeItems(kNewFile, {std::string_view(&r.resolution, 1), kValueEnd});
    files.writeItems(kNewFile, {r.workspaceDrive, kValueEnd});
    files.writeItems(kNewFile, {r.updateFrequency, kValueEnd});
    files.writeItems(kNewFile, {r.saveDrive, kValueEnd});
    files.writeItems(kNewFile, {r.spare, kValueEnd});
    files.writeItems(kNewFile, {factor}, LineEnd::Break);
}

// The old file's lines after its six values. An old file that ends before its sixth value has
// nothing to carry over.
void carryOverOldLines(Files& files) {
    if (!files.fileExists(kDefaultsName)) return;
    files.openFile(FileMode::Input, kOldFile, kDefaultsName);
    for (int value = 1; value <= kValues; ++value) {
        if (files.atEndOfFile(kOldFile)) return;
        if (value == 3) {
            files.readNumber(kOldFile);
        } else {
            files.readItem(kOldFile);
        }
    }
    while (!files.atEndOfFile(kOldFile))
        files.writeItems(kNewFile, {files.readFileLine(kOldFile)}, LineEnd::Break);
}

}  // namespace

void writeDefaultsFile(Console& con, const DefaultsRecord& record) {
    const std::string factor = numberText(record.circleFactor);
    con.screen().printAt(4, 1, "Writing QUIL.DFT", LineEnd::Break);
    Files& files = con.files();
    const ScratchFile scratch(files);
    writeValues(files, record, factor);
    carryOverOldLines(files);
    files.closeFiles();
    files.replaceFile(kScratchName, kDefaultsName);
}

}  // namespace quill
