/*
 * Renders a short sine beep into memory and plays it through a Qt audio sink. MakeAudioTonePlayer
 * settles on a device and a sample format, and the player it returns renders the tone once, in its
 * constructor, with RenderBeepTone. Each Play then restarts the sink on those same bytes, so no
 * sample is computed at the time of the beep.
 */
#include "app/tone/TonePlayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QMediaDevices>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr double kFrequency = 2000.0;
constexpr double kDurationSec = 0.100;
constexpr double kVolume = 0.25;

// One sample of the tone at frame i, with 3 ms ramps so that it does not click.
double ToneSample(int i, int frames, int rate) {
    const double t = static_cast<double>(i) / rate;
    // Whole frames: a rate of 44100 gives 132. A rate too low for one frame of ramp gives 0, and
    // then neither test below holds, so nothing is divided by it.
    const int ramp = rate * 3 / 1000;
    double env = 1.0;
    if (i < ramp) env = static_cast<double>(i) / ramp;
    if (frames - i < ramp) env = static_cast<double>(frames - i) / ramp;
    return kVolume * env * std::sin(2.0 * std::numbers::pi * kFrequency * t);
}

}  // namespace

QByteArray RenderBeepTone(const QAudioFormat& format) {
    const int rate = format.sampleRate();
    const int channels = format.channelCount();
    const int frames = static_cast<int>(rate * kDurationSec);
    const int bytes = format.bytesPerSample();
    QByteArray out(frames * channels * bytes, '\0');
    char* p = out.data();
    for (int i = 0; i < frames; ++i) {
        const double v = ToneSample(i, frames, rate);
        for (int c = 0; c < channels; ++c, p += bytes) {
            switch (format.sampleFormat()) {
                case QAudioFormat::UInt8: {
                    // Unsigned samples are silent at 128, not 0. With v within 0.25 of zero the
                    // result stays between 96 and 160.
                    const auto s = static_cast<uint8_t>(128 + std::lround(v * 127));
                    std::memcpy(p, &s, 1);
                    break;
                }
                case QAudioFormat::Int16: {
                    const auto s = static_cast<int16_t>(std::lround(v * 32767));
                    std::memcpy(p, &s, 2);
                    break;
                }
                case QAudioFormat::Int32: {
                    const auto s = static_cast<int32_t>(std::lround(v * 2147483647.0));
                    std::memcpy(p, &s, 4);
                    break;
                }
                case QAudioFormat::Float: {
                    const auto s = static_cast<float>(v);
                    std::memcpy(p, &s, 4);
                    break;
                }
                default:
                    break;
            }
        }
    }
    return out;
}

namespace {

class CAudioTonePlayer : public CTonePlayer {
public:
    CAudioTonePlayer(const QAudioDevice& device, const QAudioFormat& format)
        : m_tone(RenderBeepTone(format)), m_sink(device, format) {
        m_buffer.setData(m_tone);
    }
    ~CAudioTonePlayer() override { m_sink.stop(); }

    bool Play() override {
        // The sink must let go of the buffer before it is closed. Reopening puts the read position
        // back at the start, so a Play during a beep begins it again.
        m_sink.stop();
        m_buffer.close();
        m_buffer.open(QIODevice::ReadOnly);
        m_sink.start(&m_buffer);
        return m_sink.error() == QAudio::NoError;
    }

private:
    // The order matters: members are destroyed from the last to the first, so the sink goes before
    // the buffer it reads.
    QByteArray m_tone;
    QBuffer m_buffer;
    QAudioSink m_sink;
};

}  // namespace

std::unique_ptr<CTonePlayer> MakeAudioTonePlayer() {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return nullptr;
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) format = device.preferredFormat();
    if (format.sampleFormat() == QAudioFormat::Unknown || format.sampleRate() <= 0 ||
        format.channelCount() <= 0)
        return nullptr;
    return std::make_unique<CAudioTonePlayer>(device, format);
}
