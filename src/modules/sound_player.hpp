#pragma once
// The focus sound's player through Qt Multimedia, a module of its own (libquillmark_sound.so)
// opened at the first sound: Qt Multimedia and the audio libraries under it stay out of the
// window's start-up.

#include "integrations/sound.hpp"

namespace quillmark::modules {

inline constexpr const char* kSoundModule = "libquillmark_sound.so";
inline constexpr const char* kSoundEntry = "quillmark_new_sound_player";

// The module's entry point: a new player with no current sound, owned by the caller. Its play()
// is given the absolute path of a readable file.
using NewSoundPlayerFunction = integrations::sound::LoopPlayer*();

}  // namespace quillmark::modules
