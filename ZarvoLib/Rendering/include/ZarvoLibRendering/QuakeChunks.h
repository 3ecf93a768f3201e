#pragma once
// The road chunks that fall into the quake's sinkhole, in the least form the ground needs until
// they are built: the operations the ground calls. Nothing falls; Draw and PlayQuakeChunks are
// counted so that the ground's choices can be seen.

namespace ZarvoLib {

class QuakeChunks {
public:
    // The chunks' fixed tables, once.
    static void Initialize() { }
    void LoadStage() { }
    void UnloadStage() { }
    void Reset() { }
    void Update() { }
    void Draw() { ++miDraws; }
    // The collapse starts.
    void PlayQuakeChunks() { ++miPlays; }

    // Test aids: calls since construction.
    int getDrawCount() const { return miDraws; }
    int getPlayCount() const { return miPlays; }

private:
    int miDraws = 0;
    int miPlays = 0;
};

} // namespace ZarvoLib
