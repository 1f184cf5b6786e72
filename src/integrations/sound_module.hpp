#pragma once
// The entry point of the focus sound's module (src/modules/sound_player.cpp, built as
// libquillmark_sound.so and opened at the first sound): Qt Multimedia and the audio libraries
// under it stay out of the window's start-up. Declared here, beside the interface the module
// implements, so that the module depends on this layer and not the other way round.

#include "integrations/sound.hpp"

namespace quillmark::integrations::sound {

inline constexpr const char* kSoundModule = "libquillmark_sound.so";
inline constexpr const char* kSoundEntry = "quillmark_new_sound_player";

// A new player with no current sound, owned by the caller. Its play() is given the absolute path
// of a readable file.
using NewSoundPlayerFunction = LoopPlayer*();

}  // namespace quillmark::integrations::sound
