// What the sound module (Soundkit.so in the program folder) gives the game
// window: one sound output that plays effects and music from files. The
// module alone links the audio libraries, so a client pays for them only
// once it first plays a sound.
#pragma once

#include <string>

class ISoundOutput {
public:
    virtual ~ISoundOutput() = default;

    // Whether an audio output device exists.
    virtual bool HasDevice() const = 0;
    // Plays the effect (a file-system path) once; effects may overlap.
    // False when no device exists or too many copies of it already sound.
    virtual bool PlayEffect(const std::string& file) = 0;
    // Plays the file as the music under `key` (replacing what the key held),
    // from the start again at its end when `repeat`. False without a device.
    virtual bool PlayMusic(const std::string& key, const std::string& file, bool repeat) = 0;
    // Stops and forgets the music under `key`; false when it held none.
    virtual bool StopMusic(const std::string& key) = 0;
    virtual bool HasMusic(const std::string& key) const = 0;
};

// The module's one entry point: a new output, owned by the caller.
using CreateSoundOutputFunction = ISoundOutput* (*)();
inline constexpr char kCreateSoundOutputEntry[] = "JvCreateSoundOutput";
