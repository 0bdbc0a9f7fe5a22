// The entry of the tone module, resolved by name by the shell's beeper.
#include <QtGlobal>

#include "app/tone/TonePlayer.h"

extern "C" Q_DECL_EXPORT CTonePlayer* QorvexCreateTonePlayer() {
    return MakeAudioTonePlayer().release();
}
