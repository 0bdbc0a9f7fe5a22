// The beep of a refused key: a 2000 Hz tone of 100 ms played through the
// audio device without blocking the user-interface thread; the desktop's bell
// when no audio device exists. The tone player and the audio stack under it
// are loaded on the first beep (app/TonePlayer.h).
#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLibrary;
class CTonePlayer;

class CBeeper : public QObject {
    Q_OBJECT
public:
    explicit CBeeper(QObject* parent = nullptr);
    ~CBeeper() override;

    // Loads the tone module and opens the audio device; done on the first
    // beep when not done before. Whatever fails (no module, no device, no
    // format) leaves the desktop's bell, without a message.
    void Prepare();
    void Beep();

    // Tests and headless runs: no sound at all, only the count.
    void SetMuted(bool muted) { m_muted = muted; }
    int Count() const { return m_count; }

    enum class ETone { NotLoaded, NoModule, NoDevice, Ready };
    ETone Tone() const { return m_tone; }

    // The tone module: libqorvex-tone.so in lib/qorvex beside the program's
    // bin folder (the build tree and the installed tree alike). Tests name
    // another file before the first beep.
    static QString DefaultModuleFile();
    void SetModuleFile(const QString& file) { m_moduleFile = file; }

private:
    bool m_muted = false;
    int m_count = 0;
    ETone m_tone = ETone::NotLoaded;
    QString m_moduleFile;
    std::unique_ptr<QLibrary> m_module;
    std::unique_ptr<CTonePlayer> m_player;
};
