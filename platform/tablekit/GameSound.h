// The game window's sound: effects from WAV files and music channels under
// an alias, through Qt Multimedia. Where no audio output exists the calls
// change nothing and report failure; they never block or throw.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "CString.h"

class QSoundEffect;
class QMediaPlayer;
class QAudioOutput;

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
    // Whether an audio output device exists.
    static bool HasOutput();

private:
    struct Music;
    // Effects are kept per file, a few at a time, so repeated effects do
    // not reload.
    std::map<std::u16string, std::vector<std::unique_ptr<QSoundEffect>>> m_effects;
    std::map<std::u16string, std::unique_ptr<Music>> m_music;
};
