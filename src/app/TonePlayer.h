// The player of the beep's tone. It lives in a module of its own
// (libqorvex-tone.so, with Qt Multimedia and through it the sound server's
// client and its codecs), which the shell loads on the first beep: a start
// that never beeps never loads the audio stack, and the first frame does not
// wait for it.
#pragma once

class CTonePlayer {
public:
    virtual ~CTonePlayer() = default;
    // Plays the tone from its start (a beep during a beep starts it again);
    // false when the audio device refused it.
    virtual bool Play() = 0;
};

// The module's one entry, found by this name: a player on the default audio
// output, or nullptr when there is none (or it takes no format).
using TCreateTonePlayer = CTonePlayer* (*)();
constexpr const char* kCreateTonePlayerEntry = "QorvexCreateTonePlayer";
