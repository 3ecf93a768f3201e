// Fonts, sounds and movies.
#include <cstring>

#include "CSGame/CSGame.h"
#include "CSInterface/CSPS3Interface.h"
#include "LogOnce.h"
#include "VyStdC/Strlcpy3Class.h"

namespace CSInterface {

namespace {

constexpr int K_SOUND_STATE_STOPPED = 2;
constexpr size_t K_MOVIE_PATH_SIZE = 1024;

} // namespace

// The font manager lays text out with the text engine, which is not built yet.
int CSPS3Interface::FontLoad(const vystl::wstring& /*name*/)
{
    LogUnavailableOnce("font loading");
    return -1;
}

float CSPS3Interface::MeasureStringX(int /*font*/, const vystl::wstring& /*text*/)
{
    return 0.0f;
}

float CSPS3Interface::MeasureStringY(int /*font*/, const vystl::wstring& /*text*/)
{
    return 0.0f;
}

int CSPS3Interface::MeasureLineSpacing(int /*font*/)
{
    return 0;
}

void CSPS3Interface::FontDraw(int, const vystl::wstring&, float, float, uint8_t, uint8_t, uint8_t, uint8_t,
                              float, float, float, bool, float, float, uint8_t, uint8_t, uint8_t, uint8_t,
                              bool, float, float, uint8_t, uint8_t, uint8_t, uint8_t, bool)
{
    LogUnavailableOnce("text drawing");
}

int CSPS3Interface::SoundLoad(const vystl::wstring& name, bool streamed)
{
    return Game().GetTextureResourceSystem()->ReadSoundResource(name.c_str(), streamed);
}

void CSPS3Interface::SoundFree(int sound)
{
    Game().GetTextureResourceSystem()->FreeSoundResource(sound);
}

// The playback slots belong to the sound engine, which is not built yet.
int CSPS3Interface::CreateSoundEffectInstance(int /*sound*/)
{
    LogUnavailableOnce("sound playback");
    return -1;
}

void CSPS3Interface::DisposeSoundEffectInstance(int /*instance*/) { }

int CSPS3Interface::GetSoundEffectInstanceState(int /*instance*/)
{
    return K_SOUND_STATE_STOPPED;
}

int CSPS3Interface::GetSoundEffectInstancePanOption(int /*instance*/)
{
    return 0;
}

void CSPS3Interface::SetSoundEffectInstancePanOption(int /*instance*/, int /*option*/) { }

void CSPS3Interface::UpdateSoundEffectInstance(int, int, float, float, float, bool) { }

bool CSPS3Interface::IsSystemBackgroundMusicPlaying()
{
    return Game().GetSoundManager()->getUserMusicPlaying();
}

void CSPS3Interface::SetSystemBackgroundMusicOverride(bool /*enabled*/)
{
    LogUnavailableOnce("the background-music override");
}

void CSPS3Interface::PlayMovie(const vystl::wstring& name, bool loop)
{
    const vystl::string utf8 = Vy::StdC::Strlcpy<vystl::string>(name);
    char path[K_MOVIE_PATH_SIZE] = {};
    if (!CsResource::CsResources::BuildFilePath(utf8.c_str(), path, sizeof path - 4, false, true))
        return;
    std::strcat(path, ".VP6");
    Game().GetMoviePlayer()->Play(path, loop);
}

void CSPS3Interface::StopMovie()
{
    Game().GetMoviePlayer()->Stop();
}

void CSPS3Interface::SetMovieVolume(float volume)
{
    Game().GetMoviePlayer()->SetVolume(volume);
}

void CSPS3Interface::RenderMovie()
{
    Game().GetMoviePlayer()->Render();
}

int CSPS3Interface::GetMoviePlayerMediaState()
{
    return Game().GetMoviePlayer()->GetMediaState();
}

void CSPS3Interface::SetWebCamAlphaMaskFromFile(const vystl::string& name)
{
    char path[K_MOVIE_PATH_SIZE] = {};
    CsResource::CsResources::BuildFilePath(name.c_str(), path, sizeof path, false, true);
}

} // namespace CSInterface
