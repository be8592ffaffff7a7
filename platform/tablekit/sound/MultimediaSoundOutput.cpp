// The sound module's output on Qt Multimedia: effects as QSoundEffect, a few
// voices per file, and each music key a player of its own.
#include <map>
#include <memory>
#include <vector>

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>

#include "SoundOutput.h"

namespace {

// How many copies of one effect may sound at once.
constexpr std::size_t kEffectVoices = 4;

QUrl FileUrl(const std::string& file)
{
    return QUrl::fromLocalFile(QString::fromStdString(file));
}

class MultimediaSoundOutput : public ISoundOutput {
public:
    bool HasDevice() const override { return !QMediaDevices::audioOutputs().isEmpty(); }

    bool PlayEffect(const std::string& file) override
    {
        if (!HasDevice())
            return false;
        auto& voices = m_effects[file];
        for (auto& voice : voices) {
            if (!voice->isPlaying()) {
                voice->play();
                return true;
            }
        }
        if (voices.size() >= kEffectVoices)
            return false;
        auto effect = std::make_unique<QSoundEffect>();
        effect->setSource(FileUrl(file));
        effect->play();
        voices.push_back(std::move(effect));
        return true;
    }

    bool PlayMusic(const std::string& key, const std::string& file, bool repeat) override
    {
        StopMusic(key);
        if (!HasDevice())
            return false;
        auto music = std::make_unique<Music>();
        music->player.setAudioOutput(&music->output);
        music->player.setLoops(repeat ? QMediaPlayer::Infinite : 1);
        music->player.setSource(FileUrl(file));
        music->player.play();
        m_music[key] = std::move(music);
        return true;
    }

    bool StopMusic(const std::string& key) override
    {
        const auto found = m_music.find(key);
        if (found == m_music.end())
            return false;
        found->second->player.stop();
        m_music.erase(found);
        return true;
    }

    bool HasMusic(const std::string& key) const override { return m_music.count(key) != 0; }

private:
    struct Music {
        QAudioOutput output;
        QMediaPlayer player;
    };
    // Effects are kept per file so that repeated effects do not reload.
    std::map<std::string, std::vector<std::unique_ptr<QSoundEffect>>> m_effects;
    std::map<std::string, std::unique_ptr<Music>> m_music;
};

}

extern "C" __attribute__((visibility("default"))) ISoundOutput* JvCreateSoundOutput()
{
    return new MultimediaSoundOutput();
}
