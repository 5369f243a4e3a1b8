// The video encoding by FFmpeg's libraries: VP8 (libvpx) pictures in YUV 4:2:0 converted from
// the adapter's colours, Opus (libopus) sound, the WebM container written into memory.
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

// ITU-R BT.601, studio range.
void toYuv(const render::Frame& picture, AVFrame& frame) {
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const cga::Rgb c = picture.at(x, y);
            frame.data[0][y * frame.linesize[0] + x] =
                clampByte(16 + (65.738 * c.r + 129.057 * c.g + 25.064 * c.b) / 256);
        }
    }
    for (int y = 0; y < picture.height / 2; ++y) {
        for (int x = 0; x < picture.width / 2; ++x) {
            double r = 0, g = 0, b = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const cga::Rgb c = picture.at(2 * x + dx, 2 * y + dy);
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

struct WebmBuilder::Encoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* sound = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* soundStream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    std::int64_t nextVideoFrame = 0;
    int width = 0, height = 0;

    Encoder(int w, int h, double fps) : width(w), height(h) {
        av_log_set_level(AV_LOG_ERROR);  // the libraries' notes are not the user's business
        check(avformat_alloc_output_context2(&format, nullptr, "webm", nullptr), "start a WebM");
        check(avio_open_dyn_buf(&format->pb), "open a memory buffer");
        const int rate = static_cast<int>(std::lround(fps));

        const AVCodec* vp8 = made(avcodec_find_encoder_by_name("libvpx"), "find VP8 (libvpx)");
        video = made(avcodec_alloc_context3(vp8), "make the VP8 encoder");
        video->width = width;
        video->height = height;
        video->pix_fmt = AV_PIX_FMT_YUV420P;
        video->time_base = AVRational{1, rate};
        video->framerate = AVRational{rate, 1};
        video->bit_rate = 1'000'000;
        video->gop_size = rate * 2;
        videoStream = openWithStream(video, vp8);

        const AVCodec* opus = made(avcodec_find_encoder_by_name("libopus"), "find Opus (libopus)");
        sound = made(avcodec_alloc_context3(opus), "make the Opus encoder");
        sound->sample_rate = kSoundRate;
        sound->sample_fmt = AV_SAMPLE_FMT_FLT;
        av_channel_layout_default(&sound->ch_layout, 1);
        sound->bit_rate = 96'000;
        sound->time_base = AVRational{1, kSoundRate};
        soundStream = openWithStream(sound, opus);

        check(avformat_write_header(format, nullptr), "write the WebM header");
        frame = made(av_frame_alloc(), "make a frame");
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
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&video);
        avcodec_free_context(&sound);
        if (format) {
            std::uint8_t* bytes = nullptr;
            if (format->pb) avio_close_dyn_buf(format->pb, &bytes);
            av_free(bytes);
            avformat_free_context(format);
        }
    }

    // Sends a frame (nullptr: the end) and writes every packet the encoder has ready.
    void encode(AVCodecContext* codec, AVStream* stream, const AVFrame* input) {
        check(avcodec_send_frame(codec, input), "encode");
        for (;;) {
            const int received = avcodec_receive_packet(codec, packet);
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return;
            check(received, "encode");
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            check(av_interleaved_write_frame(format, packet), "write a packet");
        }
    }

    // The picture in every video frame up to (not including) frame `until`.
    void repeatPicture(const render::Frame& picture, std::int64_t until) {
        while (nextVideoFrame < until) {
            av_frame_unref(frame);
            frame->format = AV_PIX_FMT_YUV420P;
            frame->width = width;
            frame->height = height;
            check(av_frame_get_buffer(frame, 0), "make a picture frame");
            toYuv(picture, *frame);
            frame->pts = nextVideoFrame++;
            encode(video, videoStream, frame);
        }
    }

    void writeSound(std::span<const float> samples) {
        const int chunk = sound->frame_size > 0 ? sound->frame_size : 960;
        std::int64_t at = 0;
        for (std::size_t start = 0; start < samples.size();
             start += static_cast<std::size_t>(chunk)) {
            av_frame_unref(frame);
            frame->format = AV_SAMPLE_FMT_FLT;
            frame->nb_samples = chunk;
            frame->sample_rate = kSoundRate;
            check(av_channel_layout_copy(&frame->ch_layout, &sound->ch_layout), "lay out sound");
            check(av_frame_get_buffer(frame, 0), "make a sound frame");
            auto* out = reinterpret_cast<float*>(frame->data[0]);
            const std::size_t n = std::min(samples.size() - start, static_cast<std::size_t>(chunk));
            std::fill(out, out + chunk, 0.0f);
            std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(start), n, out);
            frame->pts = at;
            at += chunk;
            encode(sound, soundStream, frame);
        }
        encode(sound, soundStream, nullptr);
    }

    std::vector<std::uint8_t> close() {
        encode(video, videoStream, nullptr);
        check(av_write_trailer(format), "finish the WebM");
        std::uint8_t* bytes = nullptr;
        const int size = avio_close_dyn_buf(format->pb, &bytes);
        format->pb = nullptr;
        std::vector<std::uint8_t> file(bytes, bytes + std::max(0, size));
        av_free(bytes);
        return file;
    }

    render::Frame pending;
    double pendingAt = 0;
};

WebmBuilder::WebmBuilder(double fps) : fps_(fps) {}
WebmBuilder::~WebmBuilder() = default;

void WebmBuilder::restart() {
    encoder_.reset();
    pictures_ = 0;
}

void WebmBuilder::picture(const render::Frame& picture, double at) {
    if (!encoder_) {
        encoder_ = std::make_unique<Encoder>(picture.width, picture.height, fps_);
    } else if (picture.width != encoder_->width || picture.height != encoder_->height) {
        throw std::runtime_error("the screen changed its size during the show");
    }
    if (pictures_ > 0) encoder_->repeatPicture(encoder_->pending, std::llround(at * fps_));
    encoder_->pending = picture;
    encoder_->pendingAt = at;
    ++pictures_;
}

std::vector<std::uint8_t> WebmBuilder::finish(double end, std::span<const float> sound) {
    if (pictures_ == 0) throw std::runtime_error("there is no picture to write");
    const double until = std::max(end, encoder_->pendingAt);
    encoder_->repeatPicture(encoder_->pending, std::max<std::int64_t>(encoder_->nextVideoFrame + 1,
                                                                      std::llround(until * fps_)));
    encoder_->writeSound(sound);
    std::vector<std::uint8_t> file = encoder_->close();
    encoder_.reset();
    return file;
}

}  // namespace quill::show_export
