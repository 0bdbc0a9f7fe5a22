// The beep of a refused key: a 2000 Hz tone of 100 ms played through the
// audio device without blocking the user-interface thread; the desktop's bell
// when no audio device exists.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QObject>
#include <memory>

class QAudioFormat;
class QAudioSink;

// The samples of the beep in the given format: 100 ms of 2000 Hz with short
// ramps at both ends.
QByteArray RenderBeepTone(const QAudioFormat& format);

class CBeeper : public QObject {
    Q_OBJECT
public:
    explicit CBeeper(QObject* parent = nullptr);
    ~CBeeper() override;

    // Opens the audio device and renders the tone; done on the first beep
    // when not done before.
    void Prepare();
    void Beep();

    // Tests and headless runs: no sound at all, only the count.
    void SetMuted(bool muted) { m_muted = muted; }
    int Count() const { return m_count; }
    bool HasAudioDevice() const { return m_sink != nullptr; }

private:
    bool m_prepared = false;
    bool m_muted = false;
    int m_count = 0;
    QByteArray m_tone;
    QBuffer m_buffer;
    std::unique_ptr<QAudioSink> m_sink;
};
