#pragma once
// Movie playback. This platform plays no movies: Play only marks the player as playing.

namespace CSGraphics {

class MoviePlayer {
public:
    void Construct();
    void Destruct();
    bool Release() { return true; }
    // Sets the playing flag; nothing is played.
    void Play(const char* path, bool loop);
    void Stop() { }
    void SetVolume(float volume) { mfVolume = volume; }
    int GetMediaState() const { return 0; }
    void Render() { }

    bool getIsPlaying() const { return mbPlaying; }
    float getVolume() const { return mfVolume; }

private:
    int miState = 0;
    bool mbPlaying = false;
    int miMedia = 0;
    float mfVolume = 1.0f;
};

} // namespace CSGraphics
