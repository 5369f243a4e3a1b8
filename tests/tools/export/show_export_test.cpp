// quill-export on a short show with a question: the GIF, decoded by giflib, holds one picture
// for each change a viewer sees, at the show clock's times, and its first and last pictures
// are the player's own (as `png` of quill-script renders them). Bad command lines and shows
// give exit 2 and leave no file.
#include "tools/export/show_export.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "console/console_host.h"
#include "console/console_test_support.h"
#include "frontend/headless/headless_machine.h"
#include "frontend/render/renderer.h"
#include "shell/menu_shell.h"
#include "show/files/show_file_bytes.h"
#include "show/player/image_files.h"

namespace quill {
namespace {

using testing_support::ScratchDirectory;
using testing_support::showBytes;

struct DecodedGif {
    std::vector<render::Frame> pictures;
    std::vector<int> delays;  // 1/100 s
};

DecodedGif decodeGif(const std::filesystem::path& path) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    EXPECT_NE(gif, nullptr) << GifErrorString(error);
    DecodedGif decoded;
    if (!gif) return decoded;
    EXPECT_EQ(DGifSlurp(gif), GIF_OK);
    const ColorMapObject* colours = gif->SColorMap;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        EXPECT_EQ(image.ImageDesc.Width, gif->SWidth);
        EXPECT_EQ(image.ImageDesc.Height, gif->SHeight);
        render::Frame picture(gif->SWidth, gif->SHeight);
        for (std::size_t p = 0; p < picture.pixels.size(); ++p) {
            const GifColorType c = colours->Colors[image.RasterBits[p]];
            picture.pixels[p] = {c.Red, c.Green, c.Blue};
        }
        decoded.pictures.push_back(std::move(picture));
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        decoded.delays.push_back(control.DelayTime);
    }
    DGifCloseFile(gif, &error);
    return decoded;
}

struct Exported {
    int status = -1;
    std::string out, err;
};

Exported exportShow(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Exported e;
    e.status = show_export::runShowExport(args, out, err, false);
    e.out = out.str();
    e.err = err.str();
    return e;
}

class ShowExport : public ::testing::Test {
  protected:
    void SetUp() override {
        dir.write("SHORT.SHW",
                  showBytes({" 3", "1\\T\\3,C\\HELLO", "2\\Q\\5,C\\NAME\\ANN", "3\\T\\7,C\\BYE"}));
    }
    // The player's picture after these steps of a run in play-only mode, as `png` renders it.
    render::Frame playerPicture(const std::function<void(HeadlessMachine&)>& steps,
                                const std::string& show = "SHORT.SHW") {
        HeadlessSetup setup;
        setup.drives = hostDriveMap(dir.path(), [](std::string_view) { return std::nullopt; });
        HeadlessMachine machine([&](Console& c) { runQuillomatic(c, {.playShow = show}); },
                                std::move(setup));
        steps(machine);
        return render::renderDisplay(machine.snapshot());
    }
    ScratchDirectory dir;
};

TEST_F(ShowExport, GifHoldsThePicturesAViewerSeesAtTheShowClocksTimes) {
    const std::filesystem::path gifPath = dir / "short.gif";
    const Exported e = exportShow({(dir / "SHORT.SHW").string(), gifPath.string(), "--answer",
                                   "ANN", "--hold", "1", "--native"});
    ASSERT_EQ(e.status, 0) << e.err;
    EXPECT_NE(e.out.find("5 pictures"), std::string::npos) << e.out;
    EXPECT_NE(e.out.find("the show ended"), std::string::npos) << e.out;

    // The cleared screen, HELLO, the question, the answer with its verdict, BYE with THE END
    // (the run's end follows the last event at once).
    const DecodedGif gif = decodeGif(gifPath);
    ASSERT_EQ(gif.pictures.size(), 5u);
    // Until the answer each picture is the player's at the middle of its time in the GIF.
    double start = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const double middle = start + gif.delays[i] / 200.0;
        EXPECT_EQ(gif.pictures[i], playerPicture([&](HeadlessMachine& m) { m.wait(middle); }))
            << "picture " << i << " at " << middle << " s";
        start += gif.delays[i] / 100.0;
    }
    EXPECT_NEAR(gif.delays[2], 100, 10);  // the question is held a second before its answer
    EXPECT_EQ(gif.pictures.back(), playerPicture([](HeadlessMachine& m) {
                  m.wait(2.5);
                  m.type("ANN");
                  m.pressNamed("Enter");
                  m.wait(2);
              }));
}

TEST_F(ShowExport, AnimationStepsBecomePicturesAtTheWindowsPacing) {
    // A 61 x 61 picture has 61 rows of 16 bytes; a drawing costs 400 us, 25 us a row and 20 us
    // a byte (21.4 ms), and a step two drawings and 1.6 ms of the compiled arithmetic (44.5 ms),
    // so 40 steps move it for about 1.78 s; the move before them draws it once.
    dir.write("BLOCK.PIC", player_test::solidPicture(61, 61, 3));
    dir.write("ANIM.SHW", showBytes({" 3", "1\\O\\BLOCK.PIC\\A#1", "1\\M\\A#1\\ 0, 100",
                                     "1\\A\\A#1\\ 0, 100\\ 200, 100\\40"}));
    const std::filesystem::path gifPath = dir / "anim.gif";
    const Exported e = exportShow({(dir / "ANIM.SHW").string(), gifPath.string()});
    ASSERT_EQ(e.status, 0) << e.err;
    const DecodedGif gif = decodeGif(gifPath);
    // A look at the screen every 1/10 s; looks that fall between a step's two drawings see the
    // picture removed, and such looks in a row are one picture.
    ASSERT_GE(gif.pictures.size(), 8u);
    // "THE END" follows the last step: the events at 1 are due when the show clock's rounded
    // reading reaches 1, half a second into the run, and the move and the steps take 1.80 s.
    int beforeTheEnd = 0;
    for (std::size_t i = 0; i + 1 < gif.delays.size(); ++i) beforeTheEnd += gif.delays[i];
    EXPECT_NEAR(beforeTheEnd, 230, 12) << gif.pictures.size() << " pictures";
}

TEST_F(ShowExport, WaitGetsAKeyAndANeverEndingShowStopsAtMaxSeconds) {
    dir.write("SLOW.SHW", showBytes({" 2", "1\\W\\PRESS A KEY", "3600\\F"}));
    const std::filesystem::path gifPath = dir / "slow.gif";
    const Exported e = exportShow({(dir / "SLOW.SHW").string(), gifPath.string(), "--hold", "1",
                                   "--max-seconds", "4", "--native"});
    ASSERT_EQ(e.status, 0) << e.err;
    EXPECT_NE(e.out.find("cut at --max-seconds 4"), std::string::npos) << e.out;
    EXPECT_NE(e.err.find("warning: SLOW.SHW did not end within 4 s"), std::string::npos) << e.err;
    const DecodedGif gif = decodeGif(gifPath);
    // The cleared screen, the prompt on row 25 held a second, row 25 cleared by the key.
    ASSERT_EQ(gif.pictures.size(), 3u);
    EXPECT_NEAR(gif.delays[1], 100, 10);
    EXPECT_EQ(gif.pictures[1], playerPicture([](HeadlessMachine& m) { m.wait(1); }, "SLOW.SHW"));
    EXPECT_EQ(gif.pictures[2], playerPicture(
                                   [](HeadlessMachine& m) {
                                       m.wait(1);
                                       m.pressNamed(" ");
                                   },
                                   "SLOW.SHW"));
}

TEST_F(ShowExport, MaxSecondsStopsAnAnimationInTheMiddle) {
    // 30000 steps of this picture would move it for about 39 minutes.
    dir.write("BLOCK.PIC", player_test::solidPicture(61, 61, 3));
    dir.write("LONG.SHW",
              showBytes({" 2", "1\\O\\BLOCK.PIC\\A#1", "1\\A\\A#1\\ 0, 100\\ 200, 100\\30000"}));
    const std::filesystem::path gifPath = dir / "long.gif";
    const Exported e =
        exportShow({(dir / "LONG.SHW").string(), gifPath.string(), "--max-seconds", "2"});
    ASSERT_EQ(e.status, 0) << e.err;
    EXPECT_NE(e.out.find("cut at --max-seconds 2"), std::string::npos) << e.out;
    const DecodedGif gif = decodeGif(gifPath);
    int total = 0;
    for (const int delay : gif.delays) total += delay;
    EXPECT_NEAR(total, 200, 15);
}

// The decoded sound track of a video, mono samples at its own rate, and its picture stream's
// shape.
struct DecodedSound {
    std::vector<float> samples;
    int rate = 0;
    int videoFrames = 0;  // packets of the video stream, one a picture frame
    double videoEnd = 0;  // seconds: the end of its last frame
    std::string container, pictureCodec, soundCodec;
    int width = 0, height = 0;
    double pixelShape = 0;  // a pixel's width / height as the container gives it (0: none)
};

DecodedSound decodeSound(const std::filesystem::path& path) {
    DecodedSound decoded;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
        ADD_FAILURE() << "cannot open " << path;
        return decoded;
    }
    avformat_find_stream_info(format, nullptr);
    decoded.container = format->iformat->name;
    const int pictures = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (pictures >= 0) {
        const AVStream* video = format->streams[pictures];
        decoded.pictureCodec = avcodec_get_name(video->codecpar->codec_id);
        decoded.width = video->codecpar->width;
        decoded.height = video->codecpar->height;
        decoded.pixelShape = av_q2d(video->sample_aspect_ratio);
    }
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    EXPECT_GE(stream, 0) << "no sound track";
    if (stream >= 0) {
        decoded.soundCodec = codec->name;
        AVCodecContext* context = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(context, format->streams[stream]->codecpar);
        avcodec_open2(context, codec, nullptr);
        decoded.rate = context->sample_rate;
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        const auto drain = [&] {
            while (avcodec_receive_frame(context, frame) == 0) {
                const auto* data = reinterpret_cast<const float*>(frame->data[0]);
                EXPECT_TRUE(frame->format == AV_SAMPLE_FMT_FLT ||
                            frame->format == AV_SAMPLE_FMT_FLTP);
                decoded.samples.insert(decoded.samples.end(), data, data + frame->nb_samples);
            }
        };
        while (av_read_frame(format, packet) >= 0) {
            const AVStream* in = format->streams[packet->stream_index];
            // A picture the container leaves out (past the track's length) is not shown.
            if (in->codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
                (packet->flags & AV_PKT_FLAG_DISCARD) == 0) {
                ++decoded.videoFrames;
                const double end =
                    static_cast<double>(packet->pts + std::max<std::int64_t>(packet->duration, 0)) *
                    av_q2d(in->time_base);
                decoded.videoEnd = std::max(decoded.videoEnd, end);
            }
            if (packet->stream_index == stream) {
                avcodec_send_packet(context, packet);
                drain();
            }
            av_packet_unref(packet);
        }
        avcodec_send_packet(context, nullptr);
        drain();
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&context);
    }
    avformat_close_input(&format);
    return decoded;
}

// A sounding stretch of a track: when it starts and its frequency.
struct Sounding {
    double start = 0;
    double frequency = 0;
};

// The sounding stretches of a track (level above a tenth of the speaker's, at least 0.15 s
// long), each frequency measured by its zero crossings in the middle half.
std::vector<Sounding> soundings(const DecodedSound& sound) {
    std::vector<Sounding> found;
    const std::size_t window = static_cast<std::size_t>(sound.rate / 100);  // 10 ms
    std::size_t start = 0;
    bool sounding = false;
    const auto loud = [&](std::size_t at) {
        float peak = 0;
        for (std::size_t i = at; i < std::min(at + window, sound.samples.size()); ++i)
            peak = std::max(peak, std::abs(sound.samples[i]));
        return peak > 0.02f;
    };
    for (std::size_t at = 0; at <= sound.samples.size(); at += window) {
        const bool now = at < sound.samples.size() && loud(at);
        if (now && !sounding) start = at;
        if (!now && sounding && at - start >= static_cast<std::size_t>(sound.rate * 0.15)) {
            const std::size_t from = start + (at - start) / 4, to = at - (at - start) / 4;
            int crossings = 0;
            for (std::size_t i = from + 1; i < to; ++i)
                if ((sound.samples[i - 1] < 0) != (sound.samples[i] < 0)) ++crossings;
            found.push_back({static_cast<double>(start) / sound.rate,
                             crossings / 2.0 / (static_cast<double>(to - from) / sound.rate)});
        }
        sounding = now;
    }
    return found;
}

// The recording's length as the summary line gives it (to 0.1 s).
double summarySeconds(const Exported& e) {
    const std::size_t length = e.out.find(" s (");
    if (length == std::string::npos) {
        ADD_FAILURE() << e.out;
        return 0;
    }
    return std::stod(e.out.substr(e.out.rfind(' ', length - 1) + 1));
}

TEST_F(ShowExport, VideoSoundTrackHoldsEveryNoteAtItsTime) {
    // A tune from the show's first moment (half notes at 120: a second each, the last eighth
    // of each silent), and one that starts with a text a second in.
    dir.write("FIRST.SHW", showBytes({" 2", "0\\P\\T120L2CDEF", "6\\W\\"}));
    dir.write("LATER.SHW", showBytes({" 2", "1\\T\\3,C\\LISTEN", "1\\P\\T120L4O3AO4CE"}));
    struct Case {
        const char* show;
        const char* video;
        const char* fps;
        std::vector<double> starts;  // of the notes, from the show's first picture
        const char* container;
        const char* pictures;
        double lastSounds;  // the end of the last note's sounding seven eighths
    };
    // The events at 1 are due when the clock's rounded reading reaches 1, half a second in;
    // "THE END" follows the last event at once and stays the three seconds of --hold.
    const Case cases[] = {
        {"FIRST.SHW", "first.webm", "10", {0, 1, 2, 3}, "webm", "vp8", 3.875},
        {"FIRST.SHW", "first.webm", "1", {0, 1, 2, 3}, "webm", "vp8", 3.875},
        {"FIRST.SHW", "first.mp4", "10", {0, 1, 2, 3}, "mp4", "h264", 3.875},
        {"FIRST.SHW", "first.mp4", "1", {0, 1, 2, 3}, "mp4", "h264", 3.875},
        {"LATER.SHW", "later.webm", "10", {0.5, 1.0, 1.5}, "webm", "vp8", 1.9375},
        {"LATER.SHW", "later.mp4", "25", {0.5, 1.0, 1.5}, "mp4", "h264", 1.9375},
    };
    std::map<std::string, double> lengths;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.video) + " at --fps " + c.fps);
        // The notes the player hands the speaker.
        HeadlessSetup setup;
        setup.drives = hostDriveMap(dir.path(), [](std::string_view) { return std::nullopt; });
        HeadlessMachine machine([&](Console& con) { runQuillomatic(con, {.playShow = c.show}); },
                                std::move(setup));
        machine.wait(5);
        std::vector<double> notes;
        for (const Tone& t : machine.takeTones())
            if (t.frequency > 0) notes.push_back(t.frequency);
        ASSERT_EQ(notes.size(), c.starts.size());

        const std::filesystem::path video = dir / c.video;
        const Exported e =
            exportShow({(dir / c.show).string(), video.string(), "--hold", "3", "--fps", c.fps});
        ASSERT_EQ(e.status, 0) << e.err;
        const DecodedSound sound = decodeSound(video);
        EXPECT_NE(sound.container.find(c.container), std::string::npos) << sound.container;
        EXPECT_EQ(sound.pictureCodec, c.pictures);
        // Pictures for the recording's length, a frame only where the picture changes (the show
        // stands still most of the time: far fewer frames than looks), and sound until just
        // after its last note (the silence after it is no track's); the length is the show's
        // own at every rate.
        const double seconds = summarySeconds(e);
        if (lengths.count(c.show)) {
            EXPECT_NEAR(seconds, lengths[c.show], 0.05);
        }
        lengths[c.show] = seconds;
        EXPECT_NEAR(sound.videoEnd, seconds, 1 / std::stod(c.fps) + 0.05);
        EXPECT_LT(sound.videoFrames, seconds * std::stod(c.fps) * 0.75);
        const double track = static_cast<double>(sound.samples.size()) / sound.rate;
        EXPECT_GE(track, c.lastSounds);
        EXPECT_LE(track, c.lastSounds + 0.15);
        const std::vector<Sounding> heard = soundings(sound);
        ASSERT_EQ(heard.size(), notes.size());
        for (std::size_t i = 0; i < notes.size(); ++i) {
            EXPECT_NEAR(heard[i].frequency, notes[i], notes[i] * 0.01) << "note " << i;
            EXPECT_NEAR(heard[i].start, c.starts[i], 0.03) << "note " << i;
        }
    }
}

TEST_F(ShowExport, BadInputGivesExitTwoAndNoFile) {
    const std::string show = (dir / "SHORT.SHW").string();
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases{
        {"neither GIF nor video", {show, (dir / "out.png").string()}, "must end in .gif"},
        {"missing show", {(dir / "NONE.SHW").string(), (dir / "out.gif").string()}, "NONE.SHW"},
        {"not a DOS name",
         {(dir / "much-too-long.shw").string(), (dir / "out.gif").string()},
         "not a DOS file name"},
        {"frame rate 0", {show, (dir / "out.gif").string(), "--fps", "0"}, "fps"},
        {"no output", {show}, "OUT"},
        {"missing folder",
         {(dir / "gone" / "SHORT").string(), (dir / "out.gif").string()},
         "the folder " + (dir / "gone").string() + " of drive C: does not exist"},
        {"fewer events than its count",
         {(dir / "CUT.SHW").string(), (dir / "out.gif").string()},
         "CUT.SHW: Input past end"},
        {"odd height", {show, (dir / "out.gif").string(), "--height", "481"}, "an even number"},
        {"height and native",
         {show, (dir / "out.gif").string(), "--height", "600", "--native"},
         "excludes"},
    };
    dir.write("CUT.SHW", showBytes({" 3", "1\\T\\3,C\\HELLO"}));
    for (const Case& c : cases) {
        const Exported e = exportShow(c.args);
        EXPECT_EQ(e.status, 2) << c.what;
        EXPECT_FALSE(std::filesystem::exists(dir / "gone")) << c.what;
        EXPECT_NE(e.err.find(c.message), std::string::npos) << c.what << ": " << e.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "out.gif")) << c.what;
        EXPECT_FALSE(std::filesystem::exists(dir / "out.png")) << c.what;
    }
}

// The rows of the exported picture each repeat the screen's nearest row, and its columns the
// nearest column: no colour is mixed.
render::Frame enlargedPicture(const render::Frame& screen, int width, int height) {
    render::Frame big(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            big.at(x, y) = screen.at((2 * x + 1) * screen.width / (2 * width),
                                     (2 * y + 1) * screen.height / (2 * height));
    return big;
}

TEST_F(ShowExport, PicturesAreSquarePixelsAt4by3UnlessNative) {
    struct Case {
        std::vector<std::string> options;
        const char* file;
        int width, height;
        double pixelShape;  // width / height of a pixel; 0 for square (no field)
    };
    const Case cases[] = {
        {{}, "square.gif", 640, 480, 0},
        {{"--height", "600"}, "tall.gif", 800, 600, 0},
        {{"--native"}, "native.gif", 320, 200, 5.0 / 6},
        {{}, "square.webm", 640, 480, 0},
        {{"--native"}, "native.webm", 320, 200, 5.0 / 6},
        {{"--height", "720"}, "square.mp4", 960, 720, 0},
        {{"--native"}, "native.mp4", 320, 200, 5.0 / 6},
    };
    // The player's screen with "HELLO" on it, the export's first picture after the cleared one.
    const render::Frame hello = playerPicture([](HeadlessMachine& m) { m.wait(1); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> args{
            (dir / "SHORT").string(), (dir / c.file).string(), "--answer", "ANN", "--hold", "1"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Exported e = exportShow(args);
        ASSERT_EQ(e.status, 0) << e.err;
        const std::string name = c.file;
        if (name.ends_with(".gif")) {
            int error = 0;
            GifFileType* gif = DGifOpenFileName((dir / c.file).c_str(), &error);
            ASSERT_NE(gif, nullptr);
            const double shape = gif->AspectByte == 0 ? 0 : (gif->AspectByte + 15) / 64.0;
            EXPECT_NEAR(shape, c.pixelShape, 0.01);
            DGifCloseFile(gif, &error);
            const DecodedGif decoded = decodeGif(dir / c.file);
            ASSERT_GE(decoded.pictures.size(), 2u);
            EXPECT_EQ(decoded.pictures[1], enlargedPicture(hello, c.width, c.height));
        } else {
            const DecodedSound video = decodeSound(dir / c.file);
            EXPECT_EQ(video.width, c.width);
            EXPECT_EQ(video.height, c.height);
            // A square pixel may be said (1) or left unsaid (0).
            EXPECT_NEAR(video.pixelShape == 1 ? 0 : video.pixelShape, c.pixelShape, 0.01);
        }
    }
}

TEST_F(ShowExport, StoppedShowIsWrittenAndSaysWhereAndWhyWithExitOne) {
    dir.write("GONE.SHW", showBytes({" 2", "1\\T\\3,C\\HI", "2\\O\\NONE.SCN"}));
    dir.write("LETTER.SHW", showBytes({" 1", "1\\X\\FOO"}));
    dir.write("LINKS.SHW", showBytes({" 2", "0\\T\\3,C\\ON", "1\\L\\GONE.SHW"}));
    dir.write("LOST.SHW", showBytes({" 1", "1\\L\\NOWHERE.SHW"}));
    const struct {
        const char* show;
        const char* stop;
    } cases[] = {
        {"GONE.SHW", "the show stopped at GONE.SHW event 2: File not Found"},
        {"LETTER.SHW", "the show stopped at LETTER.SHW event 1: ERROR IN RUN FILE"},
        {"LINKS.SHW", "the show stopped at GONE.SHW event 2: File not Found"},
        {"LOST.SHW", "the show stopped at LOST.SHW event 1: File not Found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.show);
        const std::filesystem::path gif = dir / "stopped.gif";
        const Exported e = exportShow({(dir / c.show).string(), gif.string(), "--hold", "1"});
        EXPECT_EQ(e.status, 1) << e.err;
        EXPECT_NE(e.out.find(c.stop), std::string::npos) << e.out;
        EXPECT_GE(decodeGif(gif).pictures.size(), 2u);  // the screen, and the message on it
        std::filesystem::remove(gif);
    }
}

// The GIF's pictures' times, in hundredths of a second.
int totalDelay(const DecodedGif& gif) {
    int total = 0;
    for (const int delay : gif.delays) total += delay;
    return total;
}

TEST_F(ShowExport, LengthIsTheShowsOwnAtEveryLookRate) {
    // An animation of about 1.8 s, a question and a wait, each held a second.
    dir.write("BLOCK.PIC", player_test::solidPicture(61, 61, 3));
    dir.write("MIXED.SHW",
              showBytes({" 5", "1\\O\\BLOCK.PIC\\A#1", "1\\A\\A#1\\ 0, 100\\ 200, 100\\40",
                         "3\\Q\\5,C\\NAME\\ANN", "4\\W\\KEY", "5\\T\\7,C\\BYE"}));
    std::optional<int> first;
    for (const char* fps : {"1", "7", "30", "100"}) {
        SCOPED_TRACE(std::string("--fps ") + fps);
        const std::filesystem::path gif = dir / "mixed.gif";
        const Exported e = exportShow(
            {(dir / "MIXED").string(), gif.string(), "--fps", fps, "--hold", "1", "--native"});
        ASSERT_EQ(e.status, 0) << e.err;
        const DecodedGif decoded = decodeGif(gif);
        const int total = totalDelay(decoded);
        EXPECT_NEAR(total, summarySeconds(e) * 100, 6);
        if (first) {
            EXPECT_NEAR(total, *first, 1);
        }
        first = total;
        // Browsers slow down pictures shorter than 20 ms: none is.
        for (const int delay : decoded.delays) EXPECT_GE(delay, 2);
    }
}

TEST(GifBuilder, TimesCountFromTheStartSoShortPicturesKeepTheirLength) {
    struct Case {
        double fps;
        int pictures;
        int total;  // hundredths of a second
    };
    // At 30 a second each picture stands 3.33 hundredths: rounded alone, 3, and the animation
    // would play 10 % fast. At 100 a second two pictures merge into one of 2 hundredths.
    for (const Case c : {Case{30, 1000, 3333}, Case{100, 1000, 1000}, Case{0.001, 1, 100000}}) {
        SCOPED_TRACE(c.fps);
        show_export::GifBuilder gif({4, 2, {1, 1}});
        for (int k = 0; k < c.pictures; ++k)
            gif.picture(render::Frame(4, 2, cga::kAdapterColours[static_cast<std::size_t>(k % 16)]),
                        k / c.fps);
        const std::vector<std::uint8_t> bytes = gif.finish(c.pictures / c.fps);
        ScratchDirectory dir;
        dir.write("times.gif", std::string(bytes.begin(), bytes.end()));
        const DecodedGif decoded = decodeGif(dir / "times.gif");
        EXPECT_EQ(totalDelay(decoded), c.total);
        for (const int delay : decoded.delays) EXPECT_GE(delay, 2);
        EXPECT_EQ(static_cast<int>(decoded.delays.size()), gif.frames());
    }
}

TEST_F(ShowExport, ProgressMeasuresAgainstTheShowsOwnLengthWhereKnown) {
    dir.write("AROUND.SHW", showBytes({" 2", "1\\T\\3,C\\HI", "2\\L\\AROUND.SHW"}));
    const struct {
        std::vector<std::string> args;
        int leastFilled;  // of the bar's 30 places, at the end
    } cases[] = {
        // Its last start time (due at 2.5 s) and the question and "THE END" held a second
        // each: the recording of 4 s fills most of it, though --max-seconds is 600.
        {{(dir / "SHORT.SHW").string(), "--hold", "1"}, 25},
        // A show that links back to itself: against --max-seconds, which cuts it.
        {{(dir / "AROUND.SHW").string(), "--hold", "1", "--max-seconds", "5"}, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        std::vector<std::string> args = c.args;
        args.insert(args.begin() + 1, (dir / "out.gif").string());
        std::ostringstream out, err;
        show_export::runShowExport(args, out, err, true);
        const std::string bars = err.str();
        const std::size_t last = bars.rfind('[');
        ASSERT_NE(last, std::string::npos) << bars;
        const std::string bar = bars.substr(last, bars.find(']', last) - last);
        EXPECT_GE(std::count(bar.begin(), bar.end(), '#'), c.leastFilled) << bars;
    }
}

}  // namespace
}  // namespace quill
