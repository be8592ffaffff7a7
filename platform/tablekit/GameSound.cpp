/*
 * Plays effects and music through an output made by the sound module, whose loading is tried once
 * per process. A play call checks its file before it asks Output() for the output, so a missing
 * file loads nothing. Closing or querying music uses only an output that already exists.
 */
#include "GameSound.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdio>

#include "DynamicLibrary.h"
#include "FilePaths.h"
#include "TextCodec.h"
#include "sound/SoundOutput.h"

namespace {

constexpr char16_t kSoundModule[] = u"Soundkit.dll";

// The module's entry point, or null when it cannot be loaded; tried once
// per process, and a failure said once.
CreateSoundOutputFunction SoundModule()
{
    // The static keeps a null result too, so a failed load is not tried again. The library is not
    // released here, which keeps the entry pointer good.
    static const CreateSoundOutputFunction create = []() -> CreateSoundOutputFunction {
        ::dlerror();  // so that a reason read below is this load's
        HMODULE library = LoadLibrary(kSoundModule);
        const char* reason = library ? nullptr : ::dlerror();
        auto entry = library ? reinterpret_cast<CreateSoundOutputFunction>(GetProcAddress(library, kCreateSoundOutputEntry))
                             : nullptr;
        if (!entry) {
            std::fprintf(stderr, "sound: the sound module %s could not be loaded (%s); no sound is played\n",
                         LibraryPath(kSoundModule).c_str(),
                         reason ? reason : library ? "its entry point is missing" : "no program folder");
        }
        return entry;
    }();
    return create;
}

bool IsFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Only A to Z are folded, so "BGM" and "bgm" name one channel.
std::string AliasKey(const CString& alias)
{
    std::u16string key = alias.GetString();
    for (char16_t& c : key) {
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
    }
    return Utf16ToUtf8(key);
}

}

GameSound::GameSound() = default;

// Defined here, where ISoundOutput is a complete type, because the unique_ptr member deletes it.
GameSound::~GameSound() = default;

ISoundOutput* GameSound::Output()
{
    if (!m_triedOutput) {
        // Set before the attempt, so after a failure m_output stays null and later plays fail at
        // once.
        m_triedOutput = true;
        if (const CreateSoundOutputFunction create = SoundModule())
            m_output.reset(create());
    }
    return m_output.get();
}

bool GameSound::HasOutput()
{
    // Makes an output of its own for the question and destroys it on return.
    const CreateSoundOutputFunction create = SoundModule();
    const std::unique_ptr<ISoundOutput> output(create ? create() : nullptr);
    return output && output->HasDevice();
}

bool GameSound::PlayEffect(const CString& path)
{
    const std::string file = NativePath(path);
    if (!IsFile(file))
        return false;
    ISoundOutput* output = Output();
    return output && output->PlayEffect(file);
}

bool GameSound::PlayMusic(const CString& path, const CString& alias, bool repeat)
{
    const std::string file = NativePath(path);
    // Comes before the file check: what the alias held stops even when the new file is missing.
    CloseMusic(alias);
    if (!IsFile(file))
        return false;
    ISoundOutput* output = Output();
    return output && output->PlayMusic(AliasKey(alias), file, repeat);
}

bool GameSound::CloseMusic(const CString& alias)
{
    return m_output && m_output->StopMusic(AliasKey(alias));
}

bool GameSound::HasMusic(const CString& alias) const
{
    return m_output && m_output->HasMusic(AliasKey(alias));
}
