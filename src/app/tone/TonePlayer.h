// The tone player on Qt Multimedia, built into the tone module (and linked
// by the tests that check the samples).
#pragma once

#include <memory>

#include "app/TonePlayer.h"

class QAudioFormat;
class QByteArray;

// The samples of the beep in the given format: 100 ms of 2000 Hz with short
// ramps at both ends.
QByteArray RenderBeepTone(const QAudioFormat& format);

// A player on the default audio output; nullptr without one.
std::unique_ptr<CTonePlayer> MakeAudioTonePlayer();
