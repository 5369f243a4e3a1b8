// The video encoding by FFmpeg's libraries: pictures in YUV 4:2:0 converted from the adapter's
// colours and enlarged to the shape asked for, VP8 (libvpx) with Opus (libopus) in WebM, or
// H.264 (libx264) with AAC in MP4, each encoder with as many threads as it takes. Each picture
// is encoded once, as it comes, at its own time (a video of variable frame timing: a picture
// stands until the next one's time), and the last once more at the end, so the video lasts
// the recording's length. The pictures' packets are kept until the sound track is known at the
// end, and then written interleaved with its packets, in time order, so a player never has to
// read far ahead for the sound.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/export/show_export.h"

namespace quill::show_export {

namespace {

void check(int result, const char* what) {
    if (result >= 0) return;
    char reason[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(result, reason, sizeof reason);
    throw std::runtime_error(std::string("the video libraries could not ") + what + ": " + reason);
}

template <class T>
T* made(T* made, const char* what) {
    if (!made) throw std::runtime_error(std::string("the video libraries could not ") + what);
    return made;
}

std::uint8_t clampByte(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// The encoders and container of each format, by FFmpeg's names.
struct FormatNames {
    const char* container;
    const char* video;
    const char* sound;
    int videoBitRate;
    int soundBitRate;
};
FormatNames namesOf(VideoFormat format) {
    switch (format) {
        case VideoFormat::Webm:
            return {"webm", "libvpx", "libopus", 2'000'000, 96'000};
        case VideoFormat::Mp4:
            return {"mp4", "libx264", "aac", 2'000'000, 128'000};
    }
    return {};
}

// The picture enlarged to the frame's size (rows and columns repeated) in ITU-R BT.601 studio
// range: each chroma sample is the mean of the four pixels it covers.
void toYuv(const render::Frame& picture, AVFrame& frame) {
    const std::vector<int> columns = repeatedLines(picture.width, frame.width);
    const std::vector<int> rows = repeatedLines(picture.height, frame.height);
    const auto source = [&](int x, int y) {
        return picture.at(columns[static_cast<std::size_t>(x)], rows[static_cast<std::size_t>(y)]);
    };
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const cga::Rgb c = source(x, y);
            frame.data[0][y * frame.linesize[0] + x] =
                clampByte(16 + (65.738 * c.r + 129.057 * c.g + 25.064 * c.b) / 256);
        }
    }
    for (int y = 0; y < frame.height / 2; ++y) {
        for (int x = 0; x < frame.width / 2; ++x) {
            double r = 0, g = 0, b = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const cga::Rgb c = source(2 * x + dx, 2 * y + dy);
                    r += c.r / 4.0;
                    g += c.g / 4.0;
                    b += c.b / 4.0;
                }
            }
            frame.data[1][y * frame.linesize[1] + x] =
                clampByte(128 + (-37.945 * r - 74.494 * g + 112.439 * b) / 256);
            frame.data[2][y * frame.linesize[2] + x] =
                clampByte(128 + (112.439 * r - 94.154 * g - 18.285 * b) / 256);
        }
    }
}

}  // namespace

struct VideoBuilder::Encoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* sound = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* soundStream = nullptr;
    AVFrame* shown = nullptr;  // the picture that stands, converted once
    AVPacket* packet = nullptr;
    std::vector<AVPacket*> videoPackets;  // written with the sound's at the end
    std::int64_t nextVideoFrame = 0;
    int width = 0, height = 0;  // of the pictures received
    VideoFormat kind;

    Encoder(VideoFormat videoFormat, double fps, PictureShape shape,
            const std::filesystem::path& file, int pictureWidth, int pictureHeight)
        : width(pictureWidth), height(pictureHeight), kind(videoFormat) {
        av_log_set_level(AV_LOG_ERROR);  // the libraries' notes are not the user's business
        const FormatNames names = namesOf(kind);
        check(avformat_alloc_output_context2(&format, nullptr, names.container, file.c_str()),
              "start the video file");
        check(avio_open(&format->pb, file.c_str(), AVIO_FLAG_WRITE), "open the video file");
        const AVRational rate = av_d2q(fps, 100'000);
        const AVRational pixelShape{static_cast<int>(shape.pixel.yPixelsPerUnit),
                                    static_cast<int>(shape.pixel.xPixelsPerUnit)};

        const AVCodec* pictures =
            made(avcodec_find_encoder_by_name(names.video), "find the picture encoder");
        video = made(avcodec_alloc_context3(pictures), "make the picture encoder");
        video->width = shape.width;
        video->height = shape.height;
        video->sample_aspect_ratio = pixelShape;
        video->pix_fmt = AV_PIX_FMT_YUV420P;
        video->color_range = AVCOL_RANGE_MPEG;
        video->colorspace = AVCOL_SPC_SMPTE170M;
        video->time_base = av_inv_q(rate);
        video->framerate = rate;
        video->bit_rate = names.videoBitRate;
        video->gop_size = static_cast<int>(std::lround(fps * 2));
        video->thread_count = 0;  // as many as the encoder finds worth it
        if (kind == VideoFormat::Webm) av_opt_set(video->priv_data, "cpu-used", "5", 0);
        if (kind == VideoFormat::Mp4) {
            // Flat colours and sharp edges: x264's tuning for drawn pictures, a fixed quality.
            av_opt_set(video->priv_data, "preset", "veryfast", 0);
            av_opt_set(video->priv_data, "tune", "animation", 0);
            av_opt_set(video->priv_data, "crf", "18", 0);
            // Frames in the order they show: with pictures at their own times, reordered ones
            // would leave the file's decoding times far behind the showing times, and the
            // track's length (counted in decoding times) short of the video's.
            video->max_b_frames = 0;
        }
        videoStream = openWithStream(video, pictures);
        videoStream->sample_aspect_ratio = pixelShape;

        const AVCodec* sounds =
            made(avcodec_find_encoder_by_name(names.sound), "find the sound encoder");
        sound = made(avcodec_alloc_context3(sounds), "make the sound encoder");
        sound->sample_rate = kSoundRate;
        sound->sample_fmt = kind == VideoFormat::Mp4 ? AV_SAMPLE_FMT_FLTP : AV_SAMPLE_FMT_FLT;
        av_channel_layout_default(&sound->ch_layout, 1);
        sound->bit_rate = names.soundBitRate;
        sound->time_base = AVRational{1, kSoundRate};
        sound->thread_count = 0;
        soundStream = openWithStream(sound, sounds);

        AVDictionary* options = nullptr;
        // The index first, so a browser plays the file while it is still loading.
        if (kind == VideoFormat::Mp4) av_dict_set(&options, "movflags", "+faststart", 0);
        const int written = avformat_write_header(format, &options);
        av_dict_free(&options);
        check(written, "write the video file's header");
        packet = made(av_packet_alloc(), "make a packet");
    }

    // Opens a set-up encoder and adds its stream to the container.
    AVStream* openWithStream(AVCodecContext* codec, const AVCodec* implementation) {
        if (format->oformat->flags & AVFMT_GLOBALHEADER)
            codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        check(avcodec_open2(codec, implementation, nullptr), "open an encoder");
        AVStream* stream = made(avformat_new_stream(format, nullptr), "add a stream");
        stream->time_base = codec->time_base;
        check(avcodec_parameters_from_context(stream->codecpar, codec), "describe a stream");
        return stream;
    }

    ~Encoder() {
        for (AVPacket*& p : videoPackets) av_packet_free(&p);
        av_packet_free(&packet);
        av_frame_free(&shown);
        avcodec_free_context(&video);
        avcodec_free_context(&sound);
        if (format) {
            if (format->pb) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    // Sends a frame (nullptr: the end) and hands every packet the encoder has ready, in the
    // stream's time base, to `take`.
    template <class Take>
    void encode(AVCodecContext* codec, AVStream* stream, const AVFrame* input, Take take) {
        check(avcodec_send_frame(codec, input), "encode");
        for (;;) {
            const int received = avcodec_receive_packet(codec, packet);
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return;
            check(received, "encode");
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            take(packet);
        }
    }
    void keepVideo(AVPacket* p) {
        videoPackets.push_back(made(av_packet_clone(p), "keep a packet"));
        av_packet_unref(p);
    }

    void show(const render::Frame& picture) {
        av_frame_free(&shown);
        shown = made(av_frame_alloc(), "make a picture frame");
        shown->format = AV_PIX_FMT_YUV420P;
        shown->width = video->width;
        shown->height = video->height;
        check(av_frame_get_buffer(shown, 0), "make a picture frame");
        toYuv(picture, *shown);
    }

    // The shown picture as the video frame at `at` (in frames of the look rate; not before the
    // frame after the last one encoded).
    void encodeShown(std::int64_t at) {
        AVFrame* frame = made(av_frame_clone(shown), "encode a picture");
        frame->pts = std::max(at, nextVideoFrame);
        nextVideoFrame = frame->pts + 1;
        try {
            encode(video, videoStream, frame, [&](AVPacket* p) { keepVideo(p); });
        } catch (...) {
            av_frame_free(&frame);
            throw;
        }
        av_frame_free(&frame);
    }

    std::vector<AVPacket*> soundPackets(std::span<const float> samples) {
        std::vector<AVPacket*> packets;
        const auto keep = [&](AVPacket* p) {
            packets.push_back(made(av_packet_clone(p), "keep a packet"));
            av_packet_unref(p);
        };
        try {
            const int chunk = sound->frame_size > 0 ? sound->frame_size : 960;
            AVFrame* frame = made(av_frame_alloc(), "make a sound frame");
            std::int64_t at = 0;
            for (std::size_t start = 0; start < samples.size();
                 start += static_cast<std::size_t>(chunk)) {
                av_frame_unref(frame);
                frame->format = sound->sample_fmt;
                frame->nb_samples = chunk;
                frame->sample_rate = kSoundRate;
                check(av_channel_layout_copy(&frame->ch_layout, &sound->ch_layout),
                      "lay out sound");
                check(av_frame_get_buffer(frame, 0), "make a sound frame");
                auto* out = reinterpret_cast<float*>(frame->data[0]);  // mono: one plane
                const std::size_t n =
                    std::min(samples.size() - start, static_cast<std::size_t>(chunk));
                std::fill(out, out + chunk, 0.0f);
                std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(start), n, out);
                frame->pts = at;
                at += chunk;
                encode(sound, soundStream, frame, keep);
            }
            av_frame_free(&frame);
            encode(sound, soundStream, nullptr, keep);
        } catch (...) {
            for (AVPacket*& p : packets) av_packet_free(&p);
            throw;
        }
        return packets;
    }

    // Both streams' packets in time order, then the container's end.
    // Each picture lasts until the next one's time, the last one frame: the container counts
    // the video's length from these (an MP4 leaves out a picture past its length).
    void setVideoDurations() {
        const std::int64_t frame = av_rescale_q(1, video->time_base, videoStream->time_base);
        for (std::size_t i = 0; i < videoPackets.size(); ++i) {
            videoPackets[i]->duration = i + 1 < videoPackets.size()
                                            ? videoPackets[i + 1]->pts - videoPackets[i]->pts
                                            : frame;
        }
    }

    void close(std::span<const float> samples) {
        encode(video, videoStream, nullptr, [&](AVPacket* p) { keepVideo(p); });
        setVideoDurations();
        std::vector<AVPacket*> sounds = soundPackets(samples);
        std::size_t v = 0, s = 0;
        int result = 0;
        while (result >= 0 && (v < videoPackets.size() || s < sounds.size())) {
            const bool videoFirst =
                s == sounds.size() || (v < videoPackets.size() &&
                                       av_compare_ts(videoPackets[v]->dts, videoStream->time_base,
                                                     sounds[s]->dts, soundStream->time_base) <= 0);
            AVPacket*& next = videoFirst ? videoPackets[v++] : sounds[s++];
            result = av_interleaved_write_frame(format, next);
            av_packet_free(&next);
        }
        for (AVPacket*& p : sounds) av_packet_free(&p);
        check(result, "write a packet");
        check(av_write_trailer(format), "finish the video file");
        check(avio_closep(&format->pb), "close the video file");
    }

    double pendingAt = 0;  // when the standing picture appeared
};

VideoBuilder::VideoBuilder(VideoFormat format, double fps, PictureShape shape,
                           std::filesystem::path file)
    : format_(format), fps_(fps), shape_(shape), file_(std::move(file)) {}
VideoBuilder::~VideoBuilder() = default;

void VideoBuilder::restart() {
    encoder_.reset();
    pictures_ = 0;
}

void VideoBuilder::picture(const render::Frame& picture, double at) {
    if (!encoder_) {
        encoder_ =
            std::make_unique<Encoder>(format_, fps_, shape_, file_, picture.width, picture.height);
    } else if (picture.width != encoder_->width || picture.height != encoder_->height) {
        throw std::runtime_error("the screen changed its size during the show");
    }
    encoder_->show(picture);
    encoder_->encodeShown(std::llround(at * fps_));
    encoder_->pendingAt = at;
    ++pictures_;
}

void VideoBuilder::finish(double end, std::span<const float> sound) {
    if (pictures_ == 0) throw std::runtime_error("there is no picture to write");
    // The last picture once more in the video's last frame, which ends at `end`.
    const std::int64_t last = std::llround(std::max(end, encoder_->pendingAt) * fps_) - 1;
    if (last >= encoder_->nextVideoFrame) encoder_->encodeShown(last);
    encoder_->close(sound);
    encoder_.reset();
}

}  // namespace quill::show_export
