// The game window's sound: effects from WAV files and music channels under
// an alias. The audio itself is the sound module's (Soundkit.so in the
// program folder, SoundOutput.h), loaded when the window first plays a file
// that exists, so a client starts without the audio libraries. Where the
// module cannot be loaded (said once on the standard error) or no audio
// output exists, the calls change nothing and report failure; they never
// block or throw.
#pragma once

#include <memory>
#include <string>

#include "CString.h"

class ISoundOutput;

class GameSound {
public:
    GameSound();
    ~GameSound();

    // Plays the effect once; effects may overlap. False when the file is
    // missing or no output exists.
    bool PlayEffect(const CString& path);
    // Opens the file under the alias (replacing what the alias held) and
    // plays it, from the start again at its end when `repeat`.
    bool PlayMusic(const CString& path, const CString& alias, bool repeat);
    bool CloseMusic(const CString& alias);
    bool HasMusic(const CString& alias) const;
    // Whether an audio output device exists (loads the module).
    static bool HasOutput();

private:
    // The module's output, made on the first play; null without the module.
    ISoundOutput* Output();

    std::unique_ptr<ISoundOutput> m_output;
    bool m_triedOutput = false;
};
