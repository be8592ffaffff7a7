#include "GameSound.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>

#include "FilePaths.h"

namespace {

// How many copies of one effect may sound at once.
constexpr std::size_t kEffectVoices = 4;

QString LocalFile(const CString& path)
{
    return QString::fromStdString(NativePath(path));
}

std::u16string AliasKey(const CString& alias)
{
    std::u16string key = alias.GetString();
    for (char16_t& c : key) {
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
    }
    return key;
}

}

struct GameSound::Music {
    QAudioOutput output;
    QMediaPlayer player;
};

GameSound::GameSound() = default;

GameSound::~GameSound() = default;

bool GameSound::HasOutput()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

bool GameSound::PlayEffect(const CString& path)
{
    const QString file = LocalFile(path);
    if (!QFileInfo(file).isFile() || !HasOutput())
        return false;
    auto& voices = m_effects[std::u16string(path.GetString())];
    for (auto& voice : voices) {
        if (!voice->isPlaying()) {
            voice->play();
            return true;
        }
    }
    if (voices.size() >= kEffectVoices)
        return false;
    auto effect = std::make_unique<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(file));
    effect->play();
    voices.push_back(std::move(effect));
    return true;
}

bool GameSound::PlayMusic(const CString& path, const CString& alias, bool repeat)
{
    const QString file = LocalFile(path);
    CloseMusic(alias);
    if (!QFileInfo(file).isFile() || !HasOutput())
        return false;
    auto music = std::make_unique<Music>();
    music->player.setAudioOutput(&music->output);
    music->player.setLoops(repeat ? QMediaPlayer::Infinite : 1);
    music->player.setSource(QUrl::fromLocalFile(file));
    music->player.play();
    m_music[AliasKey(alias)] = std::move(music);
    return true;
}

bool GameSound::CloseMusic(const CString& alias)
{
    const auto found = m_music.find(AliasKey(alias));
    if (found == m_music.end())
        return false;
    found->second->player.stop();
    m_music.erase(found);
    return true;
}

bool GameSound::HasMusic(const CString& alias) const
{
    return m_music.count(AliasKey(alias)) != 0;
}
